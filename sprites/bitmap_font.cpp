/*
 * Stores and looks up the glyph metrics and kerning of a bitmap font. Low character codes index
 * four parallel arrays directly, while higher ones are searched in a sorted array that holds just
 * the codes of the font's character list. AllocateGlyphTables must succeed before MetricsOf or
 * StoreMetrics runs, since neither tests the arrays for null; the public width queries check
 * IsFontMade first. Kerning pairs form a separate linked list that can be filled before the font
 * is made.
 */
#include "core/memory.h"
#include "sprites/glyph_tables.h"

#include <algorithm>
#include <cstring>

using namespace vexa;

namespace vexa {

namespace {

DWORD CodeOf(WCHAR character) { return static_cast<DWORD>(character); }
bool IsWide(DWORD code) { return code >= kGlyphTableEntries; }

// The wide entries, one per distinct code above 0xFF in the list, sorted by
// code so that a lookup is a binary search; null when there are none.
bool AllocateWideGlyphs(VexaGlyphTables& tables, const WCHAR* list, size_t length)
{
    // Duplicates are counted too, so this is an upper bound: a list naming 0x100 twice allocates
    // two entries, and dwWideGlyphCount ends as 1.
    const size_t listed = size_t(std::count_if(list, list + length, [](WCHAR c) { return IsWide(CodeOf(c)); }));
    if (listed == 0) return true;
    VexaWideGlyph* wide = AllocateArray<VexaWideGlyph>(listed);
    if (!wide) return false;
    DWORD count = 0;
    for (size_t i = 0; i < length; ++i)
        if (IsWide(CodeOf(list[i]))) wide[count++] = VexaWideGlyph{CodeOf(list[i]), 0, 0, 0, 0};
    auto byCode = [](const VexaWideGlyph& a, const VexaWideGlyph& b) { return a.dwCode < b.dwCode; };
    // Sorting has to come first, because std::unique removes only neighbouring duplicates.
    std::sort(wide, wide + count, byCode);
    auto sameCode = [](const VexaWideGlyph& a, const VexaWideGlyph& b) { return a.dwCode == b.dwCode; };
    tables.pWideGlyphs = wide;
    tables.dwWideGlyphCount = DWORD(std::unique(wide, wide + count, sameCode) - wide);
    return true;
}

VexaWideGlyph* FindWideGlyph(const VexaGlyphTables& tables, DWORD code)
{
    VexaWideGlyph* end = tables.pWideGlyphs + tables.dwWideGlyphCount;
    // The search stops at the first code not below the wanted one, which may be a different code:
    // among 0x100 and 0x200, looking for 0x150 stops at 0x200 and gives null.
    VexaWideGlyph* found = std::lower_bound(tables.pWideGlyphs, end, code,
                                            [](const VexaWideGlyph& entry, DWORD c) { return entry.dwCode < c; });
    return found != end && found->dwCode == code ? found : nullptr;
}

}  // namespace

bool AllocateGlyphTables(VexaGlyphTables& tables, const WCHAR* list, size_t length)
{
    DWORD* start = AllocateArray<DWORD>(kGlyphTableEntries);
    DWORD* width = AllocateArray<DWORD>(kGlyphTableEntries);
    LONG* lead = AllocateArray<LONG>(kGlyphTableEntries);
    LONG* trail = AllocateArray<LONG>(kGlyphTableEntries);
    // Kerning pairs added before the font is first made are kept.
    if (!start || !width || !lead || !trail || !AllocateWideGlyphs(tables, list, length)) {
        // The wide glyphs are allocated last and stored in tables only on success, so a failure
        // has just these four arrays to release and leaves tables unchanged.
        FreeBuffer(start);
        FreeBuffer(width);
        FreeBuffer(lead);
        FreeBuffer(trail);
        return false;
    }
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

// Kerning pairs are freed along with the metrics, so pairs must be set again after the tables are
// released. The final reset leaves no stale pointers for a later call or the destructor.
void FreeGlyphTables(VexaGlyphTables& tables)
{
    FreeBuffer(tables.pStartTable);
    FreeBuffer(tables.pWidthTable);
    FreeBuffer(tables.pLeadTable);
    FreeBuffer(tables.pTrailTable);
    FreeBuffer(tables.pWideGlyphs);
    for (VexaKerningPair* pair = tables.pKerningList; pair;) {
        VexaKerningPair* next = pair->pNext;
        DeleteObject(pair);
        pair = next;
    }
    tables = VexaGlyphTables{};
}

GlyphMetrics MetricsOf(const VexaGlyphTables& tables, WCHAR character)
{
    const DWORD code = CodeOf(character);
    if (!IsWide(code))
        return {tables.pStartTable[code], tables.pWidthTable[code], tables.pLeadTable[code], tables.pTrailTable[code]};
    if (const VexaWideGlyph* wide = FindWideGlyph(tables, code))
        return {wide->dwStart, wide->dwWidth, wide->lLead, wide->lTrail};
    // A wide character missing from the font's list measures zero, as does an unlisted low code
    // through its cleared array entries.
    return {0, 0, 0, 0};
}

// Metrics for a wide code that has no entry are dropped; entries are created only by
// AllocateGlyphTables.
void StoreMetrics(VexaGlyphTables& tables, WCHAR character, const GlyphMetrics& metrics)
{
    const DWORD code = CodeOf(character);
    if (!IsWide(code)) {
        tables.pStartTable[code] = metrics.start;
        tables.pWidthTable[code] = metrics.width;
        tables.pLeadTable[code] = metrics.lead;
        tables.pTrailTable[code] = metrics.trail;
    } else if (VexaWideGlyph* wide = FindWideGlyph(tables, code)) {
        *wide = VexaWideGlyph{code, metrics.start, metrics.width, metrics.lead, metrics.trail};
    }
}

// Order matters, so (A, V) and (V, A) are separate pairs. The first match in the list decides.
LONG KerningOffset(const VexaGlyphTables& tables, WCHAR first, WCHAR second)
{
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
    // end addresses the link to fill, so an empty list needs no special case.
    VexaKerningPair** end = &glyphTables.pKerningList;
    while (*end) end = &(*end)->pNext;
    *end = pair;
    return VX_OK;
}

HRESULT CVexaBitmapFont::GetCharWidth(WCHAR wCharacter, DWORD* pdwWidth)
{
    if (wCharacter == 0 || !pdwWidth) return E_INVALIDARG;
    if (!IsFontMade(glyphTables)) return VXERR_NOTINITIALIZED;
    *pdwWidth = MetricsOf(glyphTables, wCharacter).width;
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
    // The spacing is what the pair's text width adds to the two glyph widths. The subtraction is
    // unsigned: a pair measuring 21 with widths 10 and 12 yields 0xFFFFFFFF, which is -1 when read
    // as a LONG.
    const WCHAR pair[] = {wFirst, wSecond, 0};
    *pdwSpacing = TextWidth(glyphTables, pair) - MetricsOf(glyphTables, wFirst).width -
                  MetricsOf(glyphTables, wSecond).width;
    return VX_OK;
}
