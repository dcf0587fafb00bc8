// The host functions that make bitmap fonts from TrueType fonts in memory,
// in files and in archives.
#include <sys/stat.h>

#include "sprites/truetype_font.h"
#include "vexadraw/vfs.h"
#include "vfs/mapped_file.h"

using namespace vexa;

namespace {

// An empty file is no font; the mapping refuses it as memory it cannot map.
bool IsEmptyFile(const VexaMappedFile& mapping)
{
    struct stat status;
    return mapping.hFile >= 0 && fstat(mapping.hFile, &status) == 0 && status.st_size == 0;
}

}  // namespace

extern "C" {

VXAPI HRESULT VexaCreateTrueTypeFontFromMemory(CVexaBitmapFont* pFont, const void* pData, DWORD dwSize,
                                               const VXTRUETYPEDESC* pDesc, VXTRUETYPEMETRICS* pMetrics)
{
    return MakeTrueTypeFont(pFont, static_cast<const BYTE*>(pData), dwSize, pDesc, pMetrics, nullptr);
}

VXAPI HRESULT VexaCreateTrueTypeFont(CVexaBitmapFont* pFont, const WCHAR* pszFileName, const VXTRUETYPEDESC* pDesc,
                                     VXTRUETYPEMETRICS* pMetrics)
{
    if (!pFont || !pszFileName || !pDesc) return E_INVALIDARG;
    wchar_t fullPath[kVexaMaxPath];
    if (HRESULT hr = VexaFullPath(pszFileName, fullPath); FAILED(hr)) return hr;
    VexaMappedFile mapping;
    HRESULT result = VexaMapFile(fullPath, &mapping);
    if (SUCCEEDED(result))
        result = VexaCreateTrueTypeFontFromMemory(pFont, mapping.pView, mapping.dwSize, pDesc, pMetrics);
    else if (IsEmptyFile(mapping))
        result = VXERR_INVALIDBITMAP;
    VexaUnmapFile(&mapping);
    return result;
}

VXAPI HRESULT VexaCreateTrueTypeFontFromVFS(CVexaBitmapFont* pFont, CVexaVFS* pVFS, const WCHAR* pszPath,
                                            const VXTRUETYPEDESC* pDesc, VXTRUETYPEMETRICS* pMetrics)
{
    if (!pFont || !pVFS || !pszPath || !pDesc) return E_INVALIDARG;
    CVexaFileBuffer file;
    if (HRESULT hr = file.Open(pVFS, pszPath); FAILED(hr)) return hr;
    VEXAFILEBUFFER contents;
    if (HRESULT hr = file.GetBuffer(&contents); FAILED(hr)) return hr;
    if (contents.dwSize == 0) return VXERR_INVALIDBITMAP;
    return VexaCreateTrueTypeFontFromMemory(pFont, contents.pBuffer, contents.dwSize, pDesc, pMetrics);
}

}  // extern "C"
