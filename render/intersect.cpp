#include <algorithm>
#include <cstdint>
#include <limits>

#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Where two images overlap along one axis: the offset of the overlap's
// start in each image and its extent. Positions and extents are 64-bit, so
// images placed anywhere in the 32-bit range compare without overflow and
// need no shift into positive coordinates first.
struct AxisOverlap {
    int64_t offset1;
    int64_t offset2;
    int64_t extent;
};

// false: the images do not touch along this axis.
bool OverlapAlong(int64_t position1, int64_t extent1, int64_t position2, int64_t extent2, AxisOverlap* out)
{
    if (position1 + extent1 - 1 < position2 || position2 + extent2 - 1 < position1) return false;
    if (position1 >= position2) {
        const int64_t offset2 = position1 - position2;
        *out = {0, offset2, std::min(extent2 - offset2, extent1)};
    } else {
        const int64_t offset1 = position2 - position1;
        *out = {offset1, 0, std::min(extent1 - offset1, extent2)};
    }
    return true;
}

// The part of rect that the overlap covers; it lies inside rect, so it fits.
RECT OverlapRect(const RECT& rect, int64_t offsetX, int64_t offsetY, const AxisOverlap& x, const AxisOverlap& y)
{
    const LONG left = LONG(rect.left + offsetX), top = LONG(rect.top + offsetY);
    return {left, top, LONG(left + x.extent), LONG(top + y.extent)};
}

// Both colour keys in native form; false when the context's format is
// neither 5-5-5 nor 5-6-5.
bool NativeKeys(const CVexaSurfaceHelper* helper, COLORREF key1, COLORREF key2, DWORD* native1, DWORD* native2)
{
    return WithFormat(helper->display.dwDisplayFormat, [&](auto format) {
        *native1 = format.FromColorref(key1);
        *native2 = format.FromColorref(key2);
    });
}

bool FitsLong(int64_t value)
{
    return value >= std::numeric_limits<LONG>::min() && value <= std::numeric_limits<LONG>::max();
}

}  // namespace

HRESULT CVexaSurface::Intersect(LONG x1, LONG y1, RECT* pRect1, CVexaSurface* pSurface2, LONG x2, LONG y2,
                                RECT* pRect2, POINT* pIntersection)
{
    if (!pSurface2 || !pIntersection) return E_INVALIDARG;
    *pIntersection = POINT{-1, -1};
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    VexaSurfaceInfo& other = pSurface2->info;
    if (HRESULT hr = ValidateSurfaces(helper, {&info, &other}); FAILED(hr)) return hr;

    // Both rectangles are always verified: the destination's bounds flag and
    // clip rectangle play no part in a test that draws nothing.
    const RECT rect1 = DefaultRect(pRect1, info.dwWidth, info.dwHeight);
    const RECT rect2 = DefaultRect(pRect2, other.dwWidth, other.dwHeight);
    if (FAILED(VerifyRect(rect1, info.dwWidth, info.dwHeight)) ||
        FAILED(VerifyRect(rect2, other.dwWidth, other.dwHeight)))
        return VXERR_OUTOFBOUNDS;

    AxisOverlap x, y;
    if (!OverlapAlong(x1, RectWidth(rect1), x2, RectWidth(rect2), &x) ||
        !OverlapAlong(y1, RectHeight(rect1), y2, RectHeight(rect2), &y))
        return VX_OK;

    CVexaVideoAccess access1(helper, &info);
    CVexaVideoAccess access2(helper, &other);
    if (HRESULT hr = access1.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = access2.BeginSoftware(); FAILED(hr)) return hr;

    DWORD key1, key2;
    if (!NativeKeys(helper, info.crColorKey, other.crColorKey, &key1, &key2)) return VXERR_UNSUPPORTED;

    // Both overlaps are walked in this surface's memory order: rows along
    // its unit step, each from its lowest address.
    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk walk1, walk2;
    if (HRESULT hr = WalkRect(info, OverlapRect(rect1, x.offset1, y.offset1, x, y), order, &walk1); FAILED(hr))
        return hr;
    if (HRESULT hr = WalkRect(other, OverlapRect(rect2, x.offset2, y.offset2, x, y), order, &walk2); FAILED(hr))
        return hr;
    const Plane<const WORD> plane1 = PlaneOf<const WORD>(info.pBuffer, walk1);
    const Plane<const WORD> plane2 = PlaneOf<const WORD>(other.pBuffer, walk2);

    for (LONG row = 0; row < walk1.outerCount; ++row) {
        const WORD* pixels1 = plane1.Row(row);
        const WORD* pixels2 = plane2.Row(row);
        for (LONG i = 0; i < walk1.innerCount; ++i) {
            if (pixels1[i] == key1 || pixels2[i] == key2) continue;
            const LONG along = order.reversed ? walk1.innerCount - 1 - i : i;
            const int64_t column = order.exchanged ? row : along;
            const int64_t line = order.exchanged ? along : row;
            const int64_t hitX = int64_t{x1} + x.offset1 + column, hitY = int64_t{y1} + y.offset1 + line;
            // Images that reach past the end of the coordinate range can
            // touch where no POINT can say.
            if (!FitsLong(hitX) || !FitsLong(hitY)) return VXERR_OUTOFBOUNDS;
            *pIntersection = POINT{LONG(hitX), LONG(hitY)};
            return VX_OK;
        }
    }
    return VX_OK;
}
