/*
 * Runs copies and fills on the platform surface's own blitter. Both operations take the same path:
 * access objects prepare the surfaces for hardware use, the platform surfaces are looked up,
 * logical rectangles are turned for the display orientation, and the blitter's result becomes a
 * library code. The access objects live until the function returns, so they span the blit and the
 * early exits.
 */
#include "surface/video_hardware.h"

#include "core/pixel_format.h"
#include "platform/debug_output.h"
#include "surface/video_access.h"

namespace vexa {

namespace {

// Null covers both a missing record and a record without a platform surface, so callers need only
// one test.
platform::VideoSurface* PlatformSurfaceOf(const VexaSurfaceInfo& info)
{
    return info.pVideoSurface ? info.pVideoSurface->pPlatformSurface : nullptr;
}

HRESULT BlitterResult(CVexaSurfaceHelper* helper, HRESULT result, const char* lostText)
{
    // Loss is tested before the general failure check so that it keeps its own code and sets the
    // flag.
    if (result == platform::kSurfaceLost) {
        platform::DebugOutput(lostText);
        helper->bSurfacesLost = TRUE;
        return VXERR_SURFACELOST;
    }
    return FAILED(result) ? VXERR_VIDEOOPERATION : VX_OK;
}

RECT Physical(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& info, const RECT& rect)
{
    return TurnToPhysical(rect, helper->dwOrientation, info.dwWidth, info.dwHeight);
}

}  // namespace

HRESULT HardwareCopy(CVexaSurfaceHelper* helper, VexaSurfaceInfo* destination, VexaSurfaceInfo* source,
                     const RECT& destinationRect, const RECT& sourceRect, bool keySource, bool mirrorLeftRight,
                     bool mirrorUpDown)
{
    CVexaVideoAccess destinationAccess(helper, destination);
    CVexaVideoAccess sourceAccess(helper, source);
    destinationAccess.BeginHardware();
    sourceAccess.BeginHardware();
    platform::VideoSurface* to = PlatformSurfaceOf(*destination);
    platform::VideoSurface* from = PlatformSurfaceOf(*source);
    if (!to || !from) return VXERR_NOTINITIALIZED;

    const RECT toRect = Physical(helper, *destination, destinationRect);
    const RECT fromRect = Physical(helper, *source, sourceRect);
    // The rectangles are turned into the platform's coordinates, and so are
    // the mirrors: on a quarter turn a logical left-right mirror runs up and
    // down the platform surface.
    const bool quarterTurn = (helper->dwOrientation & (VXORIENTATION_90 | VXORIENTATION_270)) != 0;
    // At 90 degrees with only mirrorLeftRight set, platformLeftRight is false and platformUpDown
    // is true.
    const bool platformLeftRight = quarterTurn ? mirrorUpDown : mirrorLeftRight;
    const bool platformUpDown = quarterTurn ? mirrorLeftRight : mirrorUpDown;
    // The request holds the addresses of toRect and fromRect, so both must outlive the Blt call.
    const platform::BlitRequest request = {&toRect, from, &fromRect, keySource, platformLeftRight, platformUpDown};
    return BlitterResult(helper, to->Blt(request), "Lost Surface - Blt()\n");
}

HRESULT HardwareFill(CVexaSurfaceHelper* helper, VexaSurfaceInfo* destination, const RECT& rect, COLORREF color)
{
    CVexaVideoAccess access(helper, destination);
    access.BeginHardware();
    platform::VideoSurface* to = PlatformSurfaceOf(*destination);
    if (!to) return VXERR_NOTINITIALIZED;
    DWORD native = 0;
    // The fill takes a pixel value in the display's format, so the COLORREF is converted first; a
    // false result ends the call before anything is drawn.
    if (!WithFormat(helper->display.dwDisplayFormat, [&](auto format) { native = format.FromColorref(color); }))
        return VXERR_UNSUPPORTED;
    const RECT toRect = Physical(helper, *destination, rect);
    return BlitterResult(helper, to->ColorFill(&toRect, native), "Lost Surface - FillRect()\n");
}

}  // namespace vexa
