// AlphaBlt: a source stretched into a destination rectangle with per-pixel
// alpha from an alpha surface or from an RGBA source, optionally mirrored and
// scaled by an opacity.

#include "render/dispatch.h"
#include "render/kernels/alpha_kernels.h"
#include "render/pipeline.h"
#include "render/rgba_source.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// The mirrors are named here in terms of the picture's left-right and up-down; MirroredInWalk
// later combines them with the axis order, so this result stays valid whichever way the surface is
// walked.
LogicalMirrors MirrorsOf(DWORD flags)
{
    return {(flags & VXALPHABLT_MIRRORLEFTRIGHT) != 0, (flags & VXALPHABLT_MIRRORUPDOWN) != 0};
}

// A ratio of extents needs a destination extent.
bool HasNoArea(const RECT& destination) { return RectWidth(destination) == 0 || RectHeight(destination) == 0; }

// A rectangle of rect's corner and the given extent (which the caller has
// checked fits inside a rectangle it holds).
RECT AreaAt(const RECT& rect, int64_t width, int64_t height)
{
    // width and height are 64-bit, so the sums are formed in 64 bits and only then narrowed. With
    // left 10 and width 50 the right edge is 60; the cast keeps the value only because the caller
    // has shown that the sum does not pass the right edge of an existing RECT.
    return {rect.left, rect.top, static_cast<LONG>(rect.left + width), static_cast<LONG>(rect.top + height)};
}

}  // namespace

