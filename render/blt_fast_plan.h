// BltFast in two steps, so that one call and a batch of many share every
// rule: Check clips an item and makes every test its own BltFast makes before
// its first store, and Draw stores its pixels. What does not depend on the
// item (the surfaces' state, video access, the layout, the kernel and its
// parameters) is settled at the first item that needs it, in the order
// BltFast tests it, and holds for every later item: nothing a BltFast does
// changes it. The video memory the plan maps stays mapped until the plan ends.
//
// The steps every item takes are defined here, inline: a small sprite's call
// would otherwise spend as much on calls between them as on the tests.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/blt_fast_kernel.h"
#include "render/kernels/narrow_rect_copy.h"
#include "render/kernels/span_copy.h"
#include "render/keyed_runs.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/video_access.h"

namespace vexa {

// One item after clipping: the visible part of the source rectangle and the
// destination area it covers (its corner at the clipped x, y). An area that
// would leave the 32-bit range lies outside every surface: inRange false.
struct BltFastItem {
    RECT source;
    RECT area;
    bool inRange;
};

// Whether sourceRect drawn at x, y passes every test of its BltFast's
// rectangles and needs no clipping: it has pixels and lies inside the
// source, and its area lies inside the clip rectangle, or without one inside
// the destination (the clip rectangle lies inside it); the destination
// checks bounds.
VX_ALWAYS_INLINE bool FitsWholly(const VexaSurfaceInfo& destination, const VexaSurfaceInfo& source, LONG x, LONG y,
                                 const RECT& sourceRect)
{
    const bool clipped = HasClipper(destination);
    const RECT& clip = destination.rcClip;
    const int64_t width = RectWidth(sourceRect), height = RectHeight(sourceRect);
    const int64_t right = clipped ? clip.right : int64_t{destination.dwWidth};
    const int64_t bottom = clipped ? clip.bottom : int64_t{destination.dwHeight};
    return !(destination.dwFlags & VXSURFACE_NOBOUNDSCHECK) && width > 0 && height > 0 && sourceRect.left >= 0 &&
           sourceRect.top >= 0 && sourceRect.right <= int64_t{source.dwWidth} &&
           sourceRect.bottom <= int64_t{source.dwHeight} && x >= (clipped ? clip.left : 0) &&
           y >= (clipped ? clip.top : 0) && x + width <= right && y + height <= bottom;
}

// The BltFast kernel's pixels of one item: from the opaque runs of
// runsSource (a keyed source other than the destination, or null) where they
// pay at level, the active kernel level, else through its vector rows
// (rectVectors, null at the scalar level), else row by row.
VX_ALWAYS_INLINE void DrawWithKernel(CVexaSurface* runsSource, KernelLevel level,
                                     const BltFastParams& params, BltFastRowFn row, BltFastRectVectorsFn rectVectors,
                                     const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent)
{
    if (runsSource && CopyKeyedRunsWherePaying(runsSource, params.key, level, destination, source, extent)) return;
    if (rectVectors) {
        rectVectors(destination, source, extent, params, row);
        return;
    }
    for (LONG r = 0; r < extent.outer; ++r) row(destination.Row(r), source.Row(r), extent.inner, params);
}

// Whether both surfaces of a BltFast are of the common kind, which needs
// neither video access nor a test of its own: created, unlocked, in system
// memory, laid out for the display's orientation, which is open.
VX_ALWAYS_INLINE bool CommonSurfaces(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& destination,
                    const VexaSurfaceInfo& source)
{
    constexpr DWORD kUncommon = VXSURFACE_LOCKED | VXSURFACE_VIDEOMEMORY;
    return !((destination.dwFlags | source.dwFlags) & kUncommon) && destination.pBuffer && source.pBuffer &&
           IsDisplayOpen(helper) && MatchesOrientation(destination, helper) && MatchesOrientation(source, helper);
}

// The planes and extent of sourceRect drawn at x, y between common surfaces
// (see CommonSurfaces), for a rectangle that fits wholly (see FitsWholly);
// false where the layouts refuse the walk, which the plan then reports.
VX_ALWAYS_INLINE bool DirectPlanes(const VexaSurfaceInfo& destination, const VexaSurfaceInfo& source, LONG x, LONG y,
                                   const RECT& sourceRect, Plane<WORD>* destinationPlane,
                                   Plane<const WORD>* sourcePlane, Extent* extent)
{
    const LONG width = sourceRect.right - sourceRect.left, height = sourceRect.bottom - sourceRect.top;
    if (destination.lXStep == 1 && source.lXStep == 1) {
        // Rows along x, the display's upright orientation: the walk of
        // every layout, without its choices.
        *destinationPlane = {destination.pBuffer + destination.dwOrigin + x + ptrdiff_t{y} * destination.lYStep,
                             destination.lYStep};
        *sourcePlane = {source.pBuffer + source.dwOrigin + sourceRect.left + ptrdiff_t{sourceRect.top} * source.lYStep,
                        source.lYStep};
        *extent = {width, height};
        return true;
    }
    const AxisOrder order = ChooseAxisOrder(destination);
    if (FAILED(CheckWalkLayout(destination, order)) || FAILED(CheckWalkLayout(source, order))) return false;
    const RECT area = {x, y, x + width, y + height};
    *destinationPlane = PlaneOf(destination.pBuffer, WalkOf(destination, area, order));
    *sourcePlane = PlaneOf<const WORD>(source.pBuffer, WalkOf(source, sourceRect, order));
    *extent = order.exchanged ? Extent{height, width} : Extent{width, height};
    return true;
}

// A plain copy between the planes of two different surfaces: the block copy
// of rectangles narrower than kNarrowRectWidth; false, with nothing drawn,
// for wider ones, which the plan copies a span at a time.
VX_ALWAYS_INLINE bool CopyNarrowRectDirect(const Plane<WORD>& destinationPlane, const Plane<const WORD>& sourcePlane,
                                           Extent extent)
{
    if (extent.inner >= kNarrowRectWidth) return false;
    CopyNarrowRect(destinationPlane, sourcePlane, extent);
    return true;
}

class BltFastPlan {
public:
    BltFastPlan(CVexaSurface* destinationSurface, CVexaSurface* sourceSurface, DWORD flags, const _VXBLTFASTFX* fx)
        : destinationSurface(destinationSurface),
          sourceSurface(sourceSurface),
          helper(VexaAccess::Helper(destinationSurface)),
          destination(VexaAccess::Info(destinationSurface)),
          source(VexaAccess::Info(sourceSurface)),
          flags(flags),
          fx(fx),
          plainFill((flags & VXBLTFAST_COLORFILL) && !(flags & ~(VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY))),
          sourceAccess(helper, &source),
          destinationAccess(helper, &destination)
    {
    }

