// The flat functions that create surfaces from module resources.
#include <VexaDraw.h>

// Makes a surface of either kind from a resource in a module, chosen by ID and type. CreateSurface
// has many overloads; the HINSTANCE in second place is what selects the resource one here, where a
// width, a data pointer or a file name would select another.
HRESULT CVexaSurface_CreateSurfaceFromRes(CVexaSurface* surface, DWORD flags, HINSTANCE module, DWORD resourceID,
                                          const wchar_t* resourceType)
{
    return surface ? surface->CreateSurface(flags, module, resourceID, resourceType) : E_INVALIDARG;
}

HRESULT CVexaRGBASurface_CreateSurfaceFromRes(CVexaRGBASurface* surface, DWORD flags, HINSTANCE module,
                                              DWORD resourceID, const wchar_t* resourceType)
{
    return surface ? surface->CreateSurface(flags, module, resourceID, resourceType) : E_INVALIDARG;
}
