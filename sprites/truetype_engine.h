// One face of a TrueType or OpenType font opened by FreeType, with a watch
// on FreeType's allocations.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "vexadraw/types.h"

namespace vexa {

class TrueTypeFace {
public:
    TrueTypeFace() = default;
    ~TrueTypeFace();
    TrueTypeFace(const TrueTypeFace&) = delete;
    TrueTypeFace& operator=(const TrueTypeFace&) = delete;

    // Opens face `index` of the font file in `data` (which must outlive the
    // face), selects its Unicode map and the em size in pixels. E_OUTOFMEMORY,
    // or VXERR_INVALIDBITMAP for anything the file does not give.
    HRESULT Open(const BYTE* data, DWORD size, DWORD index, DWORD pixelSize);

    FT_Face Face() const { return face; }

    // Whether an allocation of FreeType's has failed. FreeType reports most
    // such failures, but not all: a module it could not add is left out, and
    // a file is then refused as no font.
    bool RanOutOfMemory() const { return ranOutOfMemory; }

private:
    static void* Allocate(FT_Memory memory, long size);
    static void Free(FT_Memory memory, void* block);
    static void* Reallocate(FT_Memory memory, long currentSize, long newSize, void* block);

    FT_MemoryRec_ memory{};
    bool ranOutOfMemory = false;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The result for a FreeType error: E_OUTOFMEMORY or VXERR_INVALIDBITMAP.
HRESULT TrueTypeResult(FT_Error error);

// Pixels from 26.6 fixed point, rounded to the nearest (halves up). The
// whole pixels and the fraction are taken apart, so that no sum can
// overflow: FT_Pos is only 32 bits wide on 32-bit targets, and a damaged
// font can state any value.
constexpr long RoundedPixels(FT_Pos position) { return long((position >> 6) + ((position & 63) >= 32 ? 1 : 0)); }

}  // namespace vexa
