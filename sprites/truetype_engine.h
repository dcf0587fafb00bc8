// One face of a TrueType or OpenType font opened by FreeType, its memory
// taken from the library heap so that allocation failures reach it too.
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

private:
    FT_MemoryRec_ memory{};
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The result for a FreeType error: E_OUTOFMEMORY or VXERR_INVALIDBITMAP.
HRESULT TrueTypeResult(FT_Error error);

// Pixels from 26.6 fixed point, rounded to the nearest.
constexpr long RoundedPixels(FT_Pos position) { return long((position + 32) >> 6); }

}  // namespace vexa
