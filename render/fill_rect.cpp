#include "render/dispatch.h"
#include "render/kernels/fill_kernel.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"
#include "surface/video_hardware.h"

using namespace vexa;

namespace {

template <class Format>
struct FillKernel {
    static HRESULT Run(const Plane<WORD>& destination, Extent extent, COLORREF color, DWORD flags,
                       const _VXFILLRECTFX* fx)
    {
        Opacity opacity;
        if (flags & VXFILLRECT_OPACITY) {
            if (!fx || FAILED(DecodeOpacity(fx->dwOpacity, opacity))) return E_INVALIDARG;
            if (opacity.mode == OpacityMode::kInvisible) return VX_OK;
        }
        const DWORD native = Format::FromColorref(color);
        const FillRowFn row = kFillRows<Format>[opacity.mode];
        const FormatVectors* vectors = ActiveFormatVectors<Format>();
        if (vectors) {
            vectors->fillRects[opacity.mode](destination, extent, native, opacity.value, row);
            return VX_OK;
        }
        for (LONG r = 0; r < extent.outer; ++r) row(destination.Row(r), extent.inner, native, opacity.value);
        return VX_OK;
    }
};

// Native colour of a COLORREF by the context's format; 0 when it names none
// (the kernels then refuse the call).
DWORD NativeColor(const CVexaSurfaceHelper* helper, COLORREF color)
{
    DWORD native = 0;
    WithFormat(helper->display.dwDisplayFormat, [&](auto format) { native = format.FromColorref(color); });
    return native;
}

}  // namespace

HRESULT CVexaSurface::FillRect(RECT* pRect, COLORREF dwColor, DWORD dwFlags, _VXFILLRECTFX* pFillRectFx)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    RECT rect = DefaultRect(pRect, info.dwWidth, info.dwHeight);
    if (ClipRect(info.rcClip, &rect) != VX_OK) return VX_OK;
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    if (IsEmptyRect(rect)) return VXERR_OUTOFBOUNDS;
    if (HRESULT hr = CheckBounds(info, info, rect); FAILED(hr)) return hr;

    // Plain fills of video surfaces go to the blitter.
    if (dwFlags == 0 && IsVideoSurface(info)) return HardwareFill(helper, &info, rect, dwColor);

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;

    const bool wholeSurface = rect.left == 0 && rect.top == 0 && RectWidth(rect) == info.dwWidth &&
                              RectHeight(rect) == info.dwHeight;
    if (dwFlags == 0 && wholeSurface && WholeBufferAllowed(this, helper)) {
        if (FormatOf(helper->display.dwDisplayFormat) == NativeFormat::kUnsupported) return VXERR_UNSUPPORTED;
        const VectorKernels* vectors = ActiveVectorKernels();
        FillSpanWith(vectors ? vectors->fillSpan : nullptr, info.pBuffer, info.dwBufferSize / sizeof(WORD),
                     WORD(NativeColor(helper, dwColor)));
        return VX_OK;
    }

    RowWalk walk;
    if (HRESULT hr = WalkRect(info, rect, ChooseAxisOrder(info), &walk); FAILED(hr)) return hr;
    return DispatchByFormat<FillKernel>(helper, PlaneOf(info.pBuffer, walk), ExtentOf(walk), dwColor, dwFlags,
                                        pFillRectFx);
}
