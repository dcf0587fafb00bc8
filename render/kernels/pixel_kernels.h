// The Pixel array and Pixel list kernels: pixel records drawn one by one,
// each with its own position, colour, flags and opacity. A record is checked
// when it is reached, so a bad record ends the call with the records before
// it drawn.
#pragma once

#include <cstring>
#include <limits>

#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/surface_bounds.h"

namespace vexa {

// The rectangle of the single pixel (x, y). The largest LONG has no exclusive
// end, and no surface has a pixel there: false.
inline bool PixelRect(LONG x, LONG y, RECT* rect)
{
    constexpr LONG kLast = std::numeric_limits<LONG>::max();
    if (x == kLast || y == kLast) return false;
    *rect = RECT{x, y, x + 1, y + 1};
    return true;
}

// Bounds verification of one pixel, as for a rectangle: inside the surface,
// or with VXSURFACE_NOBOUNDSCHECK at least inside its memory.
inline HRESULT CheckPixelBounds(const VexaSurfaceInfo& surface, LONG x, LONG y)
{
    RECT pixel;
    return PixelRect(x, y, &pixel) ? CheckBounds(surface, surface, pixel) : VXERR_OUTOFBOUNDS;
}

// The memory element of logical pixel (x, y), which bounds verification has
// placed inside the memory.
inline WORD* PixelAddress(const VexaSurfaceInfo& surface, LONG x, LONG y)
{
    return surface.pBuffer + (ptrdiff_t(surface.dwOrigin) + ptrdiff_t(x) * surface.lXStep +
                              ptrdiff_t(y) * surface.lYStep);
}

// The records of an array, elementSize bytes apart from first. Each record
// is copied out of the caller's memory as sizeof(_VXPIXEL) bytes from its own
// offset, so any element size and alignment is safe: the caller's block holds
// a whole record at each of the `count` offsets, and nothing else is read.
// An element size below sizeof(_VXPIXEL) makes neighbouring records overlap;
// that is the caller's layout.
class PixelArray {
public:
    PixelArray(const _VXPIXEL* first, DWORD elementSize, DWORD count)
        : bytes(reinterpret_cast<const unsigned char*>(first)), elementSize(elementSize), count(count)
    {
    }

    template <class Fn>
    HRESULT ForEach(Fn&& draw) const
    {
        for (DWORD k = 0; k < count; ++k) {
            _VXPIXEL record;
            std::memcpy(&record, bytes + size_t(k) * elementSize, sizeof record);
            if (HRESULT hr = draw(record); FAILED(hr)) return hr;
        }
        return VX_OK;
    }

private:
    const unsigned char* bytes;
    size_t elementSize;
    DWORD count;
};

// The records of a list, from first along pNext until null.
class PixelList {
public:
    explicit PixelList(const _VXPIXELNODE* first) : first(first) {}

    template <class Fn>
    HRESULT ForEach(Fn&& draw) const
    {
        for (const _VXPIXELNODE* node = first; node; node = node->pNext) {
            const _VXPIXEL record = {node->lX, node->lY, node->dwColor, node->dwFlags, node->dwOpacity};
            if (HRESULT hr = draw(record); FAILED(hr)) return hr;
        }
        return VX_OK;
    }

private:
    const _VXPIXELNODE* first;
};

// A record coordinate: as given, or with VXSETPIXELS_FIXEDPOINT the integer
// part of a 16.16 value, read as an unsigned 16-bit number.
template <bool kFixedPoint>
constexpr LONG RecordCoordinate(LONG value)
{
    return kFixedPoint ? LONG(DWORD(value) >> 16) : value;
}

// Bounds verification of a record's pixel in one mode: inside the surface,
// or (kMemoryOnly, for VXSURFACE_NOBOUNDSCHECK) inside its memory.
template <bool kMemoryOnly>
bool RecordPixelInside(const VexaSurfaceInfo& surface, LONG x, LONG y)
{
    RECT pixel;
    if (!PixelRect(x, y, &pixel)) return false;
    if constexpr (kMemoryOnly)
        return RectInsideMemory(surface, pixel, sizeof(WORD));
    else
        return VerifyRect(pixel, surface.dwWidth, surface.dwHeight) == VX_OK;
}

// The pixel d after a record of native colour k: no flags store k; a skipped
// record leaves d; with VXPIXEL_OPACITY the record's own opacity v applies:
// 0 leaves d, 128 gives Half(d, k), any other v Blend(d, k, v >> 3) (255
// blends with 31), above 255 is E_INVALIDARG; other flags store k.
template <class Format>
HRESULT DrawRecord(WORD* d, const _VXPIXEL& record)
{
    if (record.dwFlags & VXPIXEL_SKIP) return VX_OK;
    const DWORD k = Format::FromColorref(record.dwColor);
    if (!(record.dwFlags & VXPIXEL_OPACITY)) {
        *d = WORD(k);
        return VX_OK;
    }
    const DWORD opacity = record.dwOpacity;
    if (opacity > 255) return E_INVALIDARG;
    if (opacity == 0) return VX_OK;
    *d = WORD(opacity == 128 ? Half<Format>(*d, k) : Blend<Format>(*d, k, opacity >> 3));
    return VX_OK;
}

template <class Format, bool kFixedPoint, bool kMemoryOnly, class Records>
HRESULT DrawRecords(const VexaSurfaceInfo& surface, const Records& records)
{
    return records.ForEach([&](const _VXPIXEL& record) {
        const LONG x = RecordCoordinate<kFixedPoint>(record.lX);
        const LONG y = RecordCoordinate<kFixedPoint>(record.lY);
        if (!RecordPixelInside<kMemoryOnly>(surface, x, y)) return VXERR_OUTOFBOUNDS;
        return DrawRecord<Format>(PixelAddress(surface, x, y), record);
    });
}

// One loop per coordinate mode and bounds mode.
template <class Format>
struct PixelRecordsKernel {
    template <class Records>
    static HRESULT Run(const VexaSurfaceInfo& surface, const Records& records, DWORD flags)
    {
        HRESULT hr = VX_OK;
        WithBool((flags & VXSETPIXELS_FIXEDPOINT) != 0, [&](auto kFixedPoint) {
            WithBool((surface.dwFlags & VXSURFACE_NOBOUNDSCHECK) != 0, [&](auto kMemoryOnly) {
                hr = DrawRecords<Format, kFixedPoint(), kMemoryOnly()>(surface, records);
            });
        });
        return hr;
    }
};

}  // namespace vexa
