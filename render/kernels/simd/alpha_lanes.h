// The per-pixel alpha rules of alpha_sources.h on a register of pixels. The
// three source kinds share one shape once each lane's alpha is taken as an
// 8-bit weight w (alpha surface: Green8 of the alpha pixel; RGBA 32-bit: the
// alpha; RGBA 16-bit: the alpha << 4) with a store limit L (alpha surface:
// Format::kAlphaStoreLimit; RGBA 32-bit: 254; RGBA 16-bit: 240):
//   opaque: w >= L stores s, else Blend(d, s, w >> 3);
//   half:   Blend(d, s, w >> 4);
//   blend:  x = w * opacity >> 8; Blend(d, s, x >> 3), where for the alpha
//           surface x >= L stores s instead;
// and a transparent lane (alpha surface: the whole alpha pixel 0; RGBA: the
// alpha 0) keeps d. Like pixel_lanes.h, everything is a template over a lanes
// type local to one instruction-set source.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/pixel_ops.h"
#include "render/kernels/simd/effect_lanes.h"
#include "render/kernels/simd/pixel_lanes.h"

namespace vexa::simd {

// A register of source pixels as the rules see them.
template <class V>
struct AlphaPixels {
    typename V::Reg colour;       // native form
    typename V::Reg weight;       // 0..255
    typename V::Reg transparent;  // all ones where the lane keeps d
};

// w >= limit stores s, else Blend(d, s, w >> 3). With w and the limit below
// 2^15, the sign of w - limit marks the lanes below the limit.
template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg StoreOrBlendLanes(typename V::Reg d, typename V::Reg s, typename V::Reg weight,
                                                   DWORD limit)
{
    const typename V::Reg below = V::template ShiftRightSigned<15>(V::Sub(weight, V::Splat(limit)));
    return V::Select(below, BlendLanes<V, Format>(d, s, V::template ShiftRight<3>(weight)), s);
}

// The rule of a kind with store limit kLimit; kBlendStores: whether the
// blend mode stores at the limit too. w * opacity stays below 2^16.
template <class V, class Format, OpacityMode kMode, DWORD kLimit, bool kBlendStores>
VX_ALWAYS_INLINE typename V::Reg AlphaLanes(typename V::Reg d, const AlphaPixels<V>& p, DWORD opacity)
{
    static_assert(kMode != OpacityMode::kInvisible, "opacity 0 draws nothing");
    typename V::Reg drawn;
    if constexpr (kMode == OpacityMode::kOpaque) {
        drawn = StoreOrBlendLanes<V, Format>(d, p.colour, p.weight, kLimit);
    } else if constexpr (kMode == OpacityMode::kHalf) {
        drawn = BlendLanes<V, Format>(d, p.colour, V::template ShiftRight<4>(p.weight));
    } else {
        const typename V::Reg scaled = V::template ShiftRight<8>(V::MulLow(p.weight, V::Splat(opacity)));
        if constexpr (kBlendStores)
            drawn = StoreOrBlendLanes<V, Format>(d, p.colour, scaled, kLimit);
        else
            drawn = BlendLanes<V, Format>(d, p.colour, V::template ShiftRight<3>(scaled));
    }
    // A transparent lane has weight 0 (an alpha surface pixel of 0 has green
    // 0), so every mode above blended it by factor 0, which gives d masked
    // by the format: all of d in 5-6-5, whose fields fill the 16 bits; in
    // 5-5-5 bit 15 must be taken back from d.
    if constexpr ((Format::kMaskRB | Format::kMaskG) == 0xFFFF)
        return drawn;
    else
        return V::Select(p.transparent, d, drawn);
}

// Format::FromRgba16 on every lane, one channel: the 4-bit channel at bit
// kFrom becomes the top four bits of the native field kField.
template <class V, DWORD kField, int kFrom>
VX_ALWAYS_INLINE typename V::Reg WidenRgba16Channel(typename V::Reg element)
{
    constexpr int kPlace = LowestBit(kField);
    constexpr int kShift = kFrom - (kPlace + LowestBit(~(kField >> kPlace)) - 4);
    static_assert(kShift >= 0, "every channel moves down or stays");
    return V::template ShiftRight<kShift>(V::And(element, V::Splat(0xFu << kFrom)));
}

// Format::FromRgba16: red 15-12, green 11-8 and blue 7-4 widened.
template <class V, class Format>
VX_ALWAYS_INLINE typename V::Reg WidenRgba16Lanes(typename V::Reg element)
{
    constexpr DWORD kBlue = Format::kMaskRB & 0x1F;
    constexpr DWORD kRed = Format::kMaskRB & ~kBlue;
    return V::Or(V::Or(WidenRgba16Channel<V, kRed, 12>(element), WidenRgba16Channel<V, Format::kMaskG, 8>(element)),
                 WidenRgba16Channel<V, kBlue, 4>(element));
}

}  // namespace vexa::simd
