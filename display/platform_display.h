// The platform display record: the video device, the primary and back
// surfaces and the window of the open display. One exists at a time in a
// process; OpenDisplay creates it and the CloseDisplay of the same context
// destroys it. Like the platform behind it, it is used from one thread only;
// offscreen displays never touch it.
#pragma once

#include "platform/platform.h"

struct VexaVideoSurface;
class CVexaSurfaceHelper;

namespace vexa {

class CDisplay {
public:
    CDisplay() = default;
    ~CDisplay() { ReleaseAll(); }
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // Releases the back surface, the primary surface, the window's exclusive
    // hold on the screen and the device. Every video surface record made
    // while this record held the device loses its platform surface, which
    // the device took with it.
    void ReleaseAll();

    HRESULT CreateFullscreen(HWND window, DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz);
    HRESULT CreateWindowed(HWND window, DWORD width, DWORD height, DWORD windowWidth, DWORD windowHeight);
    // The client area in screen coordinates, or the whole screen when full
    // screen; a failure when it is empty.
    HRESULT UpdateScreenRect();
    // Flip the chain, or blit the back surface scaled onto the client area;
    // both retry while the blitter is still drawing.
    HRESULT PresentFullscreen(bool waitForVerticalBlank);
    HRESULT PresentWindow();
    void RestorePrimaryAndBack();

    // Video surface records that hold a platform surface of this device.
    void Adopt(VexaVideoSurface* record);
    void Forget(VexaVideoSurface* record);

    platform::VideoDevice* pDevice = nullptr;
    platform::VideoSurface* pPrimary = nullptr;
    platform::VideoSurface* pBack = nullptr;
    HWND hWnd = nullptr;
    RECT rcScreen = {0, 0, 0, 0};
    bool bWindowed = false;
    bool bFlipChain = false;

private:
    HRESULT CreateDevice(HWND window, bool exclusive);

    VexaVideoSurface* records = nullptr;
};

// The record alive, or null; platform thread only.
CDisplay* DisplayRecord();
// True when helper's window display holds the record; any thread, and the
// only question a context that does not hold it may ask.
bool HoldsDisplayRecord(const CVexaSurfaceHelper* helper);
// Replaces any record left over with a new, empty one that holder's window
// display holds.
HRESULT CreateDisplayRecord(const CVexaSurfaceHelper* holder);
// Destroys the record when holder holds it; a record another context holds
// stays.
void DestroyDisplayRecord(const CVexaSurfaceHelper* holder);

}  // namespace vexa
