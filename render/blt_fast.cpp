#include <algorithm>
#include <cstring>

#include "render/blt_fast_plan.h"
#include "render/dispatch.h"
#include "render/kernels/blt_fast_kernel.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/pipeline.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"
#include "surface/video_hardware.h"

using namespace vexa;

namespace {

constexpr DWORD kPlainFlags = VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY;

// The opacity a flag asks for; opaque when the flag is not set.
HRESULT DecodeFlagOpacity(DWORD flagSet, DWORD value, Opacity* opacity)
{
    return flagSet ? DecodeOpacity(value, *opacity) : VX_OK;
}

// The BltFast kernel's set-up, made once per call or batch: the parameters
// and rows of the flags and opacity. *invisible for an opacity of 0.
template <class Format>
struct BltFastKernelSetUp {
    static HRESULT Run(DWORD flags, const _VXBLTFASTFX* fx, COLORREF colorKey, const VectorKernels* kernels,
                       BltFastParams* params, BltFastRowFn* row, BltFastRectVectorsFn* rectVectors, bool* invisible)
    {
        if ((flags & (VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY)) && !fx) return E_INVALIDARG;
        params->key = (flags & VXBLTFAST_KEYSRC) ? Format::FromColorref(colorKey) : kNoColorKey;
        params->fill = (flags & VXBLTFAST_COLORFILL) ? Format::FromColorref(fx->dwFillColor) : 0;
        Opacity opacity;
        if (FAILED(DecodeFlagOpacity(flags & VXBLTFAST_OPACITY, fx ? fx->dwOpacity : 0, &opacity))) return E_INVALIDARG;
        *invisible = opacity.mode == OpacityMode::kInvisible;
        if (*invisible) return VX_OK;
        params->opacity = opacity.value;
        params->keyPair = params->key << 16 | (params->key & 0xFFFF);
        params->fillPair = params->fill << 16 | params->fill;

        const CopyForm form = CopyFormOf(flags & VXBLTFAST_KEYSRC, flags & VXBLTFAST_COLORFILL);
        *row = kBltFastRows<Format>(form, opacity.mode);
        *rectVectors = kernels ? kernels->Of<Format>().bltFastRects(form, opacity.mode) : nullptr;
        return VX_OK;
    }
};

// The effects kernel's tests of its flags and record, in its order: a
// missing record, the opacity (0: *invisible, and nothing more is tested),
// the effect strength, an effect.
HRESULT CheckEffects(DWORD flags, const _VXBLTFASTFX* fx, Opacity* opacity, Opacity* strength, bool* invisible)
{
    if (!fx) return E_INVALIDARG;
    if (FAILED(DecodeFlagOpacity(flags & VXBLTFAST_OPACITY, fx->dwOpacity, opacity))) return E_INVALIDARG;
    *invisible = opacity->mode == OpacityMode::kInvisible;
    if (*invisible) return VX_OK;
    if ((flags & VXBLTFAST_EFFECTOPACITY) && FAILED(DecodeEffectStrength(fx->dwEffectOpacity, *strength)))
        return E_INVALIDARG;
    return (flags & kEffectFlags) ? VX_OK : E_INVALIDARG;
}

template <class Format>
struct BltFastEffectsKernel {
    static HRESULT Run(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent, DWORD flags,
                       const _VXBLTFASTFX* fx, COLORREF colorKey)
    {
        Opacity opacity, strength;
        bool invisible = false;
        if (HRESULT hr = CheckEffects(flags, fx, &opacity, &strength, &invisible); FAILED(hr) || invisible) return hr;
        const bool keyed = (flags & VXBLTFAST_KEYSRC) != 0;
        const DWORD key = keyed ? Format::FromColorref(colorKey) : kNoColorKey;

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
        // One effect applies, the first of the list that is asked for.
        WithFirstEffect(flags, *fx, run);
        return VX_OK;
    }
};

// The common BltFast, drawn without a plan: common surfaces (see
// CommonSurfaces); a narrow copy between two surfaces, or a keyed or
// translucent copy; a source rectangle that fits wholly (see FitsWholly).
// Every test the plan makes passes for such a call and it draws what the plan
// draws, so the call succeeds: true. False, with nothing drawn, for any
// other call, which the plan then tests in its own order.
VX_ALWAYS_INLINE bool BltFastDirect(CVexaSurface* destinationSurface, CVexaSurface* sourceSurface,
                                                 LONG x, LONG y, const RECT* sourceRect, DWORD flags,
                                                 const _VXBLTFASTFX* fx)
{
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(destinationSurface);
    const VexaSurfaceInfo& destination = VexaAccess::Info(destinationSurface);
    const VexaSurfaceInfo& source = VexaAccess::Info(sourceSurface);
    if ((flags & ~(VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY)) || ((flags & VXBLTFAST_OPACITY) && !fx) ||
        !CommonSurfaces(helper, destination, source))
        return false;
    const RECT rect = sourceRect ? *sourceRect : RECT{0, 0, LONG(source.dwWidth), LONG(source.dwHeight)};
    // A copy of a whole surface onto a whole surface is one block, the
    // plan's.
    if (!FitsWholly(destination, source, x, y, rect) || (flags == 0 && x == 0 && y == 0)) return false;
    Plane<WORD> destinationPlane;
    Plane<const WORD> sourcePlane;
    Extent extent;
    if (!DirectPlanes(destination, source, x, y, rect, &destinationPlane, &sourcePlane, &extent)) return false;
    if (flags == 0) return sourceSurface != destinationSurface && CopyNarrowRectDirect(destinationPlane, sourcePlane, extent);
    const VectorKernels* kernels = ActiveVectorKernels();
    BltFastParams params{};
    BltFastRowFn row = nullptr;
    BltFastRectVectorsFn rectVectors = nullptr;
    bool invisible = false;
    if (FAILED(DispatchByFormat<BltFastKernelSetUp>(helper, flags, fx, source.crColorKey, kernels, &params, &row,
                                                    &rectVectors, &invisible)))
        return false;
    if (!invisible)
        DrawWithKernel(flags == VXBLTFAST_KEYSRC && sourceSurface != destinationSurface ? sourceSurface : nullptr,
                       kernels ? kernels->level : KernelLevel::kScalar, params, row, rectVectors, destinationPlane,
                       sourcePlane, extent);
    return true;
}

}  // namespace

