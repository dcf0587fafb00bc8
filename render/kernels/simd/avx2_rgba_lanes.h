// The lanes of avx2_lanes.h with what the alpha rows need besides: RGBA
// 32-bit elements split into 16-bit lanes. Defined in an anonymous namespace
// for the reason pixel_lanes.h gives.
#pragma once

#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/avx2_lanes.h"

namespace vexa::simd {
namespace {

struct Avx2RgbaLanes : Avx2Lanes {
    struct Rgba32 {
        Reg colour;  // bits 16-31 of each element
        Reg alpha;   // bits 0-7
    };

    // Eight elements in each register, one per lane in order. Packing
    // saturates, so each half is brought into the signed 16-bit range first
    // (the colour sign-extended, the alpha masked below 256); it also packs
    // each 128-bit half on its own, which the 64-bit permutation puts back
    // in order.
    VX_ALWAYS_INLINE static Rgba32 SplitRgba32(__m256i first, __m256i second)
    {
        const __m256i alphaMask = _mm256_set1_epi32(0xFF);
        const __m256i colour = _mm256_packs_epi32(_mm256_srai_epi32(first, 16), _mm256_srai_epi32(second, 16));
        const __m256i alpha =
            _mm256_packs_epi32(_mm256_and_si256(first, alphaMask), _mm256_and_si256(second, alphaMask));
        return {_mm256_permute4x64_epi64(colour, 0xD8), _mm256_permute4x64_epi64(alpha, 0xD8)};
    }
    VX_ALWAYS_INLINE static Rgba32 LoadRgba32(const uint32_t* p)
    {
        return SplitRgba32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 8)));
    }

    // Lane l from p[c[l]], built in registers (a store of the lanes and a load
    // of the whole would wait for the stores).
    VX_ALWAYS_INLINE static Reg Gather(const WORD* p, const ptrdiff_t* c)
    {
        return _mm256_setr_epi16(short(p[c[0]]), short(p[c[1]]), short(p[c[2]]), short(p[c[3]]), short(p[c[4]]),
                                 short(p[c[5]]), short(p[c[6]]), short(p[c[7]]), short(p[c[8]]), short(p[c[9]]),
                                 short(p[c[10]]), short(p[c[11]]), short(p[c[12]]), short(p[c[13]]),
                                 short(p[c[14]]), short(p[c[15]]));
    }
    VX_ALWAYS_INLINE static Rgba32 GatherRgba32(const uint32_t* p, const ptrdiff_t* c)
    {
        return SplitRgba32(_mm256_setr_epi32(int(p[c[0]]), int(p[c[1]]), int(p[c[2]]), int(p[c[3]]), int(p[c[4]]),
                                             int(p[c[5]]), int(p[c[6]]), int(p[c[7]])),
                           _mm256_setr_epi32(int(p[c[8]]), int(p[c[9]]), int(p[c[10]]), int(p[c[11]]),
                                             int(p[c[12]]), int(p[c[13]]), int(p[c[14]]), int(p[c[15]])));
    }
};

}  // namespace
}  // namespace vexa::simd
