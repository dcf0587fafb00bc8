// The tests every surface operation makes of a surface and its context.
#pragma once

#include "core/access.h"
#include "surface/geometry.h"

namespace vexa {

inline bool IsCreated(const VexaSurfaceInfo& info) { return info.pBuffer != nullptr; }
inline bool IsLocked(const VexaSurfaceInfo& info) { return (info.dwFlags & VXSURFACE_LOCKED) != 0; }
inline bool IsDisplayOpen(const CVexaSurfaceHelper* helper) { return helper->bDisplayOpen != FALSE; }
inline bool MatchesOrientation(const VexaSurfaceInfo& info, const CVexaSurfaceHelper* helper)
{
    return info.dwOrientation == helper->dwOrientation;
}
// A clip rectangle is in force only when it is not empty.
inline bool HasClipper(const VexaSurfaceInfo& info)
{
    return info.rcClip.right > info.rcClip.left && info.rcClip.bottom > info.rcClip.top;
}

// The largest side a surface may have: the memory layout works on sizes
// raised to even within 16 bits.
constexpr DWORD kMaxSurfaceSide = 65534;
// Pixel memory is limited so that every element index fits in a LONG.
constexpr uint64_t kMaxSurfaceBytes = 0x7FFFFFFF;

// Bytes of memory for a surface of pixels of pixelBytes bytes, computed in
// full width so that no size can wrap.
constexpr uint64_t SurfaceBytes(DWORD width, DWORD height, DWORD pixelBytes)
{
    return uint64_t{VexaEven(width)} * VexaEven(height) * pixelBytes;
}

// Sides within kMaxSurfaceSide, both zero or neither, and memory within
// kMaxSurfaceBytes.
inline HRESULT CheckSurfaceSize(DWORD width, DWORD height, DWORD pixelBytes)
{
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide) return E_INVALIDARG;
    if ((width == 0) != (height == 0)) return E_INVALIDARG;
    if (SurfaceBytes(width, height, pixelBytes) > kMaxSurfaceBytes) return E_OUTOFMEMORY;
    return VX_OK;
}

}  // namespace vexa
