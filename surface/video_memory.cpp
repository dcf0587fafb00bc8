/*
 * Ties surfaces to platform video surfaces through records, and passes colour keys and clip
 * rectangles on to them. NewRecord builds each record, either owning the platform surface or only
 * referring to it, and FreeVideoSurface takes it down again. Mapping state is kept twice: bLocked
 * in the record follows the platform lock, while VXSURFACE_MAPPED in the surface info is what
 * IsMapped reads. Sizes and rectangles arrive in logical coordinates and are turned here to match
 * the memory.
 */
#include "surface/video_memory.h"

#include "core/memory.h"
#include "core/pixel_format.h"
#include "display/platform_display.h"
#include "surface/geometry.h"
#include "surface/key_runs.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"

namespace vexa {

namespace {

namespace caps = platform::caps;

VexaVideoSurface* NewRecord(VexaSurfaceInfo* info, platform::VideoSurface* surface, bool owns)
{
    VexaVideoSurface* record = NewObject<VexaVideoSurface>();
    if (!record) return nullptr;
    *record = VexaVideoSurface{surface, {}, FALSE, owns ? TRUE : FALSE, info, nullptr, nullptr};
    surface->Describe(&record->description);
    // Without a display record pDisplay stays null; FreeVideoSurface then skips Forget, and
    // HandClipRectToPlatform returns VXERR_VIDEOOPERATION.
    if (CDisplay* display = DisplayRecord()) display->Adopt(record);
    return record;
}

// A one-rectangle clip list: the header, then the rectangle.
struct OneRectRegion {
    platform::RegionHeader header;
    RECT rect;
};
// 32 bytes of header plus 16 of RECT make 48, so the rectangle follows the header with no padding
// between them.
static_assert(sizeof(platform::RegionHeader) == 32 && sizeof(OneRectRegion) == 48);

}  // namespace

HRESULT MapVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info)
{
    VexaVideoSurface* record = info->pVideoSurface;
    if (!record) return VXERR_NOTINITIALIZED;
    // A record that is already locked is refused, so locks never nest.
    if (!record->pPlatformSurface || record->bLocked) return VXERR_VIDEOOPERATION;
    platform::LockedMemory memory;
    if (FAILED(record->pPlatformSurface->Lock(platform::LockAccess::kReadWrite, &memory))) return VXERR_VIDEOOPERATION;
    record->bLocked = TRUE;
    info->pBuffer = static_cast<WORD*>(memory.bits);
    info->dwBufferSize = memory.height * DWORD(memory.pitch);
    // The pitch is in bytes but pBuffer points to 16-bit words, so it is halved: 640 bytes become
    // 320 words.
    VexaComputeVideoGeometry(info, helper, memory.pitch >> 1);
    info->dwFlags |= VXSURFACE_MAPPED;
    return VX_OK;
}

HRESULT UnmapVideoSurface(CVexaSurfaceHelper*, VexaSurfaceInfo* info)
{
    VexaVideoSurface* record = info->pVideoSurface;
    if (!record) return VXERR_NOTINITIALIZED;
    // The flag goes before the checks, so the surface counts as unmapped even if the unlock fails.
    // bLocked is cleared only on success, and while it stays set MapVideoSurface refuses the
    // record.
    info->dwFlags &= ~VXSURFACE_MAPPED;
    if (!record->pPlatformSurface || !record->bLocked) return VXERR_VIDEOOPERATION;
    if (FAILED(record->pPlatformSurface->Unlock())) return VXERR_VIDEOOPERATION;
    record->bLocked = FALSE;
    return VX_OK;
}

HRESULT CreateVideoSurface(const CVexaSurfaceHelper* helper, VexaSurfaceInfo* info, DWORD width, DWORD height,
                           DWORD flags)
{
    const bool quarterTurn = (helper->dwOrientation & (VXORIENTATION_90 | VXORIENTATION_270)) != 0;
    DWORD surfaceCaps = caps::kOffscreenPlain | caps::kVideoMemory;
    if (flags & VXSURFACE_LOCALVIDMEM) surfaceCaps |= caps::kLocalVideoMemory;
    if (flags & VXSURFACE_NONLOCALVIDMEM) surfaceCaps |= caps::kNonLocalVideoMemory;

    CDisplay* display = DisplayRecord();
    platform::VideoSurface* surface = nullptr;
    // A quarter turn swaps the sides: a logical 320 x 240 surface is created as 240 x 320.
    if (!display || !display->pDevice ||
        FAILED(display->pDevice->CreateSurface(surfaceCaps, quarterTurn ? height : width,
                                               quarterTurn ? width : height, 0, &surface)))
        return E_OUTOFMEMORY;
    info->pVideoSurface = NewRecord(info, surface, true);
    // The new platform surface has no owner until a record exists, so it must be released here
    // when the record cannot be allocated.
    if (!info->pVideoSurface) {
        surface->Release();
        return E_OUTOFMEMORY;
    }
    return VX_OK;
}

