// A plain per-pixel Blt, written from the operation's rules on logical
// coordinates. The kernels sample in the axes of the memory walk, so the
// reference writes out, for each orientation code (bit 0: the walk's rows
// are logical columns, bit 1: they run from the far end), which logical
// pixel the walk's pixel (i, j) is, and evaluates the sampling formulas at
// that (i, j) in closed form, without accumulators. The stretch clipping
// is the library's ClipStretch, which has its own tests, given the clip
// rectangle reflected along mirrored axes. The stretch sampling and its
// clipping are shared with the AlphaBlt reference: both operations stretch
// alike.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "render/blt_fast_reference.h"
#include "render/single_precision.h"

namespace vexa::test {

// The walk of each display orientation (the layouts of the surface record).
inline int OrientationCode(DWORD orientation)
{
    switch (orientation) {
    case VXORIENTATION_90: return 1;   // x step -EH, y step +1
    case VXORIENTATION_180: return 2;  // x step -1, y step -EW
    case VXORIENTATION_270: return 3;  // x step +EH, y step -1
    default: return 0;
    }
}

struct Point64 {
    int64_t x, y;
};

// The logical offset, within a w x h rectangle, of the walk's pixel (i, j).
inline Point64 WalkToLogical(int code, int64_t w, int64_t h, int64_t i, int64_t j)
{
    switch (code) {
    case 1: return {j, i};
    case 2: return {w - 1 - i, j};
    case 3: return {j, h - 1 - i};
    default: return {i, j};
    }
}

inline Point64 LogicalToWalk(int code, int64_t w, int64_t h, int64_t x, int64_t y)
{
    switch (code) {
    case 1: return {y, x};
    case 2: return {w - 1 - x, y};
    case 3: return {h - 1 - y, x};
    default: return {x, y};
    }
}

struct BltRequest {
    const RECT* destinationRect;  // null: the whole destination
    const RECT* sourceRect;        // null: the whole source, or nothing without a source
    DWORD flags;
    const _VXBLTFX* fx;
};

struct BltPixels {
    ReferenceSurface destination;
    RECT clip;                   // empty: no clipper
    ReferenceSurface* source;    // null: no source surface
    DWORD nativeKey;
    int code;                    // orientation code of the walk
};

inline bool Inside(const RECT& r, int64_t width, int64_t height)
{
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height && !IsEmptyRect(r);
}

struct Mirroring {
    bool x = false, y = false;
};

// Stretch clipping as the operations see it: a clip rectangle cuts the
// mirrored picture, so a mirrored axis goes through the clip rule with its
// visible part reflected about the destination's middle (the part of the
// unmirrored picture that lands in view), and the destination becomes that
// visible part. VX_OK or nothing visible (VXERR_OUTOFBOUNDS).
inline HRESULT RefClipStretch(const RECT& clip, Mirroring mirrors, RECT* destination, RECT* stretched,
                              StretchSteps* steps, RECT* moved = nullptr)
{
    RECT ruleClip = clip, visible = *destination;
    const bool clipped = !IsEmptyRect(clip);
    bool cutX = false, cutY = false;
    if (clipped && mirrors.x && destination->right > destination->left) {
        visible.left = std::max(destination->left, clip.left);
        visible.right = std::min(destination->right, clip.right);
        if (visible.right <= visible.left) return VXERR_OUTOFBOUNDS;
        const int64_t edges = int64_t{destination->left} + destination->right;
        ruleClip.left = LONG(edges - visible.right);
        ruleClip.right = LONG(edges - visible.left);
        cutX = true;
    }
    if (clipped && mirrors.y && destination->bottom > destination->top) {
        visible.top = std::max(destination->top, clip.top);
        visible.bottom = std::min(destination->bottom, clip.bottom);
        if (visible.bottom <= visible.top) return VXERR_OUTOFBOUNDS;
        const int64_t edges = int64_t{destination->top} + destination->bottom;
        ruleClip.top = LONG(edges - visible.bottom);
        ruleClip.bottom = LONG(edges - visible.top);
        cutY = true;
    }
    if (ClipStretch(ruleClip, destination, stretched, steps, moved) != VX_OK) return VXERR_OUTOFBOUNDS;
    if (cutX) destination->left = visible.left, destination->right = visible.right;
    if (cutY) destination->top = visible.top, destination->bottom = visible.bottom;
    return VX_OK;
}

// The logical offset, within the clipped sampled rectangle, that offset
// (x, y) of the clipped destination rectangle takes. A mirror reverses the
// destination's logical picture; the sample is floor(i * step / 65536) along
// each axis of the walk, counted from the walk's first pixel on both sides,
// so along a reversed walk from the far end of each rectangle.
inline Point64 RefStretchOffset(int code, StretchSteps steps, Mirroring mirrors, const RECT& destination,
                                const RECT& sampled, int64_t x, int64_t y)
{
    const int64_t dw = RectWidth(destination), dh = RectHeight(destination);
    const bool exchanged = code & 1;
    const int64_t innerStep = exchanged ? steps.yStep : steps.xStep;
    const int64_t outerStep = exchanged ? steps.xStep : steps.yStep;
    const Point64 walk = LogicalToWalk(code, dw, dh, mirrors.x ? dw - 1 - x : x, mirrors.y ? dh - 1 - y : y);
    return WalkToLogical(code, RectWidth(sampled), RectHeight(sampled), walk.x * innerStep >> 16,
                         walk.y * outerStep >> 16);
}

template <class Format>
void RefCopyPixel(WORD& d, DWORD s, DWORD flags, const _VXBLTFX* fx, DWORD key)
{
    if ((flags & VXBLT_KEYSRC) && s == key) return;
    const DWORD v = (flags & VXBLT_COLORFILL) ? Format::FromColorref(fx->dwFillColor) : s;
    d = WORD(RefOpacity<Format>(d, v, (flags & VXBLT_OPACITY) ? std::optional<DWORD>(fx->dwOpacity) : std::nullopt));
}

template <class Format>
HRESULT RefStretch(BltPixels& p, RECT d, RECT s, const BltRequest& r)
{
    StretchSteps steps{};
    const Mirroring mirrors = {(r.flags & VXBLT_MIRRORLEFTRIGHT) != 0, (r.flags & VXBLT_MIRRORUPDOWN) != 0};
    if (RefClipStretch(p.clip, mirrors, &d, &s, &steps) != VX_OK) return VX_OK;
    const bool plainFill = (r.flags & VXBLT_COLORFILL) && !(r.flags & VXBLT_KEYSRC);
    const bool hasOpacity = (r.flags & VXBLT_OPACITY) != 0;
    if (plainFill) {
        if (!r.fx) return E_INVALIDARG;
        if (!Inside(d, p.destination.width, p.destination.height)) return VXERR_OUTOFBOUNDS;
    } else {
        if (!p.source) return E_INVALIDARG;
        if (!Inside(d, p.destination.width, p.destination.height) || !Inside(s, p.source->width, p.source->height))
            return VXERR_OUTOFBOUNDS;
        if ((r.flags & (VXBLT_COLORFILL | VXBLT_OPACITY)) && !r.fx) return E_INVALIDARG;
    }
    if (hasOpacity && r.fx->dwOpacity == 0) return VX_OK;

    for (int64_t y = 0; y < RectHeight(d); ++y)
        for (int64_t x = 0; x < RectWidth(d); ++x) {
            WORD& target = p.destination.At(LONG(d.left + x), LONG(d.top + y));
            if (plainFill) {
                RefCopyPixel<Format>(target, 0, r.flags, r.fx, 0);
                continue;
            }
            const Point64 sample = RefStretchOffset(p.code, steps, mirrors, d, s, x, y);
            RefCopyPixel<Format>(target, p.source->At(LONG(s.left + sample.x), LONG(s.top + sample.y)), r.flags,
                                 r.fx, p.nativeKey);
        }
    return VX_OK;
}

// Truncation toward zero of a half-extent that is known to be finite.
inline int64_t RefTrunc(double value) { return int64_t(std::clamp(value, -0x1p62, 0x1p62)); }

template <class Format>
HRESULT RefRotate(BltPixels& p, RECT d, const RECT& s, const BltRequest& r)
{
    const DWORD flags = r.flags;
    const _VXBLTFX* fx = r.fx;
    if ((flags & VXBLT_CENTER) && !fx) return E_INVALIDARG;
    int64_t cx = (flags & VXBLT_CENTER) ? fx->lCenterX : RectWidth(d) >> 1;
    int64_t cy = (flags & VXBLT_CENTER) ? fx->lCenterY : RectHeight(d) >> 1;
    const bool fill = (flags & VXBLT_COLORFILL) && !(flags & VXBLT_KEYSRC);
    int64_t W = RectWidth(s), H = RectHeight(s);
    if (fill && IsEmptyRect(s) && p.source) W = p.source->width, H = p.source->height;

    const double theta = (flags & VXBLT_ROTATE) && fx ? -double(fx->lRotation) * std::numbers::pi / 18000.0 : 0.0;
    const float sine = float(std::sin(theta)), cosine = float(std::cos(theta));
    const float k = (flags & VXBLT_SCALE) && fx ? SingleQuotient(SingleOf(fx->dwScale), 100.0f) : 1.0f;

    // Rotation clipping.
    if (!IsEmptyRect(p.clip)) {
        int64_t left = std::min(d.left, d.right), right = std::max(d.left, d.right);
        int64_t top = std::min(d.top, d.bottom), bottom = std::max(d.top, d.bottom);
        if (left < p.clip.left) cx += left - p.clip.left;
        if (top < p.clip.top) cy += top - p.clip.top;
        left = std::max<int64_t>(left, p.clip.left), right = std::min<int64_t>(right, p.clip.right);
        top = std::max<int64_t>(top, p.clip.top), bottom = std::min<int64_t>(bottom, p.clip.bottom);
        const float c = std::fabs(cosine), sn = std::fabs(sine), h = SingleProduct(k, 0.5f);
        const float fw = SingleOf(W), fh = SingleOf(H);
        const int64_t hx =
            RefTrunc(double(SingleProduct(SingleSum(SingleProduct(fh, sn), SingleProduct(fw, c)), h)) + 1.0);
        const int64_t hy =
            RefTrunc(double(SingleProduct(h, SingleSum(SingleProduct(c, fh), SingleProduct(sn, fw)))) + 1.0);
        const int64_t boxLeft = left + cx - hx, boxTop = top + cy - hy;
        if (left < boxLeft) cx = hx;
        if (top < boxTop) cy = hy;
        left = std::max(left, boxLeft), right = std::min(right, boxLeft + 2 * hx);
        top = std::max(top, boxTop), bottom = std::min(bottom, boxTop + 2 * hy);
        if (right <= left || bottom <= top) return VX_OK;
        d = {LONG(left), LONG(top), LONG(right), LONG(bottom)};
    }

    if (fill) {
        if (IsEmptyRect(d) || W < 1 || H < 1) return VXERR_OUTOFBOUNDS;
        if (!Inside(d, p.destination.width, p.destination.height)) return VXERR_OUTOFBOUNDS;
    } else {
        if (!p.source) return E_INVALIDARG;
        if (!Inside(d, p.destination.width, p.destination.height) || !Inside(s, p.source->width, p.source->height))
            return VXERR_OUTOFBOUNDS;
    }
    if ((flags & (VXBLT_COLORFILL | VXBLT_OPACITY | VXBLT_ROTATE | VXBLT_SCALE)) && !fx) return E_INVALIDARG;
    if ((flags & VXBLT_OPACITY) && fx->dwOpacity == 0) return VX_OK;
    if ((flags & VXBLT_SCALE) && fx->dwScale == 0) return VX_OK;

    float snf = SingleProduct(sine, 65536.0f), csf = SingleProduct(cosine, 65536.0f);
    if (flags & VXBLT_SCALE) {
        const float scale = SingleOf(fx->dwScale);
        snf = SingleQuotient(SingleProduct(snf, 100.0f), scale);
        csf = SingleQuotient(SingleProduct(csf, 100.0f), scale);
    }
    int64_t Sn = int64_t(snf);
    const int64_t Cs = int64_t(csf);

    // The walk's frame: its centre, its source sizes, the sense of rotation.
    const int code = p.code;
    const int64_t dw = RectWidth(d), dh = RectHeight(d);
    const int64_t inner = (code & 1) ? dh : dw;
    const int64_t Wk = (code & 1) ? H : W, Hk = (code & 1) ? W : H;
    if (code == 1 || code == 2) Sn = -Sn;
    int64_t cxk = ((code & 1) ? cy : cx) * 65536, cyk = ((code & 1) ? cx : cy) * 65536;
    if (code & 2) cxk = (inner << 16) - cxk;

    for (int64_t y = 0; y < dh; ++y)
        for (int64_t x = 0; x < dw; ++x) {
            const Point64 walk = LogicalToWalk(code, dw, dh, x, y);
            const int64_t i = walk.x, j = walk.y;
            const int64_t e = (cyk >> 8) - (j << 8);
            const int64_t u = (Wk << 15) - (cxk >> 8) * (Cs >> 8) - (Sn >> 1) + (Cs >> 1) + (Sn >> 8) * e + i * Cs;
            const int64_t v = (Hk << 15) - (Sn >> 8) * (cxk >> 8) + (Sn >> 1) + (Cs >> 1) - (Cs >> 8) * e + i * Sn;
            const int64_t xk = u >> 16, yk = v >> 16;
            if (xk < 0 || xk >= Wk || yk < 0 || yk >= Hk) continue;
            WORD& target = p.destination.At(LONG(d.left + x), LONG(d.top + y));
            if (fill) {
                RefCopyPixel<Format>(target, 0, flags, fx, 0);
                continue;
            }
            Point64 sample = WalkToLogical(code, W, H, xk, yk);
            // On this path the mirrors turn the source over.
            if (flags & VXBLT_MIRRORLEFTRIGHT) sample.x = W - 1 - sample.x;
            if (flags & VXBLT_MIRRORUPDOWN) sample.y = H - 1 - sample.y;
            RefCopyPixel<Format>(target, p.source->At(LONG(s.left + sample.x), LONG(s.top + sample.y)), flags, fx,
                                 p.nativeKey);
        }
    return VX_OK;
}

// Blt onto p.destination as the operation's rules give it; returns its result.
template <class Format>
HRESULT RefBlt(BltPixels& p, const BltRequest& r)
{
    const RECT d = r.destinationRect ? *r.destinationRect : RECT{0, 0, p.destination.width, p.destination.height};
    const RECT s = r.sourceRect ? *r.sourceRect : p.source ? RECT{0, 0, p.source->width, p.source->height} : RECT{};
    if (RectWidth(d) == 0 || RectHeight(d) == 0) return VXERR_OUTOFBOUNDS;
    if (r.flags & (VXBLT_ROTATE | VXBLT_SCALE | VXBLT_CENTER)) return RefRotate<Format>(p, d, s, r);
    return RefStretch<Format>(p, d, s, r);
}

}  // namespace vexa::test