namespace vexa {

HRESULT BltFastPlan::Prepare()
{
    path = plainFill                      ? Path::kFill
           : !(flags & ~VXBLTFAST_KEYSRC) && IsVideoSurface(destination) && IsVideoSurface(source) ? Path::kHardware
           : flags == 0                   ? Path::kCopy
           : !(flags & ~kPlainFlags)      ? Path::kKernel
                                          : Path::kEffects;
    const bool formatKnown = FormatOf(helper->display.dwDisplayFormat) != NativeFormat::kUnsupported;
    switch (path) {
    case Path::kHardware:
        return VX_OK;
    case Path::kFill: {
        // FillRect's tests of its format and opacity; it maps the memory itself.
        if (!formatKnown) return VXERR_UNSUPPORTED;
        Opacity opacity;
        return DecodeFlagOpacity(flags & VXBLTFAST_OPACITY, fx->dwOpacity, &opacity);
    }
    default:
        break;
    }
    if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    order = ChooseAxisOrder(destination);
    if (HRESULT hr = CheckWalkLayout(destination, order); FAILED(hr)) return hr;
    if (HRESULT hr = CheckWalkLayout(source, order); FAILED(hr)) return hr;
    if (path == Path::kCopy) {
        const VectorKernels* kernels = ActiveVectorKernels();
        copySpan = kernels ? kernels->copySpan : nullptr;
        return VX_OK;
    }
    if (!formatKnown) return VXERR_UNSUPPORTED;
    if (path == Path::kEffects) {
        Opacity opacity, strength;
        return CheckEffects(flags, fx, &opacity, &strength, &invisible);
    }
    const VectorKernels* kernels = ActiveVectorKernels();
    level = kernels ? kernels->level : KernelLevel::kScalar;
    keyedRuns = flags == VXBLTFAST_KEYSRC && sourceSurface != destinationSurface;
    return DispatchByFormat<BltFastKernelSetUp>(helper, flags, fx, source.crColorKey, kernels, &params,
                                                &row, &rectVectors, &invisible);
}

HRESULT BltFastPlan::DrawOtherPath(const BltFastItem& item)
{
    switch (path) {
    case Path::kFill: {
        _VXFILLRECTFX fillFx = {fx->dwOpacity};
        const bool translucent = (flags & VXBLTFAST_OPACITY) != 0;
        RECT area = item.area;
        return destinationSurface->FillRect(&area, fx->dwFillColor, translucent ? VXFILLRECT_OPACITY : 0,
                                            translucent ? &fillFx : nullptr);
    }
    case Path::kHardware:
        return HardwareCopy(helper, &destination, &source, item.area, item.source, (flags & VXBLTFAST_KEYSRC) != 0,
                            false, false);
    default:
        break;
    }
    if (invisible) return VX_OK;
    // One block: on buffers that start on a cache line the C library's copy
    // runs at memory speed, a fifth faster than the vector span copy on
    // screen-size blocks.
    if (path == Path::kCopy && CoversBothSurfaces(item) && WholeBufferAllowed(destinationSurface, helper)) {
        std::memmove(destination.pBuffer, source.pBuffer, std::min(destination.dwBufferSize, source.dwBufferSize));
        return VX_OK;
    }

    const RowWalk destinationWalk = WalkOf(destination, item.area, order);
    const RowWalk sourceWalk = WalkOf(source, item.source, order);
    const Plane<WORD> destinationPlane = PlaneOf(destination.pBuffer, destinationWalk);
    const Plane<const WORD> sourcePlane = PlaneOf<const WORD>(source.pBuffer, sourceWalk);
    const Extent extent = ExtentOf(destinationWalk);
    switch (path) {
    case Path::kCopy:
        for (LONG r = 0; r < extent.outer; ++r)
            CopySpanWith(copySpan, destinationPlane.Row(r), sourcePlane.Row(r), size_t(extent.inner));
        return VX_OK;
    default:
        return DispatchByFormat<BltFastEffectsKernel>(helper, destinationPlane, sourcePlane, extent, flags, fx,
                                                      source.crColorKey);
    }
}

}  // namespace vexa

HRESULT CVexaSurface::BltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                              _VXBLTFASTFX* pBltFastFx)
{
    if (!pSrcSurface) return E_INVALIDARG;
    DropKeyRuns(this);
    if (BltFastDirect(this, pSrcSurface, x, y, pSrcRect, dwFlags, pBltFastFx)) return VX_OK;
    const VexaSurfaceInfo& sourceInfo = pSrcSurface->info;
    BltFastPlan plan(this, pSrcSurface, dwFlags, pBltFastFx);
    BltFastItem item;
    bool visible;
    const RECT sourceRect = pSrcRect ? *pSrcRect : DefaultRect(nullptr, sourceInfo.dwWidth, sourceInfo.dwHeight);
    if (HRESULT hr = plan.Check(x, y, sourceRect, &item, &visible); FAILED(hr) || !visible) return hr;
    return plan.Draw(item);
}
