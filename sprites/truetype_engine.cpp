#include "sprites/truetype_engine.h"

#include <cstdlib>

#include FT_MODULE_H

#include "vexadraw/results.h"

namespace vexa {

HRESULT TrueTypeResult(FT_Error error)
{
    return error == FT_Err_Out_Of_Memory ? E_OUTOFMEMORY : VXERR_INVALIDBITMAP;
}

// FreeType's blocks come from the C heap, apart from the library's own
// allocations: FreeType 2.12 does not survive every failed allocation inside
// a glyph load, so the library's failure injection is kept away from it.
void* TrueTypeFace::Allocate(FT_Memory memory, long size)
{
    void* block = std::malloc(size_t(size));
    if (!block) static_cast<TrueTypeFace*>(memory->user)->ranOutOfMemory = true;
    return block;
}

void TrueTypeFace::Free(FT_Memory, void* block) { std::free(block); }

void* TrueTypeFace::Reallocate(FT_Memory memory, long, long newSize, void* block)
{
    void* grown = std::realloc(block, size_t(newSize));
    if (!grown) static_cast<TrueTypeFace*>(memory->user)->ranOutOfMemory = true;
    return grown;
}

TrueTypeFace::~TrueTypeFace()
{
    if (face) FT_Done_Face(face);
    if (library) FT_Done_Library(library);
}

HRESULT TrueTypeFace::Open(const BYTE* data, DWORD size, DWORD index, DWORD pixelSize)
{
    memory = FT_MemoryRec_{this, Allocate, Free, Reallocate};
    // Each step stops at a failed allocation, even one FreeType let pass:
    // a library or face that lacks a part is not used.
    FT_Error error = FT_New_Library(&memory, &library);
    if (!error) {
        FT_Add_Default_Modules(library);
        FT_Set_Default_Properties(library);
    }
    // A negative index asks FreeType about the file instead of opening a face.
    if (!error && !ranOutOfMemory)
        error = index > 0x7FFFFFFF ? FT_Err_Invalid_Argument
                                   : FT_New_Memory_Face(library, data, FT_Long(size), FT_Long(index), &face);
    if (!error && !ranOutOfMemory) error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (!error && !ranOutOfMemory) error = FT_Set_Pixel_Sizes(face, 0, pixelSize);
    if (!error && !ranOutOfMemory) return VX_OK;
    return ranOutOfMemory ? E_OUTOFMEMORY : TrueTypeResult(error);
}

}  // namespace vexa