// The alpha rectangle, not the source rectangle, is what gets stretched over the destination: it
// sets the steps and the size, and the source is read at the same offsets from its own corner.
// Clipping comes before validation, so a call that is clipped away entirely returns VX_OK without
// the surfaces being validated.
HRESULT CVexaSurface::AlphaBlt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, CVexaSurface* pAlphaSurface,
                               RECT* pAlphaRect, DWORD dwFlags, _VXALPHABLTFX* pAlphaBltFx)
{
    // This runs ahead of the argument checks, so a call that fails or draws nothing drops the runs
    // too.
    DropKeyRuns(this);
    if (!pSrcSurface || !pAlphaSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    VexaSurfaceInfo& source = pSrcSurface->info;
    VexaSurfaceInfo& alpha = pAlphaSurface->info;

    RECT destinationRect = DefaultRect(pDestRect, info.dwWidth, info.dwHeight);
    RECT sourceRect = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    RECT alphaRect = DefaultRect(pAlphaRect, alpha.dwWidth, alpha.dwHeight);
    // Only an extent of exactly zero stops here. A reversed rectangle, say left 20 and right 10,
    // gets past this line and is refused by the "< 1" test below, unless clipping ends the call
    // first.
    if (HasNoArea(destinationRect)) return VXERR_OUTOFBOUNDS;
    const LogicalMirrors mirrors = MirrorsOf(dwFlags);
    StretchSteps steps;
    // alphaRect stands where the RGBA overload passes its source, and sourceRect goes last as the
    // rectangle that follows it. The rectangles are changed in place, so the tests below see what
    // is left after clipping.
    if (ClipMirroredStretch(info.rcClip, mirrors, &destinationRect, &alphaRect, &steps, &sourceRect) != VX_OK)
        return VX_OK;

    if (HRESULT hr = ValidateSurfaces(helper, {&info, &alpha}); FAILED(hr)) return hr;
    if (HRESULT hr = ValidateSurfaces(helper, {&source}); FAILED(hr)) return hr;

    const int64_t width = RectWidth(alphaRect), height = RectHeight(alphaRect);
    // The source may be larger than the alpha rectangle but not smaller. For a 64 x 32 alpha
    // rectangle a 100 x 40 source passes and only its first 64 x 32 pixels are used, while a 60 x
    // 40 source is refused.
    if (RectWidth(destinationRect) < 1 || RectHeight(destinationRect) < 1 || width < 1 || height < 1 ||
        RectWidth(sourceRect) < width || RectHeight(sourceRect) < height)
        return VXERR_OUTOFBOUNDS;
    // The source is read at the alpha rectangle's offsets only.
    const RECT sourceArea = AreaAt(sourceRect, width, height);
    if (FAILED(CheckBounds(info, info, destinationRect)) || FAILED(CheckBounds(info, alpha, alphaRect)) ||
        FAILED(CheckBounds(info, source, sourceArea)))
        return VXERR_OUTOFBOUNDS;

    // The access objects are locals of the whole function because they must outlive the kernel
    // call in the return statement.
    CVexaVideoAccess destinationAccess(helper, &info);
    CVexaVideoAccess alphaAccess(helper, &alpha);
    CVexaVideoAccess sourceAccess(helper, &source);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = alphaAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;

    Opacity opacity;
    if (FAILED(DecodeAlphaOpacity(dwFlags & VXALPHABLT_OPACITY, pAlphaBltFx, &opacity))) return E_INVALIDARG;
    // Nothing would show, so the call succeeds with the destination untouched. The test comes late
    // on purpose of order: a bad surface or rectangle is still reported for an invisible draw.
    if (opacity.mode == OpacityMode::kInvisible) return VX_OK;

    // Every surface is walked as Blt walks it, so both sample alike.
    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk destinationWalk, sourceWalk, alphaWalk;
    // One order, chosen from the destination, serves all three walks. Had each surface picked its
    // own, the kernel's inner loop could run along a row of one and a column of another.
    if (HRESULT hr = WalkRect(info, destinationRect, order, &destinationWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(source, sourceArea, order, &sourceWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(alpha, alphaRect, order, &alphaWalk); FAILED(hr)) return hr;
    const Extent extent = ExtentOf(destinationWalk);
    // The mirror is put on the destination plane, which flips source and alpha together while both
    // are read forwards. One set of steps is enough for the two, since sourceArea has the size of
    // alphaRect.
    return DispatchByFormat<AlphaSurfaceStretchKernel>(
        helper, MirroredInWalk(PlaneOf(info.pBuffer, destinationWalk), extent, mirrors, order), extent,
        StepsInWalk(steps, order), opacity, PlaneOf<const WORD>(source.pBuffer, sourceWalk),
        PlaneOf<const WORD>(alpha.pBuffer, alphaWalk));
}

// Each source pixel brings its own alpha here, so the source rectangle itself is clipped and
// stretched, and there is no second rectangle to keep in step with it.
HRESULT CVexaSurface::AlphaBlt(RECT* pDestRect, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                               _VXALPHABLTFX* pAlphaBltFx)
{
    DropKeyRuns(this);
    if (!pSrcSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    const VexaSurfaceInfo& source = VexaAccess::Info(pSrcSurface);

    RECT destinationRect = DefaultRect(pDestRect, info.dwWidth, info.dwHeight);
    RECT sourceRect = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    if (HasNoArea(destinationRect)) return VXERR_OUTOFBOUNDS;
    const LogicalMirrors mirrors = MirrorsOf(dwFlags);
    StretchSteps steps;
    if (ClipMirroredStretch(info.rcClip, mirrors, &destinationRect, &sourceRect, &steps) != VX_OK) return VX_OK;

    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    if (HRESULT hr = ValidateSurfaces(helper, {&source}); FAILED(hr)) return hr;

    if (RectWidth(destinationRect) < 1 || RectHeight(destinationRect) < 1 || RectWidth(sourceRect) < 1 ||
        RectHeight(sourceRect) < 1)
        return VXERR_OUTOFBOUNDS;
    // The source's element size is passed along because an RGBA pixel need not be as wide as the
    // destination's WORD.
    if (FAILED(CheckBounds(info, info, destinationRect)) ||
        FAILED(CheckBounds(info, source, sourceRect, RgbaElementBytes(source))))
        return VXERR_OUTOFBOUNDS;

    CVexaVideoAccess destinationAccess(helper, &info);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;

    Opacity opacity;
    if (FAILED(DecodeAlphaOpacity(dwFlags & VXALPHABLT_OPACITY, pAlphaBltFx, &opacity))) return E_INVALIDARG;
    if (opacity.mode == OpacityMode::kInvisible) return VX_OK;

    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk destinationWalk, sourceWalk;
    if (HRESULT hr = WalkRect(info, destinationRect, order, &destinationWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(source, sourceRect, order, &sourceWalk); FAILED(hr)) return hr;
    const Extent extent = ExtentOf(destinationWalk);
    const MirroredPlane<WORD> destinationPlane =
        MirroredInWalk(PlaneOf(info.pBuffer, destinationWalk), extent, mirrors, order);
    // The clipper gives the steps for x and y, but the kernel wants them for its inner and outer
    // loops, which swap when the order exchanges the axes.
    const StretchSteps walkSteps = StepsInWalk(steps, order);
    if (IsRgba16(source))
        return DispatchByFormat<Rgba16StretchKernel>(helper, destinationPlane, extent, walkSteps, opacity,
                                                     PlaneOf<const WORD>(source.pBuffer, sourceWalk));
    return DispatchByFormat<Rgba32StretchKernel>(helper, destinationPlane, extent, walkSteps, opacity,
                                                 PlaneOf(Rgba32Elements(source), sourceWalk));
}
