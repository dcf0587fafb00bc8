// The lanes of sse2_lanes.h with what the alpha rows need besides: RGBA
// 32-bit elements split into 16-bit lanes. Defined in an anonymous namespace
// for the reason pixel_lanes.h gives.
#pragma once

#include <cstdint>

#include "render/kernels/simd/sse2_lanes.h"

namespace vexa::simd {
namespace {

struct Sse2RgbaLanes : Sse2Lanes {
    struct Rgba32 {
        Reg colour;  // bits 16-31 of each element
        Reg alpha;   // bits 0-7
    };

    // kPixels elements, one per lane in order. Packing saturates, so each
    // half is brought into the signed 16-bit range first: the colour
    // sign-extended, the alpha masked below 256.
    static Rgba32 LoadRgba32(const uint32_t* p)
    {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        const __m128i alphaMask = _mm_set1_epi32(0xFF);
        return {_mm_packs_epi32(_mm_srai_epi32(first, 16), _mm_srai_epi32(second, 16)),
                _mm_packs_epi32(_mm_and_si128(first, alphaMask), _mm_and_si128(second, alphaMask))};
    }
};

}  // namespace
}  // namespace vexa::simd
