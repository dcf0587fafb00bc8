// Plain per-pixel alpha blits, written from the operations' rules on logical
// coordinates: default rectangles, clipping, the size and bounds tests, the
// sample offsets of a stretch and its mirrors (those of the Blt reference:
// the stretches of both operations sample alike), then the per-pixel alpha
// rule of each source kind, one pixel at a time.
#pragma once

#include <optional>
#include <vector>

#include "render/blt_reference.h"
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

// rule(mode, value) for the opacity a call asks for (none: opaque).
template <class Rule>
DWORD RefWithOpacity(std::optional<DWORD> opacity, Rule rule)
{
    const DWORD value = opacity.value_or(255);
    if (value == 255) return rule(OpacityTag<OpacityMode::kOpaque>{}, value);
    if (value == 128) return rule(OpacityTag<OpacityMode::kHalf>{}, value);
    return rule(OpacityTag<OpacityMode::kBlend>{}, value);
}

// Each pixel of the clipped destination rectangle takes the sample at its
// RefStretchOffset within the clipped sampled rectangle; draw(d, ox, oy) is
// the new pixel. No sample may leave the sampled rectangle.
template <class Draw>
void RefStretchDraw(ReferenceSurface destination, int code, const RECT& rect, const RECT& sampled, StretchSteps steps,
                    Mirroring mirrors, Draw draw)
{
    for (int64_t y = 0; y < RectHeight(rect); ++y)
        for (int64_t x = 0; x < RectWidth(rect); ++x) {
            const Point64 offset = RefStretchOffset(code, steps, mirrors, rect, sampled, x, y);
            if (offset.x < 0 || offset.y < 0 || offset.x >= RectWidth(sampled) || offset.y >= RectHeight(sampled)) {
                ADD_FAILURE() << "sample (" << offset.x << ", " << offset.y << ") outside " << RectWidth(sampled)
                              << " x " << RectHeight(sampled);
                return;
            }
            WORD& d = destination.At(LONG(rect.left + x), LONG(rect.top + y));
            d = WORD(draw(d, offset.x, offset.y));
        }
}

// AlphaBlt with an alpha surface: source and alpha read at the same offsets
// from their clipped corners, the alpha rectangle being the stretched one.
template <class Format>
HRESULT RefAlphaBlt(ReferenceSurface destination, int code, const RECT& clip, RECT rect, const Elements& source,
                    RECT sourceRect, const Elements& alpha, RECT alphaRect, Mirroring mirrors,
                    std::optional<DWORD> opacity)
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
    RefStretchDraw(destination, code, rect, alphaRect, steps, mirrors, [&](DWORD d, int64_t ox, int64_t oy) {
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
HRESULT RefStretchOf(ReferenceSurface destination, int code, const RECT& clip, RECT rect, const Elements& source,
                     RECT sourceRect, Mirroring mirrors, std::optional<DWORD> opacity, Draw draw)
{
    if (rect.right == rect.left || rect.bottom == rect.top) return VXERR_OUTOFBOUNDS;
    StretchSteps steps;
    if (RefClipStretch(clip, mirrors, &rect, &sourceRect, &steps) != VX_OK) return VX_OK;
    if (!Inside(rect, destination.width, destination.height) || !Inside(sourceRect, source.width, source.height))
        return VXERR_OUTOFBOUNDS;
    if (opacity == 0u) return VX_OK;
    RefStretchDraw(destination, code, rect, sourceRect, steps, mirrors, [&](DWORD d, int64_t ox, int64_t oy) {
        return draw(d, source.At(sourceRect.left + ox, sourceRect.top + oy));
    });
    return VX_OK;
}

template <class Format>
HRESULT RefAlphaBltRgba(ReferenceSurface destination, int code, const RECT& clip, RECT rect, const Elements& source,
                        RECT sourceRect, bool rgba16, Mirroring mirrors, std::optional<DWORD> opacity)
{
    return RefStretchOf(destination, code, clip, rect, source, sourceRect, mirrors, opacity,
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
