// A plane whose rows and row order may run backwards: mirrored copies walk
// the destination (stretching) or the source (rotation) from the far end of
// a row or from the last row.
#pragma once

#include "render/kernels/plane.h"
#include "render/kernels/walk_axes.h"

namespace vexa {

template <class Pixel>
struct MirroredPlane {
    Pixel* start;          // the first pixel walked
    ptrdiff_t innerStep;   // +1, or -1 when rows are mirrored
    ptrdiff_t outerStep;

    // Offsets are formed before the pointer, so no pointer ever leaves the
    // rectangle, not even one step past a row's end.
    Pixel& At(ptrdiff_t inner, ptrdiff_t outer) const { return start[inner * innerStep + outer * outerStep]; }
};

// plane walked over extent, each row from its last pixel when mirrorInner,
// the rows from the last when mirrorOuter.
template <class Pixel>
MirroredPlane<Pixel> Mirrored(const Plane<Pixel>& plane, Extent extent, bool mirrorInner, bool mirrorOuter)
{
    ptrdiff_t first = 0;
    if (mirrorInner) first += ptrdiff_t(extent.inner) - 1;
    if (mirrorOuter) first += (ptrdiff_t(extent.outer) - 1) * plane.outerStep;
    return {plane.start + first, mirrorInner ? -1 : 1, mirrorOuter ? -plane.outerStep : plane.outerStep};
}

// plane walked over extent with a copy's logical mirrors in the walk's axes:
// when the walk's rows are logical columns, a left-right mirror reverses the
// order of the rows and an up-down mirror each row.
template <class Pixel>
MirroredPlane<Pixel> MirroredInWalk(const Plane<Pixel>& plane, Extent extent, LogicalMirrors mirrors, AxisOrder order)
{
    const bool leftRight = mirrors.leftRight, upDown = mirrors.upDown;
    return order.exchanged ? Mirrored(plane, extent, upDown, leftRight) : Mirrored(plane, extent, leftRight, upDown);
}

}  // namespace vexa
