// A block of pixels owned by a surface or by the screen, shared by the
// headless and the SDL video devices.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

// Rows are a whole number of 32-bit words, plus the configured padding.
struct PixelBuffer {
    BYTE* pBits = nullptr;
    LONG lPitch = 0;
    DWORD dwWidth = 0;
    DWORD dwHeight = 0;
    PixelLayout layout{};

    // Zeroed memory; false when it cannot be had (the buffer stays empty).
    bool Allocate(DWORD width, DWORD height, const PixelLayout& pixelLayout, DWORD padding);
    void Free();
    DWORD Bytes() const { return DWORD(lPitch) * dwHeight; }
    BYTE* At(LONG x, LONG y) const { return pBits + ptrdiff_t(y) * lPitch + ptrdiff_t(x) * BytesPerPixel(layout); }
};

}  // namespace vexa::platform
