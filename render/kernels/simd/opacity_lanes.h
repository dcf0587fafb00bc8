// The opacity modes on whole registers, for every family of vector rows.
// Like pixel_lanes.h, everything is a template over lanes types local to
// one source.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/pixel_lanes.h"

namespace vexa::simd {

// What ApplyOpacityLanes needs of the opacity in mode kMode, made once for
// a run of registers: the blend's factors, nothing for the other modes.
template <class V, class Format, OpacityMode kMode>
struct OpacityLanes {
    VX_ALWAYS_INLINE explicit OpacityLanes(DWORD) {}
};

template <class V, class Format>
struct OpacityLanes<V, Format, OpacityMode::kBlend> : BlendFactors<V, Format> {
    VX_ALWAYS_INLINE explicit OpacityLanes(DWORD opacity) : BlendFactors<V, Format>(V::Splat(opacity >> 3)) {}
};

// ApplyOpacity on every lane.
template <class V, class Format, OpacityMode kMode>
VX_ALWAYS_INLINE typename V::Reg ApplyOpacityLanes(typename V::Reg d, typename V::Reg s, const OpacityLanes<V, Format,
                                                   kMode>& opacity)
{
    static_assert(kMode != OpacityMode::kInvisible, "opacity 0 draws nothing, and strength 0 is a blend");
    if constexpr (kMode == OpacityMode::kHalf)
        return HalfLanes<V, Format>(d, s);
    else if constexpr (kMode == OpacityMode::kOpaque)
        return s;
    else
        return BlendLanes<V, Format>(d, s, opacity);
}

template <class V, class Format, OpacityMode kMode>
VX_ALWAYS_INLINE typename V::Reg ApplyOpacityLanes(typename V::Reg d, typename V::Reg s, DWORD opacity)
{
    return ApplyOpacityLanes<V, Format, kMode>(d, s, OpacityLanes<V, Format, kMode>(opacity));
}

}  // namespace vexa::simd
