// AlphaBlt: a source stretched into a destination rectangle with per-pixel
// alpha from an alpha surface or from an RGBA source, optionally mirrored and
// scaled by an opacity.

#include <algorithm>

#include "render/dispatch.h"
#include "render/kernels/alpha_kernels.h"
#include "render/pipeline.h"
#include "render/rgba_source.h"
#include "render/validate.h"
#include "render/video_access.h"

using namespace vexa;

namespace {

struct Mirrors {
    bool bLeftRight;
    bool bUpDown;
};

Mirrors MirrorsOf(DWORD flags)
{
    return {(flags & VXALPHABLT_MIRRORLEFTRIGHT) != 0, (flags & VXALPHABLT_MIRRORUPDOWN) != 0};
}

// A ratio of extents needs a destination extent.
bool HasNoArea(const RECT& destination) { return RectWidth(destination) == 0 || RectHeight(destination) == 0; }

// [lo, hi) reflected about the middle of a span whose two edges add up to
// sum. A span inside that span stays inside it.
void Reflect(LONG& lo, LONG& hi, int64_t sum)
{
    const LONG reflectedLo = static_cast<LONG>(sum - hi);
    hi = static_cast<LONG>(sum - lo);
    lo = reflectedLo;
}

// The part of a mirrored axis [lo, hi) inside the clip span, reflected about
// the axis's middle: the part of the picture before mirroring that ends up
// visible. False when nothing of the axis is visible.
bool ReflectedVisiblePart(LONG lo, LONG hi, LONG& clipLo, LONG& clipHi)
{
    clipLo = std::max(clipLo, lo);
    clipHi = std::min(clipHi, hi);
    if (clipHi <= clipLo) return false;
    Reflect(clipLo, clipHi, int64_t{lo} + hi);
    return true;
}

// Stretch clipping of a picture that is then mirrored. The clip rule cuts
// the picture as it is before mirroring, so each mirrored axis is clipped
// against its visible part reflected, and the destination then takes the
// visible part itself: a clip rectangle only ever cuts the mirrored picture,
// it never changes what appears where. Reversed axes are left to the clip
// rule, which normalises them.
// VXERR_OUTOFBOUNDS: nothing is visible.
HRESULT ClipMirroredStretch(const RECT& clip, Mirrors mirrors, RECT* destination, RECT* stretched, StretchSteps* steps,
                            RECT* movedAlong = nullptr)
{
    const bool clipped = !IsEmptyRect(clip);
    const bool flipX = clipped && mirrors.bLeftRight && destination->right > destination->left;
    const bool flipY = clipped && mirrors.bUpDown && destination->bottom > destination->top;
    const int64_t sumX = int64_t{destination->left} + destination->right;
    const int64_t sumY = int64_t{destination->top} + destination->bottom;

    RECT reflectedClip = clip;
    if (flipX && !ReflectedVisiblePart(destination->left, destination->right, reflectedClip.left, reflectedClip.right))
        return VXERR_OUTOFBOUNDS;
    if (flipY && !ReflectedVisiblePart(destination->top, destination->bottom, reflectedClip.top, reflectedClip.bottom))
        return VXERR_OUTOFBOUNDS;
    if (HRESULT hr = ClipStretch(reflectedClip, destination, stretched, steps, movedAlong); hr != VX_OK) return hr;
    if (flipX) Reflect(destination->left, destination->right, sumX);
    if (flipY) Reflect(destination->top, destination->bottom, sumY);
    return VX_OK;
}

// The kernel's view of rect on surface: kernel rows run along the
// destination's unit step (so along logical columns when the axes are
// exchanged) and start at the rectangle's logical top-left corner, or at the
// far end of each mirrored axis, whose step is then negated. Sources are
// never mirrored and never normalised, so every surface is sampled from its
// logical corner whatever its layout in memory.
template <class Pixel>
StretchPlane<Pixel> StretchPlaneOf(Pixel* buffer, const VexaSurfaceInfo& surface, const RECT& rect, AxisOrder order,
                                   Mirrors mirrors = {})
{
    const int64_t x = mirrors.bLeftRight ? int64_t{rect.right} - 1 : rect.left;
    const int64_t y = mirrors.bUpDown ? int64_t{rect.bottom} - 1 : rect.top;
    const ptrdiff_t xStep = mirrors.bLeftRight ? -ptrdiff_t{surface.lXStep} : surface.lXStep;
    const ptrdiff_t yStep = mirrors.bUpDown ? -ptrdiff_t{surface.lYStep} : surface.lYStep;
    const int64_t start = int64_t{surface.dwOrigin} + x * surface.lXStep + y * surface.lYStep;
    return {buffer + start, order.bExchanged ? yStep : xStep, order.bExchanged ? xStep : yStep};
}

StretchExtent StretchExtentOf(const RECT& destination, StretchSteps steps, AxisOrder order)
{
    const LONG width = static_cast<LONG>(RectWidth(destination));
    const LONG height = static_cast<LONG>(RectHeight(destination));
    if (order.bExchanged) return {height, width, steps.dwYStep, steps.dwXStep};
    return {width, height, steps.dwXStep, steps.dwYStep};
}

// A rectangle of rect's corner and the given extent (which the caller has
// checked fits inside a rectangle it holds).
RECT AreaAt(const RECT& rect, int64_t width, int64_t height)
{
    return {rect.left, rect.top, static_cast<LONG>(rect.left + width), static_cast<LONG>(rect.top + height)};
}

}  // namespace

