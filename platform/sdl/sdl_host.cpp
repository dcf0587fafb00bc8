#include "platform/sdl/sdl_host.h"

#include <cstring>

#include "platform/sdl/controllers.h"
#include "platform/sdl/sdl_platform.h"

namespace vexa::sdl {

namespace {

bool InUse() { return &platform::Current() == &TheSdlPlatform(); }

// Sees every window event, whoever takes it from the queue, so that a
// window's minimised state is known even to a program with its own loop.
int WatchWindows(void*, SDL_Event* event)
{
    if (event->type != SDL_WINDOWEVENT) return 0;
    SdlWindowSystem& windows = TheSdlPlatform().SdlWindows();
    switch (event->window.event) {
    case SDL_WINDOWEVENT_MINIMIZED: windows.NoteMinimized(event->window.windowID, true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: windows.NoteMinimized(event->window.windowID, false); break;
    default: break;
    }
    return 0;
}

// Without a display SDL falls back to drivers whose windows nobody sees;
// a program is better served by the headless platform then.
bool ShowsAnything(const char* driver)
{
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

}  // namespace

HRESULT UseSdlPlatform(const VXSDLCONFIG& config)
{
    if (config.dwPixelFormat != VXDESKTOP_565 && config.dwPixelFormat != VXDESKTOP_555) return E_INVALIDARG;
    if (!InUse() && platform::Current().HasVideoDevice()) return VXERR_DISPLAYOPEN;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return VXERR_NOVIDEOHW;
        if (!ShowsAnything(SDL_GetCurrentVideoDriver())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return VXERR_NOVIDEOHW;
        }
        SDL_AddEventWatch(WatchWindows, nullptr);
    }
    // Also when the program started SDL's video itself. Without controllers
    // the windows work as well; controller events simply never come.
    StartControllers();
    TheSdlPlatform().Configure(config);
    return platform::Use(TheSdlPlatform());
}

HWND WrapWindow(SDL_Window* window) { return InUse() ? TheSdlPlatform().SdlWindows().Wrap(window) : nullptr; }

SDL_Window* WindowOf(HWND window) { return InUse() ? TheSdlPlatform().SdlWindows().SdlWindowOf(window) : nullptr; }

void SetTextInput(bool on)
{
    if (!InUse()) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace vexa::sdl
