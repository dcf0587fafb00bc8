// FreeType kerns a pair of glyphs but does not list the pairs it kerns, so
// the candidates come from the font's 'kern' table (the only kerning
// FreeType reads), in its form that FreeType reads: version 0 with
// horizontal format 0 subtables. Each candidate whose glyphs the font holds
// is then measured by FreeType itself.
#include "sprites/truetype_kerning.h"

#include <algorithm>

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "core/heap_array.h"
#include "vexadraw/results.h"

namespace vexa {

namespace {

DWORD Word16(const BYTE* p) { return DWORD(p[0]) << 8 | p[1]; }

constexpr DWORD kNoPlan = 0xFFFFFFFF;

// Which planned characters each glyph shows: the first in head, the others
// chained through next.
struct GlyphOwners {
    HeapArray<DWORD> head, next;

    bool Build(FT_Face face, const GlyphPlan* plans, size_t count)
    {
        const size_t glyphs = size_t(face->num_glyphs);
        if (!head.Allocate(glyphs) || !next.Allocate(count)) return false;
        std::fill(head.Data(), head.Data() + glyphs, kNoPlan);
        for (size_t i = count; i-- > 0;) {
            next[i] = head[plans[i].glyph];
            head[plans[i].glyph] = DWORD(i);
        }
        return true;
    }
};

struct KernedPair {
    DWORD first, second;  // plan indices
    LONG offset;

    bool operator<(const KernedPair& other) const
    {
        return first != other.first ? first < other.first : second < other.second;
    }
    bool SameCharacters(const KernedPair& other) const { return first == other.first && second == other.second; }
};

// Calls visit(left glyph, right glyph) for every pair of the table's
// format 0 subtables. The pairs read are a superset of those FreeType
// reads: any coverage bits, and a subtable's pairs up to the table's end.
// False when the table has no form this reads.
template <class Visit>
bool ForEachTablePair(const BYTE* table, size_t size, Visit&& visit)
{
    if (size < 4 || Word16(table) != 0) return false;
    const DWORD subtables = Word16(table + 2);
    size_t offset = 4;
    for (DWORD s = 0; s < subtables && offset + 14 <= size; ++s) {
        const BYTE* subtable = table + offset;
        if (Word16(subtable + 4) >> 8 == 0) {
            const size_t pairs = std::min<size_t>(Word16(subtable + 6), (size - offset - 14) / 6);
            for (size_t p = 0; p < pairs; ++p) visit(Word16(subtable + 14 + 6 * p), Word16(subtable + 16 + 6 * p));
        }
        offset += std::max<size_t>(Word16(subtable + 2), 14);
    }
    return true;
}

}  // namespace

HRESULT AddKerning(CVexaBitmapFont* font, FT_Face face, const GlyphPlan* plans, size_t count, DWORD* pairs)
{
    *pairs = 0;
    if (!FT_HAS_KERNING(face)) return VX_OK;
    FT_ULong size = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &size) != 0 || size == 0) return VX_OK;
    HeapArray<BYTE> table;
    if (!table.Allocate(size)) return E_OUTOFMEMORY;
    if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.Data(), &size) != 0) return VX_OK;
    GlyphOwners owners;
    if (!owners.Build(face, plans, count)) return E_OUTOFMEMORY;

    // Every candidate of two held glyphs, counted first, then measured. A
    // table of another form leaves every pair a candidate.
    const size_t glyphs = size_t(face->num_glyphs);
    const auto forEachHeldPair = [&](auto&& take) {
        const bool listed = ForEachTablePair(table.Data(), size, [&](DWORD left, DWORD right) {
            if (left >= glyphs || right >= glyphs) return;
            for (DWORD a = owners.head[left]; a != kNoPlan; a = owners.next[a])
                for (DWORD b = owners.head[right]; b != kNoPlan; b = owners.next[b]) take(a, b);
        });
        for (size_t a = 0; !listed && a < count; ++a)
            for (size_t b = 0; b < count; ++b) take(DWORD(a), DWORD(b));
    };
    size_t candidates = 0;
    forEachHeldPair([&](DWORD, DWORD) { ++candidates; });
    HeapArray<KernedPair> kerned;
    if (!kerned.Allocate(candidates)) return E_OUTOFMEMORY;
    size_t found = 0;
    forEachHeldPair([&](DWORD a, DWORD b) {
        FT_Vector kerning;
        if (FT_Get_Kerning(face, plans[a].glyph, plans[b].glyph, FT_KERNING_DEFAULT, &kerning) != 0) return;
        const long offset = RoundedPixels(kerning.x);
        if (offset != 0) kerned[found++] = KernedPair{a, b, LONG(offset)};
    });

    std::sort(kerned.Data(), kerned.Data() + found);
    for (size_t i = 0; i < found; ++i) {
        if (i > 0 && kerned[i].SameCharacters(kerned[i - 1])) continue;
        const KernedPair& pair = kerned[i];
        if (HRESULT hr = font->SetKerning(plans[pair.first].character, plans[pair.second].character, pair.offset);
            FAILED(hr))
            return hr;
        ++*pairs;
    }
    return VX_OK;
}

}  // namespace vexa
