// The video hardware behind a window display: lost surfaces, the monitor,
// video memory, the hardware status, and the platform objects themselves.
#include "display/display_state.h"
#include "display/platform_display.h"

using namespace vexa;

namespace {

// The flags a caller may pass to GetAvailableVidMem; one bit outside this mask makes the call fail
// with E_INVALIDARG.
constexpr DWORD kVideoMemoryKinds = VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM;

platform::VideoDevice* DeviceOf(CVexaDisplay* display)
{
    // An offscreen display, perhaps on another thread, never reads the
    // platform display's record.
    if (IsOffscreenDisplay(display)) return nullptr;
    CDisplay* record = DisplayRecord();
    return record ? record->pDevice : nullptr;
}

}  // namespace

HRESULT CVexaDisplay::SurfacesAreLost()
{
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    return VexaAccess::Helper(pDraw)->bSurfacesLost ? VXERR_SURFACELOST : VX_OK;
}

HRESULT CVexaDisplay::RestoreAllVideoSurfaces()
{
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    platform::VideoDevice* device = DeviceOf(this);
    if (!device) return VXERR_UNSUPPORTED;
    device->RestoreAllSurfaces();
    // SurfacesAreLost reads this flag, so it reports VX_OK again from here on.
    VexaAccess::Helper(pDraw)->bSurfacesLost = FALSE;
    return VX_OK;
}

HRESULT CVexaDisplay::GetMonitorFrequency(DWORD* pdwFrequency)
{
    if (!pdwFrequency) return E_INVALIDARG;
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    platform::VideoDevice* device = DeviceOf(this);
    if (!device) return VXERR_UNSUPPORTED;
    *pdwFrequency = 0;
    // The device writes into a local, so after a failed call the caller finds 0 and not a
    // half-made answer.
    DWORD hz = 0;
    if (FAILED(device->GetMonitorFrequency(&hz))) return VXERR_NOVIDEOHW;
    *pdwFrequency = hz;
    return VX_OK;
}

HRESULT CVexaDisplay::GetAvailableVidMem(DWORD dwFlags, DWORD* pdwTotal, DWORD* pdwFree)
{
    if (!pdwTotal && !pdwFree) return E_INVALIDARG;
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    platform::VideoDevice* device = DeviceOf(this);
    if (!device) return VXERR_UNSUPPORTED;
    // Past this point a failing call leaves zeros in the outputs, also when the flags are refused;
    // the earlier returns leave them untouched.
    if (pdwTotal) *pdwTotal = 0;
    if (pdwFree) *pdwFree = 0;
    // Only the three memory kinds can be asked about, and only one of the
    // two kinds of video memory at a time.
    if (dwFlags == 0) dwFlags = VXSURFACE_VIDEOMEMORY;
    // VXSURFACE_VIDEOMEMORY together with one of the two kinds passes, because the second test
    // masks it out before comparing.
    if ((dwFlags & ~kVideoMemoryKinds) ||
        (dwFlags & (VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM)) ==
            (VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM))
        return E_INVALIDARG;
    // kVideoMemory is part of every request, so VXSURFACE_LOCALVIDMEM asks the same with or
    // without VXSURFACE_VIDEOMEMORY.
    DWORD caps = platform::caps::kVideoMemory;
    if (dwFlags & VXSURFACE_LOCALVIDMEM) caps |= platform::caps::kLocalVideoMemory;
    if (dwFlags & VXSURFACE_NONLOCALVIDMEM) caps |= platform::caps::kNonLocalVideoMemory;
    DWORD total = 0, free = 0;
    if (FAILED(device->GetAvailableVideoMemory(caps, &total, &free))) return VXERR_NOVIDEOHW;
    if (pdwTotal) *pdwTotal = total;
    if (pdwFree) *pdwFree = free;
    return VX_OK;
}

HRESULT CVexaDisplay::GetHWStatus(DWORD* pdwStatus)
{
    if (!pdwStatus) return E_INVALIDARG;
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    // The answer comes from the helper's flags and not from the device, so an offscreen display
    // gets one too.
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    *pdwStatus = (helper->bVideoMemory ? VXHWSTATUS_VIDEOMEMORY : 0) | (helper->bVSync ? VXHWSTATUS_VSYNC : 0);
    return VX_OK;
}

// Null for a display whose context holds no platform display record, such
// as an offscreen display on another thread.
void* CVexaDisplay::GetDirectDrawInterface()
{
    if (!HoldsDisplayRecord(VexaAccess::Helper(pDraw))) return nullptr;
    CDisplay* record = DisplayRecord();
    return record ? record->pDevice : nullptr;
}

void* CVexaDisplay::GetDirectDrawPrimarySurface()
{
    if (!HoldsDisplayRecord(VexaAccess::Helper(pDraw))) return nullptr;
    CDisplay* record = DisplayRecord();
    return record ? record->pPrimary : nullptr;
}
