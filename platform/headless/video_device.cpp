/*
 * Simulates a video device in ordinary memory. One Device at a time keeps intrusive lists of the
 * surfaces and clippers it made, and a surface's pixels live in its own buffer or, for the
 * primary, in the shared desktop screen. Many calls first ask whether a test has injected a result
 * and return it before touching any state. Blits and fills then check for lost or locked surfaces,
 * then the rectangles, and only then write pixels. Exclusive cooperation has to come before a
 * display mode or a flip chain, and the mode has to be set before the primary exists.
 */
#include "platform/headless/video_device.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "core/memory.h"
#include "platform/clip_list.h"
#include "platform/device_objects.h"
#include "platform/headless/desktop.h"
#include "platform/injection.h"
#include "platform/intrusive_list.h"
#include "platform/rectangles.h"

namespace vexa::headless {

namespace {

using namespace platform;

// Failures the device reports for misuse; the callers treat them alike.
constexpr HRESULT kBusy = E_FAIL;
constexpr HRESULT kInvalidRect = E_INVALIDARG;
constexpr HRESULT kOutOfVideoMemory = E_OUTOFMEMORY;
// What a restored surface holds: its memory came back undefined.
constexpr BYTE kUndefinedByte = 0xCD;

class Device;
class Clipper;

bool Injected(DWORD operation, HRESULT* result) { return TakeInjected(operation, result); }

// A destination rectangle must lie inside its surface unless a clipper cuts
// it to what exists.
bool Fits(const RECT& r, const PixelBuffer& surface, const VideoClipper* clipper)
{
    // With a clipper a rectangle may hang over the edge but not be empty: on a 640x480 surface
    // {-10, 0, 50, 20} passes with a clipper and fails without one. Blt relies on the refusal of
    // empty rectangles, since it divides by the destination's size.
    if (clipper) return !IsEmpty(r);
    return Inside(r, surface.width, surface.height);
}

// Limits drawing either to a window's client area or to an explicit clip list. The window wins
// while it is set, so SetClipList has to clear it before its list can take effect.
class Clipper final : public VideoClipper {
public:
    explicit Clipper(Device* device);
    ~Clipper() override;

    HRESULT SetWindow(HWND handle) override;
    HRESULT SetClipList(const RegionHeader* region) override;

    // The rectangles blits onto a surface of the given size may touch.
    DWORD Rectangles(RECT* out, DWORD capacity, DWORD width, DWORD height) const;

    // Null means there is no device list to leave, which the destructor checks before it unlinks.
    Device* device;
    Clipper* next = nullptr;

private:
    HWND window = nullptr;
    ClipList list;
};

// A surface links itself into its device's list when built and gives back its share of video
// memory when destroyed. Code that needs pixels goes through Memory(), because a primary's own
// buffer stays unused.
class Surface final : public VideoSurface {
public:
    Surface(Device* device, DWORD caps);
    ~Surface() override;

    HRESULT Describe(SurfaceDescription* description) override;
    HRESULT GetPixelFormat(PixelLayout* format) override;
    HRESULT GetAttachedBack(VideoSurface** back) override;
    HRESULT Lock(LockAccess access, LockedMemory* memory) override;
    HRESULT Unlock() override;
    HRESULT IsLost() override { return lost ? kSurfaceLost : VX_OK; }
    HRESULT Restore() override;
    HRESULT Flip(bool waitForVerticalBlank) override;
    HRESULT Blt(const BlitRequest& request) override;
    HRESULT ColorFill(const RECT* destination, DWORD color) override;
    HRESULT SetColorKey(DWORD low, DWORD high) override;
    HRESULT SetClipper(VideoClipper* clipper) override;

    // The primary's pixels are the screen image.
    PixelBuffer& Memory() { return primary ? TheDesktop().screen : memory; }

