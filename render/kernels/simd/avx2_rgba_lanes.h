// The lanes of avx2_lanes.h with what the alpha rows need besides: RGBA
// 32-bit elements split into 16-bit lanes. Defined in an anonymous namespace
// for the reason pixel_lanes.h gives.
#pragma once

#include <cstdint>

#include "render/kernels/simd/avx2_lanes.h"

namespace vexa::simd {
namespace {

struct Avx2RgbaLanes : Avx2Lanes {
    struct Rgba32 {
        Reg colour;  // bits 16-31 of each element
        Reg alpha;   // bits 0-7
    };

    // kPixels elements, one per lane in order. Packing saturates, so each
    // half is brought into the signed 16-bit range first (the colour
    // sign-extended, the alpha masked below 256); it also packs each 128-bit
    // half on its own, which the 64-bit permutation puts back in order.
    static Rgba32 LoadRgba32(const uint32_t* p)
    {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8));
        const __m256i alphaMask = _mm256_set1_epi32(0xFF);
        const __m256i colour = _mm256_packs_epi32(_mm256_srai_epi32(first, 16), _mm256_srai_epi32(second, 16));
        const __m256i alpha =
            _mm256_packs_epi32(_mm256_and_si256(first, alphaMask), _mm256_and_si256(second, alphaMask));
        return {_mm256_permute4x64_epi64(colour, 0xD8), _mm256_permute4x64_epi64(alpha, 0xD8)};
    }
};

}  // namespace
}  // namespace vexa::simd
