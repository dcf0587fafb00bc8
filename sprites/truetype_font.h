// Bitmap fonts made from TrueType and OpenType fonts in memory, for the host
// functions and for the tool that bakes their pictures.
#pragma once

#include "vexadraw/classes.h"
#include "vexadraw/truetype.h"

namespace vexa {

// Characters a font picture can hold, terminator included: every code from
// 1 to 0xFFFF once.
constexpr size_t kMaxHeldCharacters = 0xFFFF + 1;

// VexaCreateTrueTypeFontFromMemory. When held is not null it receives the
// characters of the picture in their order, as CreateFont was given them;
// it has room for kMaxHeldCharacters.
HRESULT MakeTrueTypeFont(CVexaBitmapFont* font, const BYTE* data, DWORD size, const VXTRUETYPEDESC* desc,
                         VXTRUETYPEMETRICS* metrics, WCHAR* held);

// VexaCreateTrueTypeFont, with held as above.
HRESULT MakeTrueTypeFontFromFile(CVexaBitmapFont* font, const WCHAR* fileName, const VXTRUETYPEDESC* desc,
                                 VXTRUETYPEMETRICS* metrics, WCHAR* held);

}  // namespace vexa
