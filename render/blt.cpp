/*
 * Draws a source surface or a fill colour into a destination rectangle, stretched or rotated, with
 * optional colour key, mirrors and opacity. Blt packs its arguments into a BltCall and its flags
 * pick the stretched or the rotated path. Either path clips first, so a call with nothing visible
 * succeeds before the surfaces are validated; then come the checks, the opening of the buffers and
 * a kernel chosen by DispatchByFormat. The stretched path can leave early for FillRect,
 * HardwareCopy or CopyKeyedRuns. The kernels read the effects record, so they test it for null
 * themselves.
 */
#include "render/dispatch.h"
#include "render/kernels/rotate_kernel.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/kernels/stretch_kernel.h"
#include "render/keyed_runs.h"
#include "render/pipeline.h"
#include "render/rotation.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"
#include "surface/video_hardware.h"

using namespace vexa;

namespace {

// One of these flags is enough for the rotated path, so a call that only gives a centre goes there
// as well.
constexpr DWORD kRotationFlags = VXBLT_ROTATE | VXBLT_SCALE | VXBLT_CENTER;
// The flags HardwareCopy has parameters for. A call with a flag outside this set, such as a fill
// or an opacity, is drawn in software.
constexpr DWORD kBlitterFlags = VXBLT_KEYSRC | VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN;

// A fill colour without a colour key draws without looking at the source.
bool IsPlainFill(DWORD flags) { return (flags & VXBLT_COLORFILL) && !(flags & VXBLT_KEYSRC); }

// The colour key, the fill colour and the opacity, converted once per call;
// the caller has checked that the record is there where a flag needs it.
// E_INVALIDARG: an opacity above 255.
template <class Format>
HRESULT PrepareRule(DWORD flags, const _VXBLTFX* fx, COLORREF colorKey, CopyRule* rule, OpacityMode* mode)
{
    // kNoColorKey stands for the absence of a key, since 0 is itself a pixel value that could be a
    // key.
    rule->key = (flags & VXBLT_KEYSRC) ? Format::FromColorref(colorKey) : kNoColorKey;
    rule->fill = (flags & VXBLT_COLORFILL) ? Format::FromColorref(fx->dwFillColor) : 0;
    Opacity opacity;
    if ((flags & VXBLT_OPACITY) && FAILED(DecodeOpacity(fx->dwOpacity, opacity))) return E_INVALIDARG;
    // Without VXBLT_OPACITY the decoding is skipped, and the value and mode are those of a
    // default-constructed Opacity.
    rule->opacity = opacity.value;
    *mode = opacity.mode;
    return VX_OK;
}

// The parameters of Run match, in order, what StretchInSoftware passes to DispatchByFormat after
// the helper; change the two together.
template <class Format>
struct StretchKernel {
    static HRESULT Run(const MirroredPlane<WORD>& destination, const Plane<const WORD>& source, Extent extent,
                       StretchSteps steps, DWORD flags, const _VXBLTFX* fx, COLORREF colorKey)
    {
        // This must precede PrepareRule, which reads the record without a test. A colour key alone
        // needs no record, because the key comes from the source surface through colorKey.
        if ((flags & (VXBLT_COLORFILL | VXBLT_OPACITY)) && !fx) return E_INVALIDARG;
        CopyRule rule;
        OpacityMode mode;
        if (FAILED(PrepareRule<Format>(flags, fx, colorKey, &rule, &mode))) return E_INVALIDARG;
        if (mode == OpacityMode::kInvisible) return VX_OK;
        // Key and fill pick the form, opacity picks the mode, and the pair selects a loop once per
        // call, so the loop need not test the flags for each pixel.
        const CopyForm form = CopyFormOf(flags & VXBLT_KEYSRC, flags & VXBLT_COLORFILL);
        const FormatVectors* vectors = ActiveFormatVectors<Format>();
        // When no vector set is active for the format, the loop receives null in place of a vector
        // routine.
        kStretchLoops<Format>(form, mode)(destination, source, extent, steps, rule,
                                          vectors ? vectors->geometry.stretch(form, mode) : nullptr);
        return VX_OK;
    }
};

// What the Rotate kernel's set-up turns into its frame.
struct RotateRequest {
    RotationTrig trig;
    int64_t cx, cy;  // centre relative to the destination rectangle
    AxisOrder order;
    // These are the source's extents along the walk's inner and outer axes, which are height and
    // width, in that order, when the axes are exchanged.
    int64_t sourceInner, sourceOuter;
};

template <class Format>
struct RotateKernel {
    static HRESULT Run(const Plane<WORD>& destination, Extent extent, const MirroredPlane<const WORD>& source,
                       const RotateRequest& request, DWORD flags, const _VXBLTFX* fx, COLORREF colorKey)
    {
        // Rotation and scale take their values from the record too. VXBLT_CENTER is missing from
        // the list because BltRotated has already refused a centre without a record.
        if ((flags & (VXBLT_COLORFILL | VXBLT_OPACITY | VXBLT_ROTATE | VXBLT_SCALE)) && !fx) return E_INVALIDARG;
        CopyRule rule;
        OpacityMode mode;
        if (FAILED(PrepareRule<Format>(flags, fx, colorKey, &rule, &mode))) return E_INVALIDARG;
        if (mode == OpacityMode::kInvisible) return VX_OK;
        // A scale of 0 shrinks the picture to nothing, so the call succeeds without drawing,
        // before the steps are derived from that scale.
        if ((flags & VXBLT_SCALE) && fx->dwScale == 0) return VX_OK;
        const RotateFrame frame = FrameOf(RotationStepsOf(request.trig, flags, fx), request.cx, request.cy,
                                          request.order, extent.inner, request.sourceInner, request.sourceOuter);
        kRotateLoops<Format>(CopyFormOf(flags & VXBLT_KEYSRC, flags & VXBLT_COLORFILL), mode)(destination, extent,
                                                                                              source, frame, rule);
        return VX_OK;
    }
};

// One call of Blt as its steps see it.
struct BltCall {
    // The members are pointers and references to the arguments and surfaces of one Blt call, so a
    // BltCall must not outlive it. BltStretched overwrites the two rectangles with their clipped
    // forms; BltRotated leaves them alone and keeps its clipped rectangle in a RotatedArea.
    CVexaSurface* surface;
    VexaSurfaceInfo& destination;
    CVexaSurfaceHelper* helper;
    CVexaSurface* sourceSurface;
    VexaSurfaceInfo* source;  // null when none was given
    RECT destinationRect;
    RECT sourceRect;
    DWORD flags;
    const _VXBLTFX* fx;
};

LogicalMirrors MirrorsOf(DWORD flags)
{
    return {(flags & VXBLT_MIRRORLEFTRIGHT) != 0, (flags & VXBLT_MIRRORUPDOWN) != 0};
}

// The source checks of a copy that reads its source, then the sizes and
// bounds of both rectangles.
HRESULT CheckSourceAndBounds(const BltCall& c, const RECT& destinationRect)
{
    // The later lines dereference the source, so this comes first. Plain fills do not get here,
    // which is why a missing source is an error.
    if (!c.source) return E_INVALIDARG;
    if (HRESULT hr = ValidateSurfaces(c.helper, {c.source}); FAILED(hr)) return hr;
    if (IsEmptyRect(destinationRect) || IsEmptyRect(c.sourceRect)) return VXERR_OUTOFBOUNDS;
    if (FAILED(CheckBounds(c.destination, c.destination, destinationRect)) ||
        FAILED(CheckBounds(c.destination, *c.source, c.sourceRect)))
        return VXERR_OUTOFBOUNDS;
    return VX_OK;
}

// The rectangles must already be clipped and bounds-checked and the source must be there;
// BltStretched sees to this through CheckSourceAndBounds.
HRESULT StretchInSoftware(const BltCall& c, StretchSteps steps)
{
    CVexaVideoAccess destinationAccess(c.helper, &c.destination);
    CVexaVideoAccess sourceAccess(c.helper, c.source);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;

    const AxisOrder order = ChooseAxisOrder(c.destination);
    RowWalk destinationWalk, sourceWalk;
    if (HRESULT hr = WalkRect(c.destination, c.destinationRect, order, &destinationWalk); FAILED(hr)) return hr;
    if (HRESULT hr = WalkRect(*c.source, c.sourceRect, order, &sourceWalk); FAILED(hr)) return hr;
    const Extent extent = ExtentOf(destinationWalk);
    // A keyed copy at its own size is a keyed BltFast.
    constexpr DWORD kUnitStep = 0x10000;
    // The flags must equal VXBLT_KEYSRC exactly, so a mirror, fill or opacity rules this shortcut
    // out. Both steps must be one as well: 64 pixels drawn into 64 qualify, 64 into 32 do not. A
    // surface copied onto itself is left to the general kernel, and so is a copy for which
    // CopyKeyedRuns returns false.
    if (c.flags == VXBLT_KEYSRC && steps.xStep == kUnitStep && steps.yStep == kUnitStep &&
        c.sourceSurface != c.surface &&
        CopyKeyedRuns(c.helper, c.sourceSurface, ActiveVectorKernels(), PlaneOf(c.destination.pBuffer, destinationWalk),
                      PlaneOf<const WORD>(c.source->pBuffer, sourceWalk), extent))
        return VX_OK;
    // The mirror goes on the destination plane and the source is read forwards, as in AlphaBlt.
    return DispatchByFormat<StretchKernel>(
        c.helper, MirroredInWalk(PlaneOf(c.destination.pBuffer, destinationWalk), extent, MirrorsOf(c.flags), order),
        PlaneOf<const WORD>(c.source->pBuffer, sourceWalk), extent, StepsInWalk(steps, order), c.flags, c.fx,
        c.source->crColorKey);
}

HRESULT BltStretched(BltCall& c)
{
    StretchSteps steps;
    if (ClipMirroredStretch(c.destination.rcClip, MirrorsOf(c.flags), &c.destinationRect, &c.sourceRect, &steps) !=
        VX_OK)
        return VX_OK;

    // The fill leaves before the source is looked at, so it works without one. FillRect gets the
    // rectangle that has already been clipped.
    if (IsPlainFill(c.flags)) {
        if (!c.fx) return E_INVALIDARG;
        // The record is filled in either way but passed on only for a translucent fill; without
        // the flag, dwOpacity has no effect.
        _VXFILLRECTFX fillFx = {c.fx->dwOpacity};
        const bool translucent = (c.flags & VXBLT_OPACITY) != 0;
        return c.surface->FillRect(&c.destinationRect, c.fx->dwFillColor, translucent ? VXFILLRECT_OPACITY : 0,
                                   translucent ? &fillFx : nullptr);
    }
    if (HRESULT hr = ValidateSurfaces(c.helper, {&c.destination}); FAILED(hr)) return hr;
    if (HRESULT hr = CheckSourceAndBounds(c, c.destinationRect); FAILED(hr)) return hr;

    // Masking out the blitter's flags must leave nothing: a key with a left-right mirror gives 0
    // and may go to the hardware, while adding VXBLT_OPACITY leaves a bit set. The result of
    // HardwareCopy is final, with no second try in software. It takes no steps, as the scale
    // follows from the two rectangles.
    if (!(c.flags & ~kBlitterFlags) && IsVideoSurface(c.destination) && IsVideoSurface(*c.source))
        return HardwareCopy(c.helper, &c.destination, c.source, c.destinationRect, c.sourceRect,
                            (c.flags & VXBLT_KEYSRC) != 0, (c.flags & VXBLT_MIRRORLEFTRIGHT) != 0,
                            (c.flags & VXBLT_MIRRORUPDOWN) != 0);
    return StretchInSoftware(c, steps);
}

HRESULT RotateInSoftware(const BltCall& c, const RotatedArea& area, RotationTrig trig, int64_t sourceWidth,
                         int64_t sourceHeight)
{
    CVexaVideoAccess destinationAccess(c.helper, &c.destination);
    CVexaVideoAccess sourceAccess(c.helper, c.source);
    if (HRESULT hr = destinationAccess.BeginSoftware(); FAILED(hr)) return hr;
    // For a plain fill c.source may be null, so the lines below that dereference it depend on this
    // flag.
    const bool readsSource = !IsPlainFill(c.flags);
    if (readsSource)
        if (HRESULT hr = sourceAccess.BeginSoftware(); FAILED(hr)) return hr;

    const AxisOrder order = ChooseAxisOrder(c.destination);
    RowWalk destinationWalk;
    if (HRESULT hr = WalkRect(c.destination, area.destination, order, &destinationWalk); FAILED(hr)) return hr;
    // The size comes from the parameters and not from c.sourceRect, because a fill may use the
    // size of the whole surface. For a 100 x 40 source, inner is 100 and outer 40; with exchanged
    // axes inner is 40 and outer 100.
    RotateRequest request{trig,
                          area.cx,
                          area.cy,
                          order,
                          order.exchanged ? sourceHeight : sourceWidth,
                          order.exchanged ? sourceWidth : sourceHeight};
    // A plain fill keeps this empty plane, since its pixels come from the fill colour.
    MirroredPlane<const WORD> sourcePlane{nullptr, 1, 0};
    if (readsSource) {
        RowWalk sourceWalk;
        if (HRESULT hr = WalkRect(*c.source, c.sourceRect, order, &sourceWalk); FAILED(hr)) return hr;
        // Unlike the stretch, the rotation mirrors the source, so the picture is flipped along its
        // own axes and then turned. Mirroring the destination would flip the turned picture
        // instead.
        sourcePlane = MirroredInWalk(PlaneOf<const WORD>(c.source->pBuffer, sourceWalk), ExtentOf(sourceWalk),
                                     MirrorsOf(c.flags), order);
    }
    // The key of 0 for a fill has no effect: VXBLT_KEYSRC is not set then, so PrepareRule stores
    // kNoColorKey.
    return DispatchByFormat<RotateKernel>(c.helper, PlaneOf(c.destination.pBuffer, destinationWalk),
                                          ExtentOf(destinationWalk), sourcePlane, request, c.flags, c.fx,
                                          readsSource ? c.source->crColorKey : 0);
}

HRESULT BltRotated(BltCall& c)
{
    if ((c.flags & VXBLT_CENTER) && !c.fx) return E_INVALIDARG;
    const bool centred = (c.flags & VXBLT_CENTER) != 0;
    // The centre counts from the corner of the destination rectangle, not of the surface. A
    // rectangle from 10 to 111 is 101 wide, so its default centre is 101 >> 1 = 50, which is x =
    // 60 on the surface.
    RotatedArea area{c.destinationRect, centred ? c.fx->lCenterX : RectWidth(c.destinationRect) >> 1,
                     centred ? c.fx->lCenterY : RectHeight(c.destinationRect) >> 1};

    // A fill without a source rectangle takes the size of the source surface
    // when there is one; the clipping uses the size that is drawn.
    const bool fill = IsPlainFill(c.flags);
    // With neither a source nor a source rectangle the size stays 0 x 0, and the fill is refused
    // below if clipping lets it through.
    const bool fillsSurfaceSize = fill && IsEmptyRect(c.sourceRect) && c.source;
    const int64_t sourceWidth = fillsSurfaceSize ? int64_t{c.source->dwWidth} : RectWidth(c.sourceRect);
    const int64_t sourceHeight = fillsSurfaceSize ? int64_t{c.source->dwHeight} : RectHeight(c.sourceRect);

    // The same trig values go to the clipping and to the kernel, so the clipped area and the drawn
    // picture agree on the angle.
    const RotationTrig trig = RotationTrigOf(c.flags, c.fx);
    if (ClipRotation(c.destination.rcClip, sourceWidth, sourceHeight, trig, RotationScaleOf(c.flags, c.fx), &area) !=
        VX_OK)
        return VX_OK;
    if (HRESULT hr = ValidateSurfaces(c.helper, {&c.destination}); FAILED(hr)) return hr;

    if (fill) {
        // A fill reads no source pixels, so its source size must be positive but is not held
        // against the bounds of a surface.
        if (IsEmptyRect(area.destination) || sourceWidth < 1 || sourceHeight < 1) return VXERR_OUTOFBOUNDS;
        if (HRESULT hr = CheckBounds(c.destination, c.destination, area.destination); FAILED(hr)) return hr;
    } else if (HRESULT hr = CheckSourceAndBounds(c, area.destination); FAILED(hr)) {
        return hr;
    }
    return RotateInSoftware(c, area, trig, sourceWidth, sourceHeight);
}

}  // namespace

HRESULT CVexaSurface::Blt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags, _VXBLTFX* pBltFx)
{
    DropKeyRuns(this);
    VexaSurfaceInfo* source = pSrcSurface ? &pSrcSurface->info : nullptr;
    // Without a source, a missing source rectangle becomes 0 x 0; copies that need a source fail
    // later with E_INVALIDARG.
    BltCall call{this,
                 info,
                 VexaAccess::Helper(pDraw),
                 pSrcSurface,
                 source,
                 DefaultRect(pDestRect, info.dwWidth, info.dwHeight),
                 DefaultRect(pSrcRect, source ? source->dwWidth : 0, source ? source->dwHeight : 0),
                 dwFlags,
                 pBltFx};
    // The steps from source to destination divide by the destination's
    // extents before any other test looks at the rectangles.
    if (RectWidth(call.destinationRect) == 0 || RectHeight(call.destinationRect) == 0) return VXERR_OUTOFBOUNDS;
    return (dwFlags & kRotationFlags) ? BltRotated(call) : BltStretched(call);
}
