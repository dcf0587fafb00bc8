// The simulated desktop: its configuration, the screen image that windows and
// the video device draw on, and the counters that tests read.
#pragma once

#include "display/platform/platform.h"

namespace vexa::headless {

using platform::PixelLayout;

// A block of pixels owned by a surface or by the screen. Rows are a whole
// number of 32-bit words, plus the configured padding.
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
    BYTE* At(LONG x, LONG y) const
    {
        return pBits + ptrdiff_t(y) * lPitch + ptrdiff_t(x) * platform::BytesPerPixel(layout);
    }
};

struct Desktop {
    VXHEADLESSCONFIG config;
    PixelBuffer screen;
    bool modeSet;  // a display mode replaces the desktop's own
    VXVIDEOCOUNTERS counters;
};

// Set up with the default configuration on first use.
Desktop& TheDesktop();

PixelLayout DesktopLayout(DWORD desktopFormat);
// The layout of a 16-bit display mode on this desktop.
PixelLayout SixteenBitModeLayout();

// Replaces the screen with a black one of the given size and layout.
HRESULT ReplaceScreen(DWORD width, DWORD height, const PixelLayout& layout);
// Gives the desktop its own size and layout back when a mode replaced them.
void RestoreDesktopMode();

VXHEADLESSCONFIG DefaultConfig();
HRESULT Configure(const VXHEADLESSCONFIG* config);

}  // namespace vexa::headless
