/*
 * Creates, locks, clips, keys and frees a 16-bit surface whose pixels lie in system memory or in
 * platform video memory. All state sits in the record info, where a non-null pBuffer means created
 * and VXSURFACE_LOCKED means the memory is lent out. CreateSurface either lays existing memory out
 * anew or goes through FreeResources and allocates; the destructor ends in FreeResources too.
 * GetBuffer and ReleaseBuffer must be paired, since creation, clipping and copying refuse a locked
 * surface. Key runs found earlier are dropped before pixels, key or layout can change.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/memory.h"
#include "platform/bitmap.h"
#include "platform/device_context.h"
#include "surface/geometry.h"
#include "surface/key_runs.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

constexpr DWORD kCreationFlags = 0x0F07;
// A request with none of these bits leaves the kind of memory to CreateSurface.
constexpr DWORD kMemoryKindFlags = 0x0F00;
constexpr DWORD kVideoMemoryFlags = VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM;

HRESULT CheckCreationFlags(DWORD flags, const CVexaSurfaceHelper* helper)
{
    if (flags & ~kCreationFlags) return E_INVALIDARG;
    if ((flags & VXSURFACE_SYSTEMMEMORY) && (flags & VXSURFACE_VIDEOMEMORY)) return E_INVALIDARG;
    if ((flags & VXSURFACE_LOCALVIDMEM) && (flags & VXSURFACE_NONLOCALVIDMEM)) return E_INVALIDARG;
    // The local and non-local flags only refine a request for video memory, so neither is accepted
    // without it.
    if ((flags & (VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM)) && !(flags & VXSURFACE_VIDEOMEMORY))
        return E_INVALIDARG;
    if ((flags & VXSURFACE_VIDEOMEMORY) && !helper->bVideoMemory) return E_INVALIDARG;
    return VX_OK;
}

}  // namespace

CVexaSurface::CVexaSurface(CVexaDraw* pDraw)
    : pDraw(pDraw), dwObjectFlags(VXOBJECT_OWNSMEMORY), info{}, hDC(nullptr), hDCBitmap(nullptr), pDCBits(nullptr),
      pKeyRuns(nullptr)
{
}

CVexaSurface::~CVexaSurface() { FreeResources(); }

HRESULT CVexaSurface::CreateSurface(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight)
{
    // Dropped before the tests, so even a refused call costs the runs; the next keyed copy finds
    // them again.
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (dwObjectFlags & VXOBJECT_DISPLAYOWNED) return VXERR_INVALIDSURFACE;
    if (HRESULT hr = CheckCreationFlags(dwFlags, helper); FAILED(hr)) return hr;
    if (HRESULT hr = CheckSurfaceSize(dwWidth, dwHeight, sizeof(WORD)); FAILED(hr)) return hr;

    // True when the caller named no kind of memory. Only then may a failed video allocation fall
    // back to system memory further down.
    const bool kindChosen = !(dwFlags & kMemoryKindFlags);
    if (kindChosen) dwFlags |= helper->bVideoMemory ? VXSURFACE_VIDEOMEMORY : VXSURFACE_SYSTEMMEMORY;

    // The same size (or, in system memory, the two sides exchanged) and the
    // same kind of memory: keep the memory and lay it out anew. Video memory
    // is kept only while it belongs to the display and the orientation it
    // was made for.
    const bool sameKind = (dwFlags & kMemoryKindFlags) == (info.dwFlags & kMemoryKindFlags);
    const bool systemMemory = (dwFlags & VXSURFACE_SYSTEMMEMORY) != 0;
    const bool sameSize = dwWidth == info.dwWidth && dwHeight == info.dwHeight;
    const bool exchangedSize = dwWidth == info.dwHeight && dwHeight == info.dwWidth;
    const bool reusable = IsCreated(info) && sameKind && dwWidth > 0 && dwHeight > 0;
    // Exchanged sides need the same number of bytes: 101 by 50 and 50 by 101 both take 102 * 50 *
    // 2 = 10200, as odd sides are raised to even. The colour key is left as it is.
    if (reusable && systemMemory && (sameSize || exchangedSize)) {
        if (!sameSize) {
            // The old rectangle was cut to the old sides. An empty one means that no clipper is in
            // force.
            info.rcClip = RECT{0, 0, 0, 0};
            info.dwWidth = dwWidth;
            info.dwHeight = dwHeight;
        }
        info.dwFlags = dwFlags;
        VexaComputeGeometry(&info, helper);
        if (dwFlags & VXSURFACE_CLEAR) std::memset(info.pBuffer, 0, info.dwBufferSize);
        return VX_OK;
    }
    if (reusable && !systemMemory && sameSize && info.dwOpenCount == helper->dwOpenCount &&
        MatchesOrientation(info, helper)) {
        // A mapping that LockVideoSurface left is ended first, so that the
        // new flags never hide a platform surface that is still locked.
        if (IsMapped(info)) UnmapVideoSurface(helper, &info);
        info.dwFlags = dwFlags;
        return ClearVideoMemory(helper);
    }

    // From here the old pixels are gone, so a later failure leaves the surface without them. Only
    // the colour key survives in the record.
    FreeResources();
    // FreeSurface ends here. CheckSurfaceSize has already refused a single zero side.
    if (dwWidth == 0 && dwHeight == 0) return VX_OK;

    if (!systemMemory) {
        if (HRESULT hr = CreateVideoSurface(helper, &info, dwWidth, dwHeight, dwFlags); FAILED(hr)) {
            helper->hrLastSurfaceError = hr;
            // The second call names system memory, so kindChosen is false there and the recursion
            // goes one level deep at most.
            if (kindChosen)
                return CreateSurface((dwFlags & ~kVideoMemoryFlags) | VXSURFACE_SYSTEMMEMORY, dwWidth, dwHeight);
            return hr;
        }
        info.dwWidth = dwWidth;
        // Stored before ClearVideoMemory, which reads the clear flag from the record.
        info.dwFlags = dwFlags;
        info.dwHeight = dwHeight;
        if (HRESULT hr = ClearVideoMemory(helper); FAILED(hr)) return hr;
        // The key carried over by FreeResources is unknown to the new platform surface until it is
        // handed over here.
        SetColorKey(info.crColorKey);
        info.dwOpenCount = helper->dwOpenCount;
        return VX_OK;
    }

    // The cast loses nothing, because CheckSurfaceSize refused anything above 0x7FFFFFFF bytes.
    // Sides of 65534 by 65534 would need 8589410312 and never get here.
    const DWORD bufferSize = static_cast<DWORD>(SurfaceBytes(dwWidth, dwHeight, sizeof(WORD)));
    WORD* buffer = static_cast<WORD*>(AllocateBuffer(bufferSize));
    if (!buffer) return E_OUTOFMEMORY;
    info.pBuffer = buffer;
    info.dwBufferSize = bufferSize;
    info.dwHeight = dwHeight;
    info.dwFlags = dwFlags;
    info.dwWidth = dwWidth;
    VexaComputeGeometry(&info, helper);
    if (dwFlags & VXSURFACE_CLEAR) std::memset(info.pBuffer, 0, bufferSize);
    SetColorKey(info.crColorKey);
    info.dwOpenCount = helper->dwOpenCount;
    return VX_OK;
}

// Maps the video memory, which lays the record out for it, zeroes it when the
// flags ask for it, and unmaps it again.
HRESULT CVexaSurface::ClearVideoMemory(CVexaSurfaceHelper* helper)
{
    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    if (info.dwFlags & VXSURFACE_CLEAR) std::memset(info.pBuffer, 0, info.dwBufferSize);
    return VX_OK;
}

HRESULT CVexaSurface::CreateSurface(CVexaSurface* pSrcSurface)
{
    if (!pSrcSurface) return E_INVALIDARG;
    const VexaSurfaceInfo& source = pSrcSurface->info;
    if (!IsCreated(source)) return VXERR_NOTINITIALIZED;
    if (IsLocked(source)) return VXERR_LOCKEDSURFACES;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    if (!MatchesOrientation(source, helper)) return VXERR_UNSUPPORTED;

    // A surface is already a copy of itself; recreating it first would clear
    // it when its flags ask for clearing.
    if (pSrcSurface == this) return VX_OK;
    // Flags set by an earlier CreateSurface name a kind of memory, so the copy asks for that same
    // kind and does not fall back to another.
    if (HRESULT hr = CreateSurface(source.dwFlags, source.dwWidth, source.dwHeight); FAILED(hr)) return hr;
    // If the copy fails, the new memory is released and the copy's own error is returned, not the
    // result of FreeSurface.
    if (HRESULT hr = BltFast(0, 0, pSrcSurface, nullptr, 0, nullptr); FAILED(hr)) {
        FreeSurface();
        return hr;
    }
    return VX_OK;
}

// Goes through CreateSurface so that its tests apply: a locked or display-owned surface is
// refused.
HRESULT CVexaSurface::FreeSurface() { return CreateSurface(0u, 0u, 0u); }

DWORD CVexaSurface::GetWidth() { return info.dwWidth; }

DWORD CVexaSurface::GetHeight() { return info.dwHeight; }

// Needs no created surface: a key set early stays in the record and is applied when memory is
// made.
HRESULT CVexaSurface::SetColorKey(DWORD dwColorKey)
{
    DropKeyRuns(this);
    info.crColorKey = dwColorKey;
    if (IsVideoSurface(info)) HandColorKeyToPlatform(VexaAccess::Helper(pDraw), info);
    return VX_OK;
}

HRESULT CVexaSurface::GetColorKey(DWORD* pdwColorKey)
{
    if (!pdwColorKey) return E_INVALIDARG;
    *pdwColorKey = info.crColorKey;
    return VX_OK;
}

HRESULT CVexaSurface::SetClipper(RECT* pRect)
{
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;

    const LONG width = static_cast<LONG>(info.dwWidth);
    const LONG height = static_cast<LONG>(info.dwHeight);
    RECT clip = pRect ? *pRect : RECT{0, 0, width, height};
    // Sides are put in order before they are cut to the surface. With width 100, left 120 and
    // right -5 become -5 and 120, then 0 and 100; cutting first would leave -5 in place.
    if (clip.right < clip.left) std::swap(clip.left, clip.right);
    if (clip.bottom < clip.top) std::swap(clip.top, clip.bottom);
    clip.left = std::max(clip.left, 0);
    clip.right = std::min(clip.right, width);
    clip.top = std::max(clip.top, 0);
    clip.bottom = std::min(clip.bottom, height);
    // The platform goes first, so that its refusal leaves the recorded rectangle unchanged.
    if (IsVideoSurface(info))
        if (HRESULT hr = HandClipRectToPlatform(helper, info, clip); FAILED(hr)) return hr;
    info.rcClip = clip;
    return VX_OK;
}

HRESULT CVexaSurface::GetClipper(RECT* pRect)
{
    if (!pRect) return E_INVALIDARG;
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;
    *pRect = info.rcClip;
    return VX_OK;
}

HRESULT CVexaSurface::GetBuffer(VXBUFFERDESC* pDesc)
{
    DropKeyRuns(this);
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (!pDesc) return E_INVALIDARG;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;
    CVexaVideoAccess access(helper, &info);
    // Must precede the reads below, because mapping lays out the record. Lasting access sets no
    // flag in the guard, so the mapping outlives this call until ReleaseBuffer ends it.
    if (HRESULT hr = access.BeginLasting(); FAILED(hr)) return hr;

    pDesc->dwWidth = info.dwWidth;
    pDesc->dwHeight = info.dwHeight;
    // Steps count pixels and pitches count bytes, so a step of -1 becomes a pitch of -2. Pixel (x,
    // y) lies at pBuffer + x * lXPitch + y * lYPitch, where pBuffer is the address of logical
    // pixel (0, 0).
    pDesc->lXPitch = info.lXStep * static_cast<LONG>(sizeof(WORD));
    pDesc->lYPitch = info.lYStep * static_cast<LONG>(sizeof(WORD));
    pDesc->pBuffer = info.pBuffer + info.dwOrigin;
    pDesc->dwPixelFormat = 0;
    WithFormat(helper->display.dwDisplayFormat, [&](auto format) { pDesc->dwPixelFormat = format.kPixelFormatCode; });
    // Set last, so that every failure above leaves the surface unlocked.
    info.dwFlags |= VXSURFACE_LOCKED;
    return VX_OK;
}

HRESULT CVexaSurface::ReleaseBuffer()
{
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (!IsLocked(info)) return VXERR_NOTLOCKED;
    // The offscreen display lends its own bitmap and keeps no copy, so the
    // context itself tells that a device context is out.
    if (hDCBitmap || hDC) return VXERR_DCOUTSTANDING;
    // When unmapping fails, the lock flag stays set and the caller can release again.
    if (IsVideoSurface(info) && IsMapped(info))
        if (HRESULT hr = UnmapVideoSurface(VexaAccess::Helper(pDraw), &info); FAILED(hr)) return hr;
    info.dwFlags &= ~VXSURFACE_LOCKED;
    return VX_OK;
}

// Gives the flags as recorded, including a memory kind that CreateSurface chose and the lock flag
// while a buffer is out.
HRESULT CVexaSurface::GetSurfaceFlags(DWORD* pdwFlags)
{
    if (!pdwFlags) return E_INVALIDARG;
    *pdwFlags = info.dwFlags;
    return VX_OK;
}

HRESULT CVexaSurface::ColorrefToNative(DWORD dwColorref, DWORD* pdwNative)
{
    if (!pdwNative) return E_INVALIDARG;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    // For a format word that is not known, the output is left unwritten and the call reports
    // VXERR_UNSUPPORTED.
    const bool known = WithFormat(helper->display.dwDisplayFormat,
                                  [&](auto format) { *pdwNative = format.FromColorref(dwColorref); });
    return known ? VX_OK : VXERR_UNSUPPORTED;
}

HRESULT CVexaSurface::NativeToColorref(DWORD dwNative, DWORD* pdwColorref)
{
    if (!pdwColorref) return E_INVALIDARG;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    const bool known = WithFormat(helper->display.dwDisplayFormat,
                                  [&](auto format) { *pdwColorref = format.ToColorref(dwNative); });
    return known ? VX_OK : VXERR_UNSUPPORTED;
}

HRESULT CVexaSurface::FreeResources()
{
    DropKeyRuns(this);
    const COLORREF colorKey = info.crColorKey;
    if (IsVideoSurface(info)) {
        FreeVideoSurface(VexaAccess::Helper(pDraw), &info);
        // Keeps the FreeBuffer below from being given memory that belongs to the platform.
        info.pBuffer = nullptr;
    }
    // Memory lent by the display is left alone. This test must come before dwObjectFlags is reset
    // below.
    if (dwObjectFlags == VXOBJECT_OWNSMEMORY && info.pBuffer) FreeBuffer(info.pBuffer);
    // The context goes before its bitmap, since GDI does not delete a bitmap that is still
    // selected into one.
    if (hDC) platform::DeleteDC(hDC);
    if (hDCBitmap) platform::DeleteBitmap(hDCBitmap);
    hDC = nullptr;
    hDCBitmap = nullptr;
    pDCBits = nullptr;
    info = VexaSurfaceInfo{};
    dwObjectFlags = VXOBJECT_OWNSMEMORY;
    info.dwOrientation = VXORIENTATION_0;
    info.crColorKey = colorKey;
    return VX_OK;
}
