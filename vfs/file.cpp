/*
 * Opens an archive entry by path, points at its stored bytes inside the mapping without copying or
 * unpacking them, and keeps each open object in a doubly linked list that starts at the archive's
 * pOpenFiles. Open and Close keep the links, the count and pVFS in step.
 */
#include "vexadraw/vfs.h"
#include "vfs/lookup.h"
#include "vfs/mapped_file.h"
#include "vfs/utf8.h"

CVexaFile::CVexaFile()
    : pVFS(nullptr), pData(nullptr), dwSize(0), dwPackedSize(0), bOpen(FALSE), pPrevOpen(nullptr), pNextOpen(nullptr)
{
}

CVexaFile::~CVexaFile() { CVexaFile::Close(); }

HRESULT CVexaFile::Open(CVexaVFS* pArchive, const wchar_t* pPath)
{
    if (!pArchive || !pPath) return E_INVALIDARG;
    if (bOpen) Close();
    if (!pArchive->pRoot) return VXERR_INVALIDVFS;

    // A path that no UTF-8 string spells cannot name an entry either.
    vexa::Utf8String path;
    if (HRESULT hr = path.Assign(pPath, VXERR_FILENOTINVFS); FAILED(hr)) return hr;
    const VexaVfsEntry* entry = nullptr;
    if (HRESULT hr = VexaVfsLookup(path.Text(), pArchive->pRoot, &entry); FAILED(hr)) return hr;

    // Every step that can fail is behind, so a failed Open leaves the object closed and out of the
    // list.
    pVFS = pArchive;
    pData = pArchive->pMapping->pView + entry->dwDataOffset;
    dwSize = entry->dwSize;
    dwPackedSize = entry->dwPackedSize;
    bOpen = TRUE;
    pPrevOpen = nullptr;
    pNextOpen = pArchive->pOpenFiles;
    if (pNextOpen) pNextOpen->pPrevOpen = this;
    pArchive->pOpenFiles = this;
    ++pArchive->dwOpenFileCount;
    return VX_OK;
}

void CVexaFile::Close()
{
    // The first file in the list has no predecessor, so the archive's head pointer moves on
    // instead. Clearing pVFS makes a second Close skip the unlinking.
    if (pVFS) {
        (pPrevOpen ? pPrevOpen->pNextOpen : pVFS->pOpenFiles) = pNextOpen;
        if (pNextOpen) pNextOpen->pPrevOpen = pPrevOpen;
        pPrevOpen = nullptr;
        pNextOpen = nullptr;
        --pVFS->dwOpenFileCount;
        pVFS = nullptr;
    }
    pData = nullptr;
    bOpen = FALSE;
}

HRESULT CVexaFile::GetFileInfo(_VFILEINFO* pInfo)
{
    if (!pInfo) return E_INVALIDARG;
    if (!bOpen) return VXERR_FILENOTOPEN;
    pInfo->dwSize = dwSize;
    pInfo->bCompressed = dwPackedSize != 0;
    return VX_OK;
}

// An object can be open and yet have no data pointer; that case gets its own error.
HRESULT CVexaFile::CheckReadable() const
{
    if (!bOpen) return VXERR_FILENOTOPEN;
    return pData ? VX_OK : VXERR_INVALIDVFS;
}
