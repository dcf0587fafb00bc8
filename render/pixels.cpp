/*
 * Reads and writes single 16-bit pixels of a surface with the CPU. The entry points check the
 * surface's state, open access to its memory through a CVexaVideoAccess, and only then let
 * DispatchByFormat run a kernel templated on the pixel format. The writers call DropKeyRuns before
 * anything else, so it happens even when the call then fails or draws nothing. Only SetPixel
 * applies the clip rectangle.
 */
#include "render/dispatch.h"
#include "render/kernels/pixel_kernels.h"
#include "render/validate.h"
#include "surface/key_runs.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Whether (x, y) lies outside a clip rectangle that is in force.
bool ClippedAway(const VexaSurfaceInfo& info, LONG x, LONG y)
{
    const RECT& clip = info.rcClip;
    // The right and bottom edges are exclusive: with left 10 and right 20, x = 19 is kept and x =
    // 20 is clipped. An empty rectangle clips nothing.
    return !IsEmptyRect(clip) && (x < clip.left || y < clip.top || x >= clip.right || y >= clip.bottom);
}

template <class Format>
struct ReadPixelKernel {
    static HRESULT Run(const VexaSurfaceInfo& info, LONG x, LONG y, COLORREF* color)
    {
        *color = Format::ToColorref(*PixelAddress(info, x, y));
        return VX_OK;
    }
};

template <class Format>
struct WritePixelKernel {
    static HRESULT Run(const VexaSurfaceInfo& info, LONG x, LONG y, COLORREF color)
    {
        *PixelAddress(info, x, y) = WORD(Format::FromColorref(color));
        return VX_OK;
    }
};

}  // namespace

HRESULT CVexaSurface::GetPixel(LONG x, LONG y, COLORREF* pColor)
{
    if (!pColor) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    // ReadPixelKernel tests no coordinates itself, so they must be verified before it forms an
    // address from them.
    if (HRESULT hr = CheckPixelBounds(info, x, y); FAILED(hr)) return hr;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    return DispatchByFormat<ReadPixelKernel>(helper, info, x, y, pColor);
}

HRESULT CVexaSurface::SetPixel(LONG x, LONG y, COLORREF dwColor)
{
    DropKeyRuns(this);
    // A clipped pixel counts as success and is settled before validation, so it gives VX_OK even
    // on a locked surface.
    if (ClippedAway(info, x, y)) return VX_OK;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;
    if (HRESULT hr = CheckPixelBounds(info, x, y); FAILED(hr)) return hr;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    return DispatchByFormat<WritePixelKernel>(helper, info, x, y, dwColor);
}

// The records are not clipped; each is verified against the surface when it
// is reached. Record k is read as sizeof(_VXPIXEL) bytes at byte offset
// k * dwElementSize, which is all of the caller's memory that is touched.
HRESULT CVexaSurface::SetPixels(_VXPIXEL* pPixels, DWORD dwElementSize, DWORD dwElements, DWORD dwFlags)
{
    DropKeyRuns(this);
    // An element size of zero would put every record at offset 0, so it is refused like an empty
    // array.
    if (!pPixels || dwElementSize == 0 || dwElements == 0) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    return DispatchByFormat<PixelRecordsKernel>(helper, info, PixelArray(pPixels, dwElementSize, dwElements),
                                                dwFlags);
}

// Runs the same kernel as the array overload, with PixelList supplying the records. A null head is
// refused, not taken as an empty list.
HRESULT CVexaSurface::SetPixels(_VXPIXELNODE* pPixelNodes, DWORD dwFlags)
{
    DropKeyRuns(this);
    if (!pPixelNodes) return E_INVALIDARG;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (HRESULT hr = ValidateSurfaces(helper, {&info}); FAILED(hr)) return hr;

    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    return DispatchByFormat<PixelRecordsKernel>(helper, info, PixelList(pPixelNodes), dwFlags);
}
