/*
 * Lets tests act on a window, and read its pixels, through the X server instead of the library
 * under test. Functions given an HWND get SDL's own X11 connection from WindowInfo, and those that
 * send requests end with XSync, so the server has handled them on return. CaptureWindow and
 * RunXdotool run external programs with connections of their own, so drawing still buffered on
 * SDL's connection needs SyncWithServer first.
 */
#include "platform/sdl/x_server.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <cstdio>
#include <cstdlib>

namespace vexa::test {

namespace {

// The dump's header: 25 unsigned 32-bit fields, most significant byte first.
enum HeaderField {
    // The values are field indexes, not byte offsets: field 4 is read from bytes 16 to 19.
    kHeaderSize = 0,
    kPixmapWidth = 4,
    kPixmapHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColorCount = 19,
    kFieldCount = 25
};
constexpr size_t kColorEntryBytes = 12;

// Bytes 00 00 01 40 give 320. The casts keep a high first byte from being shifted into the sign of
// an int.
DWORD BigEndian(const unsigned char* p) { return DWORD(p[0]) << 24 | DWORD(p[1]) << 16 | DWORD(p[2]) << 8 | p[3]; }

// Moves a channel down to bit 0 and stretches it to 0..255: with mask 0xF800, value 31 gives 255
// and 16 gives 131.
DWORD Channel(DWORD pixel, DWORD mask)
{
    // Without a set bit the search for the shift below would never end.
    if (mask == 0) return 0;
    int shift = 0;
    while (!(mask >> shift & 1)) ++shift;
    const DWORD value = (pixel & mask) >> shift;
    const DWORD top = mask >> shift;
    return top == 0xFF ? value : value * 255 / top;
}

bool WindowInfo(HWND window, SDL_SysWMinfo* info)
{
    SDL_Window* sdlWindow = VexaGetSdlWindow(window);
    // SDL reads the version to learn which structure layout the caller expects, so it is set
    // before the query.
    SDL_VERSION(&info->version);
    return sdlWindow && SDL_GetWindowWMInfo(sdlWindow, info) && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

// Returns 0 when the window has no X11 window behind it.
unsigned long XWindowOf(HWND window)
{
    SDL_SysWMinfo info;
    return WindowInfo(window, &info) ? info.info.x11.window : 0;
}

void SyncWithServer(HWND window)
{
    SDL_SysWMinfo info;
    // False leaves the received events queued, so SDL still gets them.
    if (WindowInfo(window, &info)) XSync(info.info.x11.display, False);
}

// Sends the message a window manager sends for its close button; the window itself stays until the
// program acts on it.
void AskToClose(HWND window)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, &info)) return;
    ::Display* display = info.info.x11.display;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, info.info.x11.window, False, NoEventMask, &event);
    XSync(display, False);
}

// SDL does not make this request, so it learns of the new size only from the server's events.
void ResizeFromOutside(HWND window, unsigned width, unsigned height)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, &info)) return;
    XResizeWindow(info.info.x11.display, info.info.x11.window, width, height);
    XSync(info.info.x11.display, False);
}

void MarkHidden(HWND window, bool hidden)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, &info)) return;
    ::Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom hiddenState = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    // Replaces the whole state list, so other states are dropped too; a count of 0 leaves it
    // empty. Format 32 data is passed to Xlib as longs, which Atom matches.
    XChangeProperty(display, info.info.x11.window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hiddenState), hidden ? 1 : 0);
    XSync(display, False);
}

