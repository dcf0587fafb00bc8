// How the alpha blits read an RGBA surface. Its record counts elements of
// its own size: 2 bytes in the 16-bit layout, 4 in the 32-bit layout.
#pragma once

#include <cstdint>

#include "vexadraw/constants.h"

namespace vexa {

inline bool IsRgba16(const VexaSurfaceInfo& info) { return (info.dwFlags & VXSURFACE_RGBA16) != 0; }

inline DWORD RgbaElementBytes(const VexaSurfaceInfo& info) { return IsRgba16(info) ? sizeof(WORD) : sizeof(uint32_t); }

// The record's buffer is typed for 16-bit pixels; the memory of the 32-bit
// layout, allocated for and written as 32-bit elements, is read as such.
inline const uint32_t* Rgba32Elements(const VexaSurfaceInfo& info)
{
    return reinterpret_cast<const uint32_t*>(info.pBuffer);
}

}  // namespace vexa
