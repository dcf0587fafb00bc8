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

// The entry of a listed character whose code does not fit in a byte.
struct VexaWideGlyph {
    DWORD dwCode;
    DWORD dwStart;
    DWORD dwWidth;
    LONG lLead;
    LONG lTrail;
};

namespace vexa {

constexpr DWORD kGlyphTableEntries = 256;

inline bool IsFontMade(const VexaGlyphTables& tables) { return tables.dwGlyphHeight != 0; }

// What the font holds for one character: its box in the picture (width 0:
// no glyph) and the marker columns before and after it.
struct GlyphMetrics {
    DWORD start;
    DWORD width;
    LONG lead;
    LONG trail;
};

// Allocates the four tables, zeroed, and an entry, zeroed, for each distinct
// code of the list above 0xFF; false, with nothing allocated, when memory
// runs out.
bool AllocateGlyphTables(VexaGlyphTables& tables, const WCHAR* list, size_t length);

// Frees the tables and the kerning pairs; the font is then not made.
void FreeGlyphTables(VexaGlyphTables& tables);

// A character's metrics: codes up to 0xFF from their own entry of the four
// tables, codes above from their wide entry. A character that has no entry
// (it was not in the font's list) has no glyph: all zero.
GlyphMetrics MetricsOf(const VexaGlyphTables& tables, WCHAR character);

// Stores a listed character's metrics in its entry.
void StoreMetrics(VexaGlyphTables& tables, WCHAR character, const GlyphMetrics& metrics);

// The offset of the first kerning pair added for (first, second), compared
// by full character codes; 0 when there is none.
LONG KerningOffset(const VexaGlyphTables& tables, WCHAR first, WCHAR second);

// Lays out text as DrawText draws it. For every character that has a glyph,
// place(metrics, pen) receives its metrics and the x offset of its box from
// the start of the text; a result other than VX_OK stops the layout and is
// returned. *width receives the advance of the whole text. Positions are
// summed in 32 bits with wrap-around, so that no kerning offset can overflow.
template <class Place>
HRESULT LayOutText(const VexaGlyphTables& tables, const WCHAR* text, DWORD* width, Place&& place)
{
    uint32_t pen = 0;
    for (size_t i = 0; text[i] != 0; ++i) {
        const GlyphMetrics glyph = MetricsOf(tables, text[i]);
        if (i > 0)
            pen += static_cast<uint32_t>(glyph.lead) +
                   static_cast<uint32_t>(KerningOffset(tables, text[i - 1], text[i]));
        if (glyph.width == 0) continue;
        if (HRESULT hr = place(glyph, static_cast<LONG>(pen)); hr != VX_OK) return hr;
        pen += glyph.width;
        if (text[i + 1] != 0) pen += static_cast<uint32_t>(glyph.trail) + static_cast<uint32_t>(tables.lSpacing);
    }
    *width = pen;
    return VX_OK;
}

// The width of text, as LayOutText measures it.
inline DWORD TextWidth(const VexaGlyphTables& tables, const WCHAR* text)
{
    DWORD width = 0;
    LayOutText(tables, text, &width, [](const GlyphMetrics&, LONG) { return VX_OK; });
    return width;
}

}  // namespace vexa
