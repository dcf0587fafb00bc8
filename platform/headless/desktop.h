// The simulated desktop: its configuration, the screen image that windows and
// the video device draw on, and the counters that tests read.
#pragma once

#include "platform/pixel_buffer.h"
#include "platform/platform.h"

namespace vexa::headless {

using platform::PixelBuffer;
using platform::PixelLayout;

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