HRESULT WrapDisplaySurface(VexaSurfaceInfo* info, platform::VideoSurface* surface)
{
    // Passing false for ownership keeps FreeVideoSurface from releasing the display's surface.
    info->pVideoSurface = NewRecord(info, surface, false);
    return info->pVideoSurface ? VX_OK : E_OUTOFMEMORY;
}

void FreeVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info)
{
    VexaVideoSurface* record = info->pVideoSurface;
    if (!record) return;
    // The unlock needs the platform surface, so it comes before the release.
    if (IsMapped(*info)) UnmapVideoSurface(helper, info);
    if (record->bOwnsSurface && record->pPlatformSurface) record->pPlatformSurface->Release();
    // Forget is given the record, so it has to run before the record is deleted.
    if (record->pDisplay) record->pDisplay->Forget(record);
    DeleteObject(info->pVideoSurface);
}

HRESULT HandColorKeyToPlatform(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& info)
{
    const VexaVideoSurface* record = info.pVideoSurface;
    if (!record) return VXERR_NOTINITIALIZED;
    if (!record->pPlatformSurface) return VXERR_VIDEOOPERATION;
    // The key is converted to the display's pixel format, as HardwareFill does with its colour.
    WithFormat(helper->display.dwDisplayFormat, [&](auto format) {
        const DWORD key = format.FromColorref(info.crColorKey);
        record->pPlatformSurface->SetColorKey(key, key);
    });
    return VX_OK;
}

HRESULT HandClipRectToPlatform(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& info, const RECT& clip)
{
    const VexaVideoSurface* record = info.pVideoSurface;
    if (!record) return VXERR_NOTINITIALIZED;
    platform::VideoSurface* surface = record->pPlatformSurface;
    CDisplay* display = record->pDisplay;
    if (!surface || !display || !display->pDevice) return VXERR_VIDEOOPERATION;

    const RECT physical = TurnToPhysical(clip, helper->dwOrientation, info.dwWidth, info.dwHeight);
    // Testing after the turn is enough: a quarter turn exchanges the axes, so a rectangle empty in
    // one direction stays empty in the other.
    if (physical.right <= physical.left || physical.bottom <= physical.top)
        return SUCCEEDED(surface->SetClipper(nullptr)) ? VX_OK : VXERR_VIDEOOPERATION;

    platform::VideoClipper* clipper = nullptr;
    if (FAILED(display->pDevice->CreateClipper(&clipper))) return VXERR_VIDEOOPERATION;
    // From here on failures are kept in hr instead of returning, so that the clipper's creation
    // reference is released on each path.
    HRESULT hr = VX_OK;
    if (FAILED(surface->SetClipper(clipper))) {
        hr = VXERR_VIDEOOPERATION;
    } else if (auto* region = static_cast<OneRectRegion*>(AllocateBuffer(sizeof(OneRectRegion)))) {
        // With a single rectangle in the list, the bounds in the header equal that rectangle.
        region->header = platform::RegionHeader{sizeof(platform::RegionHeader), platform::kRegionRectangles, 1,
                                                sizeof(RECT), physical};
        region->rect = physical;
        if (FAILED(clipper->SetClipList(&region->header))) hr = VXERR_VIDEOOPERATION;
        FreeBuffer(region);
    } else {
        hr = E_OUTOFMEMORY;
    }
    // The surface keeps its own reference to the clipper.
    clipper->Release();
    return hr;
}

// Example for a 320 x 240 surface and the rectangle left 10, top 20, right 50, bottom 40: 90
// degrees gives 20, 270, 40, 310; 270 gives 200, 10, 220, 50; 180 gives 270, 200, 310, 220.
// Opposite edges trade places when an axis is reversed, which keeps left below right and top below
// bottom.
RECT TurnToPhysical(const RECT& rect, DWORD orientation, DWORD width, DWORD height)
{
    const LONG w = LONG(width), h = LONG(height);
    switch (orientation) {
    case VXORIENTATION_90: return RECT{rect.top, w - rect.right, rect.bottom, w - rect.left};
    case VXORIENTATION_270: return RECT{h - rect.bottom, rect.left, h - rect.top, rect.right};
    case VXORIENTATION_180: return RECT{w - rect.right, h - rect.bottom, w - rect.left, h - rect.top};
    default: return rect;
    }
}

}  // namespace vexa

using namespace vexa;

HRESULT CVexaSurface::LockVideoSurface()
{
    // This runs before the checks, so the key runs are dropped even when the call then fails.
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    // The order of the checks decides the code: with the display closed, a created and unlocked
    // surface gives VXERR_UNSUPPORTED even if it is not in video memory.
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;
    if (!IsVideoSurface(info)) return VXERR_NOTVIDEOSURFACE;
    CVexaVideoAccess access(helper, &info);
    return access.BeginLasting();
}

HRESULT CVexaSurface::UnlockVideoSurface()
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsVideoSurface(info)) return VXERR_NOTVIDEOSURFACE;
    // Unlocking a surface that is not mapped succeeds, so a repeated call does no harm.
    return IsMapped(info) ? UnmapVideoSurface(helper, &info) : VX_OK;
}
