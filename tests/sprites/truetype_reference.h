// What FreeType itself renders, opened apart from the library: the glyph
// bitmaps, advances and kerning of a font, and text placed from them pixel
// by pixel, the reference the TrueType font tests compare with.
#pragma once

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

#include "vexadraw/types.h"

namespace vexa::test {

constexpr char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph as FreeType's monochrome rasteriser draws it.
struct ReferenceGlyph {
    long advance = 0;     // pixels
    long left = 0;        // bitmap columns from the origin
    long top = 0;         // bitmap rows above the baseline
    unsigned width = 0, rows = 0;
    std::vector<bool> ink;  // rows * width, the top row first

    bool At(unsigned column, unsigned row) const { return ink[row * width + column]; }
    // The first column with ink, from the origin; the origin when none has.
    long InkLeft() const
    {
        for (unsigned column = 0; column < width; ++column)
            for (unsigned row = 0; row < rows; ++row)
                if (At(column, row)) return left + long(column);
        return 0;
    }
};

class ReferenceFace {
public:
    ReferenceFace(const char* path, unsigned pixels)
    {
        EXPECT_EQ(FT_Init_FreeType(&library), 0);
        EXPECT_EQ(FT_New_Face(library, path, 0, &face), 0) << path << " (from fonts-dejavu-core)";
        if (face) {
            EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, pixels), 0);
        }
    }
    ~ReferenceFace()
    {
        if (face) FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;

    bool IsOpen() const { return face != nullptr; }

    ReferenceGlyph Glyph(wchar_t character) const
    {
        ReferenceGlyph glyph;
        EXPECT_EQ(FT_Load_Char(face, FT_ULong(character), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
        const FT_GlyphSlot slot = face->glyph;
        EXPECT_EQ(slot->bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
        glyph.advance = (slot->advance.x + 32) >> 6;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = slot->bitmap.width;
        glyph.rows = slot->bitmap.rows;
        for (unsigned row = 0; row < glyph.rows; ++row) {
            const unsigned char* line = slot->bitmap.buffer + ptrdiff_t(row) * slot->bitmap.pitch;
            for (unsigned column = 0; column < glyph.width; ++column)
                glyph.ink.push_back((line[column / 8] >> (7 - column % 8) & 1) != 0);
        }
        return glyph;
    }

    long Kerning(wchar_t first, wchar_t second) const
    {
        FT_Vector kerning{};
        EXPECT_EQ(FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(first)),
                                 FT_Get_Char_Index(face, FT_ULong(second)), FT_KERNING_DEFAULT, &kerning),
                  0);
        return (kerning.x + 32) >> 6;
    }

    // Rows from the top of the glyph boxes to the baseline for a font of
    // these characters: the font's ascender, or the tallest glyph.
    long Ascent(const std::wstring& characters) const
    {
        long ascent = (face->size->metrics.ascender + 63) >> 6;
        for (wchar_t character : characters) ascent = std::max(ascent, Glyph(character).top);
        return ascent;
    }

private:
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// A width x height picture of background with text drawn in ink as
// FreeType places it: the first glyph's ink starts at column x, each next
// origin lies the advance plus the pair's kerning further on, and the
// baseline lies ascent rows below y.
inline std::vector<WORD> ReferenceText(const ReferenceFace& face, const std::wstring& text, long x, long y,
                                       long ascent, LONG width, LONG height, WORD background, WORD ink)
{
    std::vector<WORD> picture(size_t(width) * size_t(height), background);
    long origin = x - face.Glyph(text[0]).InkLeft();
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) origin += face.Glyph(text[i - 1]).advance + face.Kerning(text[i - 1], text[i]);
        const ReferenceGlyph glyph = face.Glyph(text[i]);
        for (unsigned row = 0; row < glyph.rows; ++row)
            for (unsigned column = 0; column < glyph.width; ++column) {
                if (!glyph.At(column, row)) continue;
                const long px = origin + glyph.left + long(column), py = y + ascent - glyph.top + long(row);
                if (px >= 0 && px < width && py >= 0 && py < height) picture[size_t(py * width + px)] = ink;
            }
    }
    return picture;
}

}  // namespace vexa::test
