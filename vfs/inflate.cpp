#include "vfs/inflate.h"

#include <cstring>

#define ZLIB_CONST
#include <zlib.h>

#include "vexadraw/results.h"

HRESULT VexaZlibResult(int zlibResult)
{
    switch (zlibResult) {
    case Z_OK:
    case Z_STREAM_END: return VX_OK;
    case Z_VERSION_ERROR: return VXERR_DECOMPRESSVERSION;
    case Z_MEM_ERROR: return E_OUTOFMEMORY;
    default: return VXERR_DECOMPRESS;
    }
}

namespace vexa {

HRESULT ReadWholeEntry(const BYTE* data, DWORD size, DWORD packedSize, BYTE* out)
{
    if (packedSize == 0) {
        if (size != 0) std::memcpy(out, data, size);
        return VX_OK;
    }
    uLongf produced = size;
    switch (uncompress(out, &produced, data, packedSize)) {
    // Only a stream that fills the block exactly is the entry; a shorter one
    // would leave part of the block unwritten.
    case Z_OK: return produced == size ? VX_OK : VXERR_DECOMPRESS;
    case Z_BUF_ERROR:
    case Z_MEM_ERROR: return E_OUTOFMEMORY;
    case Z_VERSION_ERROR: return VXERR_DECOMPRESSVERSION;
    default: return VXERR_DECOMPRESS;
    }
}

}  // namespace vexa
