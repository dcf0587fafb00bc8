// Display-wide pieces shared by the display operations.
#pragma once

#include "core/access.h"

namespace vexa {

// The platform display's pixel format: one per process.
struct DisplayPixelFormat {
    DWORD format;  // VXFORMAT_555 or VXFORMAT_565
    DWORD redShift, greenShift, blueShift;
    DWORD redBits, greenBits, blueBits;
    DWORD redRange, greenRange, blueRange;
};

// Taken by every display object for its lifetime, on any thread; the
// description is reset to 5-6-5 when the first one takes it. Only the window
// display's thread reads or changes the description: while it holds a
// display object, no other thread's display can reset it.
DisplayPixelFormat* AcquireDisplayPixelFormat();
void ReleaseDisplayPixelFormat();
DisplayPixelFormat& TheDisplayPixelFormat();

// The logical size of a display: the physical size, exchanged when the
// picture lies turned by a quarter.
void SetLogicalSize(VexaSurfaceInfo& info, DWORD orientation, DWORD width, DWORD height);

// Draws the context's two system fonts for the current orientation.
HRESULT RenderSystemFonts(CVexaSurfaceHelper* helper, COLORREF color);

inline bool IsSuspended(CVexaDisplay* display) { return (VexaAccess::Info(display).dwFlags & VXSURFACE_LOCKED) != 0; }

// The open display lives in memory, without a window.
inline bool IsOffscreenDisplay(CVexaDisplay* display)
{
    CVexaSurface* back = VexaAccess::BackBuffer(display);
    return back && (VexaAccess::Info(back).dwFlags & VXSURFACE_OFFSCREENDISPLAY) != 0;
}

// The window of a window display no longer exists.
bool LostItsWindow(CVexaDisplay* display);

// The open display belongs to this display object.
inline bool OwnsOpenDisplay(CVexaDisplay* display)
{
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(display);
    return helper->bDisplayOpen && helper->pOpenDisplay == display;
}

}  // namespace vexa
