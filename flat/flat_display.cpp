// The flat functions of CVexaDisplay: each checks its handle and forwards.
#include <VexaDraw.h>

// Offers the display's methods as free functions that take the object first. A null display stops
// the call: functions with an HRESULT return E_INVALIDARG, those that hand out an object return
// null. Other arguments pass on untested, and results come back unaltered.
HRESULT CVexaDisplay_CreateOffscreenDisplay(CVexaDisplay* display, DWORD flags, DWORD width, DWORD height)
{
    return display ? display->CreateOffscreenDisplay(flags, width, height) : E_INVALIDARG;
}

HRESULT CVexaDisplay_CloseDisplay(CVexaDisplay* display) { return display ? display->CloseDisplay() : E_INVALIDARG; }

HRESULT CVexaDisplay_SetDisplayMode(CVexaDisplay* display, DWORD mode)
{
    return display ? display->SetDisplayMode(mode) : E_INVALIDARG;
}

HRESULT CVexaDisplay_GetDisplayMode(CVexaDisplay* display, DWORD* mode)
{
    return display ? display->GetDisplayMode(mode) : E_INVALIDARG;
}

// Null is the sole sign of a bad handle here, as there is no HRESULT to tell it from a null
// returned by the method.
CVexaSurface* CVexaDisplay_GetBackBuffer(CVexaDisplay* display)
{
    return display ? display->GetBackBuffer() : nullptr;
}

CVexaBitmapFont* CVexaDisplay_GetSystemFont(CVexaDisplay* display)
{
    return display ? display->GetSystemFont() : nullptr;
}

CVexaBitmapFont* CVexaDisplay_GetSystemFontBorder(CVexaDisplay* display)
{
    return display ? display->GetSystemFontBorder() : nullptr;
}

HRESULT CVexaDisplay_RenderSystemFont(CVexaDisplay* display, DWORD color)
{
    return display ? display->RenderSystemFont(color) : E_INVALIDARG;
}

HRESULT CVexaDisplay_DrawDisplayInformation(CVexaDisplay* display, CVexaSurface* target, CVexaBitmapFont* font)
{
    return display ? display->DrawDisplayInformation(target, font) : E_INVALIDARG;
}

HRESULT CVexaDisplay_SuspendDisplay(CVexaDisplay* display)
{
    return display ? display->SuspendDisplay() : E_INVALIDARG;
}

HRESULT CVexaDisplay_ResumeDisplay(CVexaDisplay* display) { return display ? display->ResumeDisplay() : E_INVALIDARG; }

// This and the point version call overloads of one method, chosen by the pointer's type; the flat
// names carry the type instead.
HRESULT CVexaDisplay_DeviceToLogicalRect(CVexaDisplay* display, RECT* rect)
{
    return display ? display->DeviceToLogical(rect) : E_INVALIDARG;
}

HRESULT CVexaDisplay_DeviceToLogicalPoint(CVexaDisplay* display, POINT* point)
{
    return display ? display->DeviceToLogical(point) : E_INVALIDARG;
}
