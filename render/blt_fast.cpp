#include "render/dispatch.h"
#include "render/kernels/blt_fast_kernel.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "render/video_access.h"
#include "surface/video_hardware.h"

using namespace vexa;

namespace {

constexpr DWORD kPlainFlags = VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY;
constexpr DWORD kEffectFlags = VXBLTFAST_HUE | VXBLTFAST_COLORIZE | VXBLTFAST_MULTIPLY | VXBLTFAST_SCREEN |
                               VXBLTFAST_OVERLAY;

template <class Format, bool kKey, bool kFill>
constexpr BltFastRowFn kRowsByMode[3] = {
    &BltFastRow<Format, kKey, kFill, OpacityMode::kHalf>::Row,
    &BltFastRow<Format, kKey, kFill, OpacityMode::kOpaque>::Row,
    &BltFastRow<Format, kKey, kFill, OpacityMode::kBlend>::Row,
};

// Every row loop of the BltFast kernel: [neither, key, key and fill][mode].
// A fill without a key never reaches the kernel: BltFast hands it to FillRect.
template <class Format>
constexpr const BltFastRowFn* kBltFastRows[3] = {
    kRowsByMode<Format, false, false>,
    kRowsByMode<Format, true, false>,
    kRowsByMode<Format, true, true>,
};

// The opacity a flag asks for; opaque when the flag is not set.
HRESULT DecodeFlagOpacity(DWORD flagSet, DWORD value, Opacity* opacity)
{
    return flagSet ? DecodeOpacity(value, *opacity) : VX_OK;
}

template <class Format>
struct BltFastKernel {
    static HRESULT Run(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent, DWORD flags,
                       const _VXBLTFASTFX* fx, COLORREF colorKey)
    {
        if ((flags & (VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY)) && !fx) return E_INVALIDARG;
        BltFastParams params{};
        params.key = (flags & VXBLTFAST_KEYSRC) ? Format::FromColorref(colorKey) : 0x10000;
        params.fill = (flags & VXBLTFAST_COLORFILL) ? Format::FromColorref(fx->dwFillColor) : 0;
        Opacity opacity;
        if (FAILED(DecodeFlagOpacity(flags & VXBLTFAST_OPACITY, fx ? fx->dwOpacity : 0, &opacity))) return E_INVALIDARG;
        if (opacity.mode == OpacityMode::kInvisible) return VX_OK;
        params.opacity = opacity.value;
        params.keyPair = params.key << 16 | (params.key & 0xFFFF);
        params.fillPair = params.fill << 16 | params.fill;

        const int combination = !(flags & VXBLTFAST_KEYSRC) ? 0 : (flags & VXBLTFAST_COLORFILL) ? 2 : 1;
        const int column = ModeColumn(opacity.mode);
        const BltFastRowFn row = kBltFastRows<Format>[combination][column];
        const FormatVectors* vectors = ActiveFormatVectors<Format>();
        if (vectors) {
            vectors->bltFastRects[combination][column](destination, source, extent, params, row);
            return VX_OK;
        }
        for (LONG r = 0; r < extent.outer; ++r) row(destination.Row(r), source.Row(r), extent.inner, params);
        return VX_OK;
    }
};

template <class Format>
struct BltFastEffectsKernel {
    static HRESULT Run(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent, DWORD flags,
                       const _VXBLTFASTFX* fx, COLORREF colorKey)
    {
        if (!fx) return E_INVALIDARG;
        const bool keyed = (flags & VXBLTFAST_KEYSRC) != 0;
        const DWORD key = keyed ? Format::FromColorref(colorKey) : 0x10000;
        Opacity opacity, strength;
        if (FAILED(DecodeFlagOpacity(flags & VXBLTFAST_OPACITY, fx->dwOpacity, &opacity))) return E_INVALIDARG;
        if (opacity.mode == OpacityMode::kInvisible) return VX_OK;
        if ((flags & VXBLTFAST_EFFECTOPACITY) && FAILED(DecodeEffectStrength(fx->dwEffectOpacity, strength)))
            return E_INVALIDARG;
        if (!(flags & kEffectFlags)) return E_INVALIDARG;

        const EffectRowParams params{key, strength.value, opacity.value, Rgb8FromColorref(fx->dwEffectColor)};
        const FormatVectors* vectors = ActiveFormatVectors<Format>();
        auto run = [&](const auto& effect) {
            using Effect = std::decay_t<decltype(effect)>;
            const EffectRowParams rowParams = WithEffectConstants(params, effect);
            WithBool(keyed, [&](auto kKey) {
                WithDrawingMode(strength.mode, [&](auto kStrength) {
                    WithDrawingMode(opacity.mode, [&](auto kMode) {
                        EffectRows<Format, Effect, kKey(), kStrength(), kMode()>(
                            destination, source, extent, effect, rowParams,
                            EffectVectorsOf<Effect>(vectors, kKey(), kStrength(), kMode()));
                    });
                });
            });
        };
        // One effect applies, the first of this order that is asked for.
        if (flags & VXBLTFAST_HUE)
            run(HueEffect(fx->lHueAngle));
        else if (flags & VXBLTFAST_COLORIZE)
            run(ColorizeEffect(fx->dwEffectColor));
        else if (flags & VXBLTFAST_MULTIPLY)
            run(MultiplyEffect(fx->dwEffectColor));
        else if (flags & VXBLTFAST_SCREEN)
            run(ScreenEffect(fx->dwEffectColor));
        else
            run(OverlayEffect(fx->dwEffectColor));
        return VX_OK;
    }
};

}  // namespace

