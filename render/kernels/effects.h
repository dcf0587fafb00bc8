// The five colour effects of BltFast on 8-bit channels, and the per-pixel
// chain around them: expand the source pixel, apply the effect, pack the
// result and mix it back onto the source at the effect strength. An effect is
// a small value built once per call from the FX record and applied per pixel.
#pragma once

#include <algorithm>
#include <cmath>

#include "render/kernels/always_inline.h"
#include "render/kernels/pixel_ops.h"

namespace vexa {

struct Rgb8 {
    DWORD r = 0;
    DWORD g = 0;
    DWORD b = 0;
    bool operator==(const Rgb8&) const = default;
};

// The red (bits 0-7), green (8-15) and blue (16-23) bytes of a COLORREF.
VX_ALWAYS_INLINE constexpr Rgb8 Rgb8FromColorref(COLORREF c) { return {c & 0xFF, c >> 8 & 0xFF, c >> 16 & 0xFF}; }

// Each native channel in the top bits of a byte, low bits zero.
template <class Format>
VX_ALWAYS_INLINE constexpr Rgb8 ExpandToRgb8(DWORD pixel)
{
    return {Format::Red8(pixel), Format::Green8(pixel), Format::Blue8(pixel)};
}

// The top 5 bits of each channel (6 for 5-6-5 green); channels are 0..255.
template <class Format>
VX_ALWAYS_INLINE constexpr DWORD PackRgb8(Rgb8 c)
{
    return Format::Pack(c.r, c.g, c.b);
}

// Y = (76 r + 150 g + 29 b) >> 8, rounded down; 0..254.
VX_ALWAYS_INLINE constexpr DWORD Luminance(Rgb8 c) { return (76 * c.r + 150 * c.g + 29 * c.b) >> 8; }

// c * k >> 8, rounded down.
VX_ALWAYS_INLINE constexpr DWORD MultiplyChannel(DWORD c, DWORD k) { return c * k >> 8; }

// 255 - ((255 - c) * (255 - k) >> 8): the multiply of the inverted channels.
VX_ALWAYS_INLINE constexpr DWORD ScreenChannel(DWORD c, DWORD k) { return 255 - MultiplyChannel(255 - c, 255 - k); }

// c < 128: c * k >> 7; otherwise 255 - ((255 - c) * (255 - k) >> 7); both
// rounded down, both within 0..255.
VX_ALWAYS_INLINE constexpr DWORD OverlayChannel(DWORD c, DWORD k)
{
    return c < 128 ? c * k >> 7 : 255 - ((255 - c) * (255 - k) >> 7);
}

// An effect that combines each channel with the same channel of the effect
// colour (kR, kG, kB, its COLORREF bytes).
template <DWORD (*kChannel)(DWORD, DWORD)>
class ChannelEffect {
public:
    VX_ALWAYS_INLINE explicit constexpr ChannelEffect(COLORREF color) : color_(Rgb8FromColorref(color)) {}

    VX_ALWAYS_INLINE constexpr Rgb8 operator()(Rgb8 c) const
    {
        return {kChannel(c.r, color_.r), kChannel(c.g, color_.g), kChannel(c.b, color_.b)};
    }

private:
    Rgb8 color_;
};

using MultiplyEffect = ChannelEffect<MultiplyChannel>;
using ScreenEffect = ChannelEffect<ScreenChannel>;
using OverlayEffect = ChannelEffect<OverlayChannel>;

// Rotates the hue in a luminance / colour-difference space.
class HueEffect {
public:
    // For -180 <= degrees <= 180: s = sin(theta) * 256 and c = cos(theta) * 256,
    // theta = degrees * 0.017453292519943295, in double precision and each
    // truncated toward zero. Any other angle gives s = c = 0, which turns the
    // picture grey.
    VX_ALWAYS_INLINE explicit HueEffect(LONG degrees)
    {
        if (degrees >= -180 && degrees <= 180) {
            const double theta = degrees * 0.017453292519943295;
            sine_ = static_cast<LONG>(std::sin(theta) * 256.0);
            cosine_ = static_cast<LONG>(std::cos(theta) * 256.0);
        }
    }

    LONG Sine() const { return sine_; }
    LONG Cosine() const { return cosine_; }

