// The kerning of a TrueType font's held characters, handed to the bitmap
// font pair by pair.
#pragma once

#include "sprites/truetype_glyphs.h"
#include "vexadraw/classes.h"

namespace vexa {

// Adds with SetKerning every pair of the planned characters that FreeType
// kerns by at least one pixel at the face's size, with FreeType's rounded
// offset, in list order of the first character and then of the second.
// *pairs receives how many were added. VX_OK or E_OUTOFMEMORY.
HRESULT AddKerning(CVexaBitmapFont* font, FT_Face face, const GlyphPlan* plans, size_t count, DWORD* pairs);

}  // namespace vexa
