// Eight pixels in a 128-bit register: the lanes of neon.cpp, on 64-bit ARM
// and on 32-bit ARM with NEON. Each operation gives exactly the bits of its
// namesake in sse2_lanes.h; where NEON has no single instruction for it, the
// comment says how it is formed. Defined in an anonymous namespace for the
// reason pixel_lanes.h gives.
#pragma once

#include <arm_neon.h>

#include <cstdint>

#include "render/kernels/always_inline.h"
#include "vexadraw/types.h"

namespace vexa::simd {
namespace {

// The pairs and elements below take lane 2k as the low half of 32-bit
// element k, as memory holds them on the little-endian ARM systems.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the lanes are laid out for little-endian ARM");

struct NeonLanes {
    using Reg = uint16x8_t;
    static constexpr LONG kPixels = 8;

    VX_ALWAYS_INLINE static Reg Load(const WORD* p) { return vld1q_u16(p); }
    VX_ALWAYS_INLINE static void Store(WORD* p, Reg v) { vst1q_u16(p, v); }
    VX_ALWAYS_INLINE static Reg Splat(DWORD v) { return vdupq_n_u16(static_cast<WORD>(v)); }

    VX_ALWAYS_INLINE static Reg And(Reg a, Reg b) { return vandq_u16(a, b); }
    VX_ALWAYS_INLINE static Reg Or(Reg a, Reg b) { return vorrq_u16(a, b); }
    VX_ALWAYS_INLINE static Reg Add(Reg a, Reg b) { return vaddq_u16(a, b); }
    VX_ALWAYS_INLINE static Reg Sub(Reg a, Reg b) { return vsubq_u16(a, b); }
    VX_ALWAYS_INLINE static Reg MulLow(Reg a, Reg b) { return vmulq_u16(a, b); }
    // The high halves of the full 32-bit products of the signed lanes (NEON's
    // multiply-high doubles the product and saturates, so it is no twin).
    VX_ALWAYS_INLINE static Reg MulHigh(Reg a, Reg b)
    {
        const int16x8_t x = vreinterpretq_s16_u16(a), y = vreinterpretq_s16_u16(b);
        return HighHalves(vmull_s16(vget_low_s16(x), vget_low_s16(y)), SignedProductsHigh(x, y));
    }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftLeft(Reg a) { return vshlq_n_u16(a, kBits); }
    // Right shifts by 0 leave the lanes (NEON's immediate right shifts start
    // at 1).
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRight(Reg a)
    {
        if constexpr (kBits == 0)
            return a;
        else
            return vshrq_n_u16(a, kBits);
    }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRightSigned(Reg a)
    {
        if constexpr (kBits == 0)
            return a;
        else
            return vreinterpretq_u16_s16(vshrq_n_s16(vreinterpretq_s16_u16(a), kBits));
    }

    VX_ALWAYS_INLINE static Reg Equal(Reg a, Reg b) { return vceqq_u16(a, b); }
    // Masks hold all ones or zero per lane, so a lane's every bit tells.
    VX_ALWAYS_INLINE static bool AllSet(Reg mask)
    {
#if defined(__aarch64__)
        return vminvq_u16(mask) == 0xFFFF;
#else
        const uint16x4_t both = vand_u16(vget_low_u16(mask), vget_high_u16(mask));
        return vget_lane_u64(vreinterpret_u64_u16(both), 0) == ~uint64_t{0};
#endif
    }
    VX_ALWAYS_INLINE static bool NoneSet(Reg mask)
    {
#if defined(__aarch64__)
        return vmaxvq_u32(vreinterpretq_u32_u16(mask)) == 0;
#else
        const uint16x4_t either = vorr_u16(vget_low_u16(mask), vget_high_u16(mask));
        return vget_lane_u64(vreinterpret_u64_u16(either), 0) == 0;
#endif
    }
    // Per lane: ifSet where mask is all ones, ifClear where it is zero.
    VX_ALWAYS_INLINE static Reg Select(Reg mask, Reg ifSet, Reg ifClear) { return vbslq_u16(mask, ifSet, ifClear); }

    // Signed lanes compared and limited.
    VX_ALWAYS_INLINE static Reg Less(Reg a, Reg b)
    {
        return vcltq_s16(vreinterpretq_s16_u16(a), vreinterpretq_s16_u16(b));
    }
    VX_ALWAYS_INLINE static Reg Min(Reg a, Reg b)
    {
        return vreinterpretq_u16_s16(vminq_s16(vreinterpretq_s16_u16(a), vreinterpretq_s16_u16(b)));
    }
    VX_ALWAYS_INLINE static Reg Max(Reg a, Reg b)
    {
        return vreinterpretq_u16_s16(vmaxq_s16(vreinterpretq_s16_u16(a), vreinterpretq_s16_u16(b)));
    }
    // The high half of the product of unsigned lanes.
    VX_ALWAYS_INLINE static Reg MulHighUnsigned(Reg a, Reg b)
    {
        const uint32x4_t low = vmull_u16(vget_low_u16(a), vget_low_u16(b));
#if defined(__aarch64__)
        const uint32x4_t high = vmull_high_u16(a, b);
#else
        const uint32x4_t high = vmull_u16(vget_high_u16(a), vget_high_u16(b));
#endif
        return HighHalves(vreinterpretq_s32_u32(low), vreinterpretq_s32_u32(high));
    }

