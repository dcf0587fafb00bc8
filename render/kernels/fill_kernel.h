// The Fill kernel: rows of one native colour, stored, halved onto the
// destination or blended with it. Rows are walked as a leading single pixel
// when they start inside a word, then pairs, then a trailing single pixel.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/copy_table.h"
#include "render/kernels/pixel_ops.h"
#include "render/kernels/plane.h"
#include "render/kernels/span_fill.h"

namespace vexa {

template <class Format, OpacityMode kMode>
struct FillRow {
    static void Row(WORD* d, LONG count, DWORD color, DWORD opacity)
    {
        if constexpr (kMode == OpacityMode::kOpaque) {
            FillSpan(d, size_t(count), WORD(color));
        } else {
            LONG i = 0;
            if (count > 0 && !IsWordAligned(d)) d[0] = WORD(ApplyOpacity<Format, kMode>(d[0], color, opacity)), i = 1;
            const uint32_t pair = color << 16 | color;
            for (; i + 1 < count; i += 2)
                StorePair(d + i, ApplyOpacityPair<Format, kMode>(LoadPair(d + i), pair, opacity));
            if (i < count) d[i] = WORD(ApplyOpacity<Format, kMode>(d[i], color, opacity));
        }
    }
};

using FillRowFn = void (*)(WORD* d, LONG count, DWORD color, DWORD opacity);

// Every row loop of the Fill kernel.
template <class Format>
inline constexpr ModeTable<FillRowFn> kFillRows =
    MakeModeTable<FillRowFn>([](auto mode) { return &FillRow<Format, mode()>::Row; });

// The vector part of a fill row at one kernel level (simd/vector_kernels.h):
// draws the leading whole registers and returns how many pixels they held.
using FillVectorsFn = LONG (*)(WORD* d, LONG count, DWORD color, DWORD opacity);

// A fill row through the vector part of the level, where there is one, and
// the scalar row for the pixels it leaves.
VX_ALWAYS_INLINE void DrawFillRow(FillRowFn scalar, FillVectorsFn vectors, WORD* d, LONG count, DWORD color,
                                  DWORD opacity)
{
    const LONG done = vectors ? vectors(d, count, color, opacity) : 0;
    if (done < count) scalar(d + done, count - done, color, opacity);
}

// The fill rows of a whole rectangle at one kernel level: DrawFillRow on
// every row with the level's vector part, in one call rather than one
// indirect call per row.
using FillRectVectorsFn = void (*)(const Plane<WORD>& destination, Extent extent, DWORD color, DWORD opacity,
                                   FillRowFn scalar);

}  // namespace vexa
