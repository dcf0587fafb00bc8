// Surfaces created from encoded images in memory, in files, in module
// resources and in archives.
// Bytes are decoded where they lie: files are mapped, stored archive entries
// of 16-bit surfaces are read straight out of the archive's mapping, and
// only compressed entries (and every entry for an RGBA surface) are copied.
#include <algorithm>

#include "core/memory.h"
#include "surface/image_decoders.h"
#include "surface/key_runs.h"
#include "surface/surface_state.h"
#include "vfs/inflate.h"
#include "vfs/mapped_file.h"

using namespace vexa;

namespace {

// Tells whether the surface may be given new contents. The From... functions call it before they
// map, open or read a source, so a refused surface costs no input work and its error comes ahead
// of errors in the source.
HRESULT CheckTarget(CVexaSurface* surface)
{
    if (!IsDisplayOpen(VexaAccess::Helper(surface))) return VXERR_UNSUPPORTED;
    if (IsLocked(VexaAccess::Info(surface))) return VXERR_LOCKEDSURFACES;
    if (VexaAccess::ObjectFlags(surface) & VXOBJECT_DISPLAYOWNED) return VXERR_INVALIDSURFACE;
    return VX_OK;
}

// The same test without the display-owned case, which is checked for 16-bit surfaces only.
HRESULT CheckTarget(CVexaRGBASurface* surface)
{
    if (!IsDisplayOpen(VexaAccess::Helper(surface))) return VXERR_UNSUPPORTED;
    if (IsLocked(VexaAccess::Info(surface))) return VXERR_LOCKEDSURFACES;
    return VX_OK;
}

HRESULT Decode(CVexaSurface* surface, DWORD flags, const BYTE* data, DWORD size)
{
    // The runs go before the decoder starts, so a load that fails has dropped them too.
    DropKeyRuns(surface);
    return VexaLoadImage(data, size, flags, surface);
}

// RGBA surfaces take PNG data only; anything else comes back as VXERR_INVALIDBITMAP.
HRESULT Decode(CVexaRGBASurface* surface, DWORD flags, const BYTE* data, DWORD size)
{
    return VexaLoadPngRgba(data, size, flags, surface);
}

// 16-bit surfaces decode stored entries in place; RGBA surfaces never do.
bool DecodesInPlace(CVexaSurface*) { return true; }
bool DecodesInPlace(CVexaRGBASurface*) { return false; }

// The last step for bytes from memory, files and streams; overload resolution on the surface type
// picks the decoder. An empty file or entry ends here with E_INVALIDARG. Callers that have already
// checked the target have it checked again.
template <class Surface>
HRESULT FromMemory(Surface* surface, DWORD flags, const BYTE* data, DWORD size)
{
    if (!data || size == 0) return E_INVALIDARG;
    if (HRESULT hr = CheckTarget(surface); FAILED(hr)) return hr;
    return Decode(surface, flags, data, size);
}

template <class Surface>
HRESULT FromFile(Surface* surface, DWORD flags, const wchar_t* fileName)
{
    if (!fileName) return E_INVALIDARG;
    if (HRESULT hr = CheckTarget(surface); FAILED(hr)) return hr;
    wchar_t fullPath[kVexaMaxPath];
    if (HRESULT hr = VexaFullPath(fileName, fullPath); FAILED(hr)) return hr;
    // The decoder reads straight from the view, so the mapping has to last until FromMemory
    // returns. The unmapping below is reached after a failed mapping or decode as well.
    VexaMappedFile mapping;
    HRESULT result = VexaMapFile(fullPath, &mapping);
    if (SUCCEEDED(result)) result = FromMemory(surface, flags, mapping.pView, mapping.dwSize);
    VexaUnmapFile(&mapping);
    return result;
}

HRESULT DecodeResource(CVexaSurface* surface, DWORD flags, HINSTANCE module, DWORD id, const wchar_t* type)
{
    return VexaLoadResource(module, id, type, flags, surface);
}

HRESULT DecodeResource(CVexaRGBASurface* surface, DWORD flags, HINSTANCE module, DWORD id, const wchar_t* type)
{
    return VexaLoadResourceRgba(module, id, type, flags, surface);
}

// Rejects a null module and a zero identifier for both surface kinds; VexaLoadResourceRgba makes
// no such test itself.
template <class Surface>
HRESULT FromResource(Surface* surface, DWORD flags, HINSTANCE module, DWORD id, const wchar_t* type)
{
    if (!module || id == 0) return E_INVALIDARG;
    if (HRESULT hr = CheckTarget(surface); FAILED(hr)) return hr;
    return DecodeResource(surface, flags, module, id, type);
}

// Takes one of two routes: bytes stored uncompressed are decoded where they lie for a 16-bit
// surface, and everything else is first read into a temporary block.
template <class Surface>
HRESULT FromFileStream(Surface* surface, DWORD flags, CVexaFileStream* file)
{
    if (!file) return E_INVALIDARG;
    if (HRESULT hr = CheckTarget(surface); FAILED(hr)) return hr;
    VFILEINFO fileInfo;
    if (HRESULT hr = file->GetFileInfo(&fileInfo); FAILED(hr)) return hr;

    // A file whose archive is gone has no stored bytes; its Read reports why.
    const BYTE* stored = VexaAccess::StoredData(file);
    if (DecodesInPlace(surface) && !fileInfo.bCompressed && stored)
        return FromMemory(surface, flags, stored, fileInfo.dwSize);

    // A size the packed bytes cannot inflate to marks a damaged entry, before
    // a block of that size is taken.
    if (fileInfo.bCompressed && !CanInflateTo(fileInfo.dwSize, VexaAccess::PackedSize(file)))
        return VXERR_DECOMPRESS;
    // At least one byte is requested, so an empty entry does not ask for a zero-sized block; its
    // count of 0 is then refused by FromMemory.
    BYTE* block = AllocateArray<BYTE>(std::max<DWORD>(fileInfo.dwSize, 1));
    if (!block) return E_OUTOFMEMORY;
    DWORD count = fileInfo.dwSize;
    // The stream may come from the caller already partly read, hence the Reset ahead of the Read.
    // The decoder is given count as Read leaves it, not the size from the file information.
    HRESULT result = file->Reset();
    if (SUCCEEDED(result)) result = file->Read(block, &count);
    if (SUCCEEDED(result)) result = FromMemory(surface, flags, block, count);
    FreeBuffer(block);
    return result;
}

// The local stream stays open until FromFileStream returns, which covers the whole decode,
// including one that reads the archive's bytes in place.
template <class Surface>
HRESULT FromArchivePath(Surface* surface, DWORD flags, CVexaVFS* vfs, const wchar_t* path)
{
    if (!vfs || !path) return E_INVALIDARG;
    if (HRESULT hr = CheckTarget(surface); FAILED(hr)) return hr;
    CVexaFileStream file;
    if (HRESULT hr = file.Open(vfs, path); FAILED(hr)) return hr;
    return FromFileStream(surface, flags, &file);
}

}  // namespace

