// Flip: the back buffer brought to the screen, full screen by flipping the
// chain and windowed by a scaled blit onto the client area.
#include <algorithm>
#include <cstring>

#include "display/display_state.h"
#include "display/platform_display.h"
#include "platform/debug_output.h"
#include "surface/geometry.h"
#include "surface/video_memory.h"

using namespace vexa;

namespace {

HRESULT SurfacesLost(CVexaSurfaceHelper* helper, const char* debugText)
{
    platform::DebugOutput(debugText);
    helper->bSurfacesLost = TRUE;
    return VXERR_SURFACELOST;
}

// A 5-6-5 pixel as a 32-bit pixel of the display: each channel keeps its
// bits in the top of a byte and moves to the display's position for it.
DWORD To32Bit(DWORD p, const DisplayPixelFormat& format)
{
    return ((p >> 8) & 0xF8) << format.redShift | ((p >> 3) & 0xFC) << format.greenShift |
           ((p & 0x1F) << 3) << format.blueShift;
}

// Copies the system-memory back buffer, which always lies in device order
// (mode height rows of mode width pixels, even(mode width) pixels apart),
// into the platform back surface.
HRESULT CopyBackBuffer(CVexaSurfaceHelper* helper, const VexaSurfaceInfo& back, platform::VideoSurface* target)
{
    platform::LockedMemory memory;
    const HRESULT locked = target->Lock(platform::LockAccess::kWriteOnly, &memory);
    if (locked == platform::kSurfaceLost)
        return SurfacesLost(helper, "Lost Surface - Flip(Lock): Returning VXERR_SURFACELOST");
    if (FAILED(locked)) return VXERR_VIDEOOPERATION;

    const DWORD rows = std::min(helper->dwModeHeight, memory.height);
    const DWORD columns = std::min(helper->dwModeWidth, memory.width);
    const size_t sourcePitch = VexaEven(helper->dwModeWidth);
    BYTE* to = static_cast<BYTE*>(memory.bits);
    if (memory.bitCount / 16 > 1) {
        const DisplayPixelFormat& format = TheDisplayPixelFormat();
        for (DWORD y = 0; y < rows; ++y) {
            const WORD* from = back.pBuffer + y * sourcePitch;
            DWORD* row = reinterpret_cast<DWORD*>(to + ptrdiff_t(y) * memory.pitch);
            for (DWORD x = 0; x < columns; ++x) row[x] = To32Bit(from[x], format);
        }
    } else if (size_t(memory.pitch) == sourcePitch * sizeof(WORD) && columns == helper->dwModeWidth) {
        std::memcpy(to, back.pBuffer, rows * sourcePitch * sizeof(WORD));
    } else {
        for (DWORD y = 0; y < rows; ++y)
            std::memcpy(to + ptrdiff_t(y) * memory.pitch, back.pBuffer + y * sourcePitch, columns * sizeof(WORD));
    }
    target->Unlock();
    return VX_OK;
}

}  // namespace

HRESULT CVexaDisplay::Flip()
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    if (IsSuspended(this)) return VXERR_LOCKEDSURFACES;
    if (IsOffscreenDisplay(this)) return VXERR_UNSUPPORTED;
    CDisplay* record = DisplayRecord();
    if (LostItsWindow(this) || !record || !record->pPrimary || !record->pBack) return VXERR_NOTINITIALIZED;

    if (record->pPrimary->IsLost() == platform::kSurfaceLost) {
        platform::DebugOutput("Lost Surface - Flip(FrontBuffer): Restoring All Surfaces");
        helper->bSurfacesLost = TRUE;
        record->pDevice->RestoreAllSurfaces();
    }

    const VexaSurfaceInfo& back = VexaAccess::Info(pBackBuffer);
    if (!IsVideoSurface(back))
        if (HRESULT hr = CopyBackBuffer(helper, back, record->pBack); FAILED(hr)) return hr;

    if (helper->bFullscreen) {
        const HRESULT presented = record->PresentFullscreen(helper->bVSync != FALSE);
        if (presented == platform::kSurfaceLost) {
            record->RestorePrimaryAndBack();
            return SurfacesLost(helper, "Lost Surface - Flip(PresentFullscreen): Returning VXERR_SURFACELOST");
        }
        return FAILED(presented) ? VXERR_VIDEOOPERATION : VX_OK;
    }

    // A minimised window has no client area to show anything in.
    if (FAILED(record->UpdateScreenRect())) return VX_OK;
    const HRESULT presented = record->PresentWindow();
    if (presented == platform::kSurfaceLost) {
        record->RestorePrimaryAndBack();
        return SurfacesLost(helper, "Lost Surface - Flip(PresentWindow): Returning VXERR_SURFACELOST");
    }
    return FAILED(presented) ? VXERR_VIDEOOPERATION : VX_OK;
}

HRESULT CVexaDisplay::PresentQuarterSize(CVexaSurface* pSurface)
{
    if (!pSurface) return E_INVALIDARG;
    if (!OwnsOpenDisplay(this)) return VXERR_NOTINITIALIZED;
    if (IsSuspended(this)) return VXERR_LOCKEDSURFACES;
    return VXERR_UNSUPPORTED;
}
