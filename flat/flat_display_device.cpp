// The flat functions of CVexaDisplay that open it on a window, present its
// pictures and ask the video device: each checks its handle and forwards.
#include <VexaDraw.h>

#include "platform/platform.h"

// Gives callers that hold a plain pointer the display's own operations: opening on a window,
// flipping, restoring surfaces and asking about the device. A null display ends the call before a
// method runs, with E_INVALIDARG or, where an interface pointer is returned, with null. Other
// arguments pass on untested, so the rules for them are those of the methods. Out-parameters such
// as frequency and status stay unwritten when the handle is null, so callers must look at the
// result before reading them.
HRESULT CVexaDisplay_OpenDisplay(CVexaDisplay* display, DWORD flags, HWND window, DWORD width, DWORD height,
                                 DWORD windowWidth, DWORD windowHeight, DWORD bitsPerPixel, DWORD refreshRate)
{
    return display ? display->OpenDisplay(flags, window, width, height, windowWidth, windowHeight, bitsPerPixel,
                                          refreshRate)
                   : E_INVALIDARG;
}

// A title that names no window leaves a null window, which OpenDisplay
// refuses with E_INVALIDARG.
HRESULT CVexaDisplay_OpenDisplayByName(CVexaDisplay* display, DWORD flags, const wchar_t* windowTitle, DWORD width,
                                       DWORD height, DWORD windowWidth, DWORD windowHeight, DWORD bitsPerPixel,
                                       DWORD refreshRate)
{
    // Tested ahead of the search, so a null display costs no window lookup and the call through
    // display below has an object to work on.
    if (!display) return E_INVALIDARG;
    const HWND window = vexa::platform::Current().Windows().FindWindow(windowTitle);
    return display->OpenDisplay(flags, window, width, height, windowWidth, windowHeight, bitsPerPixel, refreshRate);
}

HRESULT CVexaDisplay_Flip(CVexaDisplay* display) { return display ? display->Flip() : E_INVALIDARG; }

HRESULT CVexaDisplay_PresentQuarterSize(CVexaDisplay* display, CVexaSurface* surface)
{
    return display ? display->PresentQuarterSize(surface) : E_INVALIDARG;
}

HRESULT CVexaDisplay_SurfacesAreLost(CVexaDisplay* display)
{
    return display ? display->SurfacesAreLost() : E_INVALIDARG;
}

HRESULT CVexaDisplay_RestoreAllVideoSurfaces(CVexaDisplay* display)
{
    return display ? display->RestoreAllVideoSurfaces() : E_INVALIDARG;
}

HRESULT CVexaDisplay_GetMonitorFrequency(CVexaDisplay* display, DWORD* frequency)
{
    return display ? display->GetMonitorFrequency(frequency) : E_INVALIDARG;
}

HRESULT CVexaDisplay_GetAvailableVidMem(CVexaDisplay* display, DWORD flags, DWORD* totalMemory, DWORD* freeMemory)
{
    return display ? display->GetAvailableVidMem(flags, totalMemory, freeMemory) : E_INVALIDARG;
}

HRESULT CVexaDisplay_GetHWStatus(CVexaDisplay* display, DWORD* status)
{
    return display ? display->GetHWStatus(status) : E_INVALIDARG;
}

// The result is the pointer itself, with no room for an HRESULT, so a null handle shows as null.
// The void* leaves the cast to the right interface to the caller.
void* CVexaDisplay_GetDirectDrawInterface(CVexaDisplay* display)
{
    return display ? display->GetDirectDrawInterface() : nullptr;
}

void* CVexaDisplay_GetDirectDrawPrimarySurface(CVexaDisplay* display)
{
    return display ? display->GetDirectDrawPrimarySurface() : nullptr;
}
