// The Stretch kernel: nearest-pixel sampling in 16.16 fixed point. Each
// destination row starts at the source row its accumulated row step reaches,
// and within a row the source position advances by the carry of a 16-bit
// fraction: one addition and one shift per pixel and per row, no division.
// Blt and AlphaBlt share the walk; each brings its own per-pixel rule.
#pragma once

#include <cstdint>

#include "render/kernels/copy_pixel.h"
#include "render/kernels/copy_table.h"
#include "render/kernels/mirrored_plane.h"
#include "render/kernels/walk_axes.h"

namespace vexa {

// A stretch's steps in the walk's axes: xStep along the walk's rows,
// yStep from row to row.
inline StretchSteps StepsInWalk(StretchSteps steps, AxisOrder order)
{
    return order.exchanged ? StretchSteps{steps.yStep, steps.xStep} : steps;
}

// Destination pixel (i, j) of the walk samples pixel
// (floor(i * xStep / 65536), floor(j * yStep / 65536)) of the sources'
// walks, which start where the walks of their rectangles start: sources are
// walked like the destination, so along a reversed axis sampling starts at
// the far end of the rectangle, and where a ratio is inexact the logical
// picture follows the memory layout. The fractions start at 0 for every row and
// every call; a step of at most kMaxStretchStep keeps the fraction plus the
// step inside 32 bits. Mirrors are in the destination's walk, so the sampling
// is the same whatever the mirrors.
//
// sourceRow(r) gives the sources' row r; its Draw(d, c) draws the sample at
// column c onto the destination pixel d. leading(row, source), where given,
// draws the first pixels of a destination row by other means (the vector
// rows) and returns how many; the walk takes over at the next pixel i, whose
// sample column is floor(i * xStep / 65536) with the remainder as fraction.
struct NoLeadingPixels {
    template <class Source>
    LONG operator()(WORD*, const Source&) const { return 0; }
};

template <class SourceRow, class Leading = NoLeadingPixels>
void StretchRows(const MirroredPlane<WORD>& destination, Extent extent, StretchSteps steps, SourceRow sourceRow,
                 Leading leading = {})
{
    DWORD rowFraction = 0;
    ptrdiff_t sampleRow = 0;
    for (LONG j = 0; j < extent.outer; ++j) {
        const auto source = sourceRow(LONG(sampleRow));
        WORD* row = &destination.At(0, j);
        const LONG first = leading(row, source);
        const uint64_t position = uint64_t(first) * steps.xStep;
        DWORD fraction = DWORD(position & 0xFFFF);
        ptrdiff_t sampleColumn = ptrdiff_t(position >> 16), at = ptrdiff_t(first) * destination.innerStep;
        for (LONG i = first; i < extent.inner; ++i, at += destination.innerStep) {
            source.Draw(row[at], sampleColumn);
            fraction = (fraction & 0xFFFF) + steps.xStep;
            sampleColumn += fraction >> 16;
        }
        rowFraction = (rowFraction & 0xFFFF) + steps.yStep;
        sampleRow += rowFraction >> 16;
    }
}

// The vector part of a Stretch row at one kernel level (simd/stretch_rows.h):
// draws the leading whole registers of a destination row whose pixels lie
// innerStep (+1 or -1) apart, sampling the source row at xStep, and
// returns how many pixels they held. previous is the destination row drawn
// just before from the same source row, or null; where the two rows are
// sure to come out equal, the entry may copy it instead of sampling.
using StretchVectorsFn = LONG (*)(WORD* row, const WORD* previous, ptrdiff_t innerStep, const WORD* source,
                                  LONG count, DWORD xStep, const CopyRule& rule);

// One source row under the copy rule of Blt.
template <class Format, bool kKey, bool kFill, OpacityMode kMode>
struct CopiedRow {
    const WORD* pixels;
    const CopyRule& rule;

    void Draw(WORD& destination, ptrdiff_t column) const
    {
        CopyPixel<Format, kKey, kFill, kMode>(destination, pixels[column], rule);
    }
};

template <class Format, bool kKey, bool kFill, OpacityMode kMode>
struct StretchLoop {
    static void Rows(const MirroredPlane<WORD>& destination, const Plane<const WORD>& source, Extent extent,
                     StretchSteps steps, const CopyRule& rule, StretchVectorsFn vectors)
    {
        // The row drawn last and the source row it sampled: an enlarging
        // step samples a source row for several destination rows in turn.
        const WORD* lastRow = nullptr;
        const WORD* lastSource = nullptr;
        StretchRows(
            destination, extent, steps,
            [&](LONG row) { return CopiedRow<Format, kKey, kFill, kMode>{source.Row(row), rule}; },
            [&](WORD* row, const CopiedRow<Format, kKey, kFill, kMode>& sourceRow) {
                const WORD* previous = sourceRow.pixels == lastSource ? lastRow : nullptr;
                lastRow = row;
                lastSource = sourceRow.pixels;
                return vectors ? vectors(row, previous, destination.innerStep, sourceRow.pixels, extent.inner,
                                         steps.xStep, rule)
                               : LONG{0};
            });
    }
};

// The loops of the Stretch kernel, with the vector part of the level (or
// none).
using StretchRowsFn = void (*)(const MirroredPlane<WORD>&, const Plane<const WORD>&, Extent, StretchSteps,
                               const CopyRule&, StretchVectorsFn);

// Every loop of the Stretch kernel. A fill without a key never reaches it:
// Blt hands that to FillRect.
template <class Format>
inline constexpr CopyTable<StretchRowsFn> kStretchLoops = MakeCopyTable<StretchRowsFn>(
    [](auto key, auto fill, auto mode) { return &StretchLoop<Format, key(), fill(), mode()>::Rows; });

}  // namespace vexa
