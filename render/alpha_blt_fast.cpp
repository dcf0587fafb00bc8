// AlphaBltFast: a source drawn unscaled at a position with per-pixel alpha
// from an alpha surface or from an RGBA source, optionally scaled by an
// opacity.

#include "render/dispatch.h"
#include "render/kernels/alpha_kernels.h"
#include "render/pipeline.h"
#include "render/rgba_source.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Whether the width x height pixels read from (left, top) of a source lie
// inside the rectangle the caller gave for it. Clipping moves the source
// along with the alpha rectangle and gives it the visible size, so this is
// what keeps a source smaller than the alpha rectangle from being read past
// its own rectangle while a clip rectangle is in force.
bool ReadsInside(const RECT& given, const RECT& moved, int64_t width, int64_t height)
{
    // Clipping can hide a source that is too small, so the position counts as well as the size.
    // Take a source 32 wide with a 48 wide alpha rectangle: if columns 0 to 20 stay visible, 0 +
    // 20 <= 32 holds; if columns 20 to 48 do, 20 + 28 = 48 is past 32 and the test fails. The sums
    // are 64-bit, so they cannot wrap.
    return moved.left >= given.left && moved.top >= given.top && moved.left + width <= given.right &&
           moved.top + height <= given.bottom;
}

}  // namespace