    // Products that need 32 bits, as in sse2_lanes.h: a register then holds
    // four 32-bit elements, element k in lanes 2k (low half) and 2k + 1.
    VX_ALWAYS_INLINE static Reg SplatPair(LONG first, LONG second)
    {
        return vreinterpretq_u16_u32(vdupq_n_u32(DWORD(second) << 16 | (DWORD(first) & 0xFFFF)));
    }
    VX_ALWAYS_INLINE static Reg InterleaveLow(Reg a, Reg b) { return vzipq_u16(a, b).val[0]; }
    VX_ALWAYS_INLINE static Reg InterleaveHigh(Reg a, Reg b) { return vzipq_u16(a, b).val[1]; }
    // Each element the sum of the products of its two signed lanes with
    // those of factors, modulo 2^32: the eight products, then the sums of
    // neighbours.
    VX_ALWAYS_INLINE static Reg MulAddPairs(Reg pairs, Reg factors)
    {
        const int16x8_t x = vreinterpretq_s16_u16(pairs), y = vreinterpretq_s16_u16(factors);
        const int32x4_t low = vmull_s16(vget_low_s16(x), vget_low_s16(y));
        const int32x4_t high = SignedProductsHigh(x, y);
#if defined(__aarch64__)
        return vreinterpretq_u16_s32(vpaddq_s32(low, high));
#else
        return vreinterpretq_u16_s32(vcombine_s32(vpadd_s32(vget_low_s32(low), vget_high_s32(low)),
                                                  vpadd_s32(vget_low_s32(high), vget_high_s32(high))));
#endif
    }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRightSigned32(Reg a)
    {
        return vreinterpretq_u16_s32(vshrq_n_s32(vreinterpretq_s32_u16(a), kBits));
    }
    // The elements of low, then those of high, each limited to the signed
    // 16-bit range.
    VX_ALWAYS_INLINE static Reg NarrowSigned(Reg low, Reg high)
    {
        return vreinterpretq_u16_s16(
            vcombine_s16(vqmovn_s32(vreinterpretq_s32_u16(low)), vqmovn_s32(vreinterpretq_s32_u16(high))));
    }

    // Lane l from sample(l), a pixel as an int, set lane by lane (a store
    // of the lanes and a load of the whole would wait for the stores);
    // nothing is read but the samples.
    template <class Sample>
    VX_ALWAYS_INLINE static Reg Insert(Sample sample)
    {
        Reg lanes = vdupq_n_u16(WORD(sample(0)));
        lanes = vsetq_lane_u16(WORD(sample(1)), lanes, 1);
        lanes = vsetq_lane_u16(WORD(sample(2)), lanes, 2);
        lanes = vsetq_lane_u16(WORD(sample(3)), lanes, 3);
        lanes = vsetq_lane_u16(WORD(sample(4)), lanes, 4);
        lanes = vsetq_lane_u16(WORD(sample(5)), lanes, 5);
        lanes = vsetq_lane_u16(WORD(sample(6)), lanes, 6);
        return vsetq_lane_u16(WORD(sample(7)), lanes, 7);
    }
    // Lanes 2k and 2k + 1 from pixel k of p, or of the four pixels in
    // reverse order (kReversed); reads those pixels only.
    template <bool kReversed>
    VX_ALWAYS_INLINE static Reg LoadDoubled(const WORD* p)
    {
        uint16x4_t four = vld1_u16(p);
        if constexpr (kReversed) four = vrev64_u16(four);
        const uint16x4x2_t doubled = vzip_u16(four, four);
        return vcombine_u16(doubled.val[0], doubled.val[1]);
    }

protected:
    // The 32-bit products of lanes 4 to 7 of x and y (64-bit ARM multiplies
    // the high halves of the registers in place).
    VX_ALWAYS_INLINE static int32x4_t SignedProductsHigh(int16x8_t x, int16x8_t y)
    {
#if defined(__aarch64__)
        return vmull_high_s16(x, y);
#else
        return vmull_s16(vget_high_s16(x), vget_high_s16(y));
#endif
    }
    // Lanes 1, 3, 5 and 7 of low's elements, then of high's: the high 16
    // bits of each 32-bit element, in order.
    VX_ALWAYS_INLINE static Reg HighHalves(int32x4_t low, int32x4_t high)
    {
        return vuzpq_u16(vreinterpretq_u16_s32(low), vreinterpretq_u16_s32(high)).val[1];
    }
};

}  // namespace
}  // namespace vexa::simd
