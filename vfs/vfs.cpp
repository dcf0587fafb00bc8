#include "core/memory.h"
#include "vexadraw/vfs.h"
#include "vfs/archive_parse.h"
#include "vfs/mapped_file.h"

using namespace vexa;

CVexaVFS::CVexaVFS() : dwOpenFileCount(0), pMapping(nullptr), pRoot(nullptr), pOpenFiles(nullptr) {}

CVexaVFS::~CVexaVFS()
{
    FreeVFS();
    // Files still open outlive this object: they forget it, so that closing
    // or destroying them later touches nothing of it.
    while (CVexaFile* file = pOpenFiles) {
        pOpenFiles = file->pNextOpen;
        file->pVFS = nullptr;
        file->pPrevOpen = nullptr;
        file->pNextOpen = nullptr;
    }
}

HRESULT CVexaVFS::CreateVFS(const wchar_t* pFileName)
{
    if (!pFileName) return E_INVALIDARG;
    if (pMapping || pRoot) FreeVFS();

    wchar_t fullPath[kVexaMaxPath];
    HRESULT hr = VexaFullPath(pFileName, fullPath);
    if (SUCCEEDED(hr)) {
        pMapping = NewObject<VexaMappedFile>();
        hr = pMapping ? VexaMapFile(fullPath, pMapping) : E_OUTOFMEMORY;
    }
    if (SUCCEEDED(hr)) hr = ParseArchive(pMapping->pView, pMapping->dwSize, &pRoot);
    if (FAILED(hr)) {
        FreeVFS();
        return hr == VXERR_FILENOTFOUND ? VXERR_VFSNOTFOUND : hr;
    }
    return VX_OK;
}

HRESULT CVexaVFS::FreeVFS()
{
    // The open files keep their place in the count, but their bytes go now.
    for (CVexaFile* file = pOpenFiles; file; file = file->pNextOpen) file->pData = nullptr;
    if (pMapping) {
        VexaUnmapFile(pMapping);
        DeleteObject(pMapping);
    }
    FreeEntryTree(pRoot);
    pRoot = nullptr;
    return dwOpenFileCount != 0 ? VXERR_VFSINUSE : VX_OK;
}