HRESULT CVexaSurface::AlphaBlt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, CVexaSurface* pAlphaSurface,
                               RECT* pAlphaRect, DWORD dwFlags, _VXALPHABLTFX* pAlphaBltFx)
{
    if (!pSrcSurface || !pAlphaSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    VexaSurfaceInfo& source = pSrcSurface->info;
    VexaSurfaceInfo& alpha = pAlphaSurface->info;

    RECT destinationRect = DefaultRect(pDestRect, info.dwWidth, info.dwHeight);
    RECT sourceRect = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    RECT alphaRect = DefaultRect(pAlphaRect, alpha.dwWidth, alpha.dwHeight);
    if (HasNoArea(destinationRect)) return VXERR_OUTOFBOUNDS;
    const Mirrors mirrors = MirrorsOf(dwFlags);
    StretchSteps steps;
    if (ClipMirroredStretch(info.rcClip, mirrors, &destinationRect, &alphaRect, &steps, &sourceRect) != VX_OK)
        return VX_OK;

    if (HRESULT hr = ValidateSurfaces(helper, {&info, &alpha}); FAILED(hr)) return hr;
    if (HRESULT hr = ValidateSurfaces(helper, {&source}); FAILED(hr)) return hr;

    const int64_t width = RectWidth(alphaRect), height = RectHeight(alphaRect);
    if (RectWidth(destinationRect) < 1 || RectHeight(destinationRect) < 1 || width < 1 || height < 1 ||
        RectWidth(sourceRect) < width || RectHeight(sourceRect) < height)
        return VXERR_OUTOFBOUNDS;
    // The source is read at the alpha rectangle's offsets only.
    const RECT sourceArea = AreaAt(sourceRect, width, height);
    if (FAILED(CheckBounds(info, info, destinationRect)) || FAILED(CheckBounds(info, alpha, alphaRect)) ||
        FAILED(CheckBounds(info, source, sourceArea)))
        return VXERR_OUTOFBOUNDS;

    CVexaVideoAccess destinationAccess(helper, &info);
    CVexaVideoAccess alphaAccess(helper, &alpha);
    CVexaVideoAccess sourceAccess(helper, &source);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = alphaAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;

    Opacity opacity;
    if (FAILED(DecodeAlphaOpacity(dwFlags & VXALPHABLT_OPACITY, pAlphaBltFx, &opacity))) return E_INVALIDARG;
    if (opacity.mode == OpacityMode::kInvisible) return VX_OK;

    const AxisOrder order = ChooseAxisOrder(info);
    return DispatchByFormat<AlphaSurfaceStretchKernel>(
        helper, StretchPlaneOf(info.pBuffer, info, destinationRect, order, mirrors),
        StretchExtentOf(destinationRect, steps, order), opacity,
        StretchPlaneOf<const WORD>(source.pBuffer, source, sourceArea, order),
        StretchPlaneOf<const WORD>(alpha.pBuffer, alpha, alphaRect, order));
}

HRESULT CVexaSurface::AlphaBlt(RECT* pDestRect, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                               _VXALPHABLTFX* pAlphaBltFx)
{
    if (!pSrcSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    const VexaSurfaceInfo& source = VexaAccess::Info(pSrcSurface);

    RECT destinationRect = DefaultRect(pDestRect, info.dwWidth, info.dwHeight);
    RECT sourceRect = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    if (HasNoArea(destinationRect)) return VXERR_OUTOFBOUNDS;
    const Mirrors mirrors = MirrorsOf(dwFlags);
    StretchSteps steps;
    if (ClipMirroredStretch(info.rcClip, mirrors, &destinationRect, &sourceRect, &steps) != VX_OK) return VX_OK;

    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    if (HRESULT hr = ValidateSurfaces(helper, {&source}); FAILED(hr)) return hr;

    if (RectWidth(destinationRect) < 1 || RectHeight(destinationRect) < 1 || RectWidth(sourceRect) < 1 ||
        RectHeight(sourceRect) < 1)
        return VXERR_OUTOFBOUNDS;
    if (FAILED(CheckBounds(info, info, destinationRect)) ||
        FAILED(CheckBounds(info, source, sourceRect, RgbaElementBytes(source))))
        return VXERR_OUTOFBOUNDS;

    CVexaVideoAccess destinationAccess(helper, &info);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;

    Opacity opacity;
    if (FAILED(DecodeAlphaOpacity(dwFlags & VXALPHABLT_OPACITY, pAlphaBltFx, &opacity))) return E_INVALIDARG;
    if (opacity.mode == OpacityMode::kInvisible) return VX_OK;

    const AxisOrder order = ChooseAxisOrder(info);
    const StretchPlane<WORD> destinationPlane = StretchPlaneOf(info.pBuffer, info, destinationRect, order, mirrors);
    const StretchExtent extent = StretchExtentOf(destinationRect, steps, order);
    if (IsRgba16(source))
        return DispatchByFormat<Rgba16StretchKernel>(
            helper, destinationPlane, extent, opacity,
            StretchPlaneOf<const WORD>(source.pBuffer, source, sourceRect, order));
    return DispatchByFormat<Rgba32StretchKernel>(helper, destinationPlane, extent, opacity,
                                                 StretchPlaneOf(Rgba32Elements(source), source, sourceRect, order));
}
