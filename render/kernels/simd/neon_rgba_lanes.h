// The lanes of neon_lanes.h with what the alpha rows need besides: RGBA
// 32-bit elements split into 16-bit lanes. Defined in an anonymous namespace
// for the reason pixel_lanes.h gives.
#pragma once

#include <arm_neon.h>

#include <cstddef>
#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/neon_lanes.h"

namespace vexa::simd {
namespace {

struct NeonRgbaLanes : NeonLanes {
    struct Rgba32 {
        Reg colour;  // bits 16-31 of each element
        Reg alpha;   // bits 0-7
    };

    // Eight elements, one per lane in order: the high halves are the odd
    // 16-bit lanes of the elements, the alpha the low byte of the even ones.
    VX_ALWAYS_INLINE static Rgba32 SplitRgba32(uint32x4_t first, uint32x4_t second)
    {
        const uint16x8x2_t halves = vuzpq_u16(vreinterpretq_u16_u32(first), vreinterpretq_u16_u32(second));
        return {halves.val[1], vandq_u16(halves.val[0], vdupq_n_u16(0xFF))};
    }
    // The same split in the load: it takes the even and odd 16-bit halves of
    // the elements apart as it reads them.
    VX_ALWAYS_INLINE static Rgba32 LoadRgba32(const uint32_t* p)
    {
        const uint16x8x2_t halves = vld2q_u16(reinterpret_cast<const uint16_t*>(p));
        return {halves.val[1], vandq_u16(halves.val[0], vdupq_n_u16(0xFF))};
    }

    // Lane l from p[c[l]].
    VX_ALWAYS_INLINE static Reg Gather(const WORD* p, const ptrdiff_t* c)
    {
        return Insert([&](int l) { return int(p[c[l]]); });
    }
    VX_ALWAYS_INLINE static Rgba32 GatherRgba32(const uint32_t* p, const ptrdiff_t* c)
    {
        auto four = [&](const ptrdiff_t* at) {
            uint32x4_t elements = vdupq_n_u32(p[at[0]]);
            elements = vsetq_lane_u32(p[at[1]], elements, 1);
            elements = vsetq_lane_u32(p[at[2]], elements, 2);
            return vsetq_lane_u32(p[at[3]], elements, 3);
        };
        return SplitRgba32(four(c), four(c + 4));
    }
};

}  // namespace
}  // namespace vexa::simd
