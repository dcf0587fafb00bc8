// Windows of the real desktop through SDL: windows the library creates and
// windows the program made and wrapped, each with the picture it shows. Sizes
// are client sizes; the window manager draws the frame outside them.
#pragma once

#include <SDL.h>

#include "platform/message_log.h"
#include "platform/platform.h"

namespace vexa::sdl {

class SdlWindowSystem final : public platform::WindowSystem {
public:
    ~SdlWindowSystem() override;

    void ShowMessageBoxes(bool show) { showMessageBoxes = show; }

    // The handle of a window the program made; the same one each time.
    HWND Wrap(SDL_Window* window);
    SDL_Window* SdlWindowOf(HWND window);
    // Null for a window without a handle.
    HWND HandleOf(Uint32 windowId);
    // What window events tell of a window's state.
    void NoteMinimized(Uint32 windowId, bool minimized);
    void Redraw(HWND window);

    // Full screen at width x height: a display mode of that size when the
    // screen has one (of that refresh rate unless refreshHz is 0), else the
    // desktop's mode with the picture scaled to fit.
    bool EnterFullscreen(HWND window, DWORD width, DWORD height, DWORD refreshHz);
    void LeaveFullscreen(HWND window);
    // Shows pixels on the whole screen (full screen) or scaled onto client
    // rectangle destination (windowed).
    bool ShowFullscreen(HWND window, const platform::PixelView& pixels, bool vsync);
    bool ShowScaled(HWND window, const platform::PixelView& pixels, const RECT& destination);
    // A pointer position in a full-screen window as a position in the mode
    // that the picture shows; other positions stay as they are.
    void ClientToPicture(HWND window, POINT* point);

    HWND CreateWindow(const VXWINDOWDESC& description) override;
    bool DestroyWindow(HWND window) override;
    bool SetMinimized(HWND window, bool minimized) override;
    DWORD MessageCount() override { return messages.Count(); }
    bool GetMessage(DWORD index, VXMESSAGE* message) override { return messages.Get(index, message); }

    bool IsWindow(HWND window) override;
    HWND FindWindow(const WCHAR* title) override;
    bool GetClientRect(HWND window, RECT* rect) override;
    bool ClientToScreen(HWND window, POINT* point) override;
    bool GetWindowRect(HWND window, RECT* rect) override;
    bool GetStyle(HWND window, platform::WindowStyle* style) override;
    bool SetStyle(HWND window, DWORD style) override;
    bool OuterRectForClient(RECT* rect, const platform::WindowStyle& style) override;
    bool SetWindowSize(HWND window, LONG width, LONG height) override;
    bool MoveWindow(HWND window, LONG left, LONG top) override;
    bool SetTopmost(HWND window, bool topmost) override;
    bool GetWorkArea(RECT* rect) override;
    bool GetScreenSize(LONG* width, LONG* height) override;
    void ShowMessage(HWND owner, const char* caption, const char* text, DWORD style) override;

    bool Paint(HWND window, LONG x, LONG y, const platform::PixelView& pixels) override;

private:
    struct Window;

    // A live window of this system, or null.
    Window* Find(HWND window);
    Window* Adopt(SDL_Window* sdlWindow, bool owned, const platform::WindowStyle& style);
    void Forget(Window* window);

    Window* windows = nullptr;
    platform::MessageLog messages;
    bool showMessageBoxes = true;
};

}  // namespace vexa::sdl