HRESULT CVexaSurface::BltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                              _VXBLTFASTFX* pBltFastFx)
{
    if (!pSrcSurface) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    VexaSurfaceInfo& source = pSrcSurface->info;

    RECT sourceRect = DefaultRect(pSrcRect, source.dwWidth, source.dwHeight);
    if (ClipOffset(info.rcClip, &sourceRect, &x, &y) != VX_OK) return VX_OK;
    if (HRESULT hr = ValidateSurfaces(helper, {&info, &source}); FAILED(hr)) return hr;
    RECT area;
    if (FAILED(OffsetArea(x, y, sourceRect, &area))) return VXERR_OUTOFBOUNDS;

    if ((dwFlags & VXBLTFAST_COLORFILL) && !(dwFlags & ~(VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY))) {
        if (!pBltFastFx) return E_INVALIDARG;
        _VXFILLRECTFX fillFx = {pBltFastFx->dwOpacity};
        const bool translucent = (dwFlags & VXBLTFAST_OPACITY) != 0;
        return FillRect(&area, pBltFastFx->dwFillColor, translucent ? VXFILLRECT_OPACITY : 0,
                        translucent ? &fillFx : nullptr);
    }

    const int64_t width = RectWidth(sourceRect), height = RectHeight(sourceRect);
    if (width < 1 || height < 1) return VXERR_OUTOFBOUNDS;
    if (FAILED(CheckBounds(info, info, area)) || FAILED(CheckBounds(info, source, sourceRect)))
        return VXERR_OUTOFBOUNDS;

    // Plain and keyed copies between video surfaces go to the blitter.
    if (!(dwFlags & ~VXBLTFAST_KEYSRC) && IsVideoSurface(info) && IsVideoSurface(source))
        return HardwareCopy(helper, &info, &source, area, sourceRect, (dwFlags & VXBLTFAST_KEYSRC) != 0, false, false);

    CVexaVideoAccess sourceAccess(helper, &source);
    CVexaVideoAccess destinationAccess(helper, &info);
    if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;

    const bool wholeSurfaces = x == 0 && y == 0 && sourceRect.left == 0 && sourceRect.top == 0 &&
                               width == info.dwWidth && height == info.dwHeight && width == source.dwWidth &&
                               height == source.dwHeight && info.lXStep == source.lXStep &&
                               info.lYStep == source.lYStep;
    const VectorKernels* vectors = ActiveVectorKernels();
    const CopySpanVectorsFn copySpan = vectors ? vectors->copySpan : nullptr;
    if (dwFlags == 0 && wholeSurfaces && WholeBufferAllowed(this, helper)) {
        CopySpanWith(copySpan, info.pBuffer, source.pBuffer,
                     std::min(info.dwBufferSize, source.dwBufferSize) / sizeof(WORD));
        return VX_OK;
    }

    const AxisOrder order = ChooseAxisOrder(info);
    RowWalk destinationWalk, sourceWalk;
    if (HRESULT hr = WalkRect(info, area, order, &destinationWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(source, sourceRect, order, &sourceWalk); FAILED(hr)) return hr;
    const Plane<WORD> destinationPlane = PlaneOf(info.pBuffer, destinationWalk);
    const Plane<const WORD> sourcePlane = PlaneOf<const WORD>(source.pBuffer, sourceWalk);
    const Extent extent = ExtentOf(destinationWalk);

    if (dwFlags == 0) {
        for (LONG row = 0; row < extent.outer; ++row)
            CopySpanWith(copySpan, destinationPlane.Row(row), sourcePlane.Row(row), size_t(extent.inner));
        return VX_OK;
    }
    if (!(dwFlags & ~kPlainFlags))
        return DispatchByFormat<BltFastKernel>(helper, destinationPlane, sourcePlane, extent, dwFlags, pBltFastFx,
                                               source.crColorKey);
    return DispatchByFormat<BltFastEffectsKernel>(helper, destinationPlane, sourcePlane, extent, dwFlags, pBltFastFx,
                                                  source.crColorKey);
}
