/*
 * Draws into 16-bit memory surfaces with SDL's software blitter and hands pictures to the window
 * system, which shows them in a window or full screen. One device makes the surfaces and clippers
 * and keeps them in two intrusive lists, which their destructors leave. A blit checks its
 * rectangles, then takes one of two paths: onto a window primary it becomes a scaled showing, onto
 * a memory surface a copy through a temporary. A flip chain needs exclusive cooperation first,
 * then a display mode, then the primary surface, because the mode gives the chain its size.
 */
#include "platform/sdl/video_device.h"

#include <algorithm>
#include <utility>

#include "core/memory.h"
#include "platform/clip_list.h"
#include "platform/device_objects.h"
#include "platform/intrusive_list.h"
#include "platform/pixel_buffer.h"
#include "platform/rectangles.h"

namespace vexa::sdl {

namespace {

using namespace platform;

// Failures the device reports for misuse; the callers treat them alike.
constexpr HRESULT kBusy = E_FAIL;
constexpr HRESULT kInvalidRect = E_INVALIDARG;
constexpr HRESULT kNoVideoMemory = E_OUTOFMEMORY;
// Capacity of the stack arrays that receive the clip rectangles during a blit or a fill.
constexpr DWORD kMaxClipRects = 16;

class Device;

// RECT keeps exclusive right and bottom edges, SDL a size: {10, 20, 110, 70} becomes x 10, y 20, w
// 100, h 50.
SDL_Rect ToSdl(const RECT& r) { return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Finds SDL's format by its masks, without alpha: 16 bits with masks F800, 07E0 and 001F give
// SDL_PIXELFORMAT_RGB565. Masks that SDL has no format for give SDL_PIXELFORMAT_UNKNOWN.
Uint32 SdlFormatOf(const PixelLayout& layout)
{
    return SDL_MasksToPixelFormatEnum(int(layout.bitCount), layout.redMask, layout.greenMask,
                                      layout.blueMask, 0);
}

// An SDL view of a block of memory; the memory stays the buffer's.
class SdlView {
public:
    // The surface is null when SDL cannot make it, so users test it before drawing. The buffer
    // must keep its memory for as long as the view lives.
    explicit SdlView(const PixelBuffer& buffer)
        : surface(SDL_CreateRGBSurfaceWithFormatFrom(buffer.bits, int(buffer.width), int(buffer.height),
                                                     int(buffer.layout.bitCount), buffer.pitch,
                                                     SdlFormatOf(buffer.layout)))
    {
    }
    ~SdlView()
    {
        if (surface) SDL_FreeSurface(surface);
    }
    // A copy would free the same SDL surface twice.
    SdlView(const SdlView&) = delete;
    SdlView& operator=(const SdlView&) = delete;

    SDL_Surface* surface;
};

// Turns a block of 16-bit pixels over, left to right and top to bottom.
void MirrorInPlace(SDL_Surface* pixels, bool leftRight, bool upDown)
{
    BYTE* bits = static_cast<BYTE*>(pixels->pixels);
    const int width = pixels->w, height = pixels->h, pitch = pixels->pitch;
    if (leftRight)
        for (int y = 0; y < height; ++y) {
            // Rows are found by pitch, which may be larger than the visible width; the reversal
            // stops at width and leaves the padding alone.
            WORD* row = reinterpret_cast<WORD*>(bits + ptrdiff_t(y) * pitch);
            std::reverse(row, row + width);
        }
    // Rows are exchanged pairwise from the outside in. With a height of 5, rows 0 and 4 and rows 1
    // and 3 change places, and row 2 stays. Two bytes per pixel are assumed here as well.
    if (upDown)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(bits + ptrdiff_t(y) * pitch, bits + ptrdiff_t(y) * pitch + ptrdiff_t(width) * 2,
                             bits + ptrdiff_t(height - 1 - y) * pitch);
}

// Holds either role of a clipper: a window that tells a window primary where to show pictures, and
// a list of rectangles that limits drawing into memory surfaces.
class Clipper final : public VideoClipper {
public:
    explicit Clipper(Device* device);
    ~Clipper() override;

    HRESULT SetWindow(HWND handle) override;
    HRESULT SetClipList(const RegionHeader* region) override;

    // The rectangles blits onto a memory surface of the given size may touch:
    // a window clips what is shown in it, not the memory of a surface.
    DWORD Rectangles(RECT* out, DWORD capacity, DWORD width, DWORD height) const
    {
        return list.Rectangles(out, capacity, width, height);
    }

    // Tested for null before use in SetWindow and the destructor; a clipper without a device has
    // no list to leave and accepts no window.
    Device* device;
    HWND window = nullptr;
    Clipper* next = nullptr;

private:
    ClipList list;
};

// Comes in two kinds. A window primary has no pixels, so locking, filling and flipping it fail and
// it serves as a blit target alone; the other surfaces own a block of memory in the device's
// layout.
class Surface final : public VideoSurface {
public:
    Surface(Device* device, DWORD caps);
    ~Surface() override;

    HRESULT Describe(SurfaceDescription* description) override;
    HRESULT GetPixelFormat(PixelLayout* format) override;
    HRESULT GetAttachedBack(VideoSurface** back) override;
    HRESULT Lock(LockAccess access, LockedMemory* memory) override;
    HRESULT Unlock() override;
    // Memory surfaces are never lost.
    HRESULT IsLost() override { return VX_OK; }
    // Succeeds without touching the pixels, as there is nothing to bring back.
    HRESULT Restore() override { return VX_OK; }
    HRESULT Flip(bool waitForVerticalBlank) override;
    HRESULT Blt(const BlitRequest& request) override;
    HRESULT ColorFill(const RECT* destination, DWORD color) override;
    HRESULT SetColorKey(DWORD low, DWORD high) override;
    HRESULT SetClipper(VideoClipper* clipper) override;

    Device* device;
    DWORD caps;
    bool windowPrimary = false;  // the window itself: no memory of its own
    PixelBuffer memory;
    Surface* back = nullptr;  // a flip chain's back surface, referenced
    Clipper* clipper = nullptr;
    // While set, a caller holds a raw pointer into memory, so blits, fills, flips and a second
    // lock are refused.
    bool locked = false;
    bool keyed = false;
    // A raw pixel value in the surface's layout. It has a meaning only while keyed is set, and it
    // takes effect when this surface is the source of a blit that asks for keying.
    DWORD key = 0;
    Surface* next = nullptr;

private:
    // Shows source's rectangle s scaled onto screen rectangle d of the window.
    HRESULT Present(const Surface& source, const RECT& d, const RECT& s);
    HRESULT CopyBetweenMemory(const BlitRequest& request, Surface& source, const RECT& d, const RECT& s);
    // The rectangles of this surface's memory that blits may touch.
    DWORD Visible(RECT* out, DWORD capacity) const;
};

// Owns the display mode and the lists of what it made. The state moves from cooperation to mode to
// primary surface, and the methods refuse calls that come out of that order.
class Device final : public VideoDevice {
public:
    Device(SdlWindowSystem& windows, const PixelLayout& layout);
    ~Device() override;

    HRESULT SetCooperation(HWND window, bool exclusiveFullscreen) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz) override;
    HRESULT CreateSurface(DWORD caps, DWORD width, DWORD height, DWORD backSurfaces,
                          VideoSurface** surface) override;
    HRESULT CreateClipper(VideoClipper** clipper) override;
    HRESULT GetCaps(HardwareCaps* hardware) override;
    HRESULT GetMonitorFrequency(DWORD* hz) override;
    HRESULT GetAvailableVideoMemory(DWORD caps, DWORD* total, DWORD* free) override;
    HRESULT RestoreAllSurfaces() override { return VX_OK; }

    // Held by reference, so the window system must outlive the device.
    SdlWindowSystem& windows;
    const PixelLayout layout;
    Surface* surfaces = nullptr;
    Clipper* clippers = nullptr;
    HWND window = nullptr;  // of the exclusive cooperation
    bool exclusive = false;
    // Set when a primary surface is made and cleared by that surface's destructor; it keeps a
    // second primary from being made and the mode from changing.
    bool hasPrimary = false;
    DWORD modeWidth = 0, modeHeight = 0;  // 0 until a mode is set

private:
    void LeaveMode();
};

// Set by the constructor and cleared by the destructor, which is how CreateDevice holds the count
// to one device.
Device* theDevice = nullptr;

// ---- Clipper ---------------------------------------------------------------

Clipper::Clipper(Device* device) : device(device) { PushFront(&device->clippers, this); }

Clipper::~Clipper()
{
    if (device) Unlink(&device->clippers, this);
}

HRESULT Clipper::SetWindow(HWND handle)
{
    // The handle is checked before it is stored, so a refused call leaves the former window in
    // place.
    if (!device || !device->windows.IsWindow(handle)) return E_INVALIDARG;
    window = handle;
    return VX_OK;
}

HRESULT Clipper::SetClipList(const RegionHeader* region)
{
    // A list that cannot be taken leaves the window as it was. Once a list is accepted the window
    // is dropped, and a window primary then shows in the device's own window.
    if (HRESULT hr = list.Set(region); FAILED(hr)) return hr;
    window = nullptr;
    return VX_OK;
}

// ---- Surface ---------------------------------------------------------------

Surface::Surface(Device* device, DWORD caps) : device(device), caps(caps) { PushFront(&device->surfaces, this); }

// Gives up the references to the clipper and the back surface. A back surface that a caller
// obtained through GetAttachedBack lives on until that caller releases it too.
Surface::~Surface()
{
    if (device) {
        Unlink(&device->surfaces, this);
        // The member caps does not hide the namespace here: before a double colon C++ looks up
        // only names that can be scopes.
        if (caps & caps::kPrimary) device->hasPrimary = false;
    }
    if (clipper) clipper->Release();
    if (back) back->Release();
    memory.Free();
}

// The layout comes from the device where there is one, because a window primary has no allocated
// memory to describe.
HRESULT Surface::Describe(SurfaceDescription* description)
{
    *description = SurfaceDescription{memory.width, memory.height, caps, device ? device->layout : memory.layout};
    return VX_OK;
}

HRESULT Surface::GetPixelFormat(PixelLayout* format)
{
    if (!device) return E_FAIL;
    *format = device->layout;
    return VX_OK;
}

HRESULT Surface::GetAttachedBack(VideoSurface** attached)
{
    if (!back) return E_FAIL;
    // The caller gets a reference of its own and has to release it.
    back->AddRef();
    *attached = back;
    return VX_OK;
}

// Hands out the whole surface and ignores the kind of access. The pointer is good until Unlock;
// rows must be stepped by the returned pitch.
HRESULT Surface::Lock(LockAccess, LockedMemory* lockedMemory)
{
    if (locked) return kBusy;
    if (!memory.bits) return E_FAIL;
    locked = true;
    *lockedMemory = LockedMemory{memory.bits, memory.pitch, memory.width, memory.height,
                                  memory.layout.bitCount};
    return VX_OK;
}

HRESULT Surface::Unlock()
{
    if (!locked) return E_FAIL;
    locked = false;
    return VX_OK;
}

// Shows the back surface's pixels full screen, then exchanges the two blocks of memory. The
// surface objects stay where they are, so callers keep their pointers: what was drawn into back is
// afterwards found in the primary.
HRESULT Surface::Flip(bool waitForVerticalBlank)
{
    if (!device || !back || !memory.bits) return E_FAIL;
    // An exchange under a lock would leave the caller writing into the other surface's pixels.
    if (locked || back->locked) return kBusy;
    const PixelView shown = {back->memory.bits, back->memory.pitch, LONG(back->memory.width),
                             LONG(back->memory.height), back->memory.layout};
    // The picture is shown before the exchange, so a failure leaves both surfaces with the memory
    // they had.
    if (!device->windows.ShowFullscreen(device->window, shown, waitForVerticalBlank)) return E_FAIL;
    // The surfaces exchange their memory: the back surface now holds the
    // picture shown before.
    std::swap(memory, back->memory);
    return VX_OK;
}

// Returns how many rectangles were written to out. Without a clipper the whole surface counts as
// one rectangle.
DWORD Surface::Visible(RECT* out, DWORD capacity) const
{
    if (clipper) return clipper->Rectangles(out, capacity, memory.width, memory.height);
    if (capacity == 0) return 0;
    out[0] = RECT{0, 0, LONG(memory.width), LONG(memory.height)};
    return 1;
}

HRESULT Surface::Present(const Surface& source, const RECT& d, const RECT& s)
{
    // The clipper's window comes first, and the cooperation window stands in when there is no
    // clipper or it has no window.
    const HWND window = clipper && clipper->window ? clipper->window : device->window;
    POINT corner = {0, 0};
    if (!device->windows.ClientToScreen(window, &corner)) return E_FAIL;
    const PixelBuffer& from = source.memory;
    // A view into the source's memory, not a copy. It keeps the pitch of the full buffer, so each
    // next row is still found although the part is narrower.
    const PixelView part = {from.At(s.left, s.top), from.pitch, s.right - s.left, s.bottom - s.top, from.layout};
    // Screen to client coordinates: with the client corner at (100, 50), the rectangle {110, 70,
    // 310, 220} becomes {10, 20, 210, 170}.
    const RECT client = {d.left - corner.x, d.top - corner.y, d.right - corner.x, d.bottom - corner.y};
    return device->windows.ShowScaled(window, part, client) ? VX_OK : E_FAIL;
}

HRESULT Surface::CopyBetweenMemory(const BlitRequest& request, Surface& source, const RECT& d, const RECT& s)
{
    // The source rectangle is copied first: a blit within one surface sees
    // the pixels as they were before it, and the copy is where the mirrors
    // turn the pixels over.
    SdlView from(source.memory), to(memory);
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, s.right - s.left, s.bottom - s.top,
                                                       int(memory.layout.bitCount), SdlFormatOf(memory.layout));
    if (!from.surface || !to.surface || !part) {
        if (part) SDL_FreeSurface(part);
        return E_OUTOFMEMORY;
    }
    // The part has the same size as s and the same format as the target, so this step neither
    // scales nor converts; scaling is left to the blit below.
    SDL_Rect sourceRect = ToSdl(s);
    HRESULT hr = SDL_BlitSurface(from.surface, &sourceRect, part, nullptr) == 0 ? VX_OK : E_FAIL;
    MirrorInPlace(part, request.mirrorLeftRight, request.mirrorUpDown);
    // The key is set on the temporary after it was filled, so the key-coloured pixels are in it
    // but are skipped on the way to the target. A request for keying from a source without a key
    // copies everything.
    if (request.keySource && source.keyed) SDL_SetColorKey(part, SDL_TRUE, source.key);
    RECT visible[kMaxClipRects];
    const DWORD count = Visible(visible, kMaxClipRects);
    for (DWORD i = 0; i < count && SUCCEEDED(hr); ++i) {
        // Clipping is done by SDL while the full target rectangle is passed each time. Cutting the
        // target down by hand would change the scale of the picture from one clip rectangle to the
        // next.
        const SDL_Rect clip = ToSdl(visible[i]);
        SDL_SetClipRect(to.surface, &clip);
        // Built anew in each round because SDL_BlitScaled writes the clipped rectangle back into
        // it.
        SDL_Rect target = ToSdl(d);
        if (SDL_BlitScaled(part, nullptr, to.surface, &target) != 0) hr = E_FAIL;
    }
    SDL_FreeSurface(part);
    return hr;
}

// Checks everything that can be refused before any pixel changes. Missing rectangles stand for the
// whole surface, except that a window primary needs a destination, since it has no size of its
// own.
HRESULT Surface::Blt(const BlitRequest& request)
{
    Surface* source = static_cast<Surface*>(request.source);
    // A source of another device is refused, as is one without memory, which rules out a window
    // primary as source.
    if (!device || !source || source->device != device || !source->memory.bits) return E_INVALIDARG;
    if (locked || source->locked) return kBusy;
    const PixelBuffer& from = source->memory;
    const RECT s = request.sourceRect ? *request.sourceRect : RECT{0, 0, LONG(from.width), LONG(from.height)};
    if (!Inside(s, from.width, from.height)) return kInvalidRect;
    // This case comes before the memory and layout tests below, which a window primary could not
    // pass.
    if (windowPrimary) {
        // Showing the back surface: plain copies only.
        if (!request.destination || IsEmpty(*request.destination) || request.keySource ||
            request.mirrorLeftRight || request.mirrorUpDown)
            return kInvalidRect;
        return Present(*source, *request.destination, s);
    }
    if (!memory.bits || !SameLayout(memory.layout, from.layout)) return E_FAIL;
    const RECT d = request.destination ? *request.destination : RECT{0, 0, LONG(memory.width), LONG(memory.height)};
    // With a clipper the destination may reach over the edge: {-10, 0, 50, 40} is accepted and
    // clipped. Without one it has to lie inside the surface.
    if (clipper ? IsEmpty(d) : !Inside(d, memory.width, memory.height)) return kInvalidRect;
    return CopyBetweenMemory(request, *source, d, s);
}

// Fills the part of the destination that each visible rectangle covers. The color is a raw pixel
// value in the surface's layout. When SDL fails midway, the rectangles filled before stay filled.
HRESULT Surface::ColorFill(const RECT* destination, DWORD color)
{
    if (locked) return kBusy;
    if (!memory.bits) return E_FAIL;
    const RECT d = destination ? *destination : RECT{0, 0, LONG(memory.width), LONG(memory.height)};
    if (clipper ? IsEmpty(d) : !Inside(d, memory.width, memory.height)) return kInvalidRect;
    SdlView to(memory);
    if (!to.surface) return E_OUTOFMEMORY;
    RECT visible[kMaxClipRects];
    const DWORD count = Visible(visible, kMaxClipRects);
    for (DWORD i = 0; i < count; ++i) {
        const RECT part = Intersect(d, visible[i]);
        // A clip rectangle that misses the destination leaves nothing to fill.
        if (IsEmpty(part)) continue;
        const SDL_Rect filled = ToSdl(part);
        if (SDL_FillRect(to.surface, &filled, color) != 0) return E_FAIL;
    }
    return VX_OK;
}

HRESULT Surface::SetColorKey(DWORD low, DWORD high)
{
    // SDL keys one pixel value, not a range.
    if (low != high) return E_INVALIDARG;
    keyed = true;
    key = low;
    return VX_OK;
}

// The device is passed along with the reference held so far, so that the helper can change both in
// one place.
HRESULT Surface::SetClipper(VideoClipper* attached) { return AttachClipper(clipper, attached, device); }

// ---- Device ----------------------------------------------------------------

Device::Device(SdlWindowSystem& windows, const PixelLayout& layout) : windows(windows), layout(layout)
{
    theDevice = this;
}

// The objects go first, since their destructors use the device's lists and hasPrimary; the mode is
// left while window still names the full-screen window.
Device::~Device()
{
    // Everything the device made goes with it, whoever still holds it.
    DestroyDeviceObjects(surfaces, clippers);
    LeaveMode();
    theDevice = nullptr;
}

void Device::LeaveMode()
{
    // A width of 0 means no mode was set, which makes a repeated call harmless.
    if (modeWidth != 0) windows.LeaveFullscreen(window);
    modeWidth = modeHeight = 0;
}

// Only exclusive use needs a window that exists; otherwise the handle is stored as given. Giving
// up exclusive use leaves the mode first, while window is still the one that was made full screen.
HRESULT Device::SetCooperation(HWND handle, bool exclusiveFullscreen)
{
    if (exclusiveFullscreen && !windows.IsWindow(handle)) return E_INVALIDARG;
    if (!exclusiveFullscreen) LeaveMode();
    exclusive = exclusiveFullscreen;
    window = handle;
    return VX_OK;
}

HRESULT Device::SetDisplayMode(DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz)
{
    // The surfaces of a flip chain have the mode's size, so the mode must be set before the
    // primary is made and cannot change until it is gone.
    if (!exclusive || hasPrimary) return E_FAIL;
    if (bitCount != 16 || width == 0 || height == 0) return E_INVALIDARG;
    // The size is recorded after the window system agrees; a refused mode leaves the recorded one
    // untouched.
    if (!windows.EnterFullscreen(window, width, height, refreshHz)) return E_FAIL;
    modeWidth = width;
    modeHeight = height;
    return VX_OK;
}

// Makes a window primary, a flip chain or an off-screen surface. The new surface's reference goes
// to the caller, and result is written on success only.
HRESULT Device::CreateSurface(DWORD surfaceCaps, DWORD width, DWORD height, DWORD backSurfaces,
                              VideoSurface** result)
{
    // Makes one surface with its memory. A width of 0 asks for none, which is how a window primary
    // is made. When the memory cannot be had, the half-made surface is released and the pointer is
    // null.
    auto make = [&](DWORD madeCaps, DWORD w, DWORD h, Surface** made) {
        *made = NewObject<Surface>(this, madeCaps);
        if (!*made) return false;
        if (w == 0 || (*made)->memory.Allocate(w, h, layout, 0)) return true;
        (*made)->Release();
        *made = nullptr;
        return false;
    };

    if (surfaceCaps & caps::kPrimary) {
        const bool chain = backSurfaces == 1 && (surfaceCaps & caps::kFlip);
        // A chain is exactly one back surface together with kFlip, and needs a mode. Two back
        // surfaces, or one without kFlip, are refused; none at all gives a window primary.
        if (hasPrimary || (backSurfaces != 0 && !chain) || (chain && modeWidth == 0)) return E_FAIL;
        Surface* primary;
        if (!make(caps::kPrimary, chain ? modeWidth : 0, modeHeight, &primary)) return E_OUTOFMEMORY;
        primary->windowPrimary = !chain;
        hasPrimary = true;
        if (chain) {
            Surface* back;
            if (!make(caps::kBackBuffer | caps::kSystemMemory, modeWidth, modeHeight, &back)) {
                // Its destructor also clears hasPrimary, so the caller can try again.
                primary->Release();
                return E_OUTOFMEMORY;
            }
            // The reference from making the back surface passes to the primary, whose destructor
            // releases it.
            primary->back = back;
        }
        *result = primary;
        return VX_OK;
    }

    if (!(surfaceCaps & caps::kOffscreenPlain) || width == 0 || height == 0) return E_INVALIDARG;
    if (surfaceCaps & (caps::kVideoMemory | caps::kLocalVideoMemory | caps::kNonLocalVideoMemory))
        return kNoVideoMemory;
    Surface* surface;
    if (!make(caps::kOffscreenPlain | caps::kSystemMemory, width, height, &surface)) return E_OUTOFMEMORY;
    *result = surface;
    return VX_OK;
}

HRESULT Device::CreateClipper(VideoClipper** clipper)
{
    Clipper* made = NewObject<Clipper>(this);
    if (!made) return E_OUTOFMEMORY;
    *clipper = made;
    return VX_OK;
}

HRESULT Device::GetCaps(HardwareCaps* hardware)
{
    *hardware = HardwareCaps{caps::kFlip | caps::kBackBuffer | caps::kSystemMemory, 0, 0};
    return VX_OK;
}

// Asks the display that holds the cooperation window, or the first display when there is no such
// window or SDL cannot tell. SDL gives a rate of 0 when it does not know it, which is reported as
// a failure.
HRESULT Device::GetMonitorFrequency(DWORD* hz)
{
    SDL_Window* sdlWindow = windows.SdlWindowOf(window);
    const int display = sdlWindow ? std::max(SDL_GetWindowDisplayIndex(sdlWindow), 0) : 0;
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return E_FAIL;
    *hz = DWORD(mode.refresh_rate);
    return VX_OK;
}

// Fails without writing to either output.
HRESULT Device::GetAvailableVideoMemory(DWORD, DWORD*, DWORD*) { return E_FAIL; }

}  // namespace

bool DeviceExists() { return theDevice != nullptr; }

// Fails while another device is alive; the caller has to let that one go first.
HRESULT CreateDevice(SdlWindowSystem& windows, const PixelLayout& layout, VideoDevice** device)
{
    if (theDevice) return E_FAIL;
    Device* made = NewObject<Device>(windows, layout);
    if (!made) return E_OUTOFMEMORY;
    *device = made;
    return VX_OK;
}

}  // namespace vexa::sdl
