#include "surface/video_memory.h"

namespace vexa {

// Without a video platform no record ever has a platform surface, so every
// mapping request is refused the way a failed platform lock is.
HRESULT MapVideoSurface(CVexaSurfaceHelper*, VexaSurfaceInfo* info)
{
    if (!info->pVideoSurface) return VXERR_NOTINITIALIZED;
    return VXERR_VIDEOOPERATION;
}

HRESULT UnmapVideoSurface(CVexaSurfaceHelper*, VexaSurfaceInfo* info)
{
    if (!info->pVideoSurface) return VXERR_NOTINITIALIZED;
    info->dwFlags &= ~VXSURFACE_MAPPED;
    return VXERR_VIDEOOPERATION;
}

}  // namespace vexa
