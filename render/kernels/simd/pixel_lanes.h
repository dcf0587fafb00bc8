// The blend and the 50 % blend of pixel_ops.h on a register of pixels, one
// pixel per 16-bit lane, over a lanes type of one instruction set (sse2_lanes.h,
// avx2_lanes.h, neon_lanes.h). Each lane gets exactly Blend or Half of its
// pixels.
//
// Everything here is a template over the lanes type, and each instruction-set
// source defines its lanes type in an anonymous namespace: every function
// instantiated from here is then local to that source, compiled for its
// instruction set only, and never shared with another source by the linker.
// For the same reason these templates call nothing but the lanes type.
#pragma once

#include "core/pixel_format.h"
#include "render/kernels/always_inline.h"

namespace vexa::simd {

constexpr int LowestBit(DWORD mask)
{
    int bit = 0;
    while (!(mask >> bit & 1)) ++bit;
    return bit;
}

// How far ChannelStep moves a factor up for the channel kMask (see there).
template <DWORD kMask>
constexpr int FactorShift()
{
    constexpr int kPlace = LowestBit(kMask);
    return kPlace == 0 ? 0 : (kMask & 0x8000) ? kPlace - 5 : 11 - kPlace;
}

// One channel's step of Blend, floor((sC - dC) a / 32), already moved to the
// channel's place p, in 16-bit arithmetic modulo 2^16. kMask is the channel's
// field; `factor` is each lane's factor a, 0..31, moved up by
// FactorShift<kMask>().
// - Lowest channel (p = 0): (sC - dC) a lies within +-961, and its
//   arithmetic shift by 5 is the floor.
// - Top channel (5-6-5 red, p = 11): with y = (sC - dC) a, the step moved up
//   is floor(y / 32) 2^11, which is y 2^6 with its low 11 bits cleared; only
//   the low 16 bits count, so it is the low half of (sC - dC)(a << 6) masked
//   by the field.
// - Any other channel: x = (s & kMask) - (d & kMask) = (sC - dC) 2^p lies
//   within +-2^15, and the signed high half of x (a << (11 - p)), that is
//   floor(x (a << (11 - p)) / 2^16), is the step; a << (11 - p) stays below
//   2^15 since p >= 5. The step is then moved up by p.
template <class V, DWORD kMask>
VX_ALWAYS_INLINE typename V::Reg ChannelStep(typename V::Reg d, typename V::Reg s, typename V::Reg factor)
{
    constexpr int kPlace = LowestBit(kMask);
    const typename V::Reg field = V::Splat(kMask);
    if constexpr (kPlace == 0) {
        const typename V::Reg difference = V::Sub(V::And(s, field), V::And(d, field));
        return V::template ShiftRightSigned<5>(V::MulLow(difference, factor));
    } else if constexpr (kMask & 0x8000) {
        const typename V::Reg difference =
            V::Sub(V::template ShiftRight<kPlace>(s), V::template ShiftRight<kPlace>(d));
        return V::And(V::MulLow(difference, factor), field);
    } else {
        const typename V::Reg difference = V::Sub(V::And(s, field), V::And(d, field));
        return V::template ShiftLeft<kPlace>(V::MulHigh(difference, factor));
    }
}

// The factors of BlendLanes for each channel, moved up as ChannelStep takes
// them. A blend by one factor for a whole call makes them once.
template <class V, class Format>
struct BlendFactors {
    static constexpr DWORD kBlue = Format::kMaskRB & 0x1F;
    static constexpr DWORD kRed = Format::kMaskRB & ~kBlue;
    static constexpr DWORD kGreen = Format::kMaskG;

    VX_ALWAYS_INLINE explicit BlendFactors(typename V::Reg a)
        : blue(a),
          green(V::template ShiftLeft<FactorShift<kGreen>()>(a)),
          red(V::template ShiftLeft<FactorShift<kRed>()>(a))
    {
    }

    typename V::Reg blue, green, red;
};

// Blend on every lane, each lane by its own factor. A channel's result
// dC + step stays within the channel, so no sum carries into the next one:
// the blended pixel is d plus the three steps, modulo 2^16, with bit 15 then
// dropped for 5-5-5 as Blend drops it.
template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg BlendLanes(typename V::Reg d, typename V::Reg s, const BlendFactors<V, Format>& a)
{
    using Factors = BlendFactors<V, Format>;
    const typename V::Reg steps =
        V::Add(V::Add(ChannelStep<V, Factors::kBlue>(d, s, a.blue), ChannelStep<V, Factors::kGreen>(d, s, a.green)),
               ChannelStep<V, Factors::kRed>(d, s, a.red));
    return V::And(V::Add(d, steps), V::Splat(Format::kMaskRB | Format::kMaskG));
}

template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg BlendLanes(typename V::Reg d, typename V::Reg s, typename V::Reg a)
{
    return BlendLanes<V, Format>(d, s, BlendFactors<V, Format>(a));
}

// Blend on every lane by one factor a.
template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg BlendLanes(typename V::Reg d, typename V::Reg s, DWORD a)
{
    return BlendLanes<V, Format>(d, s, V::Splat(a));
}

// Half on every lane, with the same shifts and mask.
template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg HalfLanes(typename V::Reg d, typename V::Reg s)
{
    const typename V::Reg mask = V::Splat(Format::kMaskHalf);
    return V::Add(V::And(V::template ShiftRight<1>(s), mask), V::And(V::template ShiftRight<1>(d), mask));
}

}  // namespace vexa::simd
