// The rectangle mechanics every drawing operation shares: default rectangles,
// the clip rules against a destination's clip rectangle, and the walk of a
// rectangle through memory that a kernel takes.
//
// Every function accepts any 32-bit values. Sums, differences and products
// that can leave the 32-bit range are computed in 64 bits. A clipped result
// always lies inside the clip rectangle (which a surface keeps clamped to
// itself), and a rectangle that passes VerifyRect can be walked with WalkRect
// without leaving its surface's memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

#include "render/kernels/surface_bounds.h"
#include "render/kernels/walk_axes.h"
#include "vexadraw/constants.h"
#include "vexadraw/results.h"

namespace vexa {

// Extents need 33 bits for arbitrary edges, so they are 64-bit values.
constexpr int64_t RectWidth(const RECT& rect) { return int64_t{rect.right} - rect.left; }
constexpr int64_t RectHeight(const RECT& rect) { return int64_t{rect.bottom} - rect.top; }

// The rectangle an operation works on: the caller's, or the whole surface
// when it passes none.
RECT DefaultRect(const RECT* rect, DWORD width, DWORD height);

// Clipping of an unscaled copy of *source to position *x, *y. The destination
// area (x, y, x + source width, y + source height) is normalised and cut to
// the clip rectangle; the source rectangle loses the same parts, so the
// visible pixels keep their place relative to x, y, and *x, *y move to the
// visible area's corner. movedAlong, when given, is a second source read at
// the same offsets: its left and top move as the source's do and it takes the
// new width and height.
// VXERR_OUTOFBOUNDS: nothing is visible (the caller draws nothing and
// succeeds). With an empty clip rectangle nothing changes.
HRESULT ClipOffset(const RECT& clip, RECT* source, LONG* x, LONG* y, RECT* movedAlong = nullptr);

// The destination area an unscaled copy of source covers at x, y.
// VXERR_OUTOFBOUNDS when it leaves the 32-bit range: such an area lies
// outside every surface.
inline HRESULT OffsetArea(LONG x, LONG y, const RECT& source, RECT* area)
{
    constexpr int64_t kMin = std::numeric_limits<LONG>::min(), kMax = std::numeric_limits<LONG>::max();
    const int64_t right = int64_t{x} + RectWidth(source), bottom = int64_t{y} + RectHeight(source);
    if (right < kMin || right > kMax || bottom < kMin || bottom > kMax) return VXERR_OUTOFBOUNDS;
    *area = {x, y, static_cast<LONG>(right), static_cast<LONG>(bottom)};
    return VX_OK;
}

// Clipping of a rectangle that is drawn where it lies (fills, gradients):
// normalised and cut to the clip rectangle. VXERR_OUTOFBOUNDS: nothing is
// visible. With an empty clip rectangle nothing changes.
HRESULT ClipRect(const RECT& clip, RECT* rect);

// Clipping of a scaled copy of *stretched onto *destination. The destination
// is normalised and cut to the clip rectangle; the stretched rectangle is cut
// to the part that the visible destination samples, and the steps are taken
// from the clipped extents, so the kernel starts at the clipped corner with
// zero fractions and never samples outside the clipped source. movedAlong,
// when given, is a second source read at the same offsets as the stretched
// one: its left and top move as the stretched rectangle's do.
// With an empty clip rectangle the rectangles stay as they are and the steps
// are the plain ratios of their extents.
// VXERR_OUTOFBOUNDS: nothing is visible, or the destination has no width or
// no height (a ratio with a zero destination extent does not exist).
HRESULT ClipStretch(const RECT& clip, RECT* destination, RECT* stretched, StretchSteps* steps,
                    RECT* movedAlong = nullptr);

// Stretch clipping of a picture that is then mirrored inside its destination
// rectangle. ClipStretch cuts the picture as it is before mirroring, so each
// mirrored axis goes through it with its visible part reflected about the
// destination's middle (the part of the unmirrored picture that lands in
// view), and the destination then becomes the visible part itself: a clip
// rectangle only ever cuts the mirrored picture, it never changes what
// appears where. Reversed destination axes are left to ClipStretch, which
// normalises them. Results and arguments as for ClipStretch.
HRESULT ClipMirroredStretch(const RECT& clip, LogicalMirrors mirrors, RECT* destination, RECT* stretched,
                            StretchSteps* steps, RECT* movedAlong = nullptr);

inline AxisOrder ChooseAxisOrder(const VexaSurfaceInfo& destination)
{
    const int64_t xStep = destination.lXStep;
    const int64_t yStep = destination.lYStep;
    const bool exchanged = (xStep < 0 ? -xStep : xStep) > (yStep < 0 ? -yStep : yStep);
    return {exchanged, (exchanged ? yStep : xStep) < 0};
}

// One surface's rectangle as a kernel walks it: rows of innerCount elements
// one element apart (innerStep is always +1), outerCount rows outerStep
// elements apart, the first row's first element at index start of pBuffer.
struct RowWalk {
    ptrdiff_t start;
    LONG innerStep;
    LONG outerStep;
    LONG innerCount;
    LONG outerCount;
};

// The longest row or column a walk can count.
inline constexpr int64_t kWalkMax = std::numeric_limits<LONG>::max();

// Whether surface is laid out so that its rows run along its unit step in
// the given order; VXERR_UNSUPPORTED when it is laid out differently from the
// destination that chose the order.
inline HRESULT CheckWalkLayout(const VexaSurfaceInfo& surface, AxisOrder order)
{
    const LONG innerStep = order.exchanged ? surface.lYStep : surface.lXStep;
    return innerStep == (order.reversed ? -1 : 1) ? VX_OK : VXERR_UNSUPPORTED;
}

// The walk of rect on a surface that passed CheckWalkLayout, for a rect of
// 1 to kWalkMax pixels each way.
inline RowWalk WalkOf(const VexaSurfaceInfo& surface, const RECT& rect, AxisOrder order)
{
    const int64_t width = RectWidth(rect);
    const int64_t height = RectHeight(rect);
    const int64_t innerCount = order.exchanged ? height : width;

    // One of the two products has a unit step, the other is below 2^62, so
    // the sum fits 64 bits whatever the rectangle.
    int64_t start =
        int64_t{surface.dwOrigin} + rect.left * int64_t{surface.lXStep} + rect.top * int64_t{surface.lYStep};
    if (order.reversed) start -= innerCount - 1;
    return {static_cast<ptrdiff_t>(start), 1, order.exchanged ? surface.lXStep : surface.lYStep,
            static_cast<LONG>(innerCount), static_cast<LONG>(order.exchanged ? width : height)};
}

// The walk of rect on surface in the destination's order. Walks of rectangles
// of equal size visit logically corresponding pixels at the same positions.
// VXERR_OUTOFBOUNDS: rect is empty or wider or taller than any surface.
// VXERR_UNSUPPORTED: the surface is laid out differently from the
// destination, so its rows would not run along its unit step in that order.
//
// Inline, as VerifyRect and ChooseAxisOrder are: every drawing call takes
// them, and for a small sprite their calls would cost as much as the tests.
inline HRESULT WalkRect(const VexaSurfaceInfo& surface, const RECT& rect, AxisOrder order, RowWalk* walk)
{
    if (HRESULT hr = CheckWalkLayout(surface, order); FAILED(hr)) return hr;
    const int64_t width = RectWidth(rect);
    const int64_t height = RectHeight(rect);
    if (width < 1 || height < 1 || width > kWalkMax || height > kWalkMax) return VXERR_OUTOFBOUNDS;
    *walk = WalkOf(surface, rect, order);
    return VX_OK;
}

}  // namespace vexa