    // Clips sourceRect drawn at x, y; false when nothing of it is visible.
    VX_ALWAYS_INLINE bool Place(LONG x, LONG y, RECT sourceRect, BltFastItem* item) const
    {
        if (HasClipper(destination) && !InsideClip(x, y, sourceRect) &&
            ClipOffset(destination.rcClip, &sourceRect, &x, &y) != VX_OK)
            return false;
        item->source = sourceRect;
        item->inRange = SUCCEEDED(OffsetArea(x, y, sourceRect, &item->area));
        return true;
    }

    // Place and every test of the item's BltFast before its first store.
    // VX_OK with *visible false: the item is clipped away and draws nothing.
    VX_ALWAYS_INLINE HRESULT Check(LONG x, LONG y, const RECT& sourceRect, BltFastItem* item, bool* visible)
    {
        *visible = Place(x, y, sourceRect, item);
        if (!*visible) return VX_OK;
        if (!surfacesChecked) {
            if (HRESULT hr = ValidateSurfaces(helper, {&destination, &source}); FAILED(hr)) return hr;
            surfacesChecked = true;
        }
        if (HRESULT hr = CheckItem(*item); FAILED(hr)) return hr;
        if (!prepared) {
            if (HRESULT hr = Prepare(); FAILED(hr)) return hr;
            prepared = true;
        }
        return VX_OK;
    }

    // Whether an item that follows a checked one passes every test of its own
    // and needs no clipping (see FitsWholly). Such an item, the most common
    // kind, then takes only this test.
    VX_ALWAYS_INLINE bool FitsWholly(LONG x, LONG y, const RECT& sourceRect) const
    {
        return prepared && vexa::FitsWholly(destination, source, x, y, sourceRect);
    }