// On failure sets *error and returns an empty image; on success *error is left as it was, so
// callers pass an empty string.
WindowImage CaptureWindow(unsigned long xWindow, std::string* error)
{
    char command[96];
    std::snprintf(command, sizeof command, "xwd -silent -id 0x%lx", xWindow);
    FILE* pipe = popen(command, "r");
    if (!pipe) {
        *error = "cannot run xwd";
        return {};
    }
    std::vector<unsigned char> dump;
    unsigned char chunk[65536];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) dump.insert(dump.end(), chunk, chunk + got);
    // pclose comes first, so the pipe is closed on either outcome. The size check covers the 100
    // header bytes read next.
    if (pclose(pipe) != 0 || dump.size() < kFieldCount * 4) {
        *error = "xwd failed";
        return {};
    }
    DWORD header[kFieldCount];
    for (int i = 0; i < kFieldCount; ++i) header[i] = BigEndian(&dump[size_t(i) * 4]);
    const size_t bytesPerPixel = header[kBitsPerPixel] / 8;
    // The colour table sits between header and pixels: a 104-byte header and 256 colours put the
    // first pixel at 3176.
    const size_t pixelsStart = size_t(header[kHeaderSize]) + size_t(header[kColorCount]) * kColorEntryBytes;
    const size_t pitch = header[kBytesPerLine];
    WindowImage image;
    image.width = LONG(header[kPixmapWidth]);
    image.height = LONG(header[kPixmapHeight]);
    // Keeps the pixel reads below inside the dump; rows may be padded, so the pitch can exceed the
    // width in bytes.
    if ((bytesPerPixel != 4 && bytesPerPixel != 3) || dump.size() < pixelsStart + pitch * size_t(image.height) ||
        pitch < bytesPerPixel * size_t(image.width)) {
        *error = "unexpected xwd dump layout";
        return {};
    }
    const bool mostSignificantFirst = header[kByteOrder] == 1;
    image.rgb.resize(size_t(image.width) * size_t(image.height));
    for (LONG y = 0; y < image.height; ++y)
        for (LONG x = 0; x < image.width; ++x) {
            const unsigned char* p = &dump[pixelsStart + size_t(y) * pitch + size_t(x) * bytesPerPixel];
            DWORD pixel = 0;
            // Least significant byte first, 33 22 11 00 becomes 0x00112233.
            for (size_t b = 0; b < bytesPerPixel; ++b)
                pixel |= DWORD(p[b]) << (8 * (mostSignificantFirst ? bytesPerPixel - 1 - b : b));
            image.rgb[size_t(y) * size_t(image.width) + size_t(x)] = Channel(pixel, header[kRedMask]) << 16 |
                                                                     Channel(pixel, header[kGreenMask]) << 8 |
                                                                     Channel(pixel, header[kBlueMask]);
        }
    return image;
}

// Puts keysyms on keycodes that have none, so that characters the layout lacks can be typed.
// Nothing changes unless there are enough free keycodes.
bool BindKeysyms(HWND window, const std::vector<unsigned long>& keysyms)
{
    SDL_SysWMinfo info;
    if (!WindowInfo(window, &info)) return false;
    ::Display* display = info.info.x11.display;
    int first = 0, last = 0, perKeycode = 0;
    XDisplayKeycodes(display, &first, &last);
    KeySym* map = XGetKeyboardMapping(display, KeyCode(first), last - first + 1, &perKeycode);
    if (!map) return false;
    std::vector<int> unused;
    for (int code = first; code <= last && unused.size() < keysyms.size(); ++code) {
        bool empty = true;
        for (int level = 0; level < perKeycode; ++level) empty = empty && map[(code - first) * perKeycode + level] == NoSymbol;
        if (empty) unused.push_back(code);
    }
    XFree(map);
    if (unused.size() < keysyms.size()) return false;
    for (size_t i = 0; i < keysyms.size(); ++i) {
        // The same keysym with and without Shift.
        KeySym both[2] = {keysyms[i], keysyms[i]};
        XChangeKeyboardMapping(display, unused[i], 2, both, 1);
    }
    XSync(display, False);
    return true;
}

// The arguments pass through the shell, so callers quote text with spaces; a missing xdotool gives
// false as well.
bool RunXdotool(const std::string& arguments)
{
    const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace vexa::test
