// Plain per-pixel alpha blits, written from the operations' rules on logical
// coordinates: default rectangles, clipping, the size and bounds tests, the
// sample offsets of a stretch and its mirrors, then the per-pixel alpha rule
// of each source kind, one pixel at a time.
#pragma once

#include <optional>
#include <vector>

#include "render/blt_fast_reference.h"
#include "render/clip.h"
#include "render/kernels/alpha_sources.h"
#include "render/kernels/opacity_dispatch.h"

namespace vexa::test {

// A logical picture of 16-bit pixels or RGBA elements.
struct Elements {
    std::vector<DWORD> values;
    LONG width = 0, height = 0;

    DWORD At(int64_t x, int64_t y) const { return values[size_t(y * width + x)]; }
};

inline bool Holds(LONG width, LONG height, int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < width && y < height; }

// A rectangle with pixels that lies inside a width x height surface.
inline bool Inside(const RECT& rect, LONG width, LONG height)
{
    return rect.left < rect.right && rect.top < rect.bottom && rect.left >= 0 && rect.top >= 0 && rect.right <= width &&
           rect.bottom <= height;
}

// rule(mode, value) for the opacity a call asks for (none: opaque).
template <class Rule>
DWORD RefWithOpacity(std::optional<DWORD> opacity, Rule rule)
{
    const DWORD value = opacity.value_or(255);
    if (value == 255) return rule(OpacityTag<OpacityMode::kOpaque>{}, value);
    if (value == 128) return rule(OpacityTag<OpacityMode::kHalf>{}, value);
    return rule(OpacityTag<OpacityMode::kBlend>{}, value);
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

// Destination pixel (i, j) of the clipped rectangle, counted from its far
// end along a mirrored axis, takes the sample at offset (floor(i * stepX /
// 65536), floor(j * stepY / 65536)); draw(d, ox, oy) is the new pixel. No
// sample may leave the sampled extent.
template <class Draw>
void RefStretchDraw(ReferenceSurface destination, const RECT& rect, StretchSteps steps, Mirroring mirrors,
                    int64_t sampledWidth, int64_t sampledHeight, Draw draw)
{
    for (int64_t j = 0; j < RectHeight(rect); ++j)
        for (int64_t i = 0; i < RectWidth(rect); ++i) {
            const int64_t ox = i * steps.dwXStep / 65536, oy = j * steps.dwYStep / 65536;
            if (ox >= sampledWidth || oy >= sampledHeight) {
                ADD_FAILURE() << "sample (" << ox << ", " << oy << ") outside " << sampledWidth << " x "
                              << sampledHeight;
                return;
            }
            const LONG x = LONG(mirrors.x ? rect.right - 1 - i : rect.left + i);
            const LONG y = LONG(mirrors.y ? rect.bottom - 1 - j : rect.top + j);
            WORD& d = destination.At(x, y);
            d = WORD(draw(d, ox, oy));
        }
}

// AlphaBlt with an alpha surface: source and alpha read at the same offsets
// from their clipped corners, the alpha rectangle being the stretched one.
template <class Format>
HRESULT RefAlphaBlt(ReferenceSurface destination, const RECT& clip, RECT rect, const Elements& source, RECT sourceRect,
                    const Elements& alpha, RECT alphaRect, Mirroring mirrors, std::optional<DWORD> opacity)
{
    if (rect.right == rect.left || rect.bottom == rect.top) return VXERR_OUTOFBOUNDS;
    StretchSteps steps;
    if (RefClipStretch(clip, mirrors, &rect, &alphaRect, &steps, &sourceRect) != VX_OK) return VX_OK;
    const int64_t width = RectWidth(alphaRect), height = RectHeight(alphaRect);
    if (RectWidth(rect) < 1 || RectHeight(rect) < 1 || width < 1 || height < 1 || RectWidth(sourceRect) < width ||
        RectHeight(sourceRect) < height)
        return VXERR_OUTOFBOUNDS;
    const RECT sourceArea = {sourceRect.left, sourceRect.top, LONG(sourceRect.left + width),
                             LONG(sourceRect.top + height)};
    if (!Inside(rect, destination.width, destination.height) || !Inside(alphaRect, alpha.width, alpha.height) ||
        !Inside(sourceArea, source.width, source.height))
        return VXERR_OUTOFBOUNDS;
    if (opacity == 0u) return VX_OK;
    RefStretchDraw(destination, rect, steps, mirrors, width, height, [&](DWORD d, int64_t ox, int64_t oy) {
        return RefWithOpacity(opacity, [&](auto mode, DWORD value) {
            return BlendAlphaSurfacePixel<Format, mode()>(d, source.At(sourceRect.left + ox, sourceRect.top + oy),
                                                          alpha.At(alphaRect.left + ox, alphaRect.top + oy), value);
        });
    });
    return VX_OK;
}

// The new pixel for one RGBA element in either layout.
template <class Format>
DWORD RefRgbaPixel(DWORD d, DWORD element, bool rgba16, std::optional<DWORD> opacity)
{
    return RefWithOpacity(opacity, [&](auto mode, DWORD value) {
        return rgba16 ? BlendRgba16Pixel<Format, mode()>(d, element, value)
                      : BlendRgba32Pixel<Format, mode()>(d, element, value);
    });
}

// A stretch of source, whose element at a sample gives the new pixel through
// draw(d, element): AlphaBlt from an RGBA surface, or a plain stretch copy.
template <class Draw>
HRESULT RefStretchOf(ReferenceSurface destination, const RECT& clip, RECT rect, const Elements& source, RECT sourceRect,
                     Mirroring mirrors, std::optional<DWORD> opacity, Draw draw)
{
    if (rect.right == rect.left || rect.bottom == rect.top) return VXERR_OUTOFBOUNDS;
    StretchSteps steps;
    if (RefClipStretch(clip, mirrors, &rect, &sourceRect, &steps) != VX_OK) return VX_OK;
    if (!Inside(rect, destination.width, destination.height) || !Inside(sourceRect, source.width, source.height))
        return VXERR_OUTOFBOUNDS;
    if (opacity == 0u) return VX_OK;
    RefStretchDraw(
        destination, rect, steps, mirrors, RectWidth(sourceRect), RectHeight(sourceRect),
        [&](DWORD d, int64_t ox, int64_t oy) { return draw(d, source.At(sourceRect.left + ox, sourceRect.top + oy)); });
    return VX_OK;
}

template <class Format>
HRESULT RefAlphaBltRgba(ReferenceSurface destination, const RECT& clip, RECT rect, const Elements& source,
                        RECT sourceRect, bool rgba16, Mirroring mirrors, std::optional<DWORD> opacity)
{
    return RefStretchOf(destination, clip, rect, source, sourceRect, mirrors, opacity,
                        [&](DWORD d, DWORD element) { return RefRgbaPixel<Format>(d, element, rgba16, opacity); });
}

// An unscaled alpha blit: the drawn rectangle (the alpha rectangle, or the
// RGBA source rectangle) placed at x, y and cut to the clip rectangle; then
// every visible pixel at offset (ox, oy) must be read from inside its source
// rectangle and every surface, and draw(d, ox, oy) gives its new pixel.
template <class Readable, class Draw>
HRESULT RefOffsetBlit(ReferenceSurface destination, const RECT& clip, LONG x, LONG y, const RECT& drawn,
                      std::optional<DWORD> opacity, Readable readable, Draw draw)
{
    const bool clipped = !IsEmptyRect(clip);
    const RECT limit = clipped ? clip : RECT{0, 0, destination.width, destination.height};
    auto visible = [&](int64_t ox, int64_t oy) {
        const int64_t dx = x + ox, dy = y + oy;
        return dx >= limit.left && dx < limit.right && dy >= limit.top && dy < limit.bottom;
    };
    bool anyVisible = false, allVisible = true;
    for (int64_t oy = 0; oy < RectHeight(drawn); ++oy)
        for (int64_t ox = 0; ox < RectWidth(drawn); ++ox) {
            anyVisible |= visible(ox, oy);
            allVisible &= visible(ox, oy);
        }
    if (clipped && !anyVisible) return VX_OK;
    if (!clipped && (RectWidth(drawn) < 1 || RectHeight(drawn) < 1 || !allVisible)) return VXERR_OUTOFBOUNDS;
    for (int64_t oy = 0; oy < RectHeight(drawn); ++oy)
        for (int64_t ox = 0; ox < RectWidth(drawn); ++ox)
            if (visible(ox, oy) && !readable(ox, oy)) return VXERR_OUTOFBOUNDS;
    if (opacity == 0u) return VX_OK;
    for (int64_t oy = 0; oy < RectHeight(drawn); ++oy)
        for (int64_t ox = 0; ox < RectWidth(drawn); ++ox)
            if (visible(ox, oy)) {
                WORD& d = destination.At(LONG(x + ox), LONG(y + oy));
                d = WORD(draw(d, ox, oy));
            }
    return VX_OK;
}

// AlphaBltFast with an alpha surface: the alpha rectangle is drawn; the
// source is read at the same offsets from its own corner and must hold them.
template <class Format>
HRESULT RefAlphaBltFast(ReferenceSurface destination, const RECT& clip, LONG x, LONG y, const Elements& source,
                        const RECT& sourceRect, const Elements& alpha, const RECT& alphaRect,
                        std::optional<DWORD> opacity)
{
    auto readable = [&](int64_t ox, int64_t oy) {
        return ox < RectWidth(sourceRect) && oy < RectHeight(sourceRect) &&
               Holds(source.width, source.height, sourceRect.left + ox, sourceRect.top + oy) &&
               Holds(alpha.width, alpha.height, alphaRect.left + ox, alphaRect.top + oy);
    };
    return RefOffsetBlit(destination, clip, x, y, alphaRect, opacity, readable, [&](DWORD d, int64_t ox, int64_t oy) {
        return RefWithOpacity(opacity, [&](auto mode, DWORD value) {
            return BlendAlphaSurfacePixel<Format, mode()>(d, source.At(sourceRect.left + ox, sourceRect.top + oy),
                                                          alpha.At(alphaRect.left + ox, alphaRect.top + oy), value);
        });
    });
}

template <class Format>
HRESULT RefAlphaBltFastRgba(ReferenceSurface destination, const RECT& clip, LONG x, LONG y, const Elements& source,
                            const RECT& sourceRect, bool rgba16, std::optional<DWORD> opacity)
{
    auto readable = [&](int64_t ox, int64_t oy) {
        return Holds(source.width, source.height, sourceRect.left + ox, sourceRect.top + oy);
    };
    return RefOffsetBlit(destination, clip, x, y, sourceRect, opacity, readable, [&](DWORD d, int64_t ox, int64_t oy) {
        return RefRgbaPixel<Format>(d, source.At(sourceRect.left + ox, sourceRect.top + oy), rgba16, opacity);
    });
}

}  // namespace vexa::test
