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
    // Asks the descriptor itself, which can still be open after the mapping has failed. Without a
    // descriptor, or when fstat fails, the answer is false and the caller keeps the mapping's own
    // error.
    struct stat status;
    return mapping.hFile >= 0 && fstat(mapping.hFile, &status) == 0 && status.st_size == 0;
}

}  // namespace

namespace vexa {

// Maps the file and hands the view straight to MakeTrueTypeFont. The view ends before this
// returns, so nothing may point into the file's bytes afterwards.
HRESULT MakeTrueTypeFontFromFile(CVexaBitmapFont* font, const WCHAR* fileName, const VXTRUETYPEDESC* desc,
                                 VXTRUETYPEMETRICS* metrics, WCHAR* held)
{
    if (!font || !fileName || !desc) return E_INVALIDARG;
    wchar_t fullPath[kVexaMaxPath];
    if (HRESULT hr = VexaFullPath(fileName, fullPath); FAILED(hr)) return hr;
    VexaMappedFile mapping;
    HRESULT result = VexaMapFile(fullPath, &mapping);
    if (SUCCEEDED(result))
        result = MakeTrueTypeFont(font, mapping.pView, mapping.dwSize, desc, metrics, held);
    else if (IsEmptyFile(mapping))
        result = VXERR_INVALIDBITMAP;
    // Runs after a failed mapping too, and only once IsEmptyFile has read the descriptor from it.
    VexaUnmapFile(&mapping);
    return result;
}

}  // namespace vexa

extern "C" {

VXAPI HRESULT VexaCreateTrueTypeFontFromMemory(CVexaBitmapFont* pFont, const void* pData, DWORD dwSize,
                                               const VXTRUETYPEDESC* pDesc, VXTRUETYPEMETRICS* pMetrics)
{
    return MakeTrueTypeFont(pFont, static_cast<const BYTE*>(pData), dwSize, pDesc, pMetrics, nullptr);
}

VXAPI HRESULT VexaCreateTrueTypeFont(CVexaBitmapFont* pFont, const WCHAR* pszFileName, const VXTRUETYPEDESC* pDesc,
                                     VXTRUETYPEMETRICS* pMetrics)
{
    return MakeTrueTypeFontFromFile(pFont, pszFileName, pDesc, pMetrics, nullptr);
}

VXAPI HRESULT VexaCreateTrueTypeFontFromVFS(CVexaBitmapFont* pFont, CVexaVFS* pVFS, const WCHAR* pszPath,
                                            const VXTRUETYPEDESC* pDesc, VXTRUETYPEMETRICS* pMetrics)
{
    // Checked here because the archive and the path are used before MakeTrueTypeFont sees the
    // other arguments.
    if (!pFont || !pVFS || !pszPath || !pDesc) return E_INVALIDARG;
    CVexaFileBuffer file;
    if (HRESULT hr = file.Open(pVFS, pszPath); FAILED(hr)) return hr;
    VEXAFILEBUFFER contents;
    if (HRESULT hr = file.GetBuffer(&contents); FAILED(hr)) return hr;
    // An empty archive entry gives the same result as an empty file does in
    // MakeTrueTypeFontFromFile.
    if (contents.dwSize == 0) return VXERR_INVALIDBITMAP;
    // The contents come from file, which therefore has to stay in scope until the font is made.
    return VexaCreateTrueTypeFontFromMemory(pFont, contents.pBuffer, contents.dwSize, pDesc, pMetrics);
}

}  // extern "C"
