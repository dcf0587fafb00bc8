#include "sprites/truetype_engine.h"

#include <algorithm>
#include <cstring>

#include FT_MODULE_H

#include "core/memory.h"
#include "vexadraw/results.h"

namespace vexa {

namespace {

void* Allocate(FT_Memory, long size) { return AllocateBuffer(size_t(size)); }

void Free(FT_Memory, void* block) { FreeBuffer(block); }

// FreeType gives the old size, so a new block is filled from the old one.
void* Reallocate(FT_Memory, long currentSize, long newSize, void* block)
{
    void* grown = AllocateBuffer(size_t(newSize));
    if (!grown) return nullptr;
    if (block) std::memcpy(grown, block, size_t(std::min(currentSize, newSize)));
    FreeBuffer(block);
    return grown;
}

}  // namespace

HRESULT TrueTypeResult(FT_Error error)
{
    return error == FT_Err_Out_Of_Memory ? E_OUTOFMEMORY : VXERR_INVALIDBITMAP;
}

TrueTypeFace::~TrueTypeFace()
{
    if (face) FT_Done_Face(face);
    if (library) FT_Done_Library(library);
}

HRESULT TrueTypeFace::Open(const BYTE* data, DWORD size, DWORD index, DWORD pixelSize)
{
    memory = FT_MemoryRec_{nullptr, Allocate, Free, Reallocate};
    if (FT_Error error = FT_New_Library(&memory, &library)) return TrueTypeResult(error);
    FT_Add_Default_Modules(library);
    FT_Set_Default_Properties(library);
    // A negative index asks FreeType about the file instead of opening a face.
    if (index > 0x7FFFFFFF) return VXERR_INVALIDBITMAP;
    if (FT_Error error = FT_New_Memory_Face(library, data, FT_Long(size), FT_Long(index), &face))
        return TrueTypeResult(error);
    if (FT_Error error = FT_Select_Charmap(face, FT_ENCODING_UNICODE)) return TrueTypeResult(error);
    if (FT_Error error = FT_Set_Pixel_Sizes(face, 0, pixelSize)) return TrueTypeResult(error);
    return VX_OK;
}

}  // namespace vexa
