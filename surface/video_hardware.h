// Copies and colour fills between video-memory surfaces, handed to the
// platform's blitter. Each unmaps the surfaces it is given for its duration
// (the destination first) and maps them again afterwards if they were
// mapped. Rectangles are logical and already clipped and verified.
#pragma once

#include "surface/video_memory.h"

namespace vexa {

// VXERR_NOTINITIALIZED: a surface has no platform surface. Lost memory
// writes "Lost Surface - Blt()", sets bSurfacesLost and gives
// VXERR_SURFACELOST; any other failure VXERR_VIDEOOPERATION.
HRESULT HardwareCopy(CVexaSurfaceHelper* helper, VexaSurfaceInfo* destination, VexaSurfaceInfo* source,
                     const RECT& destinationRect, const RECT& sourceRect, bool keySource, bool mirrorLeftRight,
                     bool mirrorUpDown);

// The same for a fill with a COLORREF colour ("Lost Surface - FillRect()").
HRESULT HardwareFill(CVexaSurfaceHelper* helper, VexaSurfaceInfo* destination, const RECT& rect, COLORREF color);

}  // namespace vexa
