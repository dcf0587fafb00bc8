// A plain per-pixel BltFast, written from the operation's rules on logical
// coordinates: clipping, bounds, colour key, fill colour, effects, effect
// strength and opacity, one pixel at a time.
#pragma once

#include <optional>

#include "render/clip.h"
#include "render/kernels/effects.h"
#include "support/drawing.h"
#include "render/pixel_reference.h"

namespace vexa::test {

struct ReferenceSurface {
    Picture* pixels;
    LONG width, height;
    WORD& At(LONG x, LONG y) { return (*pixels)[size_t(y) * width + x]; }
};

// d drawn over by v at an FX opacity (255 or none: v).
template <class Format>
DWORD RefOpacity(DWORD d, DWORD v, std::optional<DWORD> opacity)
{
    if (!opacity || *opacity == 255) return v;
    if (*opacity == 128) return RefHalf<Format>(d, v);
    return RefBlend<Format>(d, v, int(*opacity >> 3));
}

template <class Format>
DWORD RefEffect(DWORD flags, const _VXBLTFASTFX& fx, DWORD s)
{
    const Rgb8 c = ExpandToRgb8<Format>(s);
    Rgb8 e;
    if (flags & VXBLTFAST_HUE)
        e = HueEffect(fx.lHueAngle)(c);
    else if (flags & VXBLTFAST_COLORIZE)
        e = ColorizeEffect(fx.dwEffectColor)(c);
    else if (flags & VXBLTFAST_MULTIPLY)
        e = MultiplyEffect(fx.dwEffectColor)(c);
    else if (flags & VXBLTFAST_SCREEN)
        e = ScreenEffect(fx.dwEffectColor)(c);
    else
        e = OverlayEffect(fx.dwEffectColor)(c);
    const DWORD packed = PackRgb8<Format>(e);
    if (!(flags & VXBLTFAST_EFFECTOPACITY)) return packed;
    return RefOpacity<Format>(s, packed, fx.dwEffectOpacity);
}

// Draws source rectangle `rect` at x, y onto destination as BltFast does and
// returns its result. clip is the destination's clip rectangle (empty: none).
template <class Format>
HRESULT RefBltFast(ReferenceSurface destination, const RECT& clip, ReferenceSurface source, RECT rect, LONG x, LONG y,
                   DWORD flags, const _VXBLTFASTFX* fx, DWORD nativeKey)
{
    const bool clipped = !IsEmptyRect(clip);
    const RECT limit = clipped ? clip : RECT{0, 0, destination.width, destination.height};
    if (rect.right < rect.left) std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    bool anyVisible = false, allVisible = true, sourceInside = true;
    for (int64_t sy = rect.top; sy < rect.bottom; ++sy)
        for (int64_t sx = rect.left; sx < rect.right; ++sx) {
            const int64_t dx = x + (sx - rect.left), dy = y + (sy - rect.top);
            const bool visible = dx >= limit.left && dx < limit.right && dy >= limit.top && dy < limit.bottom;
            anyVisible |= visible;
            allVisible &= visible;
            if (visible && (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height)) sourceInside = false;
        }
    if (clipped && !anyVisible) return VX_OK;
    if (!clipped && (!allVisible || rect.right == rect.left || rect.bottom == rect.top)) return VXERR_OUTOFBOUNDS;
    // A plain fill only needs its destination area: the source is not read.
    const bool plainFill = (flags & VXBLTFAST_COLORFILL) && !(flags & ~(VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY));
    if (!sourceInside && !plainFill) return VXERR_OUTOFBOUNDS;

    const std::optional<DWORD> opacity =
        (flags & VXBLTFAST_OPACITY) ? std::optional<DWORD>(fx->dwOpacity) : std::nullopt;
    if (opacity && *opacity == 0) return VX_OK;
    for (int64_t sy = rect.top; sy < rect.bottom; ++sy)
        for (int64_t sx = rect.left; sx < rect.right; ++sx) {
            const LONG dx = LONG(x + (sx - rect.left)), dy = LONG(y + (sy - rect.top));
            if (dx < limit.left || dx >= limit.right || dy < limit.top || dy >= limit.bottom) continue;
            WORD& d = destination.At(dx, dy);
            if (plainFill) {
                d = WORD(RefOpacity<Format>(d, Format::FromColorref(fx->dwFillColor), opacity));
                continue;
            }
            // Only now is the source pixel known to exist.
            const DWORD s = source.At(LONG(sx), LONG(sy));
            if ((flags & VXBLTFAST_KEYSRC) && s == nativeKey) continue;
            DWORD v = s;
            if (flags & ~DWORD{0x7})
                v = RefEffect<Format>(flags, *fx, s);
            else if (flags & VXBLTFAST_COLORFILL)
                v = Format::FromColorref(fx->dwFillColor);
            d = WORD(RefOpacity<Format>(d, v, opacity));
        }
    return VX_OK;
}

}  // namespace vexa::test
