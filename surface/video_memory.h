// Surfaces whose pixels live in a platform video surface. The processor can
// reach such memory only while the library holds it mapped.
#pragma once

#include "core/surface_helper.h"
#include "platform/platform.h"

namespace vexa {
class CDisplay;
}

struct VexaVideoSurface {
    vexa::platform::VideoSurface* pPlatformSurface;
    vexa::platform::SurfaceDescription description;
    BOOL bLocked;
    BOOL bOwnsSurface;
    // The surface whose memory this is, and the display record whose device
    // made the platform surface. When that record releases its device, the
    // platform surface goes with it and the record forgets it.
    VexaSurfaceInfo* pInfo;
    vexa::CDisplay* pDisplay;
    VexaVideoSurface* pNext;
};

namespace vexa {

inline bool IsVideoSurface(const VexaSurfaceInfo& info) { return (info.dwFlags & VXSURFACE_VIDEOMEMORY) != 0; }
inline bool IsMapped(const VexaSurfaceInfo& info) { return (info.dwFlags & VXSURFACE_MAPPED) != 0; }

// Locks the platform surface for software access and lays the record out
// for the locked memory.
HRESULT MapVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info);
HRESULT UnmapVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info);

// Gives info a platform surface of its size (turned for a quarter-turned
// orientation) in the video memory that flags name. Every failure, the
// absence of a display record included, is E_OUTOFMEMORY and leaves no
// record behind.
HRESULT CreateVideoSurface(const CVexaSurfaceHelper* helper, VexaSurfaceInfo* info, DWORD width, DWORD height,
                           DWORD flags);
// Gives info a record of a display surface that the display keeps owning.
HRESULT WrapDisplaySurface(VexaSurfaceInfo* info, platform::VideoSurface* surface);
// Unmaps (a failure is ignored), releases an owned platform surface that
// still exists, and frees the record.
void FreeVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info);

// The surface's colour key as the platform surface's source key.
HRESULT HandColorKeyToPlatform(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& info);
// A clamped clip rectangle as the platform surface's clip list; an empty one
// detaches its clipper.
HRESULT HandClipRectToPlatform(const CVexaSurfaceHelper* helper, const VexaSurfaceInfo& info, const RECT& clip);

// A rectangle in a surface's logical coordinates (width x height) in the
// coordinates of the memory laid out for orientation.
RECT TurnToPhysical(const RECT& rect, DWORD orientation, DWORD width, DWORD height);

}  // namespace vexa
