// Surfaces whose pixels live in a platform video surface. The processor can
// reach such memory only while the library holds it mapped.
#pragma once

#include "core/surface_helper.h"

struct VexaVideoSurface {
    void* pPlatformSurface;
    BOOL bLocked;
    BOOL bOwnsSurface;
};

namespace vexa {

inline bool IsVideoSurface(const VexaSurfaceInfo& info) { return (info.dwFlags & VXSURFACE_VIDEOMEMORY) != 0; }
inline bool IsMapped(const VexaSurfaceInfo& info) { return (info.dwFlags & VXSURFACE_MAPPED) != 0; }

// Locks the platform surface for software access and lays the record out
// for the locked memory.
HRESULT MapVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info);
HRESULT UnmapVideoSurface(CVexaSurfaceHelper* helper, VexaSurfaceInfo* info);

}  // namespace vexa
