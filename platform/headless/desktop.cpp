/*
 * Holds the one simulated desktop and swaps its screen image. The desktop starts with the default
 * configuration and no pixels, which TheDesktop allocates on first use. Configure and
 * RestoreDesktopMode both go through ReplaceScreen, which reads the pitch padding from the stored
 * configuration.
 */
#include "platform/headless/desktop.h"

namespace vexa::headless {

namespace {
constexpr DWORD kMaxScreenSide = 16384;
}  // namespace

VXHEADLESSCONFIG DefaultConfig()
{
    VXHEADLESSCONFIG config{};
    config.dwScreenWidth = 640;
    config.dwScreenHeight = 480;
    config.dwDesktopFormat = VXDESKTOP_565;
    config.rcWorkArea = RECT{0, 0, 640, 480};
    config.dwLocalVideoMemory = 8u << 20;
    config.dwNonLocalVideoMemory = 4u << 20;
    config.dwPitchPadding = 0;
    config.dwMonitorFrequency = 60;
    config.dwSurfaceCaps = VXCAPS_BACKBUFFER | VXCAPS_FLIP | VXCAPS_SYSTEMMEMORY | VXCAPS_VIDEOMEMORY;
    return config;
}

namespace {

bool ValidConfig(const VXHEADLESSCONFIG& config)
{
    if (config.dwScreenWidth == 0 || config.dwScreenHeight == 0) return false;
    if (config.dwScreenWidth > kMaxScreenSide || config.dwScreenHeight > kMaxScreenSide) return false;
    if (config.dwDesktopFormat < VXDESKTOP_565 || config.dwDesktopFormat > VXDESKTOP_8) return false;
    if (config.dwPitchPadding > 4096) return false;
    // Added in 64 bits, because 0xFFFFFFFF + 1 would wrap to 0 in a DWORD and pass.
    if (uint64_t{config.dwLocalVideoMemory} + config.dwNonLocalVideoMemory > 0xFFFFFFFFu) return false;
    const RECT& area = config.rcWorkArea;
    // The right and bottom edges are exclusive, so 0, 0, 640, 480 just fills a 640 x 480 screen.
    return area.left >= 0 && area.top >= 0 && area.right > area.left && area.bottom > area.top &&
           area.right <= LONG(config.dwScreenWidth) && area.bottom <= LONG(config.dwScreenHeight);
}

Desktop desktop{DefaultConfig(), PixelBuffer{}, false, VXVIDEOCOUNTERS{}};

}  // namespace

Desktop& TheDesktop()
{
    if (!desktop.screen.bits)
        desktop.screen.Allocate(desktop.config.dwScreenWidth, desktop.config.dwScreenHeight,
                                DesktopLayout(desktop.config.dwDesktopFormat), desktop.config.dwPitchPadding);
    return desktop;
}

PixelLayout DesktopLayout(DWORD desktopFormat)
{
    switch (desktopFormat) {
    case VXDESKTOP_555: return platform::kLayout555;
    case VXDESKTOP_32: return platform::kLayout32;
    case VXDESKTOP_24: return platform::kLayout24;
    case VXDESKTOP_8: return platform::kLayout8;
    default: return platform::kLayout565;
    }
}

PixelLayout SixteenBitModeLayout()
{
    const PixelLayout own = DesktopLayout(desktop.config.dwDesktopFormat);
    // A desktop that is 16-bit itself keeps its own masks in such a mode; the others get 565.
    return own.bitCount == 16 ? own : platform::kLayout565;
}

HRESULT ReplaceScreen(DWORD width, DWORD height, const PixelLayout& layout)
{
    PixelBuffer screen;
    if (!screen.Allocate(width, height, layout, desktop.config.dwPitchPadding)) return E_OUTOFMEMORY;
    // The old image goes only once the new one exists, so a failed allocation leaves the screen in
    // use.
    desktop.screen.Free();
    desktop.screen = screen;
    return VX_OK;
}

void RestoreDesktopMode()
{
    // Without a mode there is nothing to undo, and replacing the screen would blank it.
    if (!desktop.modeSet) return;
    desktop.modeSet = false;
    ReplaceScreen(desktop.config.dwScreenWidth, desktop.config.dwScreenHeight,
                  DesktopLayout(desktop.config.dwDesktopFormat));
}

HRESULT Configure(const VXHEADLESSCONFIG* config)
{
    const VXHEADLESSCONFIG wanted = config ? *config : DefaultConfig();
    if (!ValidConfig(wanted)) return E_INVALIDARG;
    const VXHEADLESSCONFIG previous = desktop.config;
    // Stored before ReplaceScreen so that the new padding applies to the new screen; a failure
    // puts the previous configuration back.
    desktop.config = wanted;
    if (HRESULT hr = ReplaceScreen(wanted.dwScreenWidth, wanted.dwScreenHeight, DesktopLayout(wanted.dwDesktopFormat));
        FAILED(hr)) {
        desktop.config = previous;
        return hr;
    }
    // The new screen has the desktop's own size, so no mode remains to be restored.
    desktop.modeSet = false;
    desktop.counters = VXVIDEOCOUNTERS{};
    return VX_OK;
}

}  // namespace vexa::headless
