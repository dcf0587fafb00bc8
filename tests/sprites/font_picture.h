// Font pictures for the font tests, drawn from rows of characters, and a
// view of the glyph tables a font was given.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "sprites/glyph_tables.h"
#include "support/drawing.h"

namespace vexa::test {

constexpr COLORREF kFontKey = 0x00FF00FF;
constexpr COLORREF kMarkerWhite = 0x00FFFFFF;
constexpr COLORREF kInk = 0x000000FF;

// One row of text per picture row: 'M' a marker pixel (white), '#' ink, any
// other character the key colour. The picture is as wide as the first row.
inline void PaintFontPicture(CVexaSurface& picture, std::initializer_list<const char*> rows)
{
    const LONG width = LONG(std::strlen(*rows.begin())), height = LONG(rows.size());
    ASSERT_EQ(picture.CreateSurface(0, width, height), VX_OK);
    ASSERT_EQ(picture.FillRect(nullptr, kFontKey, 0, nullptr), VX_OK);
    LONG y = 0;
    for (const char* row : rows) {
        for (LONG x = 0; row[x] != 0; ++x) {
            if (row[x] == 'M' || row[x] == '#') {
                ASSERT_EQ(picture.SetPixel(x, y, row[x] == 'M' ? kMarkerWhite : kInk), VX_OK);
            }
        }
        ++y;
    }
}

// The box and the marker overhangs the font holds for one character.
struct GlyphBox {
    DWORD start, width;
    LONG lead, trail;

    bool operator==(const GlyphBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const GlyphBox& box)
{
    return out << "{start " << box.start << ", width " << box.width << ", lead " << box.lead << ", trail "
               << box.trail << "}";
}

inline GlyphBox BoxOf(CVexaBitmapFont& font, WCHAR character)
{
    const GlyphMetrics metrics = MetricsOf(VexaAccess::GlyphTables(&font), character);
    return {metrics.start, metrics.width, metrics.lead, metrics.trail};
}

}  // namespace vexa::test
