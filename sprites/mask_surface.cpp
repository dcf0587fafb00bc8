#include <optional>

#include "render/dispatch.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// A mask ID is kept in the top five bits of each channel of its colour: ID
// bits 0-4 in red, 5-9 in green, 10-14 in blue. Every native format keeps at
// least those bits, so an ID survives the trip through any surface.
constexpr COLORREF ColorOfId(DWORD id)
{
    return (id & 0x1F) << 3 | (id >> 5 & 0x1F) << 11 | (id >> 10 & 0x1F) << 19;
}

constexpr DWORD IdOfColor(COLORREF color)
{
    const DWORD red = color & 0xFF, green = color >> 8 & 0xFF, blue = color >> 16 & 0xFF;
    return (blue & 0xF8) << 7 | (green & 0xF8) << 2 | red >> 3;
}

constexpr POINT kNoPoint = {-1, -1};

// Where a search stopped, in the walk's terms: row and element within it.
struct WalkHit {
    LONG row;
    LONG element;
};

template <class Format>
struct MaskSearchKernel {
    // The native bits that carry an ID. A pixel with none of them set holds
    // no region, even where it is not black (the lowest green bit of 5-6-5,
    // bit 15 of 5-5-5): reporting "no region" at such a pixel would also hide
    // every region behind it.
    static constexpr DWORD kIdBits = Format::FromColorref(ColorOfId(VXMASKID_MAX));

    // The first region pixel of the walk; a source plane, when given, must be
    // opaque (different from key) at the same place.
    static HRESULT Run(const Plane<const WORD>& mask, Extent extent, const Plane<const WORD>* source, COLORREF key,
                       std::optional<WalkHit>* hit, DWORD* id)
    {
        const DWORD nativeKey = Format::FromColorref(key);
        for (LONG row = 0; row < extent.outer; ++row) {
            const WORD* maskRow = mask.Row(row);
            const WORD* sourceRow = source ? source->Row(row) : nullptr;
            for (LONG element = 0; element < extent.inner; ++element) {
                if (!(maskRow[element] & kIdBits)) continue;
                if (sourceRow && sourceRow[element] == nativeKey) continue;
                *hit = WalkHit{row, element};
                *id = IdOfColor(Format::ToColorref(maskRow[element]));
                return VX_OK;
            }
        }
        return VX_OK;
    }
};

// The logical position of a walk element of rect: rows run along the outer
// axis from its low edge, elements along the inner axis from the low edge or,
// when the walk is reversed, from the high edge.
POINT LogicalPosition(const RECT& rect, AxisOrder order, WalkHit hit)
{
    const LONG across = order.exchanged ? rect.top : rect.left;
    const LONG acrossEnd = order.exchanged ? rect.bottom : rect.right;
    const LONG along = order.exchanged ? rect.left : rect.top;
    const LONG inner = LONG(order.reversed ? int64_t{acrossEnd} - 1 - hit.element : int64_t{across} + hit.element);
    const LONG outer = LONG(int64_t{along} + hit.row);
    return order.exchanged ? POINT{outer, inner} : POINT{inner, outer};
}

// Searches area of the mask, in the mask's visiting order, for the first
// region pixel; with a source, only under its pixels that differ from its
// colour key, sourceRect lying over area. The rectangles have been verified.
HRESULT SearchMask(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& mask, const RECT& area,
                   const VexaSurfaceInfo* source, const RECT& sourceRect, DWORD* id, POINT* point)
{
    const AxisOrder order = ChooseAxisOrder(mask);
    RowWalk maskWalk, sourceWalk;
    if (HRESULT hr = WalkRect(mask, area, order, &maskWalk); FAILED(hr)) return hr;
    std::optional<Plane<const WORD>> sourcePlane;
    if (source) {
        if (HRESULT hr = WalkRect(*source, sourceRect, order, &sourceWalk); FAILED(hr)) return hr;
        sourcePlane = PlaneOf<const WORD>(source->pBuffer, sourceWalk);
    }

    std::optional<WalkHit> hit;
    DWORD found = 0;
    if (HRESULT hr = DispatchByFormat<MaskSearchKernel>(helper, PlaneOf<const WORD>(mask.pBuffer, maskWalk),
                                                        ExtentOf(maskWalk), sourcePlane ? &*sourcePlane : nullptr,
                                                        source ? source->crColorKey : 0, &hit, &found);
        FAILED(hr))
        return hr;
    *id = found;
    if (point) *point = hit ? LogicalPosition(area, order, *hit) : kNoPoint;
    return VX_OK;
}

