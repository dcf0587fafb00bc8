/*
 * Owns the memory behind a bitmap font's glyph tables and answers questions about text widths.
 * CreateFont fills the tables from the picture; the measurements here refuse to run until it has,
 * because the table pointers are null before that. String width and spacing both go through
 * TextWidth, so they agree with what DrawText lays out.
 */
#include "core/memory.h"
#include "sprites/glyph_tables.h"

#include <cstring>

using namespace vexa;

namespace vexa {

bool AllocateGlyphTables(VexaGlyphTables& tables)
{
    // The tables are published only once all four exist, so a failure leaves the caller's struct
    // untouched. Old tables are not freed here; the caller must do that first.
    DWORD* start = AllocateArray<DWORD>(kGlyphTableEntries);
    DWORD* width = AllocateArray<DWORD>(kGlyphTableEntries);
    LONG* lead = AllocateArray<LONG>(kGlyphTableEntries);
    LONG* trail = AllocateArray<LONG>(kGlyphTableEntries);
    if (!start || !width || !lead || !trail) {
        FreeBuffer(start);
        FreeBuffer(width);
        FreeBuffer(lead);
        FreeBuffer(trail);
        return false;
    }
    // A zero width marks a character without a glyph, which the layout skips.
    std::memset(start, 0, kGlyphTableEntries * sizeof(DWORD));
    std::memset(width, 0, kGlyphTableEntries * sizeof(DWORD));
    std::memset(lead, 0, kGlyphTableEntries * sizeof(LONG));
    std::memset(trail, 0, kGlyphTableEntries * sizeof(LONG));
    tables.pStartTable = start;
    tables.pWidthTable = width;
    tables.pLeadTable = lead;
    tables.pTrailTable = trail;
    return true;
}

void FreeGlyphTables(VexaGlyphTables& tables)
{
    FreeBuffer(tables.pStartTable);
    FreeBuffer(tables.pWidthTable);
    FreeBuffer(tables.pLeadTable);
    FreeBuffer(tables.pTrailTable);
    for (VexaKerningPair* pair = tables.pKerningList; pair;) {
        // The link is read before the pair that holds it is deleted.
        VexaKerningPair* next = pair->pNext;
        DeleteObject(pair);
        pair = next;
    }
    // Null pointers and a zero glyph height make a second call harmless, such as the destructor's
    // after a failed CreateFont.
    tables = VexaGlyphTables{};
}

LONG KerningOffset(const VexaGlyphTables& tables, WCHAR first, WCHAR second)
{
    // Unlike the tables, this compares whole codes: 0x0141 shares the box of 'A' (0x41) but not
    // its kerning.
    for (const VexaKerningPair* pair = tables.pKerningList; pair; pair = pair->pNext)
        if (pair->wFirst == first && pair->wSecond == second) return pair->lOffset;
    return 0;
}

}  // namespace vexa

CVexaBitmapFont::CVexaBitmapFont(CVexaDraw* pDraw) : CVexaSurface(pDraw), glyphTables{} {}

CVexaBitmapFont::~CVexaBitmapFont() { FreeGlyphTables(glyphTables); }

HRESULT CVexaBitmapFont::SetKerning(WCHAR wFirst, WCHAR wSecond, LONG lOffset)
{
    VexaKerningPair* pair = NewObject<VexaKerningPair>(VexaKerningPair{wFirst, wSecond, lOffset, nullptr});
    if (!pair) return E_OUTOFMEMORY;
    // Appending keeps the oldest pair first, so adding a pair again does not change the offset
    // that is found.
    VexaKerningPair** end = &glyphTables.pKerningList;
    while (*end) end = &(*end)->pNext;
    *end = pair;
    return VX_OK;
}

HRESULT CVexaBitmapFont::GetCharWidth(WCHAR wCharacter, DWORD* pdwWidth)
{
    if (wCharacter == 0 || !pdwWidth) return E_INVALIDARG;
    if (!IsFontMade(glyphTables)) return VXERR_NOTINITIALIZED;
    *pdwWidth = glyphTables.pWidthTable[GlyphIndex(wCharacter)];
    return VX_OK;
}

HRESULT CVexaBitmapFont::GetStringWidth(const WCHAR* pText, DWORD* pdwWidth)
{
    if (!pText || !pdwWidth || pText[0] == 0) return E_INVALIDARG;
    if (!IsFontMade(glyphTables)) return VXERR_NOTINITIALIZED;
    *pdwWidth = TextWidth(glyphTables, pText);
    return VX_OK;
}

HRESULT CVexaBitmapFont::GetSpacing(WCHAR wFirst, WCHAR wSecond, DWORD* pdwSpacing)
{
    if (wFirst == 0 || wSecond == 0 || !pdwSpacing) return E_INVALIDARG;
    if (!IsFontMade(glyphTables)) return VXERR_NOTINITIALIZED;
    // What remains is trail, spacing, lead and kerning: 1 + 2 + 1 - 3 gives 1. A negative sum
    // wraps, so -2 is returned as 0xFFFFFFFE.
    const WCHAR pair[] = {wFirst, wSecond, 0};
    *pdwSpacing = TextWidth(glyphTables, pair) - glyphTables.pWidthTable[GlyphIndex(wFirst)] -
                  glyphTables.pWidthTable[GlyphIndex(wSecond)];
    return VX_OK;
}
