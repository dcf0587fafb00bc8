// Windows of the simulated desktop: rectangles on the screen image with a
// title, a style and a frame; message boxes are recorded instead of shown.
#pragma once

#include "platform/message_log.h"
#include "platform/platform.h"

namespace vexa::headless {

class HeadlessWindowSystem final : public platform::WindowSystem {
public:
    ~HeadlessWindowSystem() override;

    // Destroys every window and forgets the messages.
    void Reset();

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

    Window* Find(HWND window);
    // The client area in screen coordinates; empty while minimised.
    RECT ClientArea(const Window& window);

    Window* windows = nullptr;
    platform::MessageLog messages;
};

}  // namespace vexa::headless
