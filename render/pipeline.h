// Steps shared by the drawing operations between clipping and the kernels:
// bounds verification and turning a surface rectangle into a kernel plane.
#pragma once

#include <algorithm>

#include "render/clip.h"
#include "render/kernels/plane.h"
#include "render/kernels/surface_bounds.h"
#include "surface/surface_state.h"

namespace vexa {

template <class Pixel>
Plane<Pixel> PlaneOf(Pixel* buffer, const RowWalk& walk)
{
    return Plane<Pixel>{buffer + walk.start, walk.outerStep};
}

inline Extent ExtentOf(const RowWalk& walk) { return Extent{walk.innerCount, walk.outerCount}; }

// The display memory has no unused bytes at its row ends, so a surface that
// covers it can be treated as one run of pixels.
inline bool DisplayMemoryIsPacked(const VexaDisplayProperties& display)
{
    const DWORD shift = display.dwDisplayBPP >> 4;
    return uint64_t(std::abs(int64_t{display.lDisplayXPitch})) <= uint64_t{display.dwDisplayHeight} << shift &&
           uint64_t(std::abs(int64_t{display.lDisplayYPitch})) <= uint64_t{display.dwDisplayWidth} << shift;
}

// Whether an operation on a whole surface may treat its memory as one run.
inline bool WholeBufferAllowed(CVexaSurface* surface, const CVexaSurfaceHelper* helper)
{
    const VexaSurfaceInfo& info = VexaAccess::Info(surface);
    if (!(info.dwFlags & VXSURFACE_SYSTEMMEMORY)) return false;
    return VexaAccess::ObjectFlags(surface) != VXOBJECT_DISPLAYOWNED || DisplayMemoryIsPacked(helper->display);
}

}  // namespace vexa
