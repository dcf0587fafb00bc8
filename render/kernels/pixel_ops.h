// The per-pixel arithmetic every kernel shares: the blend by a factor 0..31,
// the 50 % blend, their two-pixel forms on 32-bit words, and the opacity
// modes an FX opacity decodes to. Each formula is written here once; kernels
// are instantiated over the format class and the opacity mode, so no mode is
// tested per pixel.
#pragma once

#include <type_traits>

#include "core/pixel_format.h"
#include "render/kernels/always_inline.h"
#include "vexadraw/results.h"

namespace vexa {

// Blends s over d by a (0..31): each channel becomes d + floor((s - d) * a / 32),
// rounded toward minus infinity, so a = 0 gives d and a = 31 does not always
// reach s (0 toward 31 gives 30). Computed on the packed red and blue fields
// and on the green field: ((((s & mask) - (d & mask)) * a >> 5) + (d & mask))
// & mask, unsigned 32-bit with a logical shift; the wrapped difference of a
// darker s only sets bits above the mask. Bit 15 of a 5-5-5 pixel is dropped.
template <class Format>
VX_ALWAYS_INLINE constexpr DWORD Blend(DWORD d, DWORD s, DWORD a)
{
    constexpr DWORD rb = Format::kMaskRB;
    constexpr DWORD g = Format::kMaskG;
    const DWORD redBlue = ((((s & rb) - (d & rb)) * a >> 5) + (d & rb)) & rb;
    const DWORD green = ((((s & g) - (d & g)) * a >> 5) + (d & g)) & g;
    return redBlue | green;
}

namespace detail {

// The two-pixel blend splits the word into two groups of three fields, far
// enough apart that each field's product by a stays clear of the next field's
// result. Each field's difference is raised by 64 to stay positive, which adds
// 64 * a / 32 = 2a to its result; this takes the 2a out again, for fields at
// bits 0, `second` and `third`.
VX_ALWAYS_INLINE constexpr DWORD BlendCorrection(DWORD a, unsigned second, unsigned third)
{
    return ((a << third) | (a << second) | a) * 2;
}

}  // namespace detail

// Blends a pair of pixels (first in bits 0-15, second in 16-31) by one factor,
// equal to two single Blends; all arithmetic is unsigned 32-bit wrap-around.
// 5-5-5: A = word & 0x03E07C1F (first blue and red, second green), B = word >> 5
// & 0x03E0F81F (first green, second blue and red);
//   A' = ((((sA - dA + 0x08010040) * a) >> 5) - cA + dA) & 0x03E07C1F,
//        cA = ((a << 11 | a) << 10 | a) * 2;
//   B' = (((((sB - dB + 0x08020040) * a) >> 5) + dB - cB) << 5) & 0x7C1F03E0,
//        cB = ((a << 10 | a) << 11 | a) * 2.
// 5-6-5: A = word & 0x07E0F81F, B = word >> 5 & 0x07C0F83F;
//   A' = ((((sA - dA + 0x08020040) * a) >> 5) - cA + dA) & 0x07E0F81F,
//        cA = ((a << 10 | a) << 11 | a) * 2;
//   B' = ((((sB - dB + 0x10020040) * a) & 0xFFFFFFE0) + ((dB - cB) << 5))
//        & 0xF81F07E0, cB = ((a << 11 | a) << 11 | a) * 2
//   (the second red sits in the top bits, so B is not shifted back first).
// The result is A' | B'; 5-5-5 bits 15 and 31 are dropped.
template <class Format>
VX_ALWAYS_INLINE constexpr DWORD BlendPair(DWORD dPair, DWORD sPair, DWORD a)
{
    if constexpr (std::is_same_v<Format, CVexaDisplay555>) {
        constexpr DWORD maskA = 0x03E07C1F;
        constexpr DWORD maskB = 0x03E0F81F;
        const DWORD dA = dPair & maskA, sA = sPair & maskA;
        const DWORD dB = dPair >> 5 & maskB, sB = sPair >> 5 & maskB;
        const DWORD groupA =
            ((((sA - dA + 0x08010040) * a) >> 5) - detail::BlendCorrection(a, 10, 21) + dA) & maskA;
        const DWORD groupB =
            (((((sB - dB + 0x08020040) * a) >> 5) + dB - detail::BlendCorrection(a, 11, 21)) << 5) &
            0x7C1F03E0;
        return groupA | groupB;
    } else {
        constexpr DWORD maskA = 0x07E0F81F;
        constexpr DWORD maskB = 0x07C0F83F;
        const DWORD dA = dPair & maskA, sA = sPair & maskA;
        const DWORD dB = dPair >> 5 & maskB, sB = sPair >> 5 & maskB;
        const DWORD groupA =
            ((((sA - dA + 0x08020040) * a) >> 5) - detail::BlendCorrection(a, 11, 21) + dA) & maskA;
        const DWORD groupB = ((((sB - dB + 0x10020040) * a) & 0xFFFFFFE0) +
                              ((dB - detail::BlendCorrection(a, 11, 22)) << 5)) &
                             0xF81F07E0;
        return groupA | groupB;
    }
}

// The 50 % blend: (s >> 1 & M) + (d >> 1 & M), each channel floor(s / 2) +
// floor(d / 2); it is one step darker than Blend(d, s, 16) where both lowest
// bits are 1. Bit 15 of a 5-5-5 result is always 0.
template <class Format>
VX_ALWAYS_INLINE constexpr DWORD Half(DWORD d, DWORD s)
{
    return (s >> 1 & Format::kMaskHalf) + (d >> 1 & Format::kMaskHalf);
}

// Half on a pair of pixels with the mask (M << 16) | M, equal to two Halfs.
template <class Format>
VX_ALWAYS_INLINE constexpr DWORD HalfPair(DWORD dPair, DWORD sPair)
{
    constexpr DWORD mask = Format::kMaskHalf << 16 | Format::kMaskHalf;
    return (sPair >> 1 & mask) + (dPair >> 1 & mask);
}

// What an FX opacity (0..255) asks of a kernel.
enum class OpacityMode {
    kInvisible,  // 0: nothing is drawn, the call returns before its loop
    kHalf,       // 128: Half
    kOpaque,     // 255, or no opacity requested: the incoming pixel is stored
    kBlend,      // any other v: Blend with a = v >> 3
};

struct Opacity {
    OpacityMode mode = OpacityMode::kOpaque;
    DWORD value = 255;  // the FX value, which the per-pixel alpha rules scale by
};

// Decodes an FX opacity once per call: 0 invisible, 128 half, 255 opaque, any
// other v up to 255 blend with a = v >> 3 (1..7 give a = 0, which still
// rewrites the pixels; 248..254 give 31). Above 255: E_INVALIDARG, and `out`
// is left as it was.
constexpr HRESULT DecodeOpacity(DWORD value, Opacity& out)
{
    if (value > 255) {
        return E_INVALIDARG;
    }
    const OpacityMode mode = value == 0     ? OpacityMode::kInvisible
                             : value == 128 ? OpacityMode::kHalf
                             : value == 255 ? OpacityMode::kOpaque
                                            : OpacityMode::kBlend;
    out = Opacity{mode, value};
    return VX_OK;
}

// Decodes an effect strength (0..255), the share of an effect result E mixed
// onto its source s, as an opacity of E over s, with one difference: 0 is no
// reason to skip the pixel but a blend by a = 0 like 1..7, Blend(s, E, 0),
// which is s with 5-5-5 bit 15 dropped. Above 255: E_INVALIDARG, and `out` is
// left as it was.
constexpr HRESULT DecodeEffectStrength(DWORD value, Opacity& out)
{
    if (FAILED(DecodeOpacity(value, out))) {
        return E_INVALIDARG;
    }
    if (out.mode == OpacityMode::kInvisible) {
        out.mode = OpacityMode::kBlend;
    }
    return VX_OK;
}

// The pixel that replaces d when s is drawn over it at `opacity` (the FX
// value) in mode kMode: invisible d, half Half(d, s), opaque s, blend
// Blend(d, s, opacity >> 3).
template <class Format, OpacityMode kMode>
VX_ALWAYS_INLINE constexpr DWORD ApplyOpacity(DWORD d, DWORD s, DWORD opacity)
{
    if constexpr (kMode == OpacityMode::kInvisible) {
        return d;
    } else if constexpr (kMode == OpacityMode::kHalf) {
        return Half<Format>(d, s);
    } else if constexpr (kMode == OpacityMode::kOpaque) {
        return s;
    } else {
        return Blend<Format>(d, s, opacity >> 3);
    }
}

// ApplyOpacity on a pair of pixels, equal to two single results.
template <class Format, OpacityMode kMode>
VX_ALWAYS_INLINE constexpr DWORD ApplyOpacityPair(DWORD dPair, DWORD sPair, DWORD opacity)
{
    if constexpr (kMode == OpacityMode::kInvisible) {
        return dPair;
    } else if constexpr (kMode == OpacityMode::kHalf) {
        return HalfPair<Format>(dPair, sPair);
    } else if constexpr (kMode == OpacityMode::kOpaque) {
        return sPair;
    } else {
        return BlendPair<Format>(dPair, sPair, opacity >> 3);
    }
}

}  // namespace vexa
