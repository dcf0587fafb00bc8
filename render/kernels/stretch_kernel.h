// The Stretch kernel: nearest-pixel sampling in 16.16 fixed point. Each
// destination row starts at the source row its accumulated row step reaches,
// and within a row the source position advances by the carry of a 16-bit
// fraction: one addition and one shift per pixel and per row, no division.
#pragma once

#include "render/clip.h"
#include "render/kernels/copy_pixel.h"
#include "render/kernels/mirrored_plane.h"

namespace vexa {

// Destination pixel (i, j) of the walk samples source pixel
// (floor(i * xStep / 65536), floor(j * yStep / 65536)). The fractions start
// at 0 for every row and every call; a step of at most kMaxStretchStep keeps the
// fraction plus the step inside 32 bits. Mirrors are in the destination's
// walk, so the sampling is the same whatever the mirrors.
template <class Format, bool kKey, bool kFill, OpacityMode kMode>
struct StretchLoop {
    static void Rows(const MirroredPlane<WORD>& destination, const Plane<const WORD>& source, Extent extent,
                     StretchSteps steps, const CopyRule& rule)
    {
        DWORD rowFraction = 0;
        ptrdiff_t sourceRow = 0;
        for (LONG j = 0; j < extent.outer; ++j) {
            const WORD* sourcePixels = source.Row(LONG(sourceRow));
            WORD* row = &destination.At(0, j);
            DWORD fraction = 0;
            ptrdiff_t sourceColumn = 0, at = 0;
            for (LONG i = 0; i < extent.inner; ++i, at += destination.innerStep) {
                CopyPixel<Format, kKey, kFill, kMode>(row[at], sourcePixels[sourceColumn], rule);
                fraction = (fraction & 0xFFFF) + steps.dwXStep;
                sourceColumn += fraction >> 16;
            }
            rowFraction = (rowFraction & 0xFFFF) + steps.dwYStep;
            sourceRow += rowFraction >> 16;
        }
    }
};

}  // namespace vexa