    // Y = Luminance; U = (228 B - 77 R - 151 G) >> 8; V = (179 R - 151 G - 28 B) >> 8;
    // U' = (c U - s V) >> 8; V' = (s U + c V) >> 8; R' = Y + V';
    // G' = Y + ((-49 U' - 131 V') >> 8); B' = Y + U'; each limited to 0..255.
    // Every >> is arithmetic, rounding toward minus infinity.
    VX_ALWAYS_INLINE Rgb8 operator()(Rgb8 c) const
    {
        const LONG r = static_cast<LONG>(c.r), g = static_cast<LONG>(c.g), b = static_cast<LONG>(c.b);
        const LONG y = static_cast<LONG>(Luminance(c));
        const LONG u = (228 * b - 77 * r - 151 * g) >> 8;
        const LONG v = (179 * r - 151 * g - 28 * b) >> 8;
        const LONG rotatedU = (cosine_ * u - sine_ * v) >> 8;
        const LONG rotatedV = (sine_ * u + cosine_ * v) >> 8;
        return {ToChannel(y + rotatedV), ToChannel(y + ((-49 * rotatedU - 131 * rotatedV) >> 8)),
                ToChannel(y + rotatedU)};
    }

private:
    VX_ALWAYS_INLINE static constexpr DWORD ToChannel(LONG value)
    {
        return static_cast<DWORD>(std::clamp<LONG>(value, 0, 255));
    }

    LONG sine_ = 0;
    LONG cosine_ = 0;
};

// Maps the source luminance onto a ramp from black through the effect colour
// (kR, kG, kB) to white.
class ColorizeEffect {
public:
    // kY = Luminance of the colour, raised to 1 if 0 (it never exceeds 254,
    // so 255 - kY is at least 1); i1 = 65536 / kY, i2 = 65536 / (255 - kY),
    // rounded down.
    VX_ALWAYS_INLINE explicit constexpr ColorizeEffect(COLORREF color)
        : color_(Rgb8FromColorref(color)),
          colorLuminance_(std::max<DWORD>(Luminance(color_), 1)),
          belowStep_(65536 / colorLuminance_),
          aboveStep_(65536 / (255 - colorLuminance_))
    {
    }

    DWORD ColorLuminance() const { return colorLuminance_; }
    DWORD BelowStep() const { return belowStep_; }
    DWORD AboveStep() const { return aboveStep_; }

    // Y = Luminance; Y < kY: m = i1 * Y, each c' = k * m >> 16; otherwise
    // m = (Y - kY) * i2, each c' = k + ((255 - k) * m >> 16). m <= 65536, so
    // the channels stay within 0..255.
    VX_ALWAYS_INLINE constexpr Rgb8 operator()(Rgb8 c) const
    {
        const DWORD y = Luminance(c);
        if (y < colorLuminance_) {
            const DWORD m = belowStep_ * y;
            return {color_.r * m >> 16, color_.g * m >> 16, color_.b * m >> 16};
        }
        const DWORD m = (y - colorLuminance_) * aboveStep_;
        return {TowardWhite(color_.r, m), TowardWhite(color_.g, m), TowardWhite(color_.b, m)};
    }

private:
    VX_ALWAYS_INLINE static constexpr DWORD TowardWhite(DWORD k, DWORD m) { return k + ((255 - k) * m >> 16); }

    Rgb8 color_;
    DWORD colorLuminance_;
    DWORD belowStep_;
    DWORD aboveStep_;
};

// One source pixel through an effect: E = PackRgb8(effect(ExpandToRgb8(s))),
// then mixed onto s at the effect strength, ApplyOpacity(s, E, strength) in
// the mode DecodeEffectStrength gives: strength 255 gives E, 128 Half(s, E),
// other v, 0 included, Blend(s, E, v >> 3). The kernel then draws the result
// at the operation's opacity.
template <class Format, OpacityMode kStrength, class Effect>
VX_ALWAYS_INLINE constexpr DWORD EffectPixel(DWORD source, const Effect& effect, DWORD strength)
{
    const DWORD result = PackRgb8<Format>(effect(ExpandToRgb8<Format>(source)));
    return ApplyOpacity<Format, kStrength>(source, result, strength);
}

}  // namespace vexa
