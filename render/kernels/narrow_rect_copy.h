// Plain copies of narrow rectangles (tiles, glyphs, small sprites) between
// planes that do not share memory. A row copied through the span copy pays a
// call and its tests for a handful of pixels; here every row is a few fixed
// blocks, the last one ending with the row. A block that overlaps the one
// before stores the same source pixels again, so every pixel is the source's.
#pragma once

#include <cstring>

#include "render/kernels/always_inline.h"
#include "render/kernels/plane.h"

namespace vexa {

// Rows narrower than this are narrow: wider ones go through the span copy,
// whose registers are wider than these blocks.
constexpr LONG kNarrowRectWidth = 64;

namespace detail {

// A row of count >= kBlock pixels: blocks of kBlock pixels from its start,
// and a last block ending with it.
template <LONG kBlock>
VX_ALWAYS_INLINE void CopyRowInBlocks(WORD* d, const WORD* s, LONG count)
{
    constexpr size_t kBytes = size_t(kBlock) * sizeof(WORD);
    for (LONG i = 0; i + kBlock < count; i += kBlock) std::memcpy(d + i, s + i, kBytes);
    std::memcpy(d + count - kBlock, s + count - kBlock, kBytes);
}

template <LONG kBlock>
VX_ALWAYS_INLINE void CopyRowsInBlocks(const Plane<WORD>& destination, const Plane<const WORD>& source,
                                                    Extent extent)
{
    WORD* d = destination.start;
    const WORD* s = source.start;
    const ptrdiff_t destinationStep = destination.outerStep, sourceStep = source.outerStep;
    const LONG count = extent.inner;
    if (count == kBlock) {  // rows of one block: tiles of a block's width
        for (LONG row = 0; row < extent.outer; ++row, d += destinationStep, s += sourceStep)
            std::memcpy(d, s, size_t(kBlock) * sizeof(WORD));
        return;
    }
    for (LONG row = 0; row < extent.outer; ++row, d += destinationStep, s += sourceStep)
        CopyRowInBlocks<kBlock>(d, s, count);
}

}  // namespace detail

// Copies a rectangle of 1 to kNarrowRectWidth - 1 pixels per row between
// planes that are PlanesApart.
VX_ALWAYS_INLINE void CopyNarrowRect(const Plane<WORD>& destination, const Plane<const WORD>& source,
                                                  Extent extent)
{
    if (extent.inner >= 8)
        detail::CopyRowsInBlocks<8>(destination, source, extent);
    else if (extent.inner >= 4)
        detail::CopyRowsInBlocks<4>(destination, source, extent);
    else if (extent.inner >= 2)
        detail::CopyRowsInBlocks<2>(destination, source, extent);
    else
        detail::CopyRowsInBlocks<1>(destination, source, extent);
}

}  // namespace vexa
