// The lanes of sse2_lanes.h with what the alpha rows need besides: RGBA
// 32-bit elements split into 16-bit lanes. Defined in an anonymous namespace
// for the reason pixel_lanes.h gives.
#pragma once

#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/sse2_lanes.h"

namespace vexa::simd {
namespace {

struct Sse2RgbaLanes : Sse2Lanes {
    struct Rgba32 {
        Reg colour;  // bits 16-31 of each element
        Reg alpha;   // bits 0-7
    };

    // Four elements in each register, one per lane in order. Packing
    // saturates, so each half is brought into the signed 16-bit range first:
    // the colour sign-extended, the alpha masked below 256.
    VX_ALWAYS_INLINE static Rgba32 SplitRgba32(__m128i first, __m128i second)
    {
        const __m128i alphaMask = _mm_set1_epi32(0xFF);
        return {_mm_packs_epi32(_mm_srai_epi32(first, 16), _mm_srai_epi32(second, 16)),
                _mm_packs_epi32(_mm_and_si128(first, alphaMask), _mm_and_si128(second, alphaMask))};
    }
    VX_ALWAYS_INLINE static Rgba32 LoadRgba32(const uint32_t* p)
    {
        return SplitRgba32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
    }

    // Lane l from p[c[l]], built in registers (a store of the lanes and a load
    // of the whole would wait for the stores).
    VX_ALWAYS_INLINE static Reg Gather(const WORD* p, const ptrdiff_t* c)
    {
        return _mm_setr_epi16(short(p[c[0]]), short(p[c[1]]), short(p[c[2]]), short(p[c[3]]), short(p[c[4]]),
                              short(p[c[5]]), short(p[c[6]]), short(p[c[7]]));
    }
    VX_ALWAYS_INLINE static Rgba32 GatherRgba32(const uint32_t* p, const ptrdiff_t* c)
    {
        return SplitRgba32(_mm_setr_epi32(int(p[c[0]]), int(p[c[1]]), int(p[c[2]]), int(p[c[3]])),
                           _mm_setr_epi32(int(p[c[4]]), int(p[c[5]]), int(p[c[6]]), int(p[c[7]])));
    }
};

}  // namespace
}  // namespace vexa::simd
