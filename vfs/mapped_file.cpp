/*
 * Maps a file and releases it again through one record that holds each resource as soon as it is
 * obtained. VexaMapFile overwrites `hFile` without closing it, so the record must hold nothing
 * when it is called.
 */
#include "vfs/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "vexadraw/results.h"
#include "vfs/utf8.h"

HRESULT VexaMapFile(const wchar_t* name, VexaMappedFile* record)
{
    if (!name || !record) return E_INVALIDARG;
    vexa::Utf8String fileName;
    if (HRESULT hr = fileName.Assign(name, VXERR_FILENOTFOUND); FAILED(hr)) return hr;

    // Not blocking keeps a named pipe from stalling the open; it is refused
    // below as no regular file.
    record->hFile = open(fileName.Text(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (record->hFile < 0) return VXERR_FILENOTFOUND;
    struct stat status;
    if (fstat(record->hFile, &status) != 0 || !S_ISREG(status.st_mode)) return VXERR_FILENOTFOUND;
    // The size must fit `dwSize`, which is also the length given to munmap later.
    if (status.st_size <= 0 || uint64_t(status.st_size) > UINT32_MAX) return E_OUTOFMEMORY;

    void* view = mmap(nullptr, size_t(status.st_size), PROT_READ, MAP_PRIVATE, record->hFile, 0);
    if (view == MAP_FAILED) return E_OUTOFMEMORY;
    // Stored only after the check: MAP_FAILED is not null, so VexaUnmapFile would try to unmap it.
    record->pView = static_cast<const BYTE*>(view);
    record->dwSize = static_cast<DWORD>(status.st_size);
    return VX_OK;
}

void VexaUnmapFile(VexaMappedFile* record)
{
    if (record->pView) munmap(const_cast<BYTE*>(record->pView), record->dwSize);
    if (record->hFile >= 0) close(record->hFile);
    *record = VexaMappedFile{};
}
