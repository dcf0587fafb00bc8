// The host API of VexaPlatform.h over the platform layer.
#include "VexaPlatform.h"

#include "platform/debug_output.h"
#include "platform/device_context.h"
#include "platform/headless/desktop.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/video_device.h"
#include "platform/injection.h"
#include "platform/sdl/sdl_host.h"

using namespace vexa;

namespace {
// Asks for the current platform on every call, so a switch takes effect at once.
platform::WindowSystem& Windows() { return platform::Current().Windows(); }

// Kept here, whichever platform is in use, so that the SDL platform can
// apply it when it starts.
bool textInputActive = false;
}  // namespace

HRESULT VexaSelectPlatform(DWORD dwPlatform)
{
    // SDL takes the longer way so that it starts with its default configuration and receives the
    // remembered text input state.
    return dwPlatform == VXPLATFORM_SDL ? VexaUseSdlPlatform(nullptr) : platform::Select(dwPlatform);
}

DWORD VexaGetPlatform(void) { return platform::Current().Kind(); }

void VexaSetDebugSink(VXDEBUGSINK pfnSink, void* pContext) { platform::SetDebugSink(pfnSink, pContext); }

HWND VexaCreateWindow(const VXWINDOWDESC* pDesc) { return pDesc ? Windows().CreateWindow(*pDesc) : nullptr; }

BOOL VexaDestroyWindow(HWND hWnd) { return Windows().DestroyWindow(hWnd); }

HWND VexaFindWindow(const WCHAR* pszTitle) { return Windows().FindWindow(pszTitle); }

BOOL VexaGetWindowRect(HWND hWnd, RECT* pRect) { return Windows().GetWindowRect(hWnd, pRect); }

// Unlike the window system's GetClientRect, this answers in screen coordinates: an 80x60 client
// whose corner is at (10, 30) gives {10, 30, 90, 90}. On failure pRect is left untouched.
BOOL VexaGetClientRect(HWND hWnd, RECT* pRect)
{
    RECT client;
    POINT corner = {0, 0};
    if (!pRect || !Windows().GetClientRect(hWnd, &client) || !Windows().ClientToScreen(hWnd, &corner)) return FALSE;
    *pRect = RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
    return TRUE;
}

BOOL VexaGetWindowStyle(HWND hWnd, DWORD* pdwStyle, DWORD* pdwExStyle)
{
    platform::WindowStyle style;
    if (!Windows().GetStyle(hWnd, &style)) return FALSE;
    // Either output may be null when the caller wants only the other.
    if (pdwStyle) *pdwStyle = style.style;
    if (pdwExStyle) *pdwExStyle = style.exStyle;
    return TRUE;
}

BOOL VexaSetWindowMinimized(HWND hWnd, BOOL bMinimized) { return Windows().SetMinimized(hWnd, bMinimized != FALSE); }

DWORD VexaGetMessageCount(void) { return Windows().MessageCount(); }

BOOL VexaGetMessage(DWORD dwIndex, VXMESSAGE* pMessage) { return Windows().GetMessage(dwIndex, pMessage); }

BOOL VexaGetDCBitmap(HDC hDC, VXDCBITMAP* pBitmap) { return platform::GetDCBitmap(hDC, pBitmap); }

DWORD VexaGetDCCount(void) { return platform::DCCount(); }

void VexaGetDefaultHeadlessConfig(VXHEADLESSCONFIG* pConfig)
{
    if (pConfig) *pConfig = headless::DefaultConfig();
}

// Always restarts the headless platform, whichever platform is selected; null stands for the
// defaults.
HRESULT VexaConfigureHeadless(const VXHEADLESSCONFIG* pConfig)
{
    return headless::TheHeadlessPlatform().Restart(pConfig);
}

void VexaLoseVideoSurfaces(void) { headless::LoseAllSurfaces(); }

void VexaInjectResult(DWORD dwOperation, HRESULT hr, DWORD dwSkip, DWORD dwCount)
{
    platform::InjectResult(dwOperation, hr, dwSkip, dwCount);
}

// Reads the simulated desktop's screen, not that of another platform that may be in use.
BOOL VexaReadScreen(LONG x, LONG y, DWORD* pdwPixel, COLORREF* pcrColor)
{
    const headless::PixelBuffer& screen = headless::TheDesktop().screen;
    // The signs are tested first, because a negative coordinate cast to DWORD would become a large
    // number. The bounds also keep At within the buffer.
    if (!screen.bits || x < 0 || y < 0 || DWORD(x) >= screen.width || DWORD(y) >= screen.height) return FALSE;
    const DWORD pixel = platform::LoadPixel(screen.At(x, y), platform::BytesPerPixel(screen.layout));
    if (pdwPixel) *pdwPixel = pixel;
    if (pcrColor) *pcrColor = platform::ToColorref(pixel, screen.layout);
    return TRUE;
}

BOOL VexaGetScreenSize(DWORD* pdwWidth, DWORD* pdwHeight)
{
    const headless::PixelBuffer& screen = headless::TheDesktop().screen;
    // Without a screen image the outputs are left as they were.
    if (!screen.bits) return FALSE;
    if (pdwWidth) *pdwWidth = screen.width;
    if (pdwHeight) *pdwHeight = screen.height;
    return TRUE;
}

void VexaGetVideoCounters(VXVIDEOCOUNTERS* pCounters)
{
    if (pCounters) *pCounters = headless::TheDesktop().counters;
}

void VexaGetDefaultSdlConfig(VXSDLCONFIG* pConfig)
{
    if (pConfig) *pConfig = sdl::DefaultSdlConfig();
}

HRESULT VexaUseSdlPlatform(const VXSDLCONFIG* pConfig)
{
    const HRESULT hr = sdl::UseSdlPlatform(pConfig ? *pConfig : sdl::DefaultSdlConfig());
    // Text input may have been switched on or off before SDL started, so the remembered state is
    // applied now. After a failed start there is nothing to apply it to.
    if (SUCCEEDED(hr)) sdl::SetTextInput(textInputActive);
    return hr;
}

HWND VexaWrapSdlWindow(SDL_Window* pWindow) { return sdl::WrapWindow(pWindow); }

SDL_Window* VexaGetSdlWindow(HWND hWnd) { return sdl::WindowOf(hWnd); }

BOOL VexaPollEvent(VXEVENT* pEvent) { return sdl::PollEvent(pEvent); }

// Drains the queue until no event is left and returns how many there were. A null handler discards
// them but still counts them. The same event variable is reused for every call, so a handler has
// to copy what it wants to keep.
DWORD VexaPumpEvents(VXEVENTHANDLER pfnHandler, void* pContext)
{
    DWORD count = 0;
    VXEVENT event;
    while (sdl::PollEvent(&event)) {
        if (pfnHandler) pfnHandler(&event, pContext);
        ++count;
    }
    return count;
}

void VexaStartTextInput(void)
{
    // Remembered as well as passed on, so the choice survives a later start of the SDL platform.
    textInputActive = true;
    sdl::SetTextInput(true);
}

void VexaStopTextInput(void)
{
    textInputActive = false;
    sdl::SetTextInput(false);
}

// Reports what the host last asked for, not what SDL is doing.
BOOL VexaIsTextInputActive(void) { return textInputActive ? TRUE : FALSE; }