    Device* device;
    // Starts as what was asked for; CreateSurface later adds the kind of video memory that was
    // really used.
    DWORD caps;
    bool primary = false;
    PixelBuffer memory;
    Surface* back = nullptr;  // a flip chain's back surface, referenced
    Clipper* clipper = nullptr;
    // Set for every surface by LoseAll and cleared only by Restore. While it is set, locks, flips,
    // blits and fills answer kSurfaceLost.
    bool lost = false;
    // Held from Lock to Unlock. Flips, blits and fills involving this surface are refused
    // meanwhile, because the caller may be writing through the pointer it was given.
    bool locked = false;
    bool keyed = false;
    // An inclusive range of raw pixel values, used when this surface is the source of a blit.
    DWORD keyLow = 0, keyHigh = 0;
    DWORD* pool = nullptr;  // the video memory this surface's bytes come from
    // Exactly what was added to the pool, so that the destructor takes off the same amount. It
    // stays 0 for surfaces that are not charged, such as the primary, its back surface and system
    // memory surfaces.
    DWORD poolBytes = 0;
    Surface* next = nullptr;

private:
    // Why a blit or a fill onto this surface cannot run now.
    HRESULT Refusal(const Surface* source);
    // Calls store(x, y) for every pixel of r that the clipper lets through.
    template <class Store>
    void ForEachVisible(const RECT& r, Store&& store);
};

// Keeps the rules that span several surfaces: a single primary, exclusive mode for flip chains,
// and the bytes used in the two video memory pools.
class Device final : public VideoDevice {
public:
    Device();
    ~Device() override;

    HRESULT SetCooperation(HWND window, bool exclusiveFullscreen) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz) override;
    HRESULT CreateSurface(DWORD caps, DWORD width, DWORD height, DWORD backSurfaces,
                          VideoSurface** surface) override;
    HRESULT CreateClipper(VideoClipper** clipper) override;
    HRESULT GetCaps(HardwareCaps* hardware) override;
    HRESULT GetMonitorFrequency(DWORD* hz) override;
    HRESULT GetAvailableVideoMemory(DWORD caps, DWORD* total, DWORD* free) override;
    HRESULT RestoreAllSurfaces() override;

    void LoseAll();

    Surface* surfaces = nullptr;
    Clipper* clippers = nullptr;
    // Surface::pool points at one of these counters, so a surface has to give back its bytes while
    // the device still exists.
    DWORD localUsed = 0, nonLocalUsed = 0;

private:
    HRESULT MakeSurface(DWORD caps, Surface** made);

