/*
 * Saves a surface to an image file: SaveSurface checks the surface, begins software access to it
 * and picks a writer, which in turn opens the file through OpenImageFile.
 */
#include "surface/image_writers.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"
#include "vfs/utf8.h"

using namespace vexa;

namespace vexa {

std::FILE* OpenImageFile(const wchar_t* fileName)
{
    Utf8String name;
    if (FAILED(name.Assign(fileName, VXERR_FILEWRITE))) return nullptr;
    return std::fopen(name.Text(), "wb");
}

}  // namespace vexa

HRESULT CVexaSurface::SaveSurface(const wchar_t* pFileName, DWORD dwFlags)
{
    if (!pFileName) return E_INVALIDARG;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    // Zero flags mean BMP. Both format bits together, or flags with neither, match no writer and
    // end in E_INVALIDARG before a file is opened.
    const DWORD format = (dwFlags == 0 ? VXSAVESURFACE_BMP : dwFlags) & (VXSAVESURFACE_BMP | VXSAVESURFACE_PNG);

    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;
    const DWORD formatWord = helper->display.dwDisplayFormat;
    if (format == VXSAVESURFACE_BMP) return VexaSaveBmp(info, formatWord, pFileName);
    if (format == VXSAVESURFACE_PNG) return VexaSavePng(info, formatWord, pFileName);
    return E_INVALIDARG;
}
