// The flat functions that make a CVexaRGBASurface from an encoded image: each
// checks its handle and forwards.
#include <VexaDraw.h>

HRESULT CVexaRGBASurface_CreateSurfaceFromMem(CVexaRGBASurface* surface, DWORD flags, BYTE* data, DWORD size)
{
    return surface ? surface->CreateSurface(flags, data, size) : E_INVALIDARG;
}

HRESULT CVexaRGBASurface_CreateSurfaceFromFile(CVexaRGBASurface* surface, DWORD flags, const wchar_t* fileName)
{
    return surface ? surface->CreateSurface(flags, fileName) : E_INVALIDARG;
}

HRESULT CVexaRGBASurface_CreateSurfaceFromVFS(CVexaRGBASurface* surface, DWORD flags, CVexaVFS* vfs,
                                              const wchar_t* path)
{
    return surface ? surface->CreateSurface(flags, vfs, path) : E_INVALIDARG;
}

HRESULT CVexaRGBASurface_CreateSurfaceFromVFSFile(CVexaRGBASurface* surface, DWORD flags, CVexaFileStream* file)
{
    return surface ? surface->CreateSurface(flags, file) : E_INVALIDARG;
}
