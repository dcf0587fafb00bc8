/*
 * Keeps simulated windows as heap records in a linked list, newest first, with the record's
 * address serving as the window handle. Calls that act on a window look its handle up in that
 * list, so an unknown handle fails instead of being followed. Client areas are not stored but
 * worked out from the outer rectangle and the frame that the style implies. Paint writes straight
 * into the shared desktop screen, and moving, resizing or destroying a window leaves the pixels
 * there as they are.
 */
#include "platform/headless/window_system.h"

#include <algorithm>
#include <cwchar>

#include "core/memory.h"
#include "platform/headless/desktop.h"
#include "platform/intrusive_list.h"
#include "platform/rectangles.h"
#include "platform/window_coordinates.h"

namespace vexa::headless {

namespace {

using platform::Reasonable;

constexpr DWORD kDialogFrame = 0x00400000;
constexpr DWORD kClientEdge = 0x00000200;
constexpr LONG kTitleBarHeight = 20;
constexpr LONG kMenuBarHeight = 20;

// How far the frame reaches into the window on each side.
RECT FrameOf(const platform::WindowStyle& style)
{
    // The parts add up: a thick frame with a client edge and no border is 3 + 2 = 5 pixels on each
    // side, and a menu makes the top 25.
    LONG edge = (style.style & (VXWS_BORDER | kDialogFrame)) ? 1 : 0;
    if (style.style & VXWS_THICKFRAME) edge += 3;
    if (style.exStyle & kClientEdge) edge += 2;
    LONG top = edge;
    // All bits of VXWS_CAPTION have to be set; a style that has only some of them gets no title
    // bar.
    if ((style.style & VXWS_CAPTION) == VXWS_CAPTION) top += kTitleBarHeight;
    if (style.menu) top += kMenuBarHeight;
    return RECT{edge, top, edge, edge};
}

}  // namespace

// One window. It owns its title, a copy made by CreateWindow and freed by DestroyWindow.
struct HeadlessWindowSystem::Window {
    WCHAR* title;
    platform::WindowStyle style;
    RECT rect;
    bool minimized;
    Window* next;
};

HeadlessWindowSystem::~HeadlessWindowSystem() { Reset(); }

// DestroyWindow unlinks the head each time, which is what ends the loop. Handles given out earlier
// are invalid afterwards.
void HeadlessWindowSystem::Reset()
{
    while (windows) DestroyWindow(reinterpret_cast<HWND>(windows));
    messages.Clear();
}

// Compares addresses without reading through the handle, so a stale handle is harmless to look up
// and gives null unless a newer window has the same address.
HeadlessWindowSystem::Window* HeadlessWindowSystem::Find(HWND handle)
{
    for (Window* window = windows; window; window = window->next)
        if (reinterpret_cast<HWND>(window) == handle) return window;
    return nullptr;
}

HWND HeadlessWindowSystem::CreateWindow(const VXWINDOWDESC& description)
{
    if (!Reasonable(description.rcWindow)) return nullptr;
    // A null title is stored as an empty one, so FindWindow can compare every title without a null
    // check.
    const WCHAR* title = description.pszTitle ? description.pszTitle : L"";
    const size_t length = std::wcslen(title);
    Window* window = NewObject<Window>();
    if (!window) return nullptr;
    window->title = AllocateArray<WCHAR>(length + 1);
    if (!window->title) {
        // The window is not in the list yet, so deleting it is all the cleanup needed.
        delete window;
        return nullptr;
    }
    std::wmemcpy(window->title, title, length + 1);
    window->style = platform::WindowStyle{description.dwStyle, description.dwExStyle, description.bMenu != FALSE};
    window->rect = description.rcWindow;
    window->minimized = false;
    platform::PushFront(&windows, window);
    return reinterpret_cast<HWND>(window);
}

bool HeadlessWindowSystem::DestroyWindow(HWND handle)
{
    Window* window = Find(handle);
    if (!window) return false;
    platform::Unlink(&windows, window);
    FreeBuffer(window->title);
    delete window;
    return true;
}

bool HeadlessWindowSystem::SetMinimized(HWND handle, bool minimized)
{
    Window* window = Find(handle);
    if (!window) return false;
    window->minimized = minimized;
    return true;
}

bool HeadlessWindowSystem::IsWindow(HWND handle) { return handle && Find(handle); }

HWND HeadlessWindowSystem::FindWindow(const WCHAR* title)
{
    if (!title) return nullptr;
    // The newest window first, as it lies on top.
    for (Window* window = windows; window; window = window->next)
        if (std::wcscmp(window->title, title) == 0) return reinterpret_cast<HWND>(window);
    return nullptr;
}

RECT HeadlessWindowSystem::ClientArea(const Window& window)
{
    // A minimised window has no client area, so painting into it draws nothing.
    if (window.minimized) return RECT{0, 0, 0, 0};
    const RECT frame = FrameOf(window.style);
    const RECT& outer = window.rect;
    RECT client = {outer.left + frame.left, outer.top + frame.top, outer.right - frame.right,
                   outer.bottom - frame.bottom};
    // A frame wider than its window would turn the rectangle inside out. With an edge of 3 in a
    // window from 0 to 4, left is 3 and right is 1, so right is raised to 3 and the width is 0.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    return client;
}

bool HeadlessWindowSystem::GetClientRect(HWND handle, RECT* rect)
{
    Window* window = Find(handle);
    if (!window || !rect) return false;
    // The result starts at (0, 0) and gives only the size; ClientToScreen supplies the position. A
    // minimised window succeeds with an empty rectangle.
    const RECT client = ClientArea(*window);
    *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
    return true;
}

bool HeadlessWindowSystem::ClientToScreen(HWND handle, POINT* point)
{
    Window* window = Find(handle);
    if (!window || !point) return false;
    // Uses the stored rectangle even while the window is minimised, so the answer is where the
    // client area lies once it is shown again.
    const RECT frame = FrameOf(window->style);
    point->x += window->rect.left + frame.left;
    point->y += window->rect.top + frame.top;
    return true;
}

bool HeadlessWindowSystem::GetWindowRect(HWND handle, RECT* rect)
{
    Window* window = Find(handle);
    if (!window || !rect) return false;
    *rect = window->rect;
    return true;
}

bool HeadlessWindowSystem::GetStyle(HWND handle, platform::WindowStyle* style)
{
    Window* window = Find(handle);
    if (!window || !style) return false;
    *style = window->style;
    return true;
}

bool HeadlessWindowSystem::SetStyle(HWND handle, DWORD style)
{
    Window* window = Find(handle);
    if (!window) return false;
    // The outer rectangle stays as it is, so a different frame changes the client area instead.
    // The extended style and the menu are kept.
    window->style.style = style;
    return true;
}

// The reverse of ClientArea: with an edge of 1 and a title bar, {100, 100, 200, 200} becomes {99,
// 79, 201, 201}.
bool HeadlessWindowSystem::OuterRectForClient(RECT* rect, const platform::WindowStyle& style)
{
    if (!rect || !Reasonable(*rect)) return false;
    const RECT frame = FrameOf(style);
    *rect = RECT{rect->left - frame.left, rect->top - frame.top, rect->right + frame.right,
                 rect->bottom + frame.bottom};
    return true;
}

bool HeadlessWindowSystem::SetWindowSize(HWND handle, LONG width, LONG height)
{
    Window* window = Find(handle);
    // The top left corner stays in place, and a size of 0 is allowed.
    if (!window || width < 0 || height < 0 || !Reasonable(width) || !Reasonable(height)) return false;
    window->rect.right = window->rect.left + width;
    window->rect.bottom = window->rect.top + height;
    return true;
}

bool HeadlessWindowSystem::MoveWindow(HWND handle, LONG left, LONG top)
{
    Window* window = Find(handle);
    if (!window || !Reasonable(left) || !Reasonable(top)) return false;
    const LONG width = window->rect.right - window->rect.left;
    const LONG height = window->rect.bottom - window->rect.top;
    window->rect = RECT{left, top, left + width, top + height};
    return true;
}

bool HeadlessWindowSystem::SetTopmost(HWND handle, bool topmost)
{
    Window* window = Find(handle);
    if (!window) return false;
    window->style.exStyle = topmost ? window->style.exStyle | VXWS_EX_TOPMOST
                                      : window->style.exStyle & ~VXWS_EX_TOPMOST;
    return true;
}

bool HeadlessWindowSystem::GetWorkArea(RECT* rect)
{
    if (!rect) return false;
    *rect = TheDesktop().config.rcWorkArea;
    return true;
}

bool HeadlessWindowSystem::GetScreenSize(LONG* width, LONG* height)
{
    const PixelBuffer& screen = TheDesktop().screen;
    if (!width || !height || !screen.bits) return false;
    *width = LONG(screen.width);
    *height = LONG(screen.height);
    return true;
}

void HeadlessWindowSystem::ShowMessage(HWND owner, const char* caption, const char* text, DWORD style)
{
    messages.Record(owner, caption, text, style);
}

bool HeadlessWindowSystem::Paint(HWND handle, LONG x, LONG y, const platform::PixelView& pixels)
{
    const PixelBuffer& screen = TheDesktop().screen;
    if (!screen.bits) return false;
    RECT visible = {0, 0, LONG(screen.width), LONG(screen.height)};
    // Widened to 64 bits so that adding the client corner and the row or column to the caller's
    // offset cannot overflow.
    int64_t left = x, top = y;
    if (handle) {
        Window* window = Find(handle);
        if (!window) return false;
        const RECT client = ClientArea(*window);
        // Cuts to both the client area and the screen, as a window may lie partly off the desktop.
        // Other windows on top are not considered. With a null handle the coordinates refer to the
        // whole screen.
        visible = platform::Intersect(visible, client);
        left += client.left;
        top += client.top;
    }
    const DWORD fromBytes = platform::BytesPerPixel(pixels.format);
    const DWORD toBytes = platform::BytesPerPixel(screen.layout);
    for (LONG row = 0; row < pixels.height; ++row) {
        const int64_t screenY = top + row;
        if (screenY < visible.top || screenY >= visible.bottom) continue;
        const BYTE* from = static_cast<const BYTE*>(pixels.bits) + ptrdiff_t(row) * pixels.pitch;
        for (LONG column = 0; column < pixels.width; ++column) {
            const int64_t screenX = left + column;
            if (screenX < visible.left || screenX >= visible.right) continue;
            const DWORD pixel = platform::LoadPixel(from + ptrdiff_t(column) * fromBytes, fromBytes);
            // The narrowing casts lose nothing, because both coordinates were just checked against
            // the visible rectangle. Pixels are converted one by one, since the source format may
            // differ from the screen's.
            platform::StorePixel(screen.At(LONG(screenX), LONG(screenY)), toBytes,
                                 platform::ConvertPixel(pixel, pixels.format, screen.layout));
        }
    }
    return true;
}

}  // namespace vexa::headless
