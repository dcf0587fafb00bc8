// Images held as module resources. A bitmap resource is a BMP without its
// file header; a resource of any other type is decoded as image data, and a
// typed resource that does not exist is looked for as a bitmap under the
// same identifier.
#include "platform/module_resources.h"
#include "surface/image_decoders.h"

namespace vexa {

namespace {

bool IsBitmapType(const wchar_t* type) { return !type || type == VXRT_BITMAP; }

}  // namespace

HRESULT VexaLoadResource(HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType, DWORD dwFlags,
                         CVexaSurface* surface)
{
    if (!hInstance || dwResourceID == 0) return E_INVALIDARG;
    const DWORD id = dwResourceID & 0xFFFF;
    const BYTE* data = nullptr;
    DWORD size = 0;
    if (!IsBitmapType(pResourceType) && platform::FindModuleResource(hInstance, id, pResourceType, &data, &size)) {
        if (size == 0) return VXERR_INVALIDBITMAP;
        return VexaLoadImage(data, size, dwFlags, surface);
    }
    if (!platform::FindModuleResource(hInstance, id, VXRT_BITMAP, &data, &size)) return VXERR_FILENOTFOUND;
    if (size == 0) return VXERR_INVALIDBITMAP;
    return VexaLoadBmp(data, size, BmpForm::kResource, dwFlags, surface);
}

HRESULT VexaLoadResourceRgba(HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType, DWORD dwFlags,
                             CVexaRGBASurface* surface)
{
    const BYTE* data = nullptr;
    DWORD size = 0;
    if (!platform::FindModuleResource(hInstance, dwResourceID & 0xFFFF, pResourceType, &data, &size) || size == 0)
        return VXERR_INVALIDBITMAP;
    return VexaLoadPngRgba(data, size, dwFlags, surface);
}

}  // namespace vexa