    // Needed by SetDisplayMode and by a primary with a back surface.
    bool exclusive = false;
    // Set by CreateSurface and cleared by the primary's destructor, so a new primary is possible
    // once the old one has gone. It also blocks a mode change, which would replace the screen
    // under the primary.
    bool hasPrimary = false;
    friend class Surface;
};

// Set by the device's constructor and cleared by its destructor; CreateDevice refuses a second
// device while it is set.
Device* theDevice = nullptr;

// ---- Clipper ---------------------------------------------------------------

Clipper::Clipper(Device* device) : device(device) { PushFront(&device->clippers, this); }

Clipper::~Clipper()
{
    if (device) Unlink(&device->clippers, this);
}

HRESULT Clipper::SetWindow(HWND handle)
{
    HRESULT injected;
    if (Injected(VXOP_CLIPPERWINDOW, &injected)) return injected;
    // An unknown handle, null included, is refused and leaves the earlier window in force.
    if (!Current().Windows().IsWindow(handle)) return E_INVALIDARG;
    window = handle;
    return VX_OK;
}

HRESULT Clipper::SetClipList(const RegionHeader* region)
{
    HRESULT injected;
    if (Injected(VXOP_SETCLIPLIST, &injected)) return injected;
    // The list is set before the window is dropped, so a region that is refused leaves window
    // clipping as it was.
    if (HRESULT hr = list.Set(region); FAILED(hr)) return hr;
    window = nullptr;
    return VX_OK;
}

DWORD Clipper::Rectangles(RECT* out, DWORD capacity, DWORD width, DWORD height) const
{
    // The window is measured anew on each call, so clipping follows it when it moves or changes
    // size. A window that has since been destroyed fails the lookup and yields no rectangles, so
    // nothing is drawn.
    if (window) {
        const RECT whole = {0, 0, LONG(width), LONG(height)};
        WindowSystem& windows = Current().Windows();
        RECT client;
        POINT corner = {0, 0};
        if (capacity == 0 || !windows.GetClientRect(window, &client) || !windows.ClientToScreen(window, &corner))
            return 0;
        // The client area is cut to the surface: a 200x100 client at (600, 50) on a 640x480
        // surface gives {600, 50, 640, 150}. A window wholly outside gives 0.
        out[0] = Intersect(whole, RECT{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom});
        return IsEmpty(out[0]) ? 0 : 1;
    }
    return list.Rectangles(out, capacity, width, height);
}

// ---- Surface ---------------------------------------------------------------

Surface::Surface(Device* device, DWORD caps) : device(device), caps(caps)
{
    PushFront(&device->surfaces, this);
    ++TheDesktop().counters.dwSurfaces;
}

Surface::~Surface()
{
    if (device) {
        Unlink(&device->surfaces, this);
        // Only the surface marked as primary may clear this flag; any other would allow a second
        // primary.
        if (primary) device->hasPrimary = false;
    }
    if (clipper) clipper->Release();
    // Drops the reference the primary holds on its back surface. A caller that got it from
    // GetAttachedBack still has its own.
    if (back) back->Release();
    if (pool) *pool -= poolBytes;
    // Needs no test, because poolBytes is 0 when nothing was charged.
    TheDesktop().counters.dwVideoMemoryUsed -= poolBytes;
    --TheDesktop().counters.dwSurfaces;
    memory.Free();
}

HRESULT Surface::Describe(SurfaceDescription* description)
{
    const PixelBuffer& pixels = Memory();
    *description = SurfaceDescription{pixels.width, pixels.height, caps, pixels.layout};
    return VX_OK;
}

HRESULT Surface::GetPixelFormat(PixelLayout* format)
{
    HRESULT injected;
    if (Injected(VXOP_GETPIXELFORMAT, &injected)) return injected;
    *format = Memory().layout;
    return VX_OK;
}

HRESULT Surface::GetAttachedBack(VideoSurface** attached)
{
    HRESULT injected;
    if (Injected(VXOP_GETATTACHED, &injected)) return injected;
    if (!back) return E_FAIL;
    // The caller receives a reference of its own and has to release it.
    back->AddRef();
    *attached = back;
    return VX_OK;
}

HRESULT Surface::Lock(LockAccess, LockedMemory* lockedMemory)
{
    HRESULT injected;
    if (Injected(VXOP_LOCK, &injected)) return injected;
    if (lost) return kSurfaceLost;
    // Locks do not nest: a second Lock fails until Unlock is called.
    if (locked) return kBusy;
    const PixelBuffer& pixels = Memory();
    // The primary has no pixels to hand out while the desktop has no screen image.
    if (!pixels.bits) return E_FAIL;
    locked = true;
    ++TheDesktop().counters.dwLocks;
    *lockedMemory = LockedMemory{pixels.bits, pixels.pitch, pixels.width, pixels.height,
                                  pixels.layout.bitCount};
    return VX_OK;
}

HRESULT Surface::Unlock()
{
    HRESULT injected;
    if (Injected(VXOP_UNLOCK, &injected)) return injected;
    if (!locked) return E_FAIL;
    locked = false;
    return VX_OK;
}

HRESULT Surface::Restore()
{
    // A surface that was not lost keeps its pixels, so RestoreAllSurfaces can call this on every
    // surface.
    if (!lost) return VX_OK;
    lost = false;
    // The screen keeps its picture; every other surface comes back undefined.
    if (!primary && memory.bits) std::memset(memory.bits, kUndefinedByte, memory.Bytes());
    return VX_OK;
}

HRESULT Surface::Flip(bool)
{
    HRESULT injected;
    if (Injected(VXOP_FLIP, &injected)) return injected;
    if (!primary || !back) return E_FAIL;
    if (lost || back->lost) return kSurfaceLost;
    if (locked || back->locked) return kBusy;
    PixelBuffer& front = Memory();
    // The swap below exchanges whole buffers, size and pitch included. Buffers that differ would
    // change the shape of the screen, so they are refused.
    if (front.width != back->memory.width || front.height != back->memory.height ||
        front.pitch != back->memory.pitch || !SameLayout(front.layout, back->memory.layout))
        return E_FAIL;
    // No pixels are copied: the back surface now holds the picture that was on the screen, and
    // pointers from an earlier Lock refer to the other surface.
    std::swap(front, back->memory);
    ++TheDesktop().counters.dwFlips;
    return VX_OK;
}

HRESULT Surface::Refusal(const Surface* source)
{
    // Loss is reported before a lock, so a surface that is both answers kSurfaceLost.
    if (lost || (source && source->lost)) return kSurfaceLost;
    if (locked || (source && source->locked)) return kBusy;
    return VX_OK;
}

template <class Store>
void Surface::ForEachVisible(const RECT& r, Store&& store)
{
    const PixelBuffer& pixels = Memory();
    RECT whole[1] = {{0, 0, LONG(pixels.width), LONG(pixels.height)}};
    // The clipper is told this capacity, so at most 16 rectangles take part in one blit or fill.
    RECT listed[16];
    const RECT* visible = whole;
    DWORD count = 1;
    if (clipper) {
        count = clipper->Rectangles(listed, DWORD(std::size(listed)), pixels.width, pixels.height);
        visible = listed;
    }
    for (DWORD i = 0; i < count; ++i) {
        // A visible rectangle that misses r gives an empty part, and the loops below do not run.
        const RECT part = Intersect(r, visible[i]);
        for (LONG y = part.top; y < part.bottom; ++y)
            for (LONG x = part.left; x < part.right; ++x) store(x, y);
    }
}

HRESULT Surface::Blt(const BlitRequest& request)
{
    HRESULT injected;
    if (Injected(VXOP_BLT, &injected)) return injected;
    Surface* source = static_cast<Surface*>(request.source);
    // A blit needs a source from the same device; filling without a source is left to ColorFill.
    if (!source || source->device != device) return E_INVALIDARG;
    if (HRESULT hr = Refusal(source); FAILED(hr)) return hr;
    const PixelBuffer& to = Memory();
    const PixelBuffer& from = source->Memory();
    // Pixel values are copied without conversion, so both layouts have to match.
    if (!SameLayout(to.layout, from.layout)) return E_FAIL;
    const RECT d = request.destination ? *request.destination : RECT{0, 0, LONG(to.width), LONG(to.height)};
    const RECT s = request.sourceRect ? *request.sourceRect : RECT{0, 0, LONG(from.width), LONG(from.height)};
    // The clipper only relaxes the destination. The source has to lie inside its surface, because
    // all of it is copied below.
    if (!Fits(d, to, clipper) || !Inside(s, from.width, from.height)) return kInvalidRect;

    // The source rectangle is read from a copy, so a blit within one surface
    // sees the pixels as they were before it.
    const DWORD bytes = BytesPerPixel(from.layout);
    const LONG sw = s.right - s.left, sh = s.bottom - s.top;
    // Widened to 64 bits because a clipped destination may reach far beyond the surface, and its
    // extent could overflow a LONG.
    const int64_t dw = int64_t{d.right} - d.left, dh = int64_t{d.bottom} - d.top;
    BYTE* copy = static_cast<BYTE*>(AllocateBuffer(size_t(sw) * size_t(sh) * bytes));
    if (!copy) return E_OUTOFMEMORY;
    // Rows are packed without the source's padding, so the pixel at (u, v) is found at index v *
    // sw + u.
    for (LONG y = 0; y < sh; ++y) std::memcpy(copy + size_t(y) * sw * bytes, from.At(s.left, s.top + y), size_t(sw) * bytes);

    // Shifting by 32 would be undefined, hence the separate case. A 16-bit layout gives 0xFFFF,
    // which keeps stray high bits out of the key comparison.
    const DWORD valueMask = to.layout.bitCount >= 32 ? 0xFFFFFFFFu : (1u << to.layout.bitCount) - 1;
    const bool keyed = request.keySource && source->keyed;
    // Each visible pixel looks up its source by its offset within the whole destination, not
    // within the clipped part, so clipping does not shift the picture. With 4 source pixels
    // stretched over 8, offset 5 reads column 5 * 4 / 8 = 2, or 4 - 1 - 2 = 1 when mirrored.
    ForEachVisible(d, [&](LONG x, LONG y) {
        // Nearest source pixel of the stretch, counted from the mirrored side.
        LONG u = LONG((int64_t{x} - d.left) * sw / dw);
        LONG v = LONG((int64_t{y} - d.top) * sh / dh);
        if (request.mirrorLeftRight) u = sw - 1 - u;
        if (request.mirrorUpDown) v = sh - 1 - v;
        const DWORD pixel = LoadPixel(copy + (size_t(v) * sw + u) * bytes, bytes) & valueMask;
        // Both ends of the key range count as transparent, and such pixels leave the destination
        // untouched.
        if (keyed && pixel >= source->keyLow && pixel <= source->keyHigh) return;
        StorePixel(to.At(x, y), bytes, pixel);
    });
    FreeBuffer(copy);
    // Counts each completed blit to the screen, even one whose clipper let nothing through. Flips
    // have their own counter, and fills are not counted.
    if (primary) ++TheDesktop().counters.dwPresents;
    return VX_OK;
}

HRESULT Surface::ColorFill(const RECT* destination, DWORD color)
{
    HRESULT injected;
    if (Injected(VXOP_COLORFILL, &injected)) return injected;
    if (HRESULT hr = Refusal(nullptr); FAILED(hr)) return hr;
    const PixelBuffer& to = Memory();
    const RECT d = destination ? *destination : RECT{0, 0, LONG(to.width), LONG(to.height)};
    if (!Fits(d, to, clipper)) return kInvalidRect;
    const DWORD bytes = BytesPerPixel(to.layout);
    ForEachVisible(d, [&](LONG x, LONG y) { StorePixel(to.At(x, y), bytes, color); });
    return VX_OK;
}

// Works on lost and locked surfaces too, and the key stays set from then on. A blit applies it
// only when its request sets keySource. If low is greater than high, no pixel matches.
HRESULT Surface::SetColorKey(DWORD low, DWORD high)
{
    keyed = true;
    keyLow = low;
    keyHigh = high;
    return VX_OK;
}

HRESULT Surface::SetClipper(VideoClipper* attached)
{
    HRESULT injected;
    if (Injected(VXOP_SETCLIPPER, &injected)) return injected;
    return AttachClipper(clipper, attached, device);
}

// ---- Device ----------------------------------------------------------------

Device::Device() { theDevice = this; }

Device::~Device()
{
    // Everything the device made goes with it, whoever still holds it.
    DestroyDeviceObjects(surfaces, clippers);
    RestoreDesktopMode();
    // From here on CreateDevice can succeed again.
    theDevice = nullptr;
}

HRESULT Device::SetCooperation(HWND window, bool exclusiveFullscreen)
{
    HRESULT injected;
    if (Injected(VXOP_SETCOOPERATION, &injected)) return injected;
    // The window matters only for exclusive mode; otherwise it is not looked at and may be null.
    if (exclusiveFullscreen && !Current().Windows().IsWindow(window)) return E_INVALIDARG;
    exclusive = exclusiveFullscreen;
    if (!exclusive) RestoreDesktopMode();
    return VX_OK;
}

HRESULT Device::SetDisplayMode(DWORD width, DWORD height, DWORD bitCount, DWORD refreshHz)
{
    HRESULT injected;
    if (Injected(VXOP_SETDISPLAYMODE, &injected)) return injected;
    Desktop& desktop = TheDesktop();
    // The primary draws straight into the screen that is replaced below, so the mode has to be
    // chosen before it is created.
    if (!exclusive || hasPrimary) return E_FAIL;
    if (bitCount != 16 || width == 0 || height == 0 || width > 16384 || height > 16384) return E_INVALIDARG;
    // A refresh rate of 0 accepts whatever the monitor has; any other value has to equal the
    // configured one.
    if (refreshHz != 0 && refreshHz != desktop.config.dwMonitorFrequency) return E_INVALIDARG;
    if (HRESULT hr = ReplaceScreen(width, height, SixteenBitModeLayout()); FAILED(hr)) return hr;
    // Set only after the new screen is in place, so a failed change does not count as a mode set.
    desktop.modeSet = true;
    return VX_OK;
}

// The new surface is already in the device's list but has no pixels yet. A caller that cannot
// finish it has to release it.
HRESULT Device::MakeSurface(DWORD surfaceCaps, Surface** made)
{
    *made = NewObject<Surface>(this, surfaceCaps);
    return *made ? VX_OK : E_OUTOFMEMORY;
}

HRESULT Device::CreateSurface(DWORD surfaceCaps, DWORD width, DWORD height, DWORD backSurfaces,
                              VideoSurface** result)
{
    HRESULT injected;
    if (Injected(VXOP_CREATESURFACE, &injected)) return injected;
    Desktop& desktop = TheDesktop();
    const DWORD padding = desktop.config.dwPitchPadding;
    // Surfaces take the layout the screen has now, which lets them be blitted to the primary
    // without conversion.
    const PixelLayout layout = desktop.screen.layout;
    constexpr DWORD kVideoKinds = caps::kVideoMemory | caps::kLocalVideoMemory | caps::kNonLocalVideoMemory;

    if (surfaceCaps & caps::kPrimary) {
        // A flip chain is exactly one back surface together with kFlip; any other non-zero count
        // is refused.
        const bool chain = backSurfaces == 1 && (surfaceCaps & caps::kFlip);
        if (hasPrimary || (backSurfaces != 0 && !chain) || (chain && !exclusive)) return E_FAIL;
        Surface* primary;
        // The requested size is ignored: a primary is as large as the screen, and its caps are
        // fixed here.
        if (HRESULT hr = MakeSurface(caps::kPrimary | caps::kVideoMemory | caps::kLocalVideoMemory, &primary);
            FAILED(hr))
            return hr;
        // Both flags are set before the back surface is made. If that fails, releasing the primary
        // runs its destructor, which clears hasPrimary again.
        primary->primary = true;
        hasPrimary = true;
        if (chain) {
            Surface* back;
            if (FAILED(MakeSurface(caps::kBackBuffer | caps::kVideoMemory | caps::kLocalVideoMemory, &back)) ||
                !back->memory.Allocate(desktop.screen.width, desktop.screen.height, layout, padding)) {
                // MakeSurface stores null when it fails, so this tells a missing surface from one
                // that merely got no pixels.
                if (back) back->Release();
                primary->Release();
                return E_OUTOFMEMORY;
            }
            // The primary takes over the only reference to the back surface, so nothing is
            // released here.
            primary->back = back;
        }
        *result = primary;
        return VX_OK;
    }

    if (!(surfaceCaps & caps::kOffscreenPlain) || (surfaceCaps & ~(caps::kOffscreenPlain | kVideoKinds)) ||
        width == 0 || height == 0)
        return E_INVALIDARG;
    // Without kVideoMemory the surface goes to system memory, and a local or non-local flag given
    // alone is dropped.
    const bool video = (surfaceCaps & caps::kVideoMemory) != 0;
    Surface* surface;
    if (HRESULT hr = MakeSurface(video ? surfaceCaps : caps::kOffscreenPlain | caps::kSystemMemory, &surface);
        FAILED(hr))
        return hr;
    // The pixels are allocated before the pools are checked, because the charge is the buffer's
    // real size.
    if (!surface->memory.Allocate(width, height, layout, padding)) {
        surface->Release();
        return E_OUTOFMEMORY;
    }
    if (video) {
        // Local memory first unless non-local is asked for; non-local when
        // asked for or when no kind is named and local memory is used up.
        const DWORD bytes = surface->memory.Bytes();
        const DWORD localFree = desktop.config.dwLocalVideoMemory - localUsed;
        const DWORD nonLocalFree = desktop.config.dwNonLocalVideoMemory - nonLocalUsed;
        DWORD* pool = nullptr;
        // With 1000 local and 5000 non-local bytes free, a 2000-byte surface goes to non-local
        // memory if no kind is named, and fails if local is named. Naming both kinds rules out
        // both branches and fails too.
        if (!(surfaceCaps & caps::kNonLocalVideoMemory) && bytes <= localFree)
            pool = &localUsed;
        else if (!(surfaceCaps & caps::kLocalVideoMemory) && bytes <= nonLocalFree)
            pool = &nonLocalUsed;
        if (!pool) {
            surface->Release();
            return kOutOfVideoMemory;
        }
        *pool += bytes;
        // The description tells where the surface landed.
        surface->caps |= pool == &localUsed ? caps::kLocalVideoMemory : caps::kNonLocalVideoMemory;
        // Recorded only after the charge is made, so the releases above give nothing back to a
        // pool.
        surface->pool = pool;
        surface->poolBytes = bytes;
        desktop.counters.dwVideoMemoryUsed += bytes;
    }
    *result = surface;
    return VX_OK;
}

HRESULT Device::CreateClipper(VideoClipper** clipper)
{
    HRESULT injected;
    if (Injected(VXOP_CREATECLIPPER, &injected)) return injected;
    Clipper* made = NewObject<Clipper>(this);
    if (!made) return E_OUTOFMEMORY;
    *clipper = made;
    return VX_OK;
}

// Reports both pools as one sum, with the bytes in use taken from that sum.
HRESULT Device::GetCaps(HardwareCaps* hardware)
{
    HRESULT injected;
    if (Injected(VXOP_GETCAPS, &injected)) return injected;
    const VXHEADLESSCONFIG& config = TheDesktop().config;
    const DWORD total = config.dwLocalVideoMemory + config.dwNonLocalVideoMemory;
    *hardware = HardwareCaps{config.dwSurfaceCaps, total, total - localUsed - nonLocalUsed};
    return VX_OK;
}

HRESULT Device::GetMonitorFrequency(DWORD* hz)
{
    HRESULT injected;
    if (Injected(VXOP_GETMONITORFREQ, &injected)) return injected;
    *hz = TheDesktop().config.dwMonitorFrequency;
    return VX_OK;
}

HRESULT Device::GetAvailableVideoMemory(DWORD memoryCaps, DWORD* total, DWORD* free)
{
    HRESULT injected;
    if (Injected(VXOP_GETAVAILABLEVIDMEM, &injected)) return injected;
    if (!(memoryCaps & caps::kVideoMemory)) return E_INVALIDARG;
    const VXHEADLESSCONFIG& config = TheDesktop().config;
    // Naming one kind leaves out the other. With neither named both pools are added up, and with
    // both named the result is 0.
    const bool local = !(memoryCaps & caps::kNonLocalVideoMemory);
    const bool nonLocal = !(memoryCaps & caps::kLocalVideoMemory);
    DWORD totalBytes = 0, freeBytes = 0;
    if (local) {
        totalBytes += config.dwLocalVideoMemory;
        freeBytes += config.dwLocalVideoMemory - localUsed;
    }
    if (nonLocal) {
        totalBytes += config.dwNonLocalVideoMemory;
        freeBytes += config.dwNonLocalVideoMemory - nonLocalUsed;
    }
    if (total) *total = totalBytes;
    if (free) *free = freeBytes;
    return VX_OK;
}

HRESULT Device::RestoreAllSurfaces()
{
    for (Surface* surface = surfaces; surface; surface = surface->next) surface->Restore();
    return VX_OK;
}

// Marks the primary as well. A surface that is locked now can still be unlocked, since Unlock does
// not look at this flag.
void Device::LoseAll()
{
    for (Surface* surface = surfaces; surface; surface = surface->next) surface->lost = true;
}

}  // namespace

bool DeviceExists() { return theDevice != nullptr; }

HRESULT CreateDevice(VideoDevice** device)
{
    HRESULT injected;
    if (Injected(VXOP_CREATEDEVICE, &injected)) return injected;
    if (theDevice) return E_FAIL;
    Device* made = NewObject<Device>();
    if (!made) return E_OUTOFMEMORY;
    *device = made;
    return VX_OK;
}

// Does nothing while no device exists.
void LoseAllSurfaces()
{
    if (theDevice) theDevice->LoseAll();
}

}  // namespace vexa::headless
