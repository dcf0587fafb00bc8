// Steps shared by the drawing operations between clipping and the kernels:
// bounds verification and turning a surface rectangle into a kernel plane.
#pragma once

#include <algorithm>

#include "render/clip.h"
#include "render/kernels/plane.h"
#include "surface/surface_state.h"

namespace vexa {

// Whether every pixel of rect lies inside the memory of surface, whose
// elements are pixelBytes wide. The address of a pixel is affine in x and y,
// so the corners bound the whole rectangle.
inline bool RectInsideMemory(const VexaSurfaceInfo& surface, const RECT& rect, DWORD pixelBytes)
{
    if (IsEmptyRect(rect)) return false;
    const int64_t elements = surface.dwBufferSize / pixelBytes;
    const int64_t xs[2] = {rect.left, int64_t{rect.right} - 1};
    const int64_t ys[2] = {rect.top, int64_t{rect.bottom} - 1};
    for (int64_t x : xs)
        for (int64_t y : ys) {
            const int64_t index = int64_t{surface.dwOrigin} + x * surface.lXStep + y * surface.lYStep;
            if (index < 0 || index >= elements) return false;
        }
    return true;
}

// Bounds verification of one rectangle of an operation. The destination's
// VXSURFACE_NOBOUNDSCHECK skips the test against the logical size; a
// rectangle that would reach outside the surface's memory is refused all the
// same, so a wrong guarantee cannot turn into a stray write.
inline HRESULT CheckBounds(const VexaSurfaceInfo& destination, const VexaSurfaceInfo& surface, const RECT& rect,
                           DWORD pixelBytes = sizeof(WORD))
{
    if (!(destination.dwFlags & VXSURFACE_NOBOUNDSCHECK))
        return VerifyRect(rect, surface.dwWidth, surface.dwHeight);
    return RectInsideMemory(surface, rect, pixelBytes) ? VX_OK : VXERR_OUTOFBOUNDS;
}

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
