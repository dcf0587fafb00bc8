// How each per-pixel alpha source turns into a blend factor: an alpha surface
// (the green channel of a pixel of the same format), an RGBA surface in its
// 32-bit layout (native colour in bits 16-31, alpha 0-255 in bits 0-7) and
// one in its 16-bit layout (4-4-4-4, alpha in bits 0-3). Each function gives
// the new destination pixel for one opacity mode; the stretching and offset
// kernels share them, and their pair loops apply them to each half.
//
// An alpha of 0 returns d untouched (the transparent parts of a sprite cost no
// blend, and keep bit 15 of a 5-5-5 destination). Opacity 0 never reaches
// here: the call returns before its loop, so kInvisible is refused.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/pixel_ops.h"

namespace vexa {

// Alpha surface, with g8 = Format::Green8(alpha) and L = kAlphaStoreLimit
// (240 in 5-5-5, 244 in 5-6-5); alpha is the whole 16-bit pixel.
//   opaque: g8 >= L stores s, else Blend(d, s, g8 >> 3);
//   half:   Blend(d, s, g8 >> 4), half the factor (0..15);
//   blend:  w = g8 * opacity >> 8; w >= L stores s, else Blend(d, s, w >> 3).
template <class Format, OpacityMode kMode>
VX_ALWAYS_INLINE constexpr DWORD BlendAlphaSurfacePixel(DWORD d, DWORD s, DWORD alpha, DWORD opacity)
{
    static_assert(kMode != OpacityMode::kInvisible, "opacity 0 draws nothing");
    if (alpha == 0) {
        return d;
    }
    const DWORD green8 = Format::Green8(alpha);
    if constexpr (kMode == OpacityMode::kHalf) {
        return Blend<Format>(d, s, green8 >> 4);
    } else {
        const DWORD weighted = kMode == OpacityMode::kOpaque ? green8 : green8 * opacity >> 8;
        return weighted >= Format::kAlphaStoreLimit ? s : Blend<Format>(d, s, weighted >> 3);
    }
}

// RGBA 32-bit element: alpha = element & 0xFF, s = element >> 16.
//   opaque: alpha >= 254 stores s, else Blend(d, s, alpha >> 3);
//   half:   Blend(d, s, alpha >> 4);
//   blend:  Blend(d, s, alpha * opacity >> 11), never a plain store.
template <class Format, OpacityMode kMode>
VX_ALWAYS_INLINE constexpr DWORD BlendRgba32Pixel(DWORD d, DWORD element, DWORD opacity)
{
    static_assert(kMode != OpacityMode::kInvisible, "opacity 0 draws nothing");
    const DWORD alpha = element & 0xFF;
    const DWORD s = element >> 16;
    if (alpha == 0) {
        return d;
    }
    if constexpr (kMode == OpacityMode::kOpaque) {
        return alpha >= 254 ? s : Blend<Format>(d, s, alpha >> 3);
    } else if constexpr (kMode == OpacityMode::kHalf) {
        return Blend<Format>(d, s, alpha >> 4);
    } else {
        return Blend<Format>(d, s, alpha * opacity >> 11);
    }
}

// RGBA 16-bit element: alpha = element & 0xF, s = Format::FromRgba16(element).
//   opaque: alpha = 15 stores s, else Blend(d, s, 2 * alpha);
//   half:   Blend(d, s, alpha);
//   blend:  Blend(d, s, (alpha << 4) * opacity >> 11), the alpha taken as the
//           8-bit alpha << 4 as in the 32-bit layout, never a plain store.
template <class Format, OpacityMode kMode>
VX_ALWAYS_INLINE constexpr DWORD BlendRgba16Pixel(DWORD d, DWORD element, DWORD opacity)
{
    static_assert(kMode != OpacityMode::kInvisible, "opacity 0 draws nothing");
    const DWORD alpha = element & 0xF;
    const DWORD s = Format::FromRgba16(element);
    if (alpha == 0) {
        return d;
    }
    if constexpr (kMode == OpacityMode::kOpaque) {
        return alpha == 15 ? s : Blend<Format>(d, s, alpha * 2);
    } else if constexpr (kMode == OpacityMode::kHalf) {
        return Blend<Format>(d, s, alpha);
    } else {
        return Blend<Format>(d, s, (alpha << 4) * opacity >> 11);
    }
}

}  // namespace vexa
