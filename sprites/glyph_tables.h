// The glyph tables of a bitmap font, and the layout of a line of text that
// the font's measurements and DrawText share.
#pragma once

#include "core/access.h"

struct VexaKerningPair {
    WCHAR wFirst;
    WCHAR wSecond;
    LONG lOffset;  // added to the advance when wFirst is followed by wSecond
    VexaKerningPair* pNext;
};

namespace vexa {

constexpr DWORD kGlyphTableEntries = 256;

// Characters whose codes share the low byte share a table entry, so every
// character, whatever its code, has one.
constexpr DWORD GlyphIndex(WCHAR character) { return static_cast<DWORD>(character) & 0xFF; }

inline bool IsFontMade(const VexaGlyphTables& tables) { return tables.dwGlyphHeight != 0; }

// Allocates the four tables, zeroed; false, with nothing allocated, when
// memory runs out.
bool AllocateGlyphTables(VexaGlyphTables& tables);

// Frees the tables and the kerning pairs; the font is then not made.
void FreeGlyphTables(VexaGlyphTables& tables);

// The offset of the first kerning pair added for (first, second), compared
// by full character codes; 0 when there is none.
LONG KerningOffset(const VexaGlyphTables& tables, WCHAR first, WCHAR second);

// Lays out text as DrawText draws it. For every character that has a glyph,
// place(index, pen) receives its table index and the x offset of its box
// from the start of the text; a result other than VX_OK stops the layout and
// is returned. *width receives the advance of the whole text. Positions are
// summed in 32 bits with wrap-around, so that no kerning offset can overflow.
template <class Place>
HRESULT LayOutText(const VexaGlyphTables& tables, const WCHAR* text, DWORD* width, Place&& place)
{
    uint32_t pen = 0;
    for (size_t i = 0; text[i] != 0; ++i) {
        const DWORD index = GlyphIndex(text[i]);
        if (i > 0)
            pen += static_cast<uint32_t>(tables.pLeadTable[index]) +
                   static_cast<uint32_t>(KerningOffset(tables, text[i - 1], text[i]));
        const DWORD glyphWidth = tables.pWidthTable[index];
        if (glyphWidth == 0) continue;
        if (HRESULT hr = place(index, static_cast<LONG>(pen)); hr != VX_OK) return hr;
        pen += glyphWidth;
        if (text[i + 1] != 0)
            pen += static_cast<uint32_t>(tables.pTrailTable[index]) + static_cast<uint32_t>(tables.lSpacing);
    }
    *width = pen;
    return VX_OK;
}

// The width of text, as LayOutText measures it.
inline DWORD TextWidth(const VexaGlyphTables& tables, const WCHAR* text)
{
    DWORD width = 0;
    LayOutText(tables, text, &width, [](DWORD, LONG) { return VX_OK; });
    return width;
}

}  // namespace vexa
