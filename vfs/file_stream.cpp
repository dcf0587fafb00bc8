#include <algorithm>
#include <cstring>

#define ZLIB_CONST
#include <zlib.h>

#include "core/memory.h"
#include "vexadraw/vfs.h"
#include "vfs/inflate.h"

using namespace vexa;

// A packed stream holds one zlib inflate stream for its whole life. While
// inflating it stands exactly at the position; it is never asked for more
// than the entry's size, so no entry inflates past what it states.

CVexaFileStream::CVexaFileStream() : dwPosition(0), bInflating(FALSE), pInflater(nullptr) {}

CVexaFileStream::~CVexaFileStream() { CVexaFileStream::Close(); }

HRESULT CVexaFileStream::Open(CVexaVFS* pArchive, const wchar_t* pPath)
{
    if (!pArchive || !pPath) return E_INVALIDARG;
    if (bOpen) Close();
    if (HRESULT hr = CVexaFile::Open(pArchive, pPath); FAILED(hr)) {
        Close();
        return hr;
    }
    dwPosition = 0;
    return VX_OK;
}

void CVexaFileStream::Close()
{
    if (pInflater) {
        if (bInflating) inflateEnd(pInflater);
        DeleteObject(pInflater);
    }
    bInflating = FALSE;
    dwPosition = 0;
    CVexaFile::Close();
}

HRESULT CVexaFileStream::StartInflater()
{
    if (!pInflater) {
        pInflater = NewObject<z_stream>();
        if (!pInflater) return E_OUTOFMEMORY;
    } else if (bInflating) {
        return VX_OK;
    }
    pInflater->next_in = pData;
    pInflater->avail_in = dwPackedSize;
    if (HRESULT hr = VexaZlibResult(inflateInit(pInflater)); FAILED(hr)) return hr;
    dwPosition = 0;
    bInflating = TRUE;
    return VX_OK;
}

// All of the packed data is in front of zlib, so one call delivers every
// byte asked for unless the data is corrupt or ends too early.
HRESULT CVexaFileStream::Inflate(BYTE* pOut, DWORD dwCount)
{
    pInflater->next_out = pOut;
    pInflater->avail_out = dwCount;
    if (HRESULT hr = VexaZlibResult(inflate(pInflater, Z_SYNC_FLUSH)); FAILED(hr)) return hr;
    return pInflater->avail_out == 0 ? VX_OK : VXERR_DECOMPRESS;
}

HRESULT CVexaFileStream::Read(void* pBuffer, DWORD* pdwSize)
{
    if (!pBuffer) {
        if (pdwSize) *pdwSize = 0;
        return E_INVALIDARG;
    }
    if (!pdwSize) return E_INVALIDARG;
    const DWORD wanted = *pdwSize;
    *pdwSize = 0;
    if (HRESULT hr = CheckReadable(); FAILED(hr)) return hr;
    const DWORD count = std::min(wanted, dwSize - dwPosition);
    if (count == 0) return VX_OK;

    if (dwPackedSize == 0) {
        std::memcpy(pBuffer, pData + dwPosition, count);
    } else {
        if (HRESULT hr = StartInflater(); FAILED(hr)) return hr;
        if (HRESULT hr = Inflate(static_cast<BYTE*>(pBuffer), count); FAILED(hr)) return hr;
    }
    dwPosition += count;
    *pdwSize = count;
    return VX_OK;
}

HRESULT CVexaFileStream::Seek(DWORD dwNewPosition)
{
    if (HRESULT hr = CheckReadable(); FAILED(hr)) return hr;
    // Past the end stops at the end, for both kinds of entry.
    const DWORD target = std::min(dwNewPosition, dwSize);
    if (target == dwPosition) return VX_OK;
    if (dwPackedSize == 0) {
        dwPosition = target;
        return VX_OK;
    }

    if (HRESULT hr = StartInflater(); FAILED(hr)) return hr;
    if (target < dwPosition) {
        if (HRESULT hr = Reset(); FAILED(hr)) return hr;
    }
    // Forward: inflate and discard, a small block at a time.
    BYTE scratch[1024];
    while (dwPosition < target) {
        const DWORD count = std::min<DWORD>(target - dwPosition, sizeof(scratch));
        if (HRESULT hr = Inflate(scratch, count); FAILED(hr)) return hr;
        dwPosition += count;
    }
    return VX_OK;
}

DWORD CVexaFileStream::Tell() { return dwPosition; }

HRESULT CVexaFileStream::Reset()
{
    if (HRESULT hr = CheckReadable(); FAILED(hr)) return hr;
    if (dwPackedSize == 0 || dwPosition == 0) {
        dwPosition = 0;
        return VX_OK;
    }
    if (bInflating) inflateEnd(pInflater);
    bInflating = FALSE;
    // Without a stream the position is the start, also when restarting fails.
    dwPosition = 0;
    return StartInflater();
}

BOOL CVexaFileStream::IsEOF() { return bOpen && dwPosition == dwSize; }
