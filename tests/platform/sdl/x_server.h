// The X server seen from outside the library: a window's contents read back
// with xwd, and keyboard and pointer input sent with xdotool, so that tests
// check what really reached the screen and what really came from the server.
#pragma once

#include <string>
#include <vector>

#include "VexaPlatform.h"

namespace vexa::test {

// Pixels as 0x00RRGGBB, rows top-down.
struct WindowImage {
    LONG width = 0;
    LONG height = 0;
    std::vector<DWORD> rgb;
    DWORD At(LONG x, LONG y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

// The X window behind a window of the SDL platform; 0 when it has none.
unsigned long XWindowOf(HWND window);
// Waits until the server has handled everything the window's SDL side sent.
void SyncWithServer(HWND window);
// Reads the window's contents (xwd -id); an empty image and *error when it
// cannot.
WindowImage CaptureWindow(unsigned long xWindow, std::string* error);
// What a window manager would do to the window: ask it to close, resize it,
// mark it hidden (minimised) or shown again.
void AskToClose(HWND window);
void ResizeFromOutside(HWND window, unsigned width, unsigned height);
void MarkHidden(HWND window, bool hidden);
// Gives each keysym a key of its own, on keycodes no key uses, so that
// xdotool types those characters with keys the window already knows (it
// would otherwise remap a key for each one and change it back at once,
// before the window looks the key up). False when too few keycodes are free.
bool BindKeysyms(HWND window, const std::vector<unsigned long>& keysyms);
// Runs xdotool with arguments; true when it succeeded.
bool RunXdotool(const std::string& arguments);

}  // namespace vexa::test
