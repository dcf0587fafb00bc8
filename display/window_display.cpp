// OpenDisplay: a display on a window, full screen in a 16-bit mode or in the
// window's client area.
#include <cstdio>
#include <cstring>

#include "display/display_state.h"
#include "display/platform_display.h"
#include "surface/geometry.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Opens a display on a window in two stages: the arguments are checked before any state changes,
// then the mode goes into the context's helper and the platform display is created through the
// display record. The record's back surface supplies the pixel layout that Flip converts with.
// Only then is the display marked open and its back buffer given pixels, either the record's own
// back surface or a system-memory surface. Failing to create the platform display or to read a
// usable layout shows a message and closes the display again.
constexpr DWORD kKnownFlags = 0x11F0;
// The two choices exclude each other. OpenDisplay refuses both together and picks one by mode when
// neither is given.
constexpr DWORD kMemoryFlags = VXDISPLAY_SYSTEMMEMORY | VXDISPLAY_VIDEOMEMORY;

void ShowFailure(HWND window, const char* text)
{
    platform::Current().Windows().ShowMessage(window, "VexaDraw", text, VXMB_ICONERROR);
}

// The number of levels in a channel: 5 bits give 32, 6 give 64. Shifting a 32-bit value by 32 or
// more is undefined, so such widths yield 0.
DWORD RangeOf(DWORD bits) { return bits >= 32 ? 0 : 1u << bits; }

// The platform display's layout as the description Flip converts with.
void DescribeDisplayFormat(const platform::PixelLayout& layout)
{
    DisplayPixelFormat& format = TheDisplayPixelFormat();
    format.redShift = platform::MaskShift(layout.redMask);
    format.greenShift = platform::MaskShift(layout.greenMask);
    format.blueShift = platform::MaskShift(layout.blueMask);
    format.redBits = platform::MaskBits(layout.redMask);
    format.greenBits = platform::MaskBits(layout.greenMask);
    format.blueBits = platform::MaskBits(layout.blueMask);
    format.redRange = RangeOf(format.redBits);
    format.greenRange = RangeOf(format.greenBits);
    format.blueRange = RangeOf(format.blueBits);
    // Only an exact 5-5-5 layout counts as 555. Anything else, a layout with 8 bits per channel
    // included, is recorded as 565, while the shifts, bit counts and ranges above keep the real
    // layout.
    const bool fiveEach = format.redBits == 5 && format.greenBits == 5 && format.blueBits == 5;
    format.format = fiveEach ? VXFORMAT_555 : VXFORMAT_565;
}

// Wraps a display surface for info, maps it, zeroes it and unmaps it again;
// extraFlags are set while it is mapped.
HRESULT ClearDisplaySurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo& info, platform::VideoSurface* surface,
                            DWORD extraFlags)
{
    if (HRESULT hr = WrapDisplaySurface(&info, surface); FAILED(hr)) return hr;
    // Assigned rather than combined, so flags from an earlier use are dropped. The front buffer
    // gets VXSURFACE_PRIMARY back through extraFlags.
    info.dwFlags = VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM;
    // Unmapping is left to the end of this object's scope, which covers the failing return as well
    // as the good one.
    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    std::memset(info.pBuffer, 0, info.dwBufferSize);
    info.dwFlags |= extraFlags;
    return VX_OK;
}

}  // namespace

