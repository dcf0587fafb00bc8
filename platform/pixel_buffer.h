// A block of pixels owned by a surface or by the screen, shared by the
// headless and the SDL video devices.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

// Rows are a whole number of 32-bit words, plus the configured padding.
struct PixelBuffer {
    BYTE* bits = nullptr;
    LONG pitch = 0;
    DWORD width = 0;
    DWORD height = 0;
    PixelLayout layout{};

    // Zeroed memory; false when it cannot be had (the buffer stays empty).
    bool Allocate(DWORD columns, DWORD rows, const PixelLayout& pixelLayout, DWORD padding);
    void Free();
    DWORD Bytes() const { return DWORD(pitch) * height; }
    BYTE* At(LONG x, LONG y) const { return bits + ptrdiff_t(y) * pitch + ptrdiff_t(x) * BytesPerPixel(layout); }
};

}  // namespace vexa::platform
