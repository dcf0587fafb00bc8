/*
 * Opens an entry and unpacks all of it at once into a block that the object owns until Close.
 */
#include "core/memory.h"
#include "vexadraw/vfs.h"
#include "vfs/inflate.h"

using namespace vexa;

CVexaFileBuffer::CVexaFileBuffer() : pBuffer(nullptr) {}

CVexaFileBuffer::~CVexaFileBuffer() { CVexaFileBuffer::Close(); }

HRESULT CVexaFileBuffer::Open(CVexaVFS* pArchive, const wchar_t* pPath)
{
    if (!pArchive || !pPath) return E_INVALIDARG;
    if (bOpen) Close();
    HRESULT hr = CVexaFile::Open(pArchive, pPath);
    // Tested before allocating, so that sizes CanInflateTo rejects never claim memory.
    if (SUCCEEDED(hr) && !CanInflateTo(dwSize, dwPackedSize)) hr = VXERR_DECOMPRESS;
    if (SUCCEEDED(hr)) {
        pBuffer = static_cast<BYTE*>(AllocateBuffer(dwSize));
        hr = pBuffer ? ReadWholeEntry(pData, dwSize, dwPackedSize, pBuffer) : E_OUTOFMEMORY;
    }
    // The base Open may have succeeded before a later step failed; Close then takes the object off
    // the archive's list again and frees a partly filled block.
    if (FAILED(hr)) Close();
    return hr;
}

void CVexaFileBuffer::Close()
{
    FreeBuffer(pBuffer);
    pBuffer = nullptr;
    CVexaFile::Close();
}

HRESULT CVexaFileBuffer::GetBuffer(_VEXAFILEBUFFER* pFileBuffer)
{
    // The block is this object's own copy, so it stays readable after the
    // archive has been released.
    if (!bOpen || !pBuffer) return VXERR_FILENOTOPEN;
    if (!pFileBuffer) return E_INVALIDARG;
    pFileBuffer->dwSize = dwSize;
    pFileBuffer->pBuffer = pBuffer;
    return VX_OK;
}
