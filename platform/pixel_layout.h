// Pixel layouts of the platform's surfaces and bitmaps, described by their bit
// count and channel masks, and the conversions between them that the window
// system and the device contexts make.
#pragma once

#include <cstring>

#include "vexadraw/types.h"

namespace vexa::platform {

struct PixelLayout {
    DWORD bitCount;
    DWORD redMask;
    DWORD greenMask;
    DWORD blueMask;
};

constexpr PixelLayout kLayout565 = {16, 0xF800, 0x07E0, 0x001F};
constexpr PixelLayout kLayout555 = {16, 0x7C00, 0x03E0, 0x001F};
constexpr PixelLayout kLayout32 = {32, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr PixelLayout kLayout24 = {24, 0xFF0000, 0x00FF00, 0x0000FF};
constexpr PixelLayout kLayout8 = {8, 0xE0, 0x1C, 0x03};

constexpr bool SameLayout(const PixelLayout& a, const PixelLayout& b)
{
    return a.bitCount == b.bitCount && a.redMask == b.redMask && a.greenMask == b.greenMask &&
           a.blueMask == b.blueMask;
}

constexpr DWORD BytesPerPixel(const PixelLayout& layout) { return (layout.bitCount + 7) / 8; }

// Index of the lowest set bit of a mask, searching bits 0 to 31; 0 for an
// empty mask.
constexpr DWORD MaskShift(DWORD mask)
{
    for (DWORD bit = 0; bit < 32; ++bit)
        if (mask >> bit & 1) return bit;
    return 0;
}

// Consecutive set bits from the lowest one; at least 1.
constexpr DWORD MaskBits(DWORD mask)
{
    DWORD count = 0;
    for (DWORD bit = MaskShift(mask); bit < 32 && (mask >> bit & 1); ++bit) ++count;
    return count > 0 ? count : 1;
}

inline DWORD LoadPixel(const void* address, DWORD bytes)
{
    BYTE raw[4] = {};
    std::memcpy(raw, address, bytes);
    return DWORD{raw[0]} | DWORD{raw[1]} << 8 | DWORD{raw[2]} << 16 | DWORD{raw[3]} << 24;
}

inline void StorePixel(void* address, DWORD bytes, DWORD value)
{
    const BYTE raw[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
    std::memcpy(address, raw, bytes);
}

namespace detail {
// A channel's bits moved to the top of a byte, the low bits zero; channels
// wider than 8 bits keep their top 8.
constexpr DWORD ChannelToByte(DWORD pixel, DWORD mask)
{
    const DWORD shift = MaskShift(mask), bits = MaskBits(mask);
    const DWORD value = (pixel & mask) >> shift;
    return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

constexpr DWORD ByteToChannel(DWORD byte, DWORD mask)
{
    const DWORD shift = MaskShift(mask), bits = MaskBits(mask);
    const DWORD value = bits >= 8 ? byte << (bits - 8) : byte >> (8 - bits);
    return (value << shift) & mask;
}
}  // namespace detail

// COLORREF 0x00BBGGRR of a pixel: each channel in the top bits of its byte.
constexpr COLORREF ToColorref(DWORD pixel, const PixelLayout& layout)
{
    return detail::ChannelToByte(pixel, layout.redMask) | detail::ChannelToByte(pixel, layout.greenMask) << 8 |
           detail::ChannelToByte(pixel, layout.blueMask) << 16;
}

// A pixel of the layout from a COLORREF, keeping the top bits of each channel.
constexpr DWORD FromColorref(COLORREF color, const PixelLayout& layout)
{
    return detail::ByteToChannel(color & 0xFF, layout.redMask) |
           detail::ByteToChannel(color >> 8 & 0xFF, layout.greenMask) |
           detail::ByteToChannel(color >> 16 & 0xFF, layout.blueMask);
}

constexpr DWORD ConvertPixel(DWORD pixel, const PixelLayout& from, const PixelLayout& to)
{
    return SameLayout(from, to) ? pixel : FromColorref(ToColorref(pixel, from), to);
}

}  // namespace vexa::platform
