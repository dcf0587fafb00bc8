// The flat functions that make a CVexaSurface from an encoded image or write
// one out: each checks its handle and forwards.
#include <VexaDraw.h>

HRESULT CVexaSurface_CreateSurfaceFromMem(CVexaSurface* surface, DWORD flags, BYTE* data, DWORD size)
{
    return surface ? surface->CreateSurface(flags, data, size) : E_INVALIDARG;
}

HRESULT CVexaSurface_CreateSurfaceFromFile(CVexaSurface* surface, DWORD flags, const wchar_t* fileName)
{
    return surface ? surface->CreateSurface(flags, fileName) : E_INVALIDARG;
}

HRESULT CVexaSurface_CreateSurfaceFromVFS(CVexaSurface* surface, DWORD flags, CVexaVFS* vfs, const wchar_t* path)
{
    return surface ? surface->CreateSurface(flags, vfs, path) : E_INVALIDARG;
}

HRESULT CVexaSurface_CreateSurfaceFromVFSFile(CVexaSurface* surface, DWORD flags, CVexaFileStream* file)
{
    return surface ? surface->CreateSurface(flags, file) : E_INVALIDARG;
}

HRESULT CVexaSurface_SaveSurface(CVexaSurface* surface, const wchar_t* fileName, DWORD flags)
{
    return surface ? surface->SaveSurface(fileName, flags) : E_INVALIDARG;
}
