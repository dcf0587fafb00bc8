// The channel effects of effects.h on a register of pixels: each lane's
// pixel expanded to three 8-bit channels in 16-bit lanes, combined with the
// effect colour, and packed back, exactly as EffectPixel does. Like
// pixel_lanes.h, everything is a template over a lanes type local to one
// instruction-set source.
#pragma once

#include "render/kernels/effects.h"
#include "render/kernels/simd/pixel_lanes.h"

namespace vexa::simd {

// The 8-bit channel of a field of b bits at bit p, as Red8, Green8 and Blue8
// give it: the field moved to the top of the byte, (n >> (p + b - 8)) with
// the byte's low 8 - b bits cleared.
template <class V, DWORD kMask>
typename V::Reg ExpandChannel(typename V::Reg pixel)
{
    constexpr int kPlace = LowestBit(kMask);
    constexpr int kBits = LowestBit(~(kMask >> kPlace));
    constexpr int kShift = kPlace + kBits - 8;
    const typename V::Reg top = V::Splat(0xFF00u >> kBits & 0xFF);
    if constexpr (kShift >= 0)
        return V::And(V::template ShiftRight<kShift>(pixel), top);
    else
        return V::And(V::template ShiftLeft<-kShift>(pixel), top);
}

// The field of an 8-bit channel (0..255), as Pack gives it: the channel's top
// b bits moved to bit p.
template <class V, DWORD kMask>
typename V::Reg PackChannel(typename V::Reg channel)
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
typename V::Reg MultiplyChannelLanes(typename V::Reg c, typename V::Reg k)
{
    return V::template ShiftRight<8>(V::MulLow(c, k));
}

// One channel of an effect, c the source channel and k the effect colour's.
template <class V, class Effect>
struct ChannelEffectLanes;

template <class V>
struct ChannelEffectLanes<V, MultiplyEffect> {
    static typename V::Reg Apply(typename V::Reg c, typename V::Reg k) { return MultiplyChannelLanes<V>(c, k); }
};

// 255 - ((255 - c)(255 - k) >> 8).
template <class V>
struct ChannelEffectLanes<V, ScreenEffect> {
    static typename V::Reg Apply(typename V::Reg c, typename V::Reg k)
    {
        const typename V::Reg full = V::Splat(255);
        return V::Sub(full, MultiplyChannelLanes<V>(V::Sub(full, c), V::Sub(full, k)));
    }
};

// c < 128: c k >> 7, else 255 - ((255 - c)(255 - k) >> 7); each product is
// below 2^15 where it is chosen.
template <class V>
struct ChannelEffectLanes<V, OverlayEffect> {
    static typename V::Reg Apply(typename V::Reg c, typename V::Reg k)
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
    explicit EffectColorLanes(const Rgb8& color) : r(V::Splat(color.r)), g(V::Splat(color.g)), b(V::Splat(color.b)) {}
};

// PackRgb8(effect(ExpandToRgb8(s))) on every lane.
template <class V, class Format, class Effect>
typename V::Reg ChannelEffectPixels(typename V::Reg s, const EffectColorLanes<V>& color)
{
    constexpr DWORD kBlue = Format::kMaskRB & 0x1F;
    constexpr DWORD kRed = Format::kMaskRB & ~kBlue;
    using Channel = ChannelEffectLanes<V, Effect>;
    const typename V::Reg r = Channel::Apply(ExpandChannel<V, kRed>(s), color.r);
    const typename V::Reg g = Channel::Apply(ExpandChannel<V, Format::kMaskG>(s), color.g);
    const typename V::Reg b = Channel::Apply(ExpandChannel<V, kBlue>(s), color.b);
    return V::Or(V::Or(PackChannel<V, kRed>(r), PackChannel<V, Format::kMaskG>(g)), PackChannel<V, kBlue>(b));
}

}  // namespace vexa::simd