HRESULT CheckId(DWORD id) { return id > VXMASKID_MAX ? E_INVALIDARG : VX_OK; }

}  // namespace

CVexaMaskSurface::CVexaMaskSurface(CVexaDraw* pDraw) : CVexaSurface(pDraw) {}

CVexaMaskSurface::~CVexaMaskSurface() = default;

HRESULT CVexaMaskSurface::DrawMask(LONG x, LONG y, DWORD dwMaskID)
{
    if (HRESULT hr = CheckId(dwMaskID); FAILED(hr)) return hr;
    return SetPixel(x, y, ColorOfId(dwMaskID));
}

HRESULT CVexaMaskSurface::DrawMask(RECT* pRect, DWORD dwMaskID)
{
    if (HRESULT hr = CheckId(dwMaskID); FAILED(hr)) return hr;
    return FillRect(pRect, ColorOfId(dwMaskID), 0, nullptr);
}

HRESULT CVexaMaskSurface::DrawMask(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwMaskID)
{
    if (HRESULT hr = CheckId(dwMaskID); FAILED(hr)) return hr;
    _VXBLTFASTFX fx = {};
    fx.dwFillColor = ColorOfId(dwMaskID);
    return BltFast(x, y, pSrcSurface, pSrcRect, VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL, &fx);
}

HRESULT CVexaMaskSurface::GetMaskID(LONG x, LONG y, DWORD* pdwMaskID)
{
    if (!pdwMaskID) return E_INVALIDARG;
    COLORREF color = 0;
    const HRESULT hr = GetPixel(x, y, &color);
    *pdwMaskID = IdOfColor(color);
    return hr;
}

HRESULT CVexaMaskSurface::GetMaskID(RECT* pRect, DWORD* pdwMaskID, POINT* pPoint)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    RECT rect = DefaultRect(pRect, info.dwWidth, info.dwHeight);
    if (ClipRect(info.rcClip, &rect) != VX_OK) return VX_OK;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;

    if (!pdwMaskID) return E_INVALIDARG;
    if (pPoint) *pPoint = kNoPoint;
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    if (IsEmptyRect(rect)) return VXERR_OUTOFBOUNDS;
    if (HRESULT hr = CheckBounds(info, info, rect); FAILED(hr)) return hr;

    return SearchMask(helper, info, rect, nullptr, RECT{}, pdwMaskID, pPoint);
}

HRESULT CVexaMaskSurface::GetMaskID(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD* pdwMaskID,
                                    POINT* pPoint)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    VexaSurfaceInfo* source = pSrcSurface ? &VexaAccess::Info(pSrcSurface) : nullptr;
    // Without a source there is nothing to search; its rectangle has no pixels.
    RECT sourceRect = DefaultRect(pSrcRect, source ? source->dwWidth : 0, source ? source->dwHeight : 0);
    if (ClipOffset(info.rcClip, &sourceRect, &x, &y) != VX_OK) return VX_OK;

    CVexaVideoAccess maskAccess(helper, &info);
    if (HRESULT hr = maskAccess.BeginSoftware(); FAILED(hr)) return hr;
    std::optional<CVexaVideoAccess> sourceAccess;
    if (source) {
        sourceAccess.emplace(helper, source);
        if (HRESULT hr = sourceAccess->BeginSoftware(); FAILED(hr)) return hr;
    }

    if (!pdwMaskID) return E_INVALIDARG;
    if (pPoint) *pPoint = kNoPoint;
    if (!source) return E_INVALIDARG;
    if (HRESULT hr = ValidateSurfaces(helper, {&info, source}); FAILED(hr)) return hr;
    RECT area;
    if (IsEmptyRect(sourceRect) || FAILED(OffsetArea(x, y, sourceRect, &area))) return VXERR_OUTOFBOUNDS;
    if (FAILED(CheckBounds(info, info, area)) || FAILED(CheckBounds(info, *source, sourceRect)))
        return VXERR_OUTOFBOUNDS;

    return SearchMask(helper, info, area, source, sourceRect, pdwMaskID, pPoint);
}
