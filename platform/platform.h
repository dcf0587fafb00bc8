// The platform layer: the video device and the window system that the display
// and the video-memory surfaces reach the screen through. Each platform
// implements these interfaces; the program chooses one through the host API
// (VexaPlatform.h), and the headless one is the default.
//
// Every operation returns a result: negative is a failure. The callers tell
// two failures apart, lost surface memory and a blitter that is still busy;
// every other failure means the same to them.
//
// The platform objects (device, surfaces, clippers, window system) keep no
// locks: they are used from one thread, the platform thread that chose the
// platform and opens the window display. Offscreen displays, and so contexts
// on other threads, never reach them; which platform is in use may be asked
// on any thread.
#pragma once

#include "VexaPlatform.h"
#include "platform/pixel_layout.h"
#include "vexadraw/results.h"

namespace vexa::platform {

constexpr HRESULT kSurfaceLost = VXPLATFORM_SURFACELOST;
constexpr HRESULT kStillDrawing = VXPLATFORM_STILLDRAWING;

// Surface capabilities: what a surface is asked to be, and what the device
// reports it can do.
namespace caps {
constexpr DWORD kBackBuffer = VXCAPS_BACKBUFFER;
constexpr DWORD kComplex = 0x00000008;
constexpr DWORD kFlip = VXCAPS_FLIP;
constexpr DWORD kOffscreenPlain = 0x00000040;
constexpr DWORD kPrimary = 0x00000200;
constexpr DWORD kSystemMemory = VXCAPS_SYSTEMMEMORY;
constexpr DWORD kVideoMemory = VXCAPS_VIDEOMEMORY;
constexpr DWORD kLocalVideoMemory = 0x10000000;
constexpr DWORD kNonLocalVideoMemory = 0x20000000;
}  // namespace caps

// An object that several holders may keep: the last Release destroys it.
class Shared {
public:
    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    void AddRef() { ++references; }
    void Release()
    {
        if (--references == 0) delete this;
    }

protected:
    virtual ~Shared() = default;

private:
    DWORD references = 1;
};

// One rectangle list, laid out as the clip lists of the window system are:
// a 32-byte header, then count rectangles.
struct RegionHeader {
    DWORD size;        // 32
    DWORD type;        // kRegionRectangles
    DWORD count;       // rectangles that follow
    DWORD regionSize;  // their bytes
    RECT bound;
};
constexpr DWORD kRegionRectangles = 1;

// Restricts the blits onto the surfaces it is set on: to the client area of
// its window, or to its clip list.
class VideoClipper : public Shared {
public:
    virtual HRESULT SetWindow(HWND window) = 0;
    // The region is copied; the caller keeps its memory.
    virtual HRESULT SetClipList(const RegionHeader* region) = 0;
};

struct SurfaceDescription {
    DWORD width;
    DWORD height;
    DWORD caps;
    PixelLayout format;
};

struct LockedMemory {
    void* bits;
    LONG pitch;  // bytes from one row to the next
    DWORD width;
    DWORD height;
    DWORD bitCount;
};

enum class LockAccess { kReadWrite, kWriteOnly };

// A copy from source onto the surface, scaled from *sourceRect to
// *destination (null: the whole surface), waiting until the blitter takes
// it. Mirrors turn the copy over within the destination rectangle.
struct BlitRequest {
    const RECT* destination;
    class VideoSurface* source;
    const RECT* sourceRect;
    bool keySource;  // skip source pixels within the source's colour key
    bool mirrorLeftRight;
    bool mirrorUpDown;
};

class VideoSurface : public Shared {
public:
    virtual HRESULT Describe(SurfaceDescription* description) = 0;
    virtual HRESULT GetPixelFormat(PixelLayout* format) = 0;
    // The back surface of a flip chain, with a reference for the caller.
    virtual HRESULT GetAttachedBack(VideoSurface** back) = 0;
    // The whole surface, waiting until it can be locked.
    virtual HRESULT Lock(LockAccess access, LockedMemory* memory) = 0;
    virtual HRESULT Unlock() = 0;
    // kSurfaceLost while the memory is lost, else success.
    virtual HRESULT IsLost() = 0;
    // Brings the memory back; its contents are undefined.
    virtual HRESULT Restore() = 0;
    // Shows the flip chain's back surface; the two exchange their memory.
    virtual HRESULT Flip(bool waitForVerticalBlank) = 0;
    virtual HRESULT Blt(const BlitRequest& request) = 0;
    // Stores color, a pixel of the surface's format, into *destination
    // (null: the whole surface).
    virtual HRESULT ColorFill(const RECT* destination, DWORD color) = 0;
    // Source pixels from low to high are transparent in keyed blits.
    virtual HRESULT SetColorKey(DWORD low, DWORD high) = 0;
    // Null detaches the clipper the surface holds.
    virtual HRESULT SetClipper(VideoClipper* clipper) = 0;
};

struct HardwareCaps {
    DWORD surfaceCaps;
    DWORD totalVideoMemory;
    DWORD freeVideoMemory;
};

// The video device. Releasing it destroys every surface and clipper it made,
// whoever still holds them.
class VideoDevice : public Shared {
public:
    // Exclusive full-screen cooperation, or normal cooperation, which also
    // gives the desktop its own mode back.
    virtual HRESULT SetCooperation(HWND window, bool exclusiveFullscreen) = 0;
    virtual HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz) = 0;
    // caps: kPrimary (with kFlip | kComplex and backSurfaces 1 for a flip
    // chain), or kOffscreenPlain of width x height, in video memory when
    // kVideoMemory asks for it (optionally local or non-local).
    virtual HRESULT CreateSurface(DWORD caps, DWORD width, DWORD height, DWORD backSurfaces,
                                  VideoSurface** surface) = 0;
    virtual HRESULT CreateClipper(VideoClipper** clipper) = 0;
    virtual HRESULT GetCaps(HardwareCaps* hardware) = 0;
    virtual HRESULT GetMonitorFrequency(DWORD* hz) = 0;
    // caps: kVideoMemory, optionally with kLocalVideoMemory or
    // kNonLocalVideoMemory.
    virtual HRESULT GetAvailableVideoMemory(DWORD caps, DWORD* total, DWORD* free) = 0;
    virtual HRESULT RestoreAllSurfaces() = 0;
};