HRESULT CVexaDisplay::OpenDisplay(DWORD dwFlags, HWND hWnd, DWORD dwWidth, DWORD dwHeight, DWORD dwWindowWidth,
                                  DWORD dwWindowHeight, DWORD dwBPP, DWORD dwRefreshRate)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!platform::Current().Windows().IsWindow(hWnd)) return E_INVALIDARG;
    if (helper->bDisplayOpen) return VXERR_DISPLAYOPEN;
    if ((dwFlags & ~kKnownFlags) || (dwFlags & kMemoryFlags) == kMemoryFlags) return E_INVALIDARG;
    const bool fullscreen = (dwFlags & VXDISPLAY_FULLSCREEN) != 0;
    // A full-screen display has no window size of its own, so the caller's is dropped and the
    // mode's size takes its place below. A windowed display cannot ask for video memory.
    if (fullscreen)
        dwWindowWidth = dwWindowHeight = 0;
    else if (dwFlags & VXDISPLAY_VIDEOMEMORY)
        return E_INVALIDARG;
    if (dwWidth == 0 || dwHeight == 0) return E_INVALIDARG;
    if (dwWidth > kMaxSurfaceSide || dwHeight > kMaxSurfaceSide) return E_INVALIDARG;
    // One zero replaces both sides: a window size of 640 x 0 for a 320 x 240 display becomes 320 x
    // 240, not 640 x 240.
    if (dwWindowWidth == 0 || dwWindowHeight == 0) {
        dwWindowWidth = dwWidth;
        dwWindowHeight = dwHeight;
    }
    if (dwBPP != 0 && dwBPP != 16) return E_INVALIDARG;
    if (dwRefreshRate == 0) dwRefreshRate = 60;
    if (!pBackBuffer) return E_OUTOFMEMORY;
    // A record that a failed opening kept goes before anything is set up.
    if (DisplayRecord()) CloseDisplay();

    ++helper->dwOpenCount;
    helper->bFullscreen = helper->bVideoMemory = fullscreen ? TRUE : FALSE;
    // From here on exactly one memory flag is set, and the choice of back buffer further down
    // relies on that.
    if (!(dwFlags & kMemoryFlags)) dwFlags |= fullscreen ? VXDISPLAY_VIDEOMEMORY : VXDISPLAY_SYSTEMMEMORY;
    helper->dwDisplayFlags = dwFlags;
    // Vertical sync is kept for full screen alone; a windowed display drops the flag without an
    // error.
    helper->bVSync = fullscreen && (dwFlags & VXDISPLAY_VSYNC) ? TRUE : FALSE;
    helper->dwModeWidth = dwWidth;
    helper->dwModeHeight = dwHeight;
    helper->dwWindowWidth = dwWindowWidth;
    helper->dwWindowHeight = dwWindowHeight;
    helper->dwModeBPP = 16;
    helper->dwRefreshRate = dwRefreshRate;

    HRESULT hr = CreateDisplayRecord(helper);
    CDisplay* record = DisplayRecord();
    // The record is used only when it was created; otherwise hr carries that failure straight to
    // the message below.
    if (SUCCEEDED(hr))
        hr = fullscreen ? record->CreateFullscreen(hWnd, dwWidth, dwHeight, 16, dwRefreshRate)
                        : record->CreateWindowed(hWnd, dwWidth, dwHeight, dwWindowWidth, dwWindowHeight);
    if (FAILED(hr)) {
        char text[128];
        if (fullscreen)
            std::snprintf(text, sizeof text, "This display card does not support (%ux%ux%uBPP)@%uHz.", unsigned(dwWidth),
                          unsigned(dwHeight), 16u, unsigned(dwRefreshRate));
        else
            std::snprintf(text, sizeof text, "Could not initialize main window.");
        ShowFailure(hWnd, text);
        CloseDisplay();
        // The caller gets one result per mode, whatever hr held.
        return fullscreen ? VXERR_UNSUPPORTEDMODE : E_OUTOFMEMORY;
    }

    platform::PixelLayout layout;
    if (FAILED(record->pBack->GetPixelFormat(&layout))) {
        ShowFailure(hWnd, "Failed initializing DirectDraw.");
        CloseDisplay();
        return VXERR_UNSUPPORTED;
    }
    // Layouts of 15, 16 and 32 bits pass; 24 bits and anything under 15 are refused.
    if (layout.bitCount == 24 || layout.bitCount < 15) {
        ShowFailure(hWnd,
                    "Failed initializing DirectDraw. Only 16-bit and 32-bit displays are supported in windowed mode.");
        CloseDisplay();
        return VXERR_UNSUPPORTEDMODE;
    }
    DescribeDisplayFormat(layout);

    // The library's own pixels stay 16 bits wide even when the layout just read has 32.
    helper->display = VexaDisplayProperties{dwWidth,
                                            dwHeight,
                                            static_cast<LONG>(sizeof(WORD)),
                                            static_cast<LONG>(VexaEven(dwWidth) * sizeof(WORD)),
                                            16,
                                            TheDisplayPixelFormat().format | VXFORMAT_DIRECT};
    // This must come before the back buffer is set up, which takes its width and height from info.
    SetLogicalSize(info, helper->dwOrientation, dwWidth, dwHeight);

    platform::HardwareCaps hardware;
    // A failed query is no reason to stop; the field simply keeps its value.
    if (SUCCEEDED(record->pDevice->GetCaps(&hardware))) helper->dwFreeVidMemAtStart = hardware.freeVideoMemory;

    if (fullscreen) {
        // The display object's own record describes the front buffer.
        if (HRESULT cleared = ClearDisplaySurface(helper, info, record->pPrimary, VXSURFACE_PRIMARY); FAILED(cleared))
            return cleared;
    } else {
        // The display object can be opened again in another mode, so a flag left from full screen
        // has to go.
        info.dwFlags &= ~VXSURFACE_PRIMARY;
    }

    helper->hWnd = hWnd;
    helper->bDisplayOpen = TRUE;
    helper->pOpenDisplay = this;

    VexaSurfaceInfo& back = VexaAccess::Info(pBackBuffer);
    if (dwFlags & VXDISPLAY_VIDEOMEMORY) {
        // The back buffer object borrows the display record's back surface here instead of
        // creating one.
        VexaAccess::ObjectFlags(pBackBuffer) = VXOBJECT_DISPLAYOWNED;
        back.dwWidth = info.dwWidth;
        back.dwHeight = info.dwHeight;
        if (HRESULT cleared = ClearDisplaySurface(helper, back, record->pBack, 0); FAILED(cleared)) return cleared;
    } else if (HRESULT created = pBackBuffer->CreateSurface(VXSURFACE_CLEAR | VXSURFACE_SYSTEMMEMORY, info.dwWidth,
                                                            info.dwHeight);
               FAILED(created)) {
        // Flip would have nothing to copy from: the display does not stay open.
        CloseDisplay();
        return created;
    }

    pBackBuffer->FillRect(nullptr, 0, 0, nullptr);
    // By now the display counts as open, and VX_OK is returned whatever comes of the fill or the
    // fonts.
    RenderSystemFonts(helper, helper->crSystemFont);
    return VX_OK;
}