    // Draws an item that Check accepted as visible.
    VX_ALWAYS_INLINE HRESULT Draw(const BltFastItem& item)
    {
        if (path != Path::kKernel && path != Path::kCopy) return DrawOtherPath(item);
        if (invisible) return VX_OK;
        const Plane<WORD> destinationPlane = PlaneOf(destination.pBuffer, WalkOf(destination, item.area, order));
        const Plane<const WORD> sourcePlane = PlaneOf<const WORD>(source.pBuffer, WalkOf(source, item.source, order));
        const Extent extent = order.exchanged ? Extent{LONG(RectHeight(item.source)), LONG(RectWidth(item.source))}
                                               : Extent{LONG(RectWidth(item.source)), LONG(RectHeight(item.source))};
        if (path == Path::kCopy) {
            // Narrow rectangles apart from their source are copied here (two
            // surfaces never share memory); the whole-buffer copy, wide rows
            // and rows that overlap their source elsewhere.
            if (extent.inner >= kNarrowRectWidth || CoversBothSurfaces(item) ||
                (&destination == &source && !PlanesApart(destinationPlane, sourcePlane, extent)))
                return DrawOtherPath(item);
            CopyNarrowRect(destinationPlane, sourcePlane, extent);
            return VX_OK;
        }
        DrawWithKernel(keyedRuns ? sourceSurface : nullptr, level, params, row, rectVectors, destinationPlane,
                       sourcePlane, extent);
        return VX_OK;
    }

private:
    // The paths of BltFast, chosen by the flags (and the surfaces' memory).
    enum class Path { kFill, kHardware, kCopy, kKernel, kEffects };

    VX_ALWAYS_INLINE HRESULT CheckItem(const BltFastItem& item) const
    {
        if (!item.inRange) return VXERR_OUTOFBOUNDS;
        if (plainFill) {
            // The fill's own tests of its area, made before anything is drawn.
            if (!fx) return E_INVALIDARG;
            return IsEmptyRect(item.area) ? VXERR_OUTOFBOUNDS : CheckBounds(destination, destination, item.area);
        }
        if (RectWidth(item.source) < 1 || RectHeight(item.source) < 1) return VXERR_OUTOFBOUNDS;
        if (FAILED(CheckBounds(destination, destination, item.area)) ||
            FAILED(CheckBounds(destination, source, item.source)))
            return VXERR_OUTOFBOUNDS;
        return VX_OK;
    }

    // Whether sourceRect drawn at x, y lies wholly inside the clip rectangle,
    // which clipping then leaves as it is. Most sprites do; the test is far
    // cheaper than the clipping.
    bool InsideClip(LONG x, LONG y, const RECT& sourceRect) const
    {
        const RECT& clip = destination.rcClip;
        const int64_t width = RectWidth(sourceRect), height = RectHeight(sourceRect);
        return width > 0 && height > 0 && x >= clip.left && y >= clip.top && x + width <= clip.right &&
               y + height <= clip.bottom;
    }

    // Whether an item copies the whole of the source onto the whole of an
    // equally laid out destination.
    bool CoversBothSurfaces(const BltFastItem& item) const
    {
        const int64_t width = RectWidth(item.source), height = RectHeight(item.source);
        return item.area.left == 0 && item.area.top == 0 && item.source.left == 0 && item.source.top == 0 &&
               width == destination.dwWidth && height == destination.dwHeight && width == source.dwWidth &&
               height == source.dwHeight && destination.lXStep == source.lXStep &&
               destination.lYStep == source.lYStep;
    }

    // The tests and set-up that hold for every item, made once.
    HRESULT Prepare();
    // Every path but the kernel's.
    HRESULT DrawOtherPath(const BltFastItem& item);

    CVexaSurface* destinationSurface;
    CVexaSurface* sourceSurface;
    CVexaSurfaceHelper* helper;
    VexaSurfaceInfo& destination;
    VexaSurfaceInfo& source;
    const DWORD flags;
    const _VXBLTFASTFX* const fx;
    const bool plainFill;
    Path path = Path::kKernel;

    bool surfacesChecked = false;
    bool prepared = false;
    bool invisible = false;  // an opacity of 0: every item succeeds and draws nothing
    // A plain keyed copy from another surface, which may draw from the
    // source's opaque runs.
    bool keyedRuns = false;

    CVexaVideoAccess sourceAccess;
    CVexaVideoAccess destinationAccess;
    AxisOrder order{};
    CopySpanVectorsFn copySpan = nullptr;
    KernelLevel level = KernelLevel::kScalar;
    BltFastParams params{};
    BltFastRowFn row = nullptr;
    BltFastRectVectorsFn rectVectors = nullptr;
};

}  // namespace vexa
