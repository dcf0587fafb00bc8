// The built-in 5-row glyphs of the system fonts.
#include "core/surface_helper.h"

namespace {

// One character cell, each row a bit mask whose lowest bit is the rightmost pixel. In 'A', width
// 5, row value 9 is binary 01001 and lights columns 1 and 4. Each glyph in the table leaves bit
// (width - 1) clear, so column 0 stays blank and separates neighbouring characters.
struct Glyph {
    BYTE width;
    BYTE rows[VexaGlyphTable::kRows];
};

// Stands in for characters without a drawing of their own: 31 in a cell of width 6 lights columns
// 1 to 5 of the bottom row.
#define VEXA_UNDERLINE {6, {0, 0, 0, 0, 31}}

// Characters 0x20 (space) to 0x60 (backquote); 'a' to 'z' repeat 'A' to 'Z'.
constexpr Glyph kGlyphs[] = {
    {5, {0, 0, 0, 0, 0}},       // space
    {2, {1, 1, 1, 0, 1}},       // !
    {4, {5, 5, 0, 0, 0}},       // "
    {6, {10, 31, 10, 31, 10}},  // #
    VEXA_UNDERLINE,             // $
    VEXA_UNDERLINE,             // %
    VEXA_UNDERLINE,             // &
    VEXA_UNDERLINE,             // '
    {4, {3, 4, 4, 4, 3}},       // (
    {4, {6, 1, 1, 1, 6}},       // )
    {5, {0, 9, 6, 9, 0}},       // *
    {4, {0, 2, 7, 2, 0}},       // +
    {3, {0, 0, 0, 1, 2}},       // ,
    {4, {0, 0, 7, 0, 0}},       // -
    {2, {0, 0, 0, 0, 1}},       // .
    {6, {1, 2, 4, 8, 16}},      // /
    {5, {6, 9, 9, 9, 6}},       // 0
    {3, {1, 3, 1, 1, 1}},       // 1
    {5, {6, 9, 2, 4, 15}},      // 2
    {5, {6, 1, 6, 1, 14}},      // 3
    {5, {8, 9, 15, 1, 1}},      // 4
    {5, {15, 8, 14, 1, 14}},    // 5
    {5, {6, 8, 14, 9, 6}},      // 6
    {5, {15, 1, 1, 1, 1}},      // 7
    {5, {6, 9, 6, 9, 6}},       // 8
    {5, {6, 9, 7, 1, 1}},       // 9
    {2, {0, 1, 0, 1, 0}},       // :
    {3, {0, 1, 0, 1, 2}},       // ;
    {4, {1, 2, 4, 2, 1}},       // <
    {4, {0, 7, 0, 7, 0}},       // =
    {4, {4, 2, 1, 2, 4}},       // >
    {5, {6, 9, 2, 0, 2}},       // ?
    {5, {6, 9, 11, 8, 6}},      // @
    {5, {6, 9, 15, 9, 9}},      // A
    {5, {12, 10, 14, 9, 15}},   // B
    {5, {6, 8, 8, 8, 15}},      // C
    {5, {12, 10, 9, 9, 15}},    // D
    {5, {14, 8, 12, 8, 15}},    // E
    {5, {7, 8, 14, 8, 8}},      // F
    {5, {6, 8, 11, 9, 7}},      // G
    {5, {9, 9, 15, 9, 9}},      // H
    {2, {1, 1, 1, 1, 1}},       // I
    {4, {1, 1, 1, 5, 7}},       // J
    {5, {9, 10, 12, 10, 9}},    // K
    {4, {4, 4, 4, 4, 7}},       // L
    {6, {30, 21, 21, 17, 17}},  // M
    {5, {12, 10, 9, 9, 9}},     // N
    {5, {6, 9, 9, 9, 6}},       // O
    {5, {14, 9, 14, 8, 8}},     // P
    {5, {6, 9, 9, 11, 5}},      // Q
    {5, {14, 9, 14, 9, 9}},     // R
    {5, {6, 8, 6, 1, 14}},      // S
    {4, {7, 2, 2, 2, 2}},       // T
    {5, {9, 9, 9, 9, 6}},       // U
    {5, {9, 9, 9, 10, 12}},     // V
    {6, {17, 17, 21, 21, 30}},  // W
    {6, {17, 10, 4, 10, 17}},   // X
    {6, {17, 17, 14, 4, 4}},    // Y
    {5, {7, 2, 4, 8, 15}},      // Z
    {3, {3, 2, 2, 2, 3}},       // [
    {6, {16, 8, 4, 2, 1}},      // backslash
    {3, {3, 1, 1, 1, 3}},       // ]
    VEXA_UNDERLINE,             // ^
    VEXA_UNDERLINE,             // _
    VEXA_UNDERLINE,             // backquote
};

#undef VEXA_UNDERLINE

// The table is indexed by code minus 0x20, so its entries must stay in character order without
// gaps.
constexpr int kExplicitGlyphs = sizeof(kGlyphs) / sizeof(kGlyphs[0]);
// Requires 0x61 - 0x20 = 65 entries. This catches a missing or extra glyph but not two that have
// changed places.
static_assert(kExplicitGlyphs == 0x61 - VexaGlyphTable::kFirstCode, "glyphs 0x20 to 0x60");

}  // namespace

// Turns the per-character records into the table's layout, where each row is an array over all
// characters, and writes all 91 entries of it.
void VexaFillSystemGlyphs(VexaGlyphTable* table)
{
    for (int entry = 0; entry < VexaGlyphTable::kCount; ++entry) {
        const int code = VexaGlyphTable::kFirstCode + entry;
        // Lower-case letters borrow the capital's record: 'a' is entry 65 and reads source 33, the
        // place of 'A'; 'z' is entry 90 and reads 58. The table ends at 'z', so source stays
        // within the 65 records.
        const int source = code >= 'a' ? code - 'a' + 'A' - VexaGlyphTable::kFirstCode : entry;
        const Glyph& glyph = kGlyphs[source];
        for (int row = 0; row < VexaGlyphTable::kRows; ++row) table->rows[row][entry] = glyph.rows[row];
        table->widths[entry] = glyph.width;
    }
}
