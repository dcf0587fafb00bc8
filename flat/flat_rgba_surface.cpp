// The flat functions of CVexaRGBASurface: each checks its handle and forwards.
#include <VexaDraw.h>

// Creates, measures and frees RGBA surfaces and gives access to their buffers. Most results are an
// HRESULT, but width and height come back as the value itself, so for these an error is a number
// too.
HRESULT CVexaRGBASurface_CreateSurface(CVexaRGBASurface* surface, DWORD flags, DWORD width, DWORD height)
{
    return surface ? surface->CreateSurface(flags, width, height) : E_INVALIDARG;
}

HRESULT CVexaRGBASurface_CreateSurfaceFromSurface(CVexaRGBASurface* surface, CVexaRGBASurface* source)
{
    return surface ? surface->CreateSurface(source) : E_INVALIDARG;
}

// Only the surface's content is given up here; the object stays and its handle remains in use
// until CVexaRGBASurface_Destroy.
HRESULT CVexaRGBASurface_FreeSurface(CVexaRGBASurface* surface)
{
    return surface ? surface->FreeSurface() : E_INVALIDARG;
}

DWORD CVexaRGBASurface_GetWidth(CVexaRGBASurface* surface)
{
    // E_INVALIDARG is 0x80070057, so a null handle reads as a width of 2147942487; test for it
    // before computing with the result.
    return surface ? surface->GetWidth() : static_cast<DWORD>(E_INVALIDARG);
}

DWORD CVexaRGBASurface_GetHeight(CVexaRGBASurface* surface)
{
    return surface ? surface->GetHeight() : static_cast<DWORD>(E_INVALIDARG);
}

HRESULT CVexaRGBASurface_GetBuffer(CVexaRGBASurface* surface, VXBUFFERDESC* desc)
{
    return surface ? surface->GetBuffer(desc) : E_INVALIDARG;
}

HRESULT CVexaRGBASurface_ReleaseBuffer(CVexaRGBASurface* surface)
{
    return surface ? surface->ReleaseBuffer() : E_INVALIDARG;
}
