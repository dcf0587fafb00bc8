// Bounds tests of rectangles against a surface: inside its logical size, or
// (without bounds checking) at least inside its memory.
#pragma once

#include <cstdint>

#include "vexadraw/constants.h"
#include "vexadraw/results.h"

namespace vexa {

// A rectangle without pixels. An empty clip rectangle means "no clipper":
// every clip rule then passes its rectangles through unchanged.
constexpr bool IsEmptyRect(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }

// Whether rect holds at least one pixel and lies inside a surface of width x
// height pixels; VXERR_OUTOFBOUNDS otherwise. Operations skip this test when
// their destination asks for no bounds checking.
inline HRESULT VerifyRect(const RECT& rect, DWORD width, DWORD height)
{
    // For a rectangle with pixels, left >= 0 and right <= width is the same
    // as left and right - 1 both lying in [0, width), without the overflow
    // of right - 1.
    if (IsEmptyRect(rect)) return VXERR_OUTOFBOUNDS;
    if (rect.left < 0 || rect.top < 0 || int64_t{rect.right} > width || int64_t{rect.bottom} > height)
        return VXERR_OUTOFBOUNDS;
    return VX_OK;
}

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

}  // namespace vexa
