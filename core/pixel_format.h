// The two native 16-bit pixel formats. Every conversion between COLORREF
// (0x00BBGGRR) values, 8-bit channels and native pixels is written here once.
#pragma once

#include "vexadraw/constants.h"

// 5-5-5: bit 15 unused, red 14-10, green 9-5, blue 4-0.
class CVexaDisplay555 {
public:
    virtual ~CVexaDisplay555() = default;

    static constexpr DWORD kFormatBit = VXFORMAT_555;
    static constexpr DWORD kPixelFormatCode = VXPIXELFORMAT_555;
    static constexpr DWORD kMaskRB = 0x7C1F;
    static constexpr DWORD kMaskG = 0x03E0;
    static constexpr DWORD kMaskHalf = 0x3DEF;
    // Alpha surfaces: a green channel expanded to 8 bits (Green8) at or above
    // this value stores the source instead of blending it (green 30 and 31).
    static constexpr DWORD kAlphaStoreLimit = 240;

    // Keeps the top five bits of each channel: red 7-3 to 14-10, green 15-11
    // to 9-5, blue 23-19 to 4-0.
    static constexpr DWORD FromColorref(DWORD c)
    {
        return (((c >> 13 & 0x7C0) | (c & 0xF800)) >> 6) | ((c & 0xF8) << 7);
    }
    // Places each channel in the top bits of its byte; the low bits stay zero.
    static constexpr DWORD ToColorref(DWORD n)
    {
        return (((n & 0x1F) << 13 | (n & 0x3E0)) << 6) | (n >> 7 & 0xF8);
    }
    // Packs 8-bit channels, dropping their low bits.
    static constexpr DWORD Pack(DWORD r, DWORD g, DWORD b)
    {
        return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
    }
    // Each channel expanded to 8 bits in the top bits of a byte, low bits
    // zero: R = n >> 7 & 0xF8, G = n >> 2 & 0xF8, B = (n & 0x1F) << 3.
    static constexpr DWORD Red8(DWORD n) { return n >> 7 & 0xF8; }
    static constexpr DWORD Green8(DWORD n) { return n >> 2 & 0xF8; }
    static constexpr DWORD Blue8(DWORD n) { return (n & 0x1F) << 3; }
    // Widens a 4-4-4-4 RGBA16 colour (red 15-12, green 11-8, blue 7-4, alpha
    // 3-0, which is dropped): each 4-bit channel becomes the top four bits of
    // its 5-bit channel, red to 14-11, green to 9-6, blue to 4-1, low bits 0:
    // ((((p >> 1 & 0x78) | (p & 0xF00)) >> 1 | (p & 0xF000)) >> 1.
    static constexpr DWORD FromRgba16(DWORD p)
    {
        return ((((p >> 1 & 0x78) | (p & 0xF00)) >> 1) | (p & 0xF000)) >> 1;
    }
};

// 5-6-5: red 15-11, green 10-5, blue 4-0.
class CVexaDisplay565 {
public:
    virtual ~CVexaDisplay565() = default;

    static constexpr DWORD kFormatBit = VXFORMAT_565;
    static constexpr DWORD kPixelFormatCode = VXPIXELFORMAT_565;
    static constexpr DWORD kMaskRB = 0xF81F;
    static constexpr DWORD kMaskG = 0x07E0;
    static constexpr DWORD kMaskHalf = 0x7BEF;
    // Alpha surfaces: the 8-bit green (Green8) from which the source is
    // stored instead of blended (green 61 to 63).
    static constexpr DWORD kAlphaStoreLimit = 244;

    // Red 7-3 to 15-11, green 15-10 to 10-5, blue 23-19 to 4-0.
    static constexpr DWORD FromColorref(DWORD c)
    {
        return (((c >> 14 & 0x3E0) | (c & 0xFC00)) >> 5) | ((c & 0xF8) << 8);
    }
    static constexpr DWORD ToColorref(DWORD n)
    {
        return (((n & 0x1F) << 14 | (n & 0x7E0)) << 5) | (n >> 8 & 0xF8);
    }
    static constexpr DWORD Pack(DWORD r, DWORD g, DWORD b)
    {
        return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
    }
    // R = n >> 8 & 0xF8, G = n >> 3 & 0xFC, B = (n & 0x1F) << 3.
    static constexpr DWORD Red8(DWORD n) { return n >> 8 & 0xF8; }
    static constexpr DWORD Green8(DWORD n) { return n >> 3 & 0xFC; }
    static constexpr DWORD Blue8(DWORD n) { return (n & 0x1F) << 3; }
    // Red and blue move up one bit within their 5-bit channels (red to
    // 15-12, blue to 4-1), green up two within its 6 bits (to 10-7):
    // ((p >> 2 & 0x3C) | (p & 0xF00)) >> 1 | (p & 0xF000).
    static constexpr DWORD FromRgba16(DWORD p)
    {
        return (((p >> 2 & 0x3C) | (p & 0xF00)) >> 1) | (p & 0xF000);
    }
};

namespace vexa {

enum class NativeFormat { k555, k565, kUnsupported };

// The colour key of a copy that has none: one above every 16-bit pixel, so
// that no pixel equals it.
constexpr DWORD kNoColorKey = 0x10000;

// Decides the arithmetic from the context's format word: 5-5-5 when its bit is
// set, else 5-6-5 when that bit is set.
constexpr NativeFormat FormatOf(DWORD formatWord)
{
    return (formatWord & VXFORMAT_555)   ? NativeFormat::k555
           : (formatWord & VXFORMAT_565) ? NativeFormat::k565
                                         : NativeFormat::kUnsupported;
}

// Calls fn with a value of the format class that formatWord names; returns
// false without calling it when the word names neither format.
template <class Fn>
bool WithFormat(DWORD formatWord, Fn&& fn)
{
    switch (FormatOf(formatWord)) {
    case NativeFormat::k555: fn(CVexaDisplay555{}); return true;
    case NativeFormat::k565: fn(CVexaDisplay565{}); return true;
    default: return false;
    }
}

// As WithFormat, but a word that names neither format counts as 5-6-5: for
// the pixels of images and gradient tables, which are made even before a
// display gives the context its format.
template <class Fn>
void WithFormatOr565(DWORD formatWord, Fn&& fn)
{
    if (!WithFormat(formatWord, fn)) fn(CVexaDisplay565{});
}

}  // namespace vexa
