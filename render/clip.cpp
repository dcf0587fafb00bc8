#include "render/clip.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "surface/surface_state.h"

namespace vexa {

namespace {

constexpr int64_t kLongMin = std::numeric_limits<LONG>::min();
constexpr int64_t kLongMax = std::numeric_limits<LONG>::max();
constexpr int64_t kOne = 65536;  // 1.0 in 16.16 fixed point
constexpr int64_t kHalf = 32768;

// Surfaces never reach the step limit: a source that lies inside its surface
// never needs more than 65534 source pixels per destination pixel.
static_assert(int64_t{kMaxSurfaceSide} * kOne <= kMaxStretchStep);

// One axis of a rectangle: [lo, hi) with 64-bit room for the arithmetic.
struct Span {
    int64_t lo;
    int64_t hi;

    int64_t Extent() const { return hi - lo; }
    Span Normalised() const { return lo <= hi ? *this : Span{hi, lo}; }
    Span Intersected(Span clip) const { return {std::max(lo, clip.lo), std::min(hi, clip.hi)}; }
    bool IsEmpty() const { return hi <= lo; }
};

Span Horizontal(const RECT& rect) { return {rect.left, rect.right}; }
Span Vertical(const RECT& rect) { return {rect.top, rect.bottom}; }

// Only called with values that are known to fit (see the callers).
RECT ToRect(Span horizontal, Span vertical)
{
    return {static_cast<LONG>(horizontal.lo), static_cast<LONG>(vertical.lo), static_cast<LONG>(horizontal.hi),
            static_cast<LONG>(vertical.hi)};
}

LONG SaturatedLong(int64_t value) { return static_cast<LONG>(std::clamp(value, kLongMin, kLongMax)); }

// A step below 0 comes only from a reversed or empty rectangle, which no
// kernel is given; a step above the limit only from a source wider than any
// surface. Limiting either keeps every sample inside the rectangle: a smaller
// step never reaches further.
DWORD LimitedStep(int64_t step) { return static_cast<DWORD>(std::clamp<int64_t>(step, 0, kMaxStretchStep)); }

DWORD PlainStep(Span source, Span destination) { return LimitedStep(source.Extent() * kOne / destination.Extent()); }

// Offset clipping along one axis. The visible part of the destination lies
// inside the clip rectangle. The source moves by the part cut off in front,
// which is never more than the source's extent, and keeps the visible extent:
// the new source lies within the old one and so always fits 32 bits.
struct OffsetAxis {
    Span visible;     // destination
    Span source;
    int64_t shift;    // movement of the source's start
};

bool ClipOffsetAxis(Span clip, int64_t position, Span source, OffsetAxis* out)
{
    const Span visible = Span{position, position + source.Extent()}.Normalised().Intersected(clip);
    if (visible.IsEmpty()) return false;
    out->visible = visible;
    out->shift = visible.lo - position;
    out->source = {source.lo + out->shift, source.lo + out->shift + visible.Extent()};
    return true;
}

// The second source follows the first. It may lie anywhere, so its moved
// edges can pass the 32-bit range; they stop at the range's end. It is then
// smaller than the visible area, which the operation refuses, and it lies
// outside every surface anyway.
Span MovedAlongOffset(Span moved, const OffsetAxis& axis)
{
    const int64_t lo = SaturatedLong(moved.lo + axis.shift);
    return {lo, SaturatedLong(lo + axis.visible.Extent())};
}

// Stretch clipping along one axis, in 16.16 fixed point.
//
// Every intermediate stays far inside 64 bits: |source extent| < 2^32, so
// |source extent * 1.0 + 0.5| < 2^48 + 2^15 and the rounded step is at most
// that divided by |destination extent|. The visible part is a subrange of
// the normalised destination, so (cut in front + visible extent) never
// exceeds |destination extent| and the products with the step stay below
// 2^49. The new source edges are limited to the old source, so they fit
// 32 bits.
struct StretchAxis {
    Span visible;  // destination
    Span source;
    DWORD step;
};

bool ClipStretchAxis(Span clip, Span destination, Span source, StretchAxis* out)
{
    const int64_t roundedStep = (source.Extent() * kOne + kHalf) / destination.Extent();
    const Span whole = destination.Normalised();
    const Span visible = whole.Intersected(clip);
    if (visible.IsEmpty()) return false;

    const int64_t start = source.lo * kOne + (visible.lo - whole.lo) * roundedStep;
    const int64_t end = start + visible.Extent() * roundedStep;
    const Span limits = source.Normalised();
    Span clipped = {std::clamp(start >> 16, limits.lo, limits.hi), std::clamp(end >> 16, limits.lo, limits.hi)};

    // The half-pixel rounding of the step can leave a magnified sliver with
    // no source pixel at all (its start rounds onto the source's end, or its
    // end down onto its start), and the draw would then fail although pixels
    // are visible. It keeps the one source pixel it shows.
    if (source.Extent() >= 1 && destination.Extent() >= 1 && clipped.IsEmpty()) {
        clipped.lo = std::min(clipped.lo, source.hi - 1);
        clipped.hi = clipped.lo + 1;
    }

    out->visible = visible;
    out->source = clipped;
    out->step = LimitedStep(clipped.Extent() * kOne / visible.Extent());
    return true;
}

// The second source of a stretch moves its start as the stretched rectangle
// does, limited to its own rectangle, so it always fits 32 bits.
Span MovedAlongStretch(Span moved, Span stretchedBefore, Span stretchedAfter)
{
    const Span limits = moved.Normalised();
    return {std::clamp(moved.lo + (stretchedAfter.lo - stretchedBefore.lo), limits.lo, limits.hi), moved.hi};
}

// part reflected about the middle of whole; a part inside whole stays inside
// it, so the result fits 32 bits when whole does.
Span ReflectedIn(Span part, Span whole) { return {whole.lo + whole.hi - part.hi, whole.lo + whole.hi - part.lo}; }

// The clip span that ClipStretch is given along a mirrored axis: the visible
// part of the axis, reflected. False when nothing of the axis is visible.
bool ReflectedVisiblePart(Span axis, Span* clip)
{
    const Span visible = axis.Intersected(*clip);
    if (visible.IsEmpty()) return false;
    *clip = ReflectedIn(visible, axis);
    return true;
}

}  // namespace

RECT DefaultRect(const RECT* rect, DWORD width, DWORD height)
{
    if (rect) return *rect;
    return {0, 0, SaturatedLong(width), SaturatedLong(height)};
}

HRESULT ClipOffset(const RECT& clip, RECT* source, LONG* x, LONG* y, RECT* movedAlong)
{
    if (IsEmptyRect(clip)) return VX_OK;
    OffsetAxis horizontal, vertical;
    if (!ClipOffsetAxis(Horizontal(clip), *x, Horizontal(*source), &horizontal) ||
        !ClipOffsetAxis(Vertical(clip), *y, Vertical(*source), &vertical))
        return VXERR_OUTOFBOUNDS;

    if (movedAlong)
        *movedAlong = ToRect(MovedAlongOffset(Horizontal(*movedAlong), horizontal),
                             MovedAlongOffset(Vertical(*movedAlong), vertical));
    *source = ToRect(horizontal.source, vertical.source);
    *x = static_cast<LONG>(horizontal.visible.lo);
    *y = static_cast<LONG>(vertical.visible.lo);
    return VX_OK;
}

HRESULT ClipRect(const RECT& clip, RECT* rect)
{
    if (IsEmptyRect(clip)) return VX_OK;
    const Span horizontal = Horizontal(*rect).Normalised().Intersected(Horizontal(clip));
    const Span vertical = Vertical(*rect).Normalised().Intersected(Vertical(clip));
    if (horizontal.IsEmpty() || vertical.IsEmpty()) return VXERR_OUTOFBOUNDS;
    *rect = ToRect(horizontal, vertical);
    return VX_OK;
}

HRESULT ClipStretch(const RECT& clip, RECT* destination, RECT* stretched, StretchSteps* steps, RECT* movedAlong)
{
    if (RectWidth(*destination) == 0 || RectHeight(*destination) == 0) return VXERR_OUTOFBOUNDS;
    if (IsEmptyRect(clip)) {
        *steps = {PlainStep(Horizontal(*stretched), Horizontal(*destination)),
                  PlainStep(Vertical(*stretched), Vertical(*destination))};
        return VX_OK;
    }

    StretchAxis horizontal, vertical;
    if (!ClipStretchAxis(Horizontal(clip), Horizontal(*destination), Horizontal(*stretched), &horizontal) ||
        !ClipStretchAxis(Vertical(clip), Vertical(*destination), Vertical(*stretched), &vertical))
        return VXERR_OUTOFBOUNDS;

    if (movedAlong)
        *movedAlong = ToRect(MovedAlongStretch(Horizontal(*movedAlong), Horizontal(*stretched), horizontal.source),
                             MovedAlongStretch(Vertical(*movedAlong), Vertical(*stretched), vertical.source));
    *destination = ToRect(horizontal.visible, vertical.visible);
    *stretched = ToRect(horizontal.source, vertical.source);
    *steps = {horizontal.step, vertical.step};
    return VX_OK;
}

HRESULT ClipMirroredStretch(const RECT& clip, LogicalMirrors mirrors, RECT* destination, RECT* stretched,
                            StretchSteps* steps, RECT* movedAlong)
{
    const bool clipped = !IsEmptyRect(clip);
    const Span horizontal = Horizontal(*destination), vertical = Vertical(*destination);
    const bool flipX = clipped && mirrors.leftRight && !horizontal.IsEmpty();
    const bool flipY = clipped && mirrors.upDown && !vertical.IsEmpty();

    Span clipX = Horizontal(clip), clipY = Vertical(clip);
    if ((flipX && !ReflectedVisiblePart(horizontal, &clipX)) || (flipY && !ReflectedVisiblePart(vertical, &clipY)))
        return VXERR_OUTOFBOUNDS;
    if (HRESULT hr = ClipStretch(ToRect(clipX, clipY), destination, stretched, steps, movedAlong); hr != VX_OK)
        return hr;
    const Span visibleX = flipX ? ReflectedIn(Horizontal(*destination), horizontal) : Horizontal(*destination);
    const Span visibleY = flipY ? ReflectedIn(Vertical(*destination), vertical) : Vertical(*destination);
    *destination = ToRect(visibleX, visibleY);
    return VX_OK;
}

}  // namespace vexa
