#include <cstring>

#include "core/memory.h"
#include "surface/geometry.h"
#include "surface/surface_state.h"

using namespace vexa;

namespace {

constexpr DWORD kDepthFlags = VXSURFACE_RGBA16 | VXSURFACE_RGBA32;
constexpr DWORD kCreationFlags = VXSURFACE_CLEAR | kDepthFlags | VXSURFACE_SYSTEMMEMORY;

HRESULT CheckCreationFlags(DWORD flags)
{
    if (flags & ~kCreationFlags) return E_INVALIDARG;
    if ((flags & kDepthFlags) == kDepthFlags) return E_INVALIDARG;
    return VX_OK;
}

// The size of one pixel; steps and origin count pixels of this size.
DWORD PixelBytes(DWORD flags) { return (flags & VXSURFACE_RGBA16) ? sizeof(WORD) : sizeof(DWORD); }

// The record's pointer is typed for 16-bit pixels, but the memory may hold
// 32-bit ones: every address inside it is computed here, in bytes.
void* PixelAddress(const VexaSurfaceInfo& info, DWORD pixelIndex)
{
    return reinterpret_cast<BYTE*>(info.pBuffer) + size_t{pixelIndex} * PixelBytes(info.dwFlags);
}

// The 32-bit layout carries its colour in the context's native format.
DWORD AlphaFormatCode(const CVexaDisplay555&) { return VXPIXELFORMAT_555A8; }
DWORD AlphaFormatCode(const CVexaDisplay565&) { return VXPIXELFORMAT_565A8; }

// 0 when the context's format word names neither native format.
DWORD PixelFormatCode(DWORD flags, DWORD formatWord)
{
    if (flags & VXSURFACE_RGBA16) return VXPIXELFORMAT_4444;
    DWORD code = 0;
    WithFormat(formatWord, [&](auto format) { code = AlphaFormatCode(format); });
    return code;
}

}  // namespace

CVexaRGBASurface::CVexaRGBASurface(CVexaDraw* pDraw) : pDraw(pDraw), info{} {}

CVexaRGBASurface::~CVexaRGBASurface() { FreeResources(); }

HRESULT CVexaRGBASurface::CreateSurface(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight)
{
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (HRESULT hr = CheckCreationFlags(dwFlags); FAILED(hr)) return hr;
    if (!(dwFlags & kDepthFlags)) dwFlags |= VXSURFACE_RGBA32;
    if (HRESULT hr = CheckSurfaceSize(dwWidth, dwHeight, PixelBytes(dwFlags)); FAILED(hr)) return hr;

    // The same depth and the same number of pixels in each memory row and
    // column (the sides equal or exchanged): keep the memory, lay it out anew.
    const bool sameDepth = (dwFlags & kDepthFlags) == (info.dwFlags & kDepthFlags);
    const bool sameSize = dwWidth == info.dwWidth && dwHeight == info.dwHeight;
    const bool exchangedSize = dwWidth == info.dwHeight && dwHeight == info.dwWidth;
    const bool reuse = IsCreated(info) && sameDepth && dwWidth > 0 && dwHeight > 0 && (sameSize || exchangedSize);
    if (!reuse) {
        FreeResources();
        if (dwWidth == 0 && dwHeight == 0) return VX_OK;
        const DWORD bufferSize = static_cast<DWORD>(SurfaceBytes(dwWidth, dwHeight, PixelBytes(dwFlags)));
        WORD* buffer = static_cast<WORD*>(AllocateBuffer(bufferSize));
        if (!buffer) return E_OUTOFMEMORY;
        info.pBuffer = buffer;
        info.dwBufferSize = bufferSize;
    }

    info.dwFlags = dwFlags;
    info.dwWidth = dwWidth;
    info.dwHeight = dwHeight;
    VexaComputeGeometry(&info, helper);
    if (dwFlags & VXSURFACE_CLEAR) std::memset(info.pBuffer, 0, info.dwBufferSize);
    return VX_OK;
}

HRESULT CVexaRGBASurface::CreateSurface(CVexaRGBASurface* pSrcSurface)
{
    if (!pSrcSurface) return E_INVALIDARG;
    const VexaSurfaceInfo& source = pSrcSurface->info;
    if (!IsCreated(source)) return VXERR_NOTINITIALIZED;
    if (IsLocked(source)) return VXERR_LOCKEDSURFACES;
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    if (!MatchesOrientation(source, helper)) return VXERR_UNSUPPORTED;

    // A surface is already a copy of itself; recreating it first would clear
    // it when its flags ask for that.
    if (pSrcSurface == this) return VX_OK;

    if (HRESULT hr = CreateSurface(source.dwFlags, source.dwWidth, source.dwHeight); FAILED(hr)) return hr;
    // The same size, depth and orientation give the same layout.
    std::memcpy(info.pBuffer, source.pBuffer, info.dwBufferSize);
    return VX_OK;
}

HRESULT CVexaRGBASurface::FreeSurface() { return CreateSurface(0u, 0u, 0u); }

DWORD CVexaRGBASurface::GetWidth() { return info.dwWidth; }

DWORD CVexaRGBASurface::GetHeight() { return info.dwHeight; }

HRESULT CVexaRGBASurface::GetBuffer(VXBUFFERDESC* pDesc)
{
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (!pDesc) return E_INVALIDARG;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;

    const LONG pixelBytes = static_cast<LONG>(PixelBytes(info.dwFlags));
    pDesc->dwWidth = info.dwWidth;
    pDesc->dwHeight = info.dwHeight;
    pDesc->lXPitch = info.lXStep * pixelBytes;
    pDesc->lYPitch = info.lYStep * pixelBytes;
    pDesc->pBuffer = PixelAddress(info, info.dwOrigin);
    pDesc->dwPixelFormat = PixelFormatCode(info.dwFlags, helper->display.dwDisplayFormat);
    info.dwFlags |= VXSURFACE_LOCKED;
    return VX_OK;
}

HRESULT CVexaRGBASurface::ReleaseBuffer()
{
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (!IsLocked(info)) return VXERR_NOTLOCKED;
    info.dwFlags &= ~VXSURFACE_LOCKED;
    return VX_OK;
}

HRESULT CVexaRGBASurface::FreeResources()
{
    FreeBuffer(info.pBuffer);
    info = VexaSurfaceInfo{};
    info.dwOrientation = VXORIENTATION_0;
    return VX_OK;
}
