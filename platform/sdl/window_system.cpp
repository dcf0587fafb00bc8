/*
 * Gives SDL windows handles and answers questions about them in client, window and screen
 * coordinates. A handle is the address of a record in a linked list, newest first, and most calls
 * begin by finding the record and checking with SDL that its window still exists. Windows made
 * here are destroyed with their record, wrapped ones are left to their program. Drawing converts
 * client rectangles to output pixels and passes them to the record's picture; full-screen drawing
 * also remembers where the picture lies, so that points can be mapped back into it.
 */
#include "platform/sdl/window_system.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "platform/intrusive_list.h"
#include "platform/window_coordinates.h"
#include "platform/sdl/window_picture.h"
#include "vfs/utf8.h"

namespace vexa::sdl {

namespace {

using platform::Reasonable;

// A window with one of these styles gets a frame from the window manager; without them it is made
// borderless.
constexpr DWORD kFrameStyles = VXWS_CAPTION | VXWS_BORDER | VXWS_THICKFRAME;

bool HasFrame(DWORD style) { return (style & kFrameStyles) != 0; }

// The window manager's frame around the client area; none when it tells
// nothing.
RECT BordersOf(SDL_Window* window)
{
    // SDL fills these in the order top, left, bottom, right, unlike the order of a RECT.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return RECT{0, 0, 0, 0};
    return RECT{left, top, right, bottom};
}

// A client rectangle in the window's output pixels, which outnumber its
// coordinates on a high-density screen.
SDL_Rect ToOutput(SDL_Window* window, int outputWidth, int outputHeight, const RECT& r)
{
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Equal sizes need no scaling, and an unknown window size could not be divided by.
    if (width <= 0 || height <= 0 || (width == outputWidth && height == outputHeight))
        return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    // Edges are scaled rather than sizes, so rectangles that touch still touch afterwards. At 1500
    // output pixels for a width of 1000, the edges 1 and 3 become 1 and 4, a width of 3.
    const auto x = [&](LONG v) { return int(int64_t{v} * outputWidth / width); };
    const auto y = [&](LONG v) { return int(int64_t{v} * outputHeight / height); };
    return SDL_Rect{x(r.left), y(r.top), x(r.right) - x(r.left), y(r.bottom) - y(r.top)};
}

}  // namespace

// The record behind a handle. It holds what SDL does not keep, such as the style bits as they were
// given, and the picture shown in the window.
struct SdlWindowSystem::Window {
    SDL_Window* window;
    // Kept beside the pointer because an address may be used again after a window is destroyed; id
    // and pointer together tell whether it is still the same window.
    Uint32 id;
    bool owned;  // made by this system, destroyed with its handle
    platform::WindowStyle style;
    bool minimized;
    bool fullscreen;
    // Set on entering full screen. ClientToPicture scales to this size, which may differ from the
    // real display mode.
    DWORD modeWidth, modeHeight;  // what a full-screen picture shows
    SDL_Rect picture;             // where it lies in the window's output
    WindowPicture shown;
    Window* next;
};

// Forget unlinks the record it is given, so the head moves on until the list is empty.
SdlWindowSystem::~SdlWindowSystem()
{
    while (windows) Forget(windows);
}

// Compares addresses without following the handle, so a stale or foreign handle is not
// dereferenced.
SdlWindowSystem::Window* SdlWindowSystem::Find(HWND handle)
{
    for (Window* window = windows; window; window = window->next)
        if (reinterpret_cast<HWND>(window) == handle)
            // A wrapped window that its program destroyed is no window.
            return SDL_GetWindowFromID(window->id) == window->window ? window : nullptr;
    return nullptr;
}

// Makes the record of a window and puts it at the front of the list. On null the window still
// belongs to the caller.
SdlWindowSystem::Window* SdlWindowSystem::Adopt(SDL_Window* sdlWindow, bool owned,
                                                const platform::WindowStyle& style)
{
    Window* window = NewObject<Window>();
    if (!window) return nullptr;
    window->window = sdlWindow;
    window->id = SDL_GetWindowID(sdlWindow);
    window->owned = owned;
    window->style = style;
    window->minimized = (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_MINIMIZED) != 0;
    window->fullscreen = false;
    window->modeWidth = window->modeHeight = 0;
    window->picture = SDL_Rect{0, 0, 0, 0};
    platform::PushFront(&windows, window);
    return window;
}

// The picture is released before the window is destroyed, since the renderer belongs to the
// window. If the program already destroyed it, just the record is left to clear away.
void SdlWindowSystem::Forget(Window* window)
{
    platform::Unlink(&windows, window);
    const bool alive = SDL_GetWindowFromID(window->id) == window->window;
    window->shown.Release(alive);
    if (alive && window->owned) SDL_DestroyWindow(window->window);
    delete window;
}

// Returns the existing handle when the window was wrapped or made here before, so one window does
// not get two live records.
HWND SdlWindowSystem::Wrap(SDL_Window* sdlWindow)
{
    if (!sdlWindow) return nullptr;
    // The pointer alone is not enough: Find also checks the id, which passes over the record of a
    // dead window at the same address.
    for (Window* window = windows; window; window = window->next)
        if (window->window == sdlWindow && Find(reinterpret_cast<HWND>(window))) return reinterpret_cast<HWND>(window);
    // What SDL has of the window's frame, as the styles that give it.
    const Uint32 flags = SDL_GetWindowFlags(sdlWindow);
    DWORD style = (flags & SDL_WINDOW_BORDERLESS) ? VXWS_POPUP : VXWS_CAPTION;
    if (flags & SDL_WINDOW_RESIZABLE) style |= VXWS_THICKFRAME;
    const DWORD exStyle = (flags & SDL_WINDOW_ALWAYS_ON_TOP) ? VXWS_EX_TOPMOST : 0;
    return reinterpret_cast<HWND>(Adopt(sdlWindow, false, platform::WindowStyle{style, exStyle, false}));
}

SDL_Window* SdlWindowSystem::SdlWindowOf(HWND handle)
{
    Window* window = Find(handle);
    return window ? window->window : nullptr;
}

// Searches by id and does not ask SDL whether the window still exists.
HWND SdlWindowSystem::HandleOf(Uint32 windowId)
{
    for (Window* window = windows; window; window = window->next)
        if (window->id == windowId) return reinterpret_cast<HWND>(window);
    return nullptr;
}

// An unknown id changes nothing.
void SdlWindowSystem::NoteMinimized(Uint32 windowId, bool minimized)
{
    for (Window* window = windows; window; window = window->next)
        if (window->id == windowId) window->minimized = minimized;
}

void SdlWindowSystem::Redraw(HWND handle)
{
    if (Window* window = Find(handle)) window->shown.Redraw();
}

// The rectangle's width and height become the size of the client area, with any frame outside it.
// A rectangle that is empty or out of range is refused before SDL sees it.
HWND SdlWindowSystem::CreateWindow(const VXWINDOWDESC& description)
{
    const RECT& r = description.rcWindow;
    if (!Reasonable(r) || r.right <= r.left || r.bottom <= r.top)
        return nullptr;
    Utf8String title;
    // A missing title becomes an empty one; a title that cannot be converted to UTF-8 makes the
    // call fail.
    if (FAILED(title.Assign(description.pszTitle ? description.pszTitle : L"", E_INVALIDARG))) return nullptr;
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (!HasFrame(description.dwStyle)) flags |= SDL_WINDOW_BORDERLESS;
    if (description.dwStyle & VXWS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (description.dwExStyle & VXWS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    SDL_Window* sdlWindow =
        SDL_CreateWindow(title.Text(), r.left, r.top, r.right - r.left, r.bottom - r.top, flags);
    if (!sdlWindow) return nullptr;
    const platform::WindowStyle style = {description.dwStyle, description.dwExStyle, description.bMenu != FALSE};
    Window* window = Adopt(sdlWindow, true, style);
    // Without a record nothing could destroy the window later. The null record then becomes the
    // null handle that reports the failure.
    if (!window) SDL_DestroyWindow(sdlWindow);
    return reinterpret_cast<HWND>(window);
}

// Searches the list directly instead of through Find, so the record of a window that its program
// already destroyed can still be removed. A wrapped window itself stays open.
bool SdlWindowSystem::DestroyWindow(HWND handle)
{
    for (Window* window = windows; window; window = window->next)
        if (reinterpret_cast<HWND>(window) == handle) {
            Forget(window);
            return true;
        }
    return false;
}

bool SdlWindowSystem::SetMinimized(HWND handle, bool minimized)
{
    Window* window = Find(handle);
    if (!window) return false;
    // Without a window manager nothing answers the request; the window
    // counts as minimised all the same, until it is restored.
    window->minimized = minimized;
    if (minimized)
        SDL_MinimizeWindow(window->window);
    else
        SDL_RestoreWindow(window->window);
    return true;
}

bool SdlWindowSystem::IsWindow(HWND handle) { return handle && Find(handle); }

// Titles are compared as UTF-8, exact in case and length. A window destroyed by its program is
// passed over before its title is asked for.
HWND SdlWindowSystem::FindWindow(const WCHAR* title)
{
    Utf8String wanted;
    if (!title || FAILED(wanted.Assign(title, E_INVALIDARG))) return nullptr;
    // The newest window first, as it lies on top.
    for (Window* window = windows; window; window = window->next)
        if (Find(reinterpret_cast<HWND>(window)) && std::strcmp(SDL_GetWindowTitle(window->window), wanted.Text()) == 0)
            return reinterpret_cast<HWND>(window);
    return nullptr;
}

// The rectangle starts at (0, 0), and a minimised window reports an empty one, whether the record
// or SDL says that it is minimised.
bool SdlWindowSystem::GetClientRect(HWND handle, RECT* rect)
{
    Window* window = Find(handle);
    if (!window || !rect) return false;
    int width = 0, height = 0;
    if (!window->minimized && !(SDL_GetWindowFlags(window->window) & SDL_WINDOW_MINIMIZED))
        SDL_GetWindowSize(window->window, &width, &height);
    *rect = RECT{0, 0, width, height};
    return true;
}

bool SdlWindowSystem::ClientToScreen(HWND handle, POINT* point)
{
    Window* window = Find(handle);
    if (!window || !point) return false;
    int x = 0, y = 0;
    // SDL's window position is that of the client area, so adding it is the whole conversion.
    SDL_GetWindowPosition(window->window, &x, &y);
    point->x += x;
    point->y += y;
    return true;
}

bool SdlWindowSystem::GetWindowRect(HWND handle, RECT* rect)
{
    Window* window = Find(handle);
    if (!window || !rect) return false;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window->window, &x, &y);
    SDL_GetWindowSize(window->window, &width, &height);
    // SDL's position and size leave out the frame, so it is added on each side. A 640 by 480
    // client area at (100, 80) with borders of 4 and a top of 30 gives {96, 50, 744, 564}.
    const RECT frame = BordersOf(window->window);
    *rect = RECT{x - frame.left, y - frame.top, x + width + frame.right, y + height + frame.bottom};
    return true;
}

bool SdlWindowSystem::GetStyle(HWND handle, platform::WindowStyle* style)
{
    Window* window = Find(handle);
    if (!window || !style) return false;
    *style = window->style;
    return true;
}

// Stores all the bits but passes on just the frame and the resizing; the other styles are merely
// reported again by GetStyle.
bool SdlWindowSystem::SetStyle(HWND handle, DWORD style)
{
    Window* window = Find(handle);
    if (!window) return false;
    window->style.style = style;
    SDL_SetWindowBordered(window->window, HasFrame(style) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(window->window, (style & VXWS_THICKFRAME) ? SDL_TRUE : SDL_FALSE);
    return true;
}

bool SdlWindowSystem::OuterRectForClient(RECT* rect, const platform::WindowStyle&)
{
    // The frame lies outside the size a window is given.
    return rect && Reasonable(*rect);
}

// The size is that of the client area, as SDL counts it.
bool SdlWindowSystem::SetWindowSize(HWND handle, LONG width, LONG height)
{
    Window* window = Find(handle);
    if (!window || width <= 0 || height <= 0 || !Reasonable(width) || !Reasonable(height)) return false;
    SDL_SetWindowSize(window->window, width, height);
    return true;
}

bool SdlWindowSystem::MoveWindow(HWND handle, LONG left, LONG top)
{
    Window* window = Find(handle);
    if (!window || !Reasonable(left) || !Reasonable(top)) return false;
    // The reverse of GetWindowRect: the outer corner (96, 50) with a left border of 4 and a top of
    // 30 puts the client area at (100, 80).
    const RECT frame = BordersOf(window->window);
    SDL_SetWindowPosition(window->window, left + frame.left, top + frame.top);
    return true;
}

bool SdlWindowSystem::SetTopmost(HWND handle, bool topmost)
{
    Window* window = Find(handle);
    if (!window) return false;
    SDL_SetWindowAlwaysOnTop(window->window, topmost ? SDL_TRUE : SDL_FALSE);
    // The stored style follows, so that GetStyle agrees with what SDL was told.
    window->style.exStyle = topmost ? window->style.exStyle | VXWS_EX_TOPMOST
                                      : window->style.exStyle & ~VXWS_EX_TOPMOST;
    return true;
}

// Reports the first display without the parts the desktop keeps for itself, such as a task bar.
bool SdlWindowSystem::GetWorkArea(RECT* rect)
{
    SDL_Rect area;
    if (!rect || SDL_GetDisplayUsableBounds(0, &area) != 0) return false;
    *rect = RECT{area.x, area.y, area.x + area.w, area.y + area.h};
    return true;
}

bool SdlWindowSystem::GetScreenSize(LONG* width, LONG* height)
{
    SDL_Rect bounds;
    if (!width || !height || SDL_GetDisplayBounds(0, &bounds) != 0) return false;
    *width = bounds.w;
    *height = bounds.h;
    return true;
}

// Records the message in either case; the box appears only when showMessageBoxes is set. An owner
// that is no window gives a box without a parent.
void SdlWindowSystem::ShowMessage(HWND owner, const char* caption, const char* text, DWORD style)
{
    messages.Record(owner, caption, text, style);
    if (showMessageBoxes) {
        const Uint32 icon = (style & VXMB_ICONERROR) ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        SDL_ShowSimpleMessageBox(icon, caption ? caption : "", text ? text : "", SdlWindowOf(owner));
    }
}

// Uses a real display mode when one has exactly the wanted size, and otherwise keeps the desktop's
// mode and lets ShowFullscreen scale the picture. A refresh rate of 0 accepts whichever rate
// comes.
bool SdlWindowSystem::EnterFullscreen(HWND handle, DWORD width, DWORD height, DWORD refreshHz)
{
    Window* window = Find(handle);
    // The limits keep the values well inside int for the conversions below.
    if (!window || width == 0 || height == 0 || width > 16384 || height > 16384 || refreshHz > 1000) return false;
    // SDL returns a negative index on failure; the first display is used then.
    const int display = std::max(SDL_GetWindowDisplayIndex(window->window), 0);
    SDL_DisplayMode wanted = {SDL_PIXELFORMAT_UNKNOWN, int(width), int(height), int(refreshHz), nullptr};
    SDL_DisplayMode closest;
    // SDL may answer with a larger mode, for example 800 by 600 for 640 by 480, so the size is
    // compared again.
    const bool exact = SDL_GetClosestDisplayMode(display, &wanted, &closest) && closest.w == int(width) &&
                       closest.h == int(height) && (refreshHz == 0 || closest.refresh_rate == int(refreshHz));
    // A rate that no mode of this size has is refused, so that the caller
    // can ask again without one.
    if (!exact && refreshHz != 0) return false;
    if (exact) {
        // The mode is chosen before the switch, because SDL uses the window's stored mode when it
        // goes full screen.
        if (SDL_SetWindowDisplayMode(window->window, &closest) != 0 ||
            SDL_SetWindowFullscreen(window->window, SDL_WINDOW_FULLSCREEN) != 0)
            return false;
    } else if (SDL_SetWindowFullscreen(window->window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return false;
    }
    window->fullscreen = true;
    window->modeWidth = width;
    window->modeHeight = height;
    return true;
}

void SdlWindowSystem::LeaveFullscreen(HWND handle)
{
    Window* window = Find(handle);
    // A window that is not full screen is left alone, so the call may be repeated.
    if (!window || !window->fullscreen) return;
    SDL_SetWindowFullscreen(window->window, 0);
    window->fullscreen = false;
}

// Clears the canvas with each frame, so the bars beside the picture stay black, and remembers the
// picture's place for ClientToPicture.
bool SdlWindowSystem::ShowFullscreen(HWND handle, const platform::PixelView& pixels, bool vsync)
{
    Window* window = Find(handle);
    int width = 0, height = 0;
    if (!window || !window->shown.OutputSize(window->window, &width, &height) || pixels.width <= 0 ||
        pixels.height <= 0)
        return false;
    // The largest picture of the mode's shape that the screen holds, in its
    // middle.
    const int64_t w = pixels.width, h = pixels.height;
    SDL_Rect fit = {0, 0, width, height};
    // Cross products compare the shapes without fractions. For 640 by 480 on 1920 by 1080, 921600
    // exceeds 691200, so the height fills the screen, the width becomes 1440 and bars of 240
    // remain on the left and right.
    if (int64_t{width} * h > int64_t{height} * w)
        fit.w = int(int64_t{height} * w / h);
    else
        fit.h = int(int64_t{width} * h / w);
    fit.x = (width - fit.w) / 2;
    fit.y = (height - fit.h) / 2;
    window->picture = fit;
    return window->shown.Draw(window->window, pixels, fit, true, vsync);
}

// Leaves the canvas around the destination as it was and does not wait for the vertical blank.
bool SdlWindowSystem::ShowScaled(HWND handle, const platform::PixelView& pixels, const RECT& destination)
{
    Window* window = Find(handle);
    int width = 0, height = 0;
    if (!window || !window->shown.OutputSize(window->window, &width, &height)) return false;
    return window->shown.Draw(window->window, pixels, ToOutput(window->window, width, height, destination), false,
                              false);
}

// Turns a client point into a pixel of the full-screen picture. The point is left unchanged when
// the window is not full screen or no picture has been shown yet, which also keeps the divisions
// below away from zero.
void SdlWindowSystem::ClientToPicture(HWND handle, POINT* point)
{
    Window* window = Find(handle);
    int width = 0, height = 0;
    if (!window || !window->fullscreen || window->picture.w <= 0 || window->picture.h <= 0 ||
        !window->shown.OutputSize(window->window, &width, &height))
        return;
    // A rectangle without extent carries the point through the same conversion that drawing uses.
    const SDL_Rect at = ToOutput(window->window, width, height, RECT{point->x, point->y, point->x, point->y});
    const SDL_Rect& fit = window->picture;
    // With the picture 1440 wide at 240 and a mode width of 640, x 960 gives 720 * 640 / 1440 =
    // 320. Points on the bars fall outside the mode: x 0 gives -106.
    point->x = LONG((int64_t{at.x} - fit.x) * window->modeWidth / fit.w);
    point->y = LONG((int64_t{at.y} - fit.y) * window->modeHeight / fit.h);
}

// Draws the pixels unscaled in client coordinates, with (x, y) as the upper left corner.
bool SdlWindowSystem::Paint(HWND handle, LONG x, LONG y, const platform::PixelView& pixels)
{
    // SDL draws into windows only; the desktop itself is not the library's.
    Window* window = Find(handle);
    int width = 0, height = 0;
    if (!window || !Reasonable(x) || !Reasonable(y) || !Reasonable(pixels.width) || !Reasonable(pixels.height) ||
        !window->shown.OutputSize(window->window, &width, &height))
        return false;
    // The range checks above come first so that these sums are made from values of limited size.
    const RECT destination = {x, y, x + pixels.width, y + pixels.height};
    return window->shown.Draw(window->window, pixels, ToOutput(window->window, width, height, destination), false,
                              false);
}

}  // namespace vexa::sdl