struct WindowStyle {
    DWORD style;
    DWORD exStyle;
    bool menu;
};

// A block of pixels in memory, rows pitch bytes apart.
struct PixelView {
    const void* bits;
    LONG pitch;
    LONG width;
    LONG height;
    PixelLayout format;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // What a program asks for through the host API.
    virtual HWND CreateWindow(const VXWINDOWDESC& description) = 0;
    virtual bool DestroyWindow(HWND window) = 0;
    virtual bool SetMinimized(HWND window, bool minimized) = 0;
    virtual DWORD MessageCount() = 0;
    virtual bool GetMessage(DWORD index, VXMESSAGE* message) = 0;

    virtual bool IsWindow(HWND window) = 0;
    virtual HWND FindWindow(const WCHAR* title) = 0;
    // The client area's size as (0, 0, width, height); empty when minimised.
    virtual bool GetClientRect(HWND window, RECT* rect) = 0;
    virtual bool ClientToScreen(HWND window, POINT* point) = 0;
    virtual bool GetWindowRect(HWND window, RECT* rect) = 0;
    virtual bool GetStyle(HWND window, WindowStyle* style) = 0;
    virtual bool SetStyle(HWND window, DWORD style) = 0;
    // Grows a client rectangle to the outer rectangle of a window of style.
    virtual bool OuterRectForClient(RECT* rect, const WindowStyle& style) = 0;
    virtual bool SetWindowSize(HWND window, LONG width, LONG height) = 0;
    virtual bool MoveWindow(HWND window, LONG left, LONG top) = 0;
    virtual bool SetTopmost(HWND window, bool topmost) = 0;
    virtual bool GetWorkArea(RECT* rect) = 0;
    virtual bool GetScreenSize(LONG* width, LONG* height) = 0;
    // Shows a message with an OK button; style carries the icon.
    virtual void ShowMessage(HWND owner, const char* caption, const char* text, DWORD style) = 0;

    // Copies pixels to client position (x, y) of window, or to screen
    // position (x, y) when window is null, clipped to what is visible and
    // converted to the screen's format.
    virtual bool Paint(HWND window, LONG x, LONG y, const PixelView& pixels) = 0;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual DWORD Kind() = 0;
    // One device at a time; the caller holds the reference it receives.
    virtual HRESULT CreateVideoDevice(VideoDevice** device) = 0;
    virtual bool HasVideoDevice() = 0;
    virtual WindowSystem& Windows() = 0;
};

// The implementation in use.
Platform& Current();
HRESULT Select(DWORD kind);
// Makes chosen the implementation in use; VXERR_DISPLAYOPEN while the one in
// use has a video device.
HRESULT Use(Platform& chosen);

}  // namespace vexa::platform