// The alpha rectangle sets the size of what is drawn, and the source follows it pixel for pixel.
// Since nothing is scaled, no steps are needed and an empty rectangle can wait until after
// clipping to be refused.
HRESULT CVexaSurface::AlphaBltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect,
                                   CVexaSurface* pAlphaSurface, RECT* pAlphaRect, DWORD dwFlags,
                                   _VXALPHABLTFASTFX* pAlphaBltFastFx)
{
    DropKeyRuns(this);
    if (!pSrcSurface || !pAlphaSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    VexaSurfaceInfo& source = pSrcSurface->info;
    VexaSurfaceInfo& alpha = pAlphaSurface->info;

    // ClipOffset changes sourceRect, so the rectangle as the caller gave it is kept aside for
    // ReadsInside.
    const RECT givenSource = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    RECT sourceRect = givenSource;
    RECT alphaRect = DefaultRect(pAlphaRect, alpha.dwWidth, alpha.dwHeight);
    // x and y are passed by address and come back as the position of the visible part; OffsetArea
    // below relies on these new values, not on the caller's.
    if (ClipOffset(info.rcClip, &alphaRect, &x, &y, &sourceRect) != VX_OK) return VX_OK;

    if (HRESULT hr = ValidateSurfaces(helper, {&info, &alpha}); FAILED(hr)) return hr;
    CVexaVideoAccess destinationAccess(helper, &info);
    CVexaVideoAccess alphaAccess(helper, &alpha);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = alphaAccess.BeginSoftware(); FAILED(hr)) return hr;
    // The source is validated only after the destination and alpha buffers have been opened, so a
    // failure to open either of them is returned ahead of an invalid source. AlphaBlt orders these
    // steps differently.
    if (HRESULT hr = ValidateSurfaces(helper, {&source}); FAILED(hr)) return hr;

    const int64_t width = RectWidth(alphaRect), height = RectHeight(alphaRect);
    // The size must be tested before sourceArea is built, because the narrowing casts there depend
    // on it.
    if (width < 1 || height < 1 || !ReadsInside(givenSource, sourceRect, width, height)) return VXERR_OUTOFBOUNDS;
    // Inside the given source rectangle, so its edges fit 32 bits.
    const RECT sourceArea = {sourceRect.left, sourceRect.top, static_cast<LONG>(sourceRect.left + width),
                             static_cast<LONG>(sourceRect.top + height)};
    RECT area;
    // OffsetArea has to come first: it fills area, and the short circuit keeps CheckBounds from
    // reading area when it failed.
    if (FAILED(OffsetArea(x, y, alphaRect, &area)) || FAILED(CheckBounds(info, info, area)) ||
        FAILED(CheckBounds(info, source, sourceArea)) || FAILED(CheckBounds(info, alpha, alphaRect)))
        return VXERR_OUTOFBOUNDS;

    CVexaVideoAccess sourceAccess(helper, &source);
    if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;

    Opacity opacity;
    if (FAILED(DecodeAlphaOpacity(dwFlags & VXALPHABLTFAST_OPACITY, pAlphaBltFastFx, &opacity))) return E_INVALIDARG;
    // An invisible draw ends here with success, after the surfaces and bounds have been checked,
    // so their errors still reach the caller.
    if (opacity.mode == OpacityMode::kInvisible) return VX_OK;

    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk destinationWalk, sourceWalk, alphaWalk;
    // The destination walk covers area, the clipped rectangle at the new x and y; the source and
    // alpha walks cover rectangles of the same size in the same order, so one extent serves the
    // three planes.
    if (HRESULT hr = WalkRect(info, area, order, &destinationWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(source, sourceArea, order, &sourceWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(alpha, alphaRect, order, &alphaWalk); FAILED(hr)) return hr;
    return DispatchByFormat<AlphaSurfaceOffsetKernel>(
        helper, PlaneOf(info.pBuffer, destinationWalk), ExtentOf(destinationWalk), opacity,
        PlaneOf<const WORD>(source.pBuffer, sourceWalk), PlaneOf<const WORD>(alpha.pBuffer, alphaWalk));
}

// The clipped rectangle is the source's own, so ReadsInside has no counterpart here; the bounds
// check against the source surface is enough.
HRESULT CVexaSurface::AlphaBltFast(LONG x, LONG y, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                                   _VXALPHABLTFASTFX* pAlphaBltFastFx)
{
    DropKeyRuns(this);
    if (!pSrcSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    const VexaSurfaceInfo& source = VexaAccess::Info(pSrcSurface);

    RECT sourceRect = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    if (ClipOffset(info.rcClip, &sourceRect, &x, &y) != VX_OK) return VX_OK;

    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    CVexaVideoAccess destinationAccess(helper, &info);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = ValidateSurfaces(helper, {&source}); FAILED(hr)) return hr;

    // This also refuses a reversed rectangle, whose extent is negative.
    if (RectWidth(sourceRect) < 1 || RectHeight(sourceRect) < 1) return VXERR_OUTOFBOUNDS;
    RECT area;
    // The destination is tested with the default element size and the source with that of its RGBA
    // pixels, which may differ.
    if (FAILED(OffsetArea(x, y, sourceRect, &area)) || FAILED(CheckBounds(info, info, area)) ||
        FAILED(CheckBounds(info, source, sourceRect, RgbaElementBytes(source))))
        return VXERR_OUTOFBOUNDS;

    Opacity opacity;
    if (FAILED(DecodeAlphaOpacity(dwFlags & VXALPHABLTFAST_OPACITY, pAlphaBltFastFx, &opacity))) return E_INVALIDARG;
    if (opacity.mode == OpacityMode::kInvisible) return VX_OK;

    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk destinationWalk, sourceWalk;
    if (HRESULT hr = WalkRect(info, area, order, &destinationWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(source, sourceRect, order, &sourceWalk); FAILED(hr)) return hr;
    // The destination plane and the extent do not depend on how the source stores its pixels, so
    // they are worked out once for both kernels.
    const Plane<WORD> destinationPlane = PlaneOf(info.pBuffer, destinationWalk);
    const Extent extent = ExtentOf(destinationWalk);
    // The branches differ in the element type of the source plane: WORD elements straight from the
    // buffer here, the elements Rgba32Elements gives otherwise.
    if (IsRgba16(source))
        return DispatchByFormat<Rgba16OffsetKernel>(helper, destinationPlane, extent, opacity,
                                                    PlaneOf<const WORD>(source.pBuffer, sourceWalk));
    return DispatchByFormat<Rgba32OffsetKernel>(helper, destinationPlane, extent, opacity,
                                                PlaneOf(Rgba32Elements(source), sourceWalk));
}
