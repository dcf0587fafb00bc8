// The effects of effects.h on a register of pixels: each lane's pixel
// expanded to three 8-bit channels in 16-bit lanes, put through the effect
// and packed back, exactly as EffectPixel does. Like pixel_lanes.h,
// everything is a template over a lanes type local to one instruction-set
// source.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/blt_fast_kernel.h"
#include "render/kernels/effects.h"
#include "render/kernels/simd/pixel_lanes.h"

namespace vexa::simd {

// The 8-bit channel of a field of b bits at bit p, as Red8, Green8 and Blue8
// give it: the field moved to the top of the byte, (n >> (p + b - 8)) with
// the byte's low 8 - b bits cleared; divided by 2^kDrop in the same shift
// (kDrop <= 8 - b, so no set bit is dropped).
template <class V, DWORD kMask, int kDrop = 0>
VX_ALWAYS_INLINE typename V::Reg ExpandChannel(typename V::Reg pixel)
{
    constexpr int kPlace = LowestBit(kMask);
    constexpr int kBits = LowestBit(~(kMask >> kPlace));
    static_assert(kDrop <= 8 - kBits, "only the low bits that are zero are dropped");
    constexpr int kShift = kPlace + kBits - 8 + kDrop;
    const typename V::Reg top = V::Splat((0xFF00u >> kBits & 0xFF) >> kDrop);
    if constexpr (kShift >= 0)
        return V::And(V::template ShiftRight<kShift>(pixel), top);
    else
        return V::And(V::template ShiftLeft<-kShift>(pixel), top);
}

// The field of an 8-bit channel (0..255), as Pack gives it: the channel's top
// b bits moved to bit p.
template <class V, DWORD kMask>
VX_ALWAYS_INLINE typename V::Reg PackChannel(typename V::Reg channel)
{
    constexpr int kPlace = LowestBit(kMask);
    constexpr int kBits = LowestBit(~(kMask >> kPlace));
    constexpr int kShift = kPlace + kBits - 8;
    if constexpr (kShift >= 0)
        return V::template ShiftLeft<kShift>(V::And(channel, V::Splat(0xFF00u >> kBits & 0xFF)));
    else
        return V::template ShiftRight<-kShift>(channel);
}

// c k >> 8 with c, k in 0..255: the product stays below 2^16.
template <class V>
VX_ALWAYS_INLINE typename V::Reg MultiplyChannelLanes(typename V::Reg c, typename V::Reg k)
{
    return V::template ShiftRight<8>(V::MulLow(c, k));
}

// One channel of an effect, c the source channel and k the effect colour's.
template <class V, class Effect>
struct ChannelEffectLanes;

template <class V>
struct ChannelEffectLanes<V, MultiplyEffect> {
    VX_ALWAYS_INLINE static typename V::Reg Apply(typename V::Reg c, typename V::Reg k)
    {
        return MultiplyChannelLanes<V>(c, k);
    }
};

// 255 - ((255 - c)(255 - k) >> 8).
template <class V>
struct ChannelEffectLanes<V, ScreenEffect> {
    VX_ALWAYS_INLINE static typename V::Reg Apply(typename V::Reg c, typename V::Reg k)
    {
        const typename V::Reg full = V::Splat(255);
        return V::Sub(full, MultiplyChannelLanes<V>(V::Sub(full, c), V::Sub(full, k)));
    }
};

// c < 128: c k >> 7, else 255 - ((255 - c)(255 - k) >> 7); each product is
// below 2^15 where it is chosen.
template <class V>
struct ChannelEffectLanes<V, OverlayEffect> {
    VX_ALWAYS_INLINE static typename V::Reg Apply(typename V::Reg c, typename V::Reg k)
    {
        const typename V::Reg full = V::Splat(255);
        const typename V::Reg dark = V::Equal(V::And(c, V::Splat(128)), V::Splat(0));
        const typename V::Reg below = V::template ShiftRight<7>(V::MulLow(c, k));
        const typename V::Reg above =
            V::Sub(full, V::template ShiftRight<7>(V::MulLow(V::Sub(full, c), V::Sub(full, k))));
        return V::Select(dark, below, above);
    }
};

// The effect colour's channels, one register each.
template <class V>
struct EffectColorLanes {
    typename V::Reg r, g, b;
    VX_ALWAYS_INLINE explicit EffectColorLanes(const Rgb8& color)
        : r(V::Splat(color.r)), g(V::Splat(color.g)), b(V::Splat(color.b))
    {
    }
};

// The red and blue fields of a format; green is Format::kMaskG.
template <class Format>
inline constexpr DWORD kBlueField = Format::kMaskRB & 0x1F;
template <class Format>
inline constexpr DWORD kRedField = Format::kMaskRB & ~kBlueField<Format>;

// PackRgb8 on every lane, each channel 0..255.
template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg PackRgb8Lanes(typename V::Reg r, typename V::Reg g, typename V::Reg b)
{
    return V::Or(V::Or(PackChannel<V, kRedField<Format>>(r), PackChannel<V, Format::kMaskG>(g)),
                 PackChannel<V, kBlueField<Format>>(b));
}

// PackRgb8(effect(ExpandToRgb8(s))) on every lane.
template <class V, class Format, class Effect>
VX_ALWAYS_INLINE typename V::Reg ChannelEffectPixels(typename V::Reg s, const EffectColorLanes<V>& color)
{
    using Channel = ChannelEffectLanes<V, Effect>;
    const typename V::Reg r = Channel::Apply(ExpandChannel<V, kRedField<Format>>(s), color.r);
    const typename V::Reg g = Channel::Apply(ExpandChannel<V, Format::kMaskG>(s), color.g);
    const typename V::Reg b = Channel::Apply(ExpandChannel<V, kBlueField<Format>>(s), color.b);
    return PackRgb8Lanes<V, Format>(r, g, b);
}

// The expanded channels of every lane divided by four. Each expanded channel
// has at least its two low bits zero, so a sum of channel products that
// effects.h shifts down by 8 is four times the same sum of quarters, and
// shifting that down by 6 gives the same floor, while the quarters (0..63)
// keep the sums within 16-bit lanes.
template <class V>
struct QuarterChannels {
    typename V::Reg r, g, b;
};

template <class V, class Format>
VX_ALWAYS_INLINE QuarterChannels<V> QuartersOf(typename V::Reg s)
{
    return {ExpandChannel<V, kRedField<Format>, 2>(s), ExpandChannel<V, Format::kMaskG, 2>(s),
            ExpandChannel<V, kBlueField<Format>, 2>(s)};
}

// The luminance sum 76 r + 150 g + 29 b of quarters, at most 255 * 63 = 16065;
// Luminance is this sum shifted down by 6.
template <class V>
VX_ALWAYS_INLINE typename V::Reg LuminanceSumLanes(const QuarterChannels<V>& q)
{
    return V::Add(V::Add(V::MulLow(q.r, V::Splat(76)), V::MulLow(q.g, V::Splat(150))), V::MulLow(q.b, V::Splat(29)));
}

// Each lane limited to 0..255, as a signed value.
template <class V>
VX_ALWAYS_INLINE typename V::Reg LimitToChannel(typename V::Reg x)
{
    return V::Max(V::Min(x, V::Splat(255)), V::Splat(0));
}

// Two signed lanes x and y of every pixel side by side in 32-bit pairs, from
// the low and from the high half of the registers.
template <class V>
struct LanePairs {
    typename V::Reg low, high;
};

template <class V>
VX_ALWAYS_INLINE LanePairs<V> PairsOf(typename V::Reg x, typename V::Reg y)
{
    return {V::InterleaveLow(x, y), V::InterleaveHigh(x, y)};
}

// (a x + b y) >> 8 on every lane, arithmetic, with factors = SplatPair(a, b):
// the products and their sum in 32-bit elements, which hold them exactly
// for 16-bit x and y and factors within +-2^15 - 1; the result must fit a
// 16-bit lane (narrowing saturates).
template <class V>
VX_ALWAYS_INLINE typename V::Reg WeightedSumDown8(const LanePairs<V>& xy, typename V::Reg factors)
{
    return V::NarrowSigned(V::template ShiftRightSigned32<8>(V::MulAddPairs(xy.low, factors)),
                           V::template ShiftRightSigned32<8>(V::MulAddPairs(xy.high, factors)));
}

// An effect on whole registers, its constants in registers once per row:
// Pixels(s) is PackRgb8(effect(ExpandToRgb8(s))) on every lane.
template <class V, class Format, class Effect>
class EffectLanes;

template <class V, class Format, DWORD (*kChannel)(DWORD, DWORD)>
class EffectLanes<V, Format, ChannelEffect<kChannel>> {
public:
    VX_ALWAYS_INLINE explicit EffectLanes(const EffectRowParams& p) : color_(p.color) {}

