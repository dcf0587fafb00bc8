// The vector parts of the Fill rows (render/kernels/fill_kernel.h is their
// scalar reference), over the lanes types of one instruction set, widest
// first.
// Like pixel_lanes.h, everything is a template over lanes types local to
// one source.
#pragma once

#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/opacity_lanes.h"
#include "render/kernels/simd/pixel_lanes.h"
#include "render/kernels/simd/span_rows.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// Always inlined, also into the rows of a rectangle: a call per row costs
// as much as drawing a 100-pixel row.
template <class Format, OpacityMode kMode, class V, class... Narrower>
VX_ALWAYS_INLINE LONG FillVectors(WORD* d, LONG count, DWORD color, DWORD opacity)
{
    if constexpr (kMode == OpacityMode::kOpaque) {
        return LONG(FillSpanVectors<V, Narrower...>(d, size_t(count), WORD(color)));
    } else {
        const typename V::Reg value = V::Splat(color);
        LONG i = 0;
        for (; count - i >= V::kPixels; i += V::kPixels)
            V::Store(d + i, ApplyOpacityLanes<V, Format, kMode>(V::Load(d + i), value, opacity));
        if constexpr (sizeof...(Narrower) > 0)
            i += FillVectors<Format, kMode, Narrower...>(d + i, count - i, color, opacity);
        return i;
    }
}

template <class Format, OpacityMode kMode, class... Lanes>
void FillRectVectors(const Plane<WORD>& destination, Extent extent, DWORD color, DWORD opacity, FillRowFn scalar)
{
    for (LONG row = 0; row < extent.outer; ++row)
        DrawFillRow(scalar, &FillVectors<Format, kMode, Lanes...>, destination.Row(row), extent.inner, color, opacity);
}

}  // namespace vexa::simd