// The decoders call back into the surface through the overload that takes a width and a height, so
// this one is not entered again.
HRESULT CVexaSurface::CreateSurface(DWORD dwFlags, BYTE* pData, DWORD dwSize)
{
    return FromMemory(this, dwFlags, pData, dwSize);
}

HRESULT CVexaSurface::CreateSurface(DWORD dwFlags, const wchar_t* pFileName)
{
    return FromFile(this, dwFlags, pFileName);
}

// A null type stands for a bitmap resource here.
HRESULT CVexaSurface::CreateSurface(DWORD dwFlags, HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType)
{
    return FromResource(this, dwFlags, hInstance, dwResourceID, pResourceType);
}

HRESULT CVexaSurface::CreateSurface(DWORD dwFlags, CVexaFileStream* pFile)
{
    return FromFileStream(this, dwFlags, pFile);
}

HRESULT CVexaSurface::CreateSurface(DWORD dwFlags, CVexaVFS* pVFS, const wchar_t* pPath)
{
    return FromArchivePath(this, dwFlags, pVFS, pPath);
}

HRESULT CVexaRGBASurface::CreateSurface(DWORD dwFlags, BYTE* pData, DWORD dwSize)
{
    return FromMemory(this, dwFlags, pData, dwSize);
}

HRESULT CVexaRGBASurface::CreateSurface(DWORD dwFlags, const wchar_t* pFileName)
{
    return FromFile(this, dwFlags, pFileName);
}

// Unlike the 16-bit overload, this has no fallback to a bitmap resource: the resource must exist
// under the given type and hold a PNG.
HRESULT CVexaRGBASurface::CreateSurface(DWORD dwFlags, HINSTANCE hInstance, DWORD dwResourceID,
                                        const wchar_t* pResourceType)
{
    return FromResource(this, dwFlags, hInstance, dwResourceID, pResourceType);
}

// The entry is copied to a temporary block even when it is stored uncompressed, so loading briefly
// needs memory for the whole file besides the surface.
HRESULT CVexaRGBASurface::CreateSurface(DWORD dwFlags, CVexaFileStream* pFile)
{
    return FromFileStream(this, dwFlags, pFile);
}

HRESULT CVexaRGBASurface::CreateSurface(DWORD dwFlags, CVexaVFS* pVFS, const wchar_t* pPath)
{
    return FromArchivePath(this, dwFlags, pVFS, pPath);
}
