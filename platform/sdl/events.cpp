// The event pump: SDL's events as the host API's, keys as virtual-key codes
// and pointer positions in client coordinates.
#include "platform/sdl/controllers.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/virtual_keys.h"

namespace vexa::sdl {

namespace {

// The buttons held as of the event being taken: the queue runs behind SDL's
// own state, so the pump keeps its own.
DWORD heldButtons = 0;

DWORD ButtonOf(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return VXMOUSE_LEFT;
    case SDL_BUTTON_RIGHT: return VXMOUSE_RIGHT;
    case SDL_BUTTON_MIDDLE: return VXMOUSE_MIDDLE;
    default: return 0;
    }
}

DWORD ButtonsOf(Uint32 state)
{
    return (state & SDL_BUTTON_LMASK ? VXMOUSE_LEFT : 0) | (state & SDL_BUTTON_RMASK ? VXMOUSE_RIGHT : 0) |
           (state & SDL_BUTTON_MMASK ? VXMOUSE_MIDDLE : 0);
}

void Pointer(SdlWindowSystem& windows, VXEVENT* out, Uint32 windowId, Sint32 x, Sint32 y)
{
    out->hWnd = windows.HandleOf(windowId);
    out->pt = POINT{x, y};
    windows.ClientToPicture(out->hWnd, &out->pt);
}

// SDL counts steps the other way round where the desktop has its scrolling
// reversed; the event reports the way the wheel turned. Events of scrolling
// finer than a whole step (touchpads) carry no step and are not reported.
bool Wheel(SdlWindowSystem& windows, const SDL_MouseWheelEvent& wheel, VXEVENT* out)
{
    if (wheel.x == 0 && wheel.y == 0) return false;
    out->dwType = VXEVENT_MOUSEWHEEL;
    const LONG sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    out->lWheelX = sign * wheel.x;
    out->lWheelY = sign * wheel.y;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    Pointer(windows, out, wheel.windowID, wheel.mouseX, wheel.mouseY);
#else
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    Pointer(windows, out, wheel.windowID, x, y);
#endif
    out->dwButtons = heldButtons;
    return true;
}

// False for an event the host API does not report.
bool Translate(SdlWindowSystem& windows, const SDL_Event& event, VXEVENT* out)
{
    *out = VXEVENT{};
    if (TranslateControllerEvent(event, out)) return true;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        out->dwType = event.type == SDL_KEYDOWN ? VXEVENT_KEYDOWN : VXEVENT_KEYUP;
        out->hWnd = windows.HandleOf(event.key.windowID);
        out->dwKey = VirtualKeyOf(event.key.keysym.sym);
        out->bRepeat = event.key.repeat ? TRUE : FALSE;
        return true;
    case SDL_MOUSEMOTION:
        out->dwType = VXEVENT_MOUSEMOVE;
        Pointer(windows, out, event.motion.windowID, event.motion.x, event.motion.y);
        heldButtons = ButtonsOf(event.motion.state);
        out->dwButtons = heldButtons;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out->dwType = event.type == SDL_MOUSEBUTTONDOWN ? VXEVENT_MOUSEDOWN : VXEVENT_MOUSEUP;
        Pointer(windows, out, event.button.windowID, event.button.x, event.button.y);
        out->dwButton = ButtonOf(event.button.button);
        heldButtons = event.type == SDL_MOUSEBUTTONDOWN ? heldButtons | out->dwButton : heldButtons & ~out->dwButton;
        out->dwButtons = heldButtons;
        return true;
    case SDL_MOUSEWHEEL: return Wheel(windows, event.wheel, out);
    case SDL_TEXTINPUT:
        // Text typed while text input was on is reported even when it is
        // taken after VexaStopTextInput: the user typed it.
        out->dwType = VXEVENT_TEXTINPUT;
        out->hWnd = windows.HandleOf(event.text.windowID);
        SDL_utf8strlcpy(out->szText, event.text.text, sizeof out->szText);
        return true;
    case SDL_QUIT: out->dwType = VXEVENT_QUIT; return true;
    case SDL_WINDOWEVENT: break;
    default: return false;
    }

    out->hWnd = windows.HandleOf(event.window.windowID);
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: out->dwType = VXEVENT_CLOSE; return true;
    case SDL_WINDOWEVENT_MINIMIZED: out->dwType = VXEVENT_MINIMIZE; return true;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: out->dwType = VXEVENT_RESTORE; return true;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out->dwType = VXEVENT_SIZE;
        out->pt = POINT{event.window.data1, event.window.data2};
        return true;
    case SDL_WINDOWEVENT_EXPOSED:
        // What was covered shows its picture again.
        windows.Redraw(out->hWnd);
        return false;
    default: return false;
    }
}

}  // namespace

bool PollEvent(VXEVENT* event)
{
    if (!event || &platform::Current() != &TheSdlPlatform()) return false;
    SdlWindowSystem& windows = TheSdlPlatform().SdlWindows();
    SDL_Event next;
    while (SDL_PollEvent(&next))
        if (Translate(windows, next, event)) return true;
    return false;
}

}  // namespace vexa::sdl