    VX_ALWAYS_INLINE typename V::Reg Pixels(typename V::Reg s) const
    {
        return ChannelEffectPixels<V, Format, ChannelEffect<kChannel>>(s, color_);
    }

private:
    EffectColorLanes<V> color_;
};

// The hue rotation. Both colour differences share one sum: 228 b - 77 r -
// 151 g = 256 b - T and 179 r - 151 g - 28 b = 256 r - T, with T = 77 r +
// 151 g + 28 b = S + r + g - b for the luminance sum S. So U = b + D and
// V = r + D with D = -T >> 8, which in quarters is -(T / 4) >> 6, T / 4
// within 0..16128. Then |U| <= 228, |V| <= 179 and |s|, |c| <= 256, so U'
// and V' lie within +-408 and the green term within +-286: every step after
// the products of 32 bits fits 16-bit lanes again, and Y plus any of them
// too.
template <class V, class Format>
class EffectLanes<V, Format, HueEffect> {
public:
    VX_ALWAYS_INLINE explicit EffectLanes(const EffectRowParams& p)
        : rotatedU_(V::SplatPair(p.cosine, -p.sine)),
          rotatedV_(V::SplatPair(p.sine, p.cosine)),
          green_(V::SplatPair(-49, -131))
    {
    }

    VX_ALWAYS_INLINE typename V::Reg Pixels(typename V::Reg s) const
    {
        using Reg = typename V::Reg;
        const QuarterChannels<V> q = QuartersOf<V, Format>(s);
        const Reg sum = LuminanceSumLanes<V>(q);
        const Reg y = V::template ShiftRight<6>(sum);
        const Reg d = V::template ShiftRightSigned<6>(V::Sub(V::Sub(V::Sub(q.b, q.r), q.g), sum));
        const Reg u = V::Add(V::template ShiftLeft<2>(q.b), d);
        const Reg v = V::Add(V::template ShiftLeft<2>(q.r), d);
        const LanePairs<V> uv = PairsOf<V>(u, v);
        const Reg rotatedU = WeightedSumDown8<V>(uv, rotatedU_);
        const Reg rotatedV = WeightedSumDown8<V>(uv, rotatedV_);
        const Reg green = WeightedSumDown8<V>(PairsOf<V>(rotatedU, rotatedV), green_);
        return PackRgb8Lanes<V, Format>(LimitToChannel<V>(V::Add(y, rotatedV)), LimitToChannel<V>(V::Add(y, green)),
                                        LimitToChannel<V>(V::Add(y, rotatedU)));
    }

private:
    typename V::Reg rotatedU_, rotatedV_, green_;
};

// The colourise ramp. m stays below 2^16 on both sides of kY (Y < kY gives
// i1 Y <= 65536 (kY - 1) / kY, Y >= kY gives (Y - kY) i2 <= 65536 (254 - kY)
// / (255 - kY)), so it is exact in an unsigned 16-bit lane even when i1 or i2
// is 65536 and its lane holds 0: that step is only ever taken times 0. Then
// k m >> 16 is the high half of the unsigned product.
template <class V, class Format>
class EffectLanes<V, Format, ColorizeEffect> {
public:
    VX_ALWAYS_INLINE explicit EffectLanes(const EffectRowParams& p)
        : color_(p.color),
          towardWhite_(Rgb8{255 - p.color.r, 255 - p.color.g, 255 - p.color.b}),
          colorLuminance_(V::Splat(p.colorLuminance)),
          belowStep_(V::Splat(p.belowStep)),
          aboveStep_(V::Splat(p.aboveStep))
    {
    }

    VX_ALWAYS_INLINE typename V::Reg Pixels(typename V::Reg s) const
    {
        using Reg = typename V::Reg;
        const Reg y = V::template ShiftRight<6>(LuminanceSumLanes<V>(QuartersOf<V, Format>(s)));
        const Reg below = V::Less(y, colorLuminance_);
        const Reg m =
            V::Select(below, V::MulLow(belowStep_, y), V::MulLow(aboveStep_, V::Sub(y, colorLuminance_)));
        auto channel = [&](Reg k, Reg kToWhite) {
            return V::Select(below, V::MulHighUnsigned(k, m), V::Add(k, V::MulHighUnsigned(kToWhite, m)));
        };
        return PackRgb8Lanes<V, Format>(channel(color_.r, towardWhite_.r), channel(color_.g, towardWhite_.g),
                                        channel(color_.b, towardWhite_.b));
    }

private:
    EffectColorLanes<V> color_;
    EffectColorLanes<V> towardWhite_;  // 255 - k for each channel
    typename V::Reg colorLuminance_, belowStep_, aboveStep_;
};

}  // namespace vexa::simd
