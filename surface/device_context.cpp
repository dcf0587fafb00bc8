// GetDC and ReleaseDC: a surface lent to the platform's 2D drawing through a
// bitmap that holds a copy of its logical picture, upright whatever the
// surface's layout.
#include "core/pixel_format.h"
#include "platform/bitmap.h"
#include "platform/device_context.h"
#include "surface/key_runs.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Rows of the bitmap are the surface's width raised to even.
DWORD BitmapWidth(const VexaSurfaceInfo& info) { return (info.dwWidth + 1) & 0xFFFE; }

// Hands copy each surface pixel with its place in the bitmap, both by reference, so the caller
// picks the direction by which one it assigns. GetDC and ReleaseDC share this walk, which brings
// every pixel back to where it came from. A surface 5 wide has bitmap rows of 6, so pixel (2, 3)
// is word 6 * 3 + 2 = 20, and the sixth column is not visited.
template <class Copy>
void ForEachLogicalPixel(const VexaSurfaceInfo& info, void* bits, Copy&& copy)
{
    const DWORD width = BitmapWidth(info);
    for (DWORD y = 0; y < info.dwHeight; ++y)
        for (DWORD x = 0; x < info.dwWidth; ++x) {
            // The sum is signed because a step can be negative: with origin 10, lXStep 1 and
            // lYStep -10, pixel (3, 1) is element 10 + 3 - 10 = 3.
            WORD& surfacePixel = info.pBuffer[ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep +
                                              ptrdiff_t(y) * info.lYStep];
            copy(surfacePixel, static_cast<WORD*>(bits)[size_t(width) * y + x]);
        }
}

}  // namespace

HRESULT CVexaSurface::GetDC(HDC* phDC)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!phDC) return E_INVALIDARG;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    // Stops a second loan before it could overwrite the handles and bits that ReleaseDC needs for
    // the first.
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;

    // An offscreen display surface is drawn on directly through the helper's bitmap; any other
    // gets a bitmap of its own, filled from the surface.
    HBITMAP bitmap = helper->hDisplayDIB;
    if (!(info.dwFlags & VXSURFACE_OFFSCREENDISPLAY)) {
        const bool format555 = FormatOf(helper->display.dwDisplayFormat) == NativeFormat::k555;
        const DWORD width = BitmapWidth(info);
        // The negative height puts the top row first, the order in which ForEachLogicalPixel
        // counts y. The masks follow the display's 555 or 565 layout, so pixels are copied
        // unconverted. A 5 by 3 surface takes 6 * 3 * 2 = 36 bytes.
        const platform::BitmapDescription description = {LONG(width),
                                                         -LONG(info.dwHeight),
                                                         16,
                                                         format555 ? 0x7C00u : 0xF800u,
                                                         format555 ? 0x03E0u : 0x07E0u,
                                                         0x001F,
                                                         width * info.dwHeight * 2};
        hDCBitmap = platform::CreateDibSection(description, &pDCBits);
        if (!hDCBitmap) {
            pDCBits = nullptr;
            return E_OUTOFMEMORY;
        }
        platform::Flush();
        ForEachLogicalPixel(info, pDCBits, [](const WORD& surface, WORD& copy) { copy = surface; });
        bitmap = hDCBitmap;
    }

    // The screen's context serves only as the model for the memory one, so it is given back at
    // once.
    HDC screen = platform::GetScreenDC();
    HDC memory = platform::CreateCompatibleDC(screen);
    platform::ReleaseDC(screen);
    if (memory && platform::SelectBitmap(memory, bitmap)) {
        *phDC = hDC = memory;
        info.dwFlags |= VXSURFACE_LOCKED;
        return VX_OK;
    }
    // The context goes before the bitmap. Deleting hDCBitmap, not bitmap, spares the helper's
    // display bitmap.
    if (memory) platform::DeleteDC(memory);
    if (hDCBitmap) platform::DeleteBitmap(hDCBitmap);
    hDC = nullptr;
    hDCBitmap = nullptr;
    pDCBits = nullptr;
    return VXERR_GETDCFAILED;
}

HRESULT CVexaSurface::ReleaseDC(HDC hDCRelease)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!hDCRelease) return E_INVALIDARG;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (!IsLocked(info)) return VXERR_NOTLOCKED;
    const bool offscreenDisplay = (info.dwFlags & VXSURFACE_OFFSCREENDISPLAY) != 0;
    if (!offscreenDisplay) {
        // GetDC leaves bits behind for such a surface, so a lock without them was not taken by
        // GetDC.
        if (!pDCBits) return VXERR_NOTLOCKED;
        if (!hDCBitmap) return VXERR_INVALIDDC;
    }

    // Deleted first, because a bitmap still selected into a context cannot be deleted.
    platform::DeleteDC(hDCRelease);
    hDC = nullptr;
    if (!offscreenDisplay) {
        CVexaVideoAccess access(helper, &info);
        if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
        // The whole picture is written back, whether or not a pixel was drawn on, and the bitmap
        // must live until this is done.
        ForEachLogicalPixel(info, pDCBits, [](WORD& surface, const WORD& copy) { surface = copy; });
        platform::DeleteBitmap(hDCBitmap);
        hDCBitmap = nullptr;
        pDCBits = nullptr;
    }
    info.dwFlags &= ~VXSURFACE_LOCKED;
    return VX_OK;
}
