// Images that are neither PNG nor BMP go to the platform's picture decoder.
// The picture is sized from HIMETRIC at the screen's resolution and drawn
// through the surface's device context onto the surface filled with its
// colour key, so that what the picture leaves transparent shows the key.
#include "platform/picture.h"
#include "surface/image_decoders.h"

namespace vexa {

namespace {

HRESULT DrawPicture(platform::Picture* picture, DWORD dwFlags, CVexaSurface* surface)
{
    LONG himetricWidth = 0, himetricHeight = 0;
    picture->GetSize(&himetricWidth, &himetricHeight);
    const LONG width = platform::MulDiv(himetricWidth, platform::kScreenPixelsPerInch, platform::kHimetricPerInch);
    const LONG height = platform::MulDiv(himetricHeight, platform::kScreenPixelsPerInch, platform::kHimetricPerInch);
    if (width <= 0 || height <= 0) return VXERR_INVALIDBITMAP;
    if (HRESULT hr = surface->CreateSurface(dwFlags, DWORD(width), DWORD(height)); FAILED(hr)) return hr;

    COLORREF key = 0;
    if (HRESULT hr = surface->GetColorKey(&key); FAILED(hr)) return hr;
    if (HRESULT hr = surface->FillRect(nullptr, key, 0, nullptr); FAILED(hr)) return hr;
    HDC dc = nullptr;
    if (HRESULT hr = surface->GetDC(&dc); FAILED(hr)) return hr;
    const HRESULT drawn = picture->Render(dc, 0, 0, width, height, 0, himetricHeight, himetricWidth, -himetricHeight);
    const HRESULT released = surface->ReleaseDC(dc);
    return FAILED(drawn) ? drawn : released;
}

}  // namespace

HRESULT VexaLoadPicture(const BYTE* data, DWORD size, DWORD dwFlags, CVexaSurface* surface)
{
    if (!data || size == 0) return E_INVALIDARG;
    platform::Picture* picture = nullptr;
    if (HRESULT hr = platform::LoadPicture(data, size, &picture); FAILED(hr)) return hr;
    const HRESULT result = DrawPicture(picture, dwFlags, surface);
    picture->Release();
    return result;
}

}  // namespace vexa
