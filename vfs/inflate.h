// Decompressing packed archive entries with zlib.
#pragma once

#include "vexadraw/types.h"

// The result of zlib's inflateInit or inflate on the streaming path:
// VXERR_DECOMPRESSVERSION for a version mismatch, E_OUTOFMEMORY when zlib
// has no memory, VXERR_DECOMPRESS for every other failure, and VX_OK for
// Z_OK and Z_STREAM_END.
HRESULT VexaZlibResult(int zlibResult);

namespace vexa {

// Writes the `size` bytes of a whole entry into `out`: copied when it is
// stored plain (packedSize 0), else inflated in one call from `packedSize`
// bytes of zlib data. Data that needs more room than `size` gives
// E_OUTOFMEMORY; data that is corrupt, or that ends before `size` bytes,
// VXERR_DECOMPRESS.
HRESULT ReadWholeEntry(const BYTE* data, DWORD size, DWORD packedSize, BYTE* out);

// Deflate data grows at most 1032 times when inflated (a 258-byte match
// costs at least two bits), so an entry whose size claims more than that
// from its packed bytes is damaged; this is known before a block of that
// size is taken.
constexpr bool CanInflateTo(DWORD size, DWORD packedSize)
{
    return packedSize == 0 || uint64_t{size} <= uint64_t{packedSize} * 1032;
}

}  // namespace vexa
