#include "render/dispatch.h"
#include "render/kernels/gradient_kernels.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

constexpr DWORD kDirectionFlags = VXGRADIENTRECT_TOPTOBOTTOM | VXGRADIENTRECT_BOTTOMTOTOP |
                                  VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_RIGHTTOLEFT;

// The one direction the flags ask for; none means top to bottom. Two or more
// contradict each other: 0.
DWORD DirectionOf(DWORD flags)
{
    const DWORD direction = flags & kDirectionFlags;
    if (direction == 0) return VXGRADIENTRECT_TOPTOBOTTOM;
    // Clearing the lowest set bit leaves zero only for a single flag: binary 0110 & 0101 gives
    // 0100, so two flags yield 0.
    return (direction & (direction - 1)) == 0 ? direction : 0;
}

bool IsHorizontal(DWORD direction)
{
    return direction == VXGRADIENTRECT_LEFTTORIGHT || direction == VXGRADIENTRECT_RIGHTTOLEFT;
}

bool RunsFromTheLastColor(DWORD direction)
{
    return direction == VXGRADIENTRECT_BOTTOMTOTOP || direction == VXGRADIENTRECT_RIGHTTOLEFT;
}

// The direction in the kernel's terms, where "horizontal" runs along its
// rows. Rows that are logical columns exchange vertical and horizontal;
// rows that run from the logical far end, when they have more than one
// pixel, reverse the horizontal directions.
DWORD MemoryDirection(DWORD direction, AxisOrder order, LONG innerCount)
{
    if (order.exchanged) {
        switch (direction) {
        case VXGRADIENTRECT_TOPTOBOTTOM: direction = VXGRADIENTRECT_LEFTTORIGHT; break;
        case VXGRADIENTRECT_BOTTOMTOTOP: direction = VXGRADIENTRECT_RIGHTTOLEFT; break;
        case VXGRADIENTRECT_LEFTTORIGHT: direction = VXGRADIENTRECT_TOPTOBOTTOM; break;
        default: direction = VXGRADIENTRECT_BOTTOMTOTOP; break;
        }
    }
    if (order.reversed && innerCount > 1) {
        if (direction == VXGRADIENTRECT_LEFTTORIGHT)
            direction = VXGRADIENTRECT_RIGHTTOLEFT;
        else if (direction == VXGRADIENTRECT_RIGHTTOLEFT)
            direction = VXGRADIENTRECT_LEFTTORIGHT;
    }
    return direction;
}

template <class Format>
struct GradientKernel {
    static HRESULT Run(const Plane<WORD>& destination, Extent extent, const WORD* table, DWORD count,
                       bool alongRows, DWORD flags, const _VXGRADIENTRECTFX* fx)
    {
        Opacity opacity;
        if (flags & VXGRADIENTRECT_OPACITY) {
            if (!fx || FAILED(DecodeOpacity(fx->dwOpacity, opacity))) return E_INVALIDARG;
            if (opacity.mode == OpacityMode::kInvisible) return VX_OK;
        }
        const bool dither = (flags & VXGRADIENTRECT_DITHER) != 0;
        GradientParams params{table, count, dither && fx ? fx->dwDitherShift & 31 : 0, opacity.value};
        const FormatVectors* vectors = ActiveFormatVectors<Format>();
        if (vectors) params.fillVectors = vectors->fill[opacity.mode];
        WithBool(alongRows, [&](auto kAlongRows) {
            WithBool(dither, [&](auto kDither) {
                WithDrawingMode(opacity.mode, [&](auto kMode) {
                    // Plain rows across the gradient are fill rows.
                    constexpr int kForm = GradientFormIndex<kAlongRows(), kDither()>();
                    if (vectors && (kAlongRows() || kDither()))
                        params.rowVectors = vectors->geometry.gradient[kForm][ModeColumn(kMode())];
                    GradientRows<Format, kAlongRows(), kDither(), kMode()>::Run(destination, extent, params);
                });
            });
        });
        return VX_OK;
    }
};

}  // namespace

HRESULT CVexaSurface::GradientRect(RECT* pRect, CVexaGradient* pGradient, DWORD dwFlags,
                                   _VXGRADIENTRECTFX* pGradientRectFx)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    RECT rect = DefaultRect(pRect, info.dwWidth, info.dwHeight);
    if (ClipRect(info.rcClip, &rect) != VX_OK) return VX_OK;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (!pGradient || !VexaAccess::ForwardTable(pGradient)) return E_INVALIDARG;
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;

    const DWORD direction = DirectionOf(dwFlags);
    if (direction == 0) return E_INVALIDARG;
    // The gradient covers the rectangle from edge to edge, so one that the
    // clip rectangle cuts no longer fits.
    const DWORD count = VexaAccess::NumPixels(pGradient);
    if ((IsHorizontal(direction) ? RectWidth(rect) : RectHeight(rect)) != int64_t{count}) return E_INVALIDARG;
    if (IsEmptyRect(rect)) return VXERR_OUTOFBOUNDS;
    if (HRESULT hr = CheckBounds(info, info, rect); FAILED(hr)) return hr;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;

    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk walk;
    if (HRESULT hr = WalkRect(info, rect, order, &walk); FAILED(hr)) return hr;
    const DWORD memoryDirection = MemoryDirection(direction, order, walk.innerCount);
    const WORD* table = RunsFromTheLastColor(memoryDirection) ? VexaAccess::BackwardTable(pGradient)
                                                              : VexaAccess::ForwardTable(pGradient);
    return DispatchByFormat<GradientKernel>(helper, PlaneOf(info.pBuffer, walk), ExtentOf(walk), table, count,
                                            IsHorizontal(memoryDirection), dwFlags, pGradientRectFx);
}
