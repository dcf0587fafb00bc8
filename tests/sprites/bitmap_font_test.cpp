#include <gtest/gtest.h>

#include <string>

#include "core/memory.h"
#include "sprites/font_picture.h"

namespace {

using namespace vexa;
using namespace vexa::test;

class BitmapFontTest : public OffscreenTest {
protected:
    DWORD CharWidth(WCHAR character)
    {
        DWORD width = 0xDEAD;
        EXPECT_EQ(font.GetCharWidth(character, &width), VX_OK);
        return width;
    }
    DWORD StringWidth(const WCHAR* text)
    {
        DWORD width = 0xDEAD;
        EXPECT_EQ(font.GetStringWidth(text, &width), VX_OK);
        return width;
    }
    DWORD Spacing(WCHAR first, WCHAR second)
    {
        DWORD spacing = 0xDEAD;
        EXPECT_EQ(font.GetSpacing(first, second, &spacing), VX_OK);
        return spacing;
    }

    CVexaBitmapFont font{&draw};
    VXFONTFX spacingOne = {1};
};

// Boxes are the ink columns plus the marker columns after them; the marker
// columns before a box are its lead. The double quote's empty middle column
// lies under its marker and keeps the glyph whole; X's ink overhangs its
// marker by a column (trail -1); the space's marker alone is its box.
TEST_F(BitmapFontTest, MarkerRowGivesBoxesLeadAndTrail)
{
    PaintFontPicture(font, {".MMMM..MMM..MMM.....MMM.",
                            "..#.#..###..####........",
                            "..#.#...#...#..#........"});
    ASSERT_EQ(font.CreateFont(L"\"TX ", kFontKey, VXFONT_FONTFX, &spacingOne), VX_OK);

    EXPECT_EQ(BoxOf(font, '"'), (GlyphBox{2, 3, 1, 0}));
    EXPECT_EQ(BoxOf(font, 'T'), (GlyphBox{7, 3, 0, 0}));
    EXPECT_EQ(BoxOf(font, 'X'), (GlyphBox{12, 4, 0, -1}));
    EXPECT_EQ(BoxOf(font, ' '), (GlyphBox{20, 3, 0, 0}));
    const VexaGlyphTables& tables = VexaAccess::GlyphTables(&font);
    EXPECT_EQ(tables.bMarkerRow, 1u);
    EXPECT_EQ(tables.dwGlyphHeight, 2u);
    EXPECT_EQ(tables.dwFontWidth, 24u);

    // One character: its width alone. Between two: the first's trail, the
    // spacing and the second's lead.
    EXPECT_EQ(StringWidth(L"X"), 4u);
    EXPECT_EQ(Spacing('X', '"'), DWORD(-1 + 1 + 1));
    EXPECT_EQ(StringWidth(L"X\"T"), 4u + (-1 + 1 + 1) + 3 + (0 + 1 + 0) + 3);
}

// The glyph boxes and the marker runs must pair up; when they do not, the
// font is not made and its kerning pairs are gone.
TEST_F(BitmapFontTest, MarkerAndGlyphCountsMustAgree)
{
    struct Case {
        const char* name;
        const char* markers;
        const char* ink;
    } cases[] = {
        {"a marker without ink", "MM.MM.MM.", "##.....#."},
        {"ink without a marker", "MM.....M.", "##.##..#."},
        {"two markers over one glyph", "M.M......", "###......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaintFontPicture(font, {"MM.MM.MM.", "##.##.##."});
        ASSERT_EQ(font.CreateFont(L"ABC", kFontKey, 0, nullptr), VX_OK);
        ASSERT_EQ(font.SetKerning('A', 'B', 5), VX_OK);

        PaintFontPicture(font, {c.markers, c.ink});
        EXPECT_EQ(font.CreateFont(L"ABC", kFontKey, 0, nullptr), VXERR_INVALIDBITMAP);
        DWORD width = 0;
        EXPECT_EQ(font.GetCharWidth('A', &width), VXERR_NOTINITIALIZED);
        EXPECT_EQ(font.GetStringWidth(L"AB", &width), VXERR_NOTINITIALIZED);

        PaintFontPicture(font, {"MM.MM.MM.", "##.##.##."});
        ASSERT_EQ(font.CreateFont(L"ABC", kFontKey, 0, nullptr), VX_OK);
        EXPECT_EQ(Spacing('A', 'B'), 0u) << "the kerning pair survived";
    }
}

// Characters beyond the glyphs of the picture have no glyph; nor has a
// character that only shares its low byte with a listed one.
TEST_F(BitmapFontTest, ListLongerThanThePicture)
{
    PaintFontPicture(font, {"MM.MMM.", "##.###."});
    ASSERT_EQ(font.CreateFont(L"AB\x1234Z", kFontKey, 0, nullptr), VX_OK);
    EXPECT_EQ(CharWidth('A'), 2u);
    EXPECT_EQ(CharWidth('B'), 3u);
    EXPECT_EQ(CharWidth('Z'), 0u);
    EXPECT_EQ(CharWidth(WCHAR(0x1234)), 0u) << "the third character has no glyph either";
    EXPECT_EQ(CharWidth(WCHAR(0x141)), 0u) << "0x141 is not 'A'";
    EXPECT_EQ(StringWidth(L"AZB"), 5u);
}

// Codes above 0xFF have entries of their own: codes that share a low byte
// keep their own boxes, marker overhangs and kerning, and a code listed twice
// takes its later glyph, as byte codes do. 0x4E41 has a lead of 1 and a
// trail of -1.
TEST_F(BitmapFontTest, CodesSharingALowByteKeepTheirOwnGlyphs)
{
    PaintFontPicture(font, {"MM.MMM.MMMM..MM.MMM.",
                            "##.###..####.#..###."});
    const WCHAR list[] = {'A', 0x141, 0x4E41, WCHAR(0x10041), 0x141, 0};
    ASSERT_EQ(font.CreateFont(list, kFontKey, VXFONT_FONTFX, &spacingOne), VX_OK);
    EXPECT_EQ(BoxOf(font, 'A'), (GlyphBox{0, 2, 0, 0}));
    EXPECT_EQ(BoxOf(font, 0x141), (GlyphBox{16, 3, 0, 0}));
    EXPECT_EQ(BoxOf(font, 0x4E41), (GlyphBox{8, 4, 1, -1}));
    EXPECT_EQ(BoxOf(font, WCHAR(0x10041)), (GlyphBox{13, 2, 0, 0}));
    EXPECT_EQ(BoxOf(font, 0x241), (GlyphBox{0, 0, 0, 0})) << "not listed";
    EXPECT_EQ(VexaAccess::GlyphTables(&font).dwWideGlyphCount, 3u);

    ASSERT_EQ(font.SetKerning(0x4E41, 'A', 3), VX_OK);
    const WCHAR wideThenA[] = {0x4E41, 'A', 0};
    EXPECT_EQ(StringWidth(wideThenA), 4u + (-1 + 1 + 0 + 3) + 2);
    EXPECT_EQ(Spacing(0x141, 0x4E41), DWORD(0 + 1 + 1));
    EXPECT_EQ(Spacing(0x141, 'A'), 1u) << "the pair of 0x4E41 is not the pair of 0x141";
    EXPECT_EQ(CharWidth(0x4E41), 4u);

    // A list of wide codes only: 'A' has no glyph; a list of byte codes has
    // no wide entry.
    const WCHAR wideOnly[] = {0x141, 0};
    ASSERT_EQ(font.CreateFont(wideOnly, kFontKey, 0, nullptr), VX_OK);
    EXPECT_EQ(CharWidth('A'), 0u);
    EXPECT_EQ(CharWidth(0x141), 2u);
    ASSERT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VX_OK);
    EXPECT_EQ(VexaAccess::GlyphTables(&font).pWideGlyphs, nullptr);
    EXPECT_EQ(CharWidth(0x141), 0u);
}

// The later box of a repeated character wins: with the default list, '_'
// (listed last again) takes the 96th glyph.
TEST_F(BitmapFontTest, RepeatedCharacterTakesItsLaterGlyph)
{
    PaintFontPicture(font, {"M.MM.MMM.", "#.##.###."});
    ASSERT_EQ(font.CreateFont(L"ABA", kFontKey, 0, nullptr), VX_OK);
    EXPECT_EQ(BoxOf(font, 'A'), (GlyphBox{5, 3, 0, 0}));
    EXPECT_EQ(BoxOf(font, 'B'), (GlyphBox{2, 2, 0, 0}));

    // The default list on a picture of 96 glyphs one or two columns wide,
    // then a last one of three, each with a blank column after it; the space
    // first, of two blank columns.
    std::string ink = "..";
    for (int glyph = 1; glyph < 95; ++glyph) ink += glyph % 2 ? "#." : "##.";
    ink += "###.";
    PaintFontPicture(font, {ink.c_str()});
    ASSERT_EQ(font.CreateFont(nullptr, kFontKey, VXFONT_NOMARKERROW, nullptr), VX_OK);
    EXPECT_EQ(CharWidth(' '), 2u);
    EXPECT_EQ(CharWidth('!'), 1u);
    EXPECT_EQ(CharWidth('~'), 2u) << "the 95th glyph";
    EXPECT_EQ(BoxOf(font, '_'), (GlyphBox{DWORD(ink.size()) - 4, 3, 0, 0}));
    EXPECT_EQ(VexaAccess::GlyphTables(&font).pWideGlyphs, nullptr) << "the default list fits in a byte";
}

// Without a marker row, blank columns separate the glyphs; a leading space
// in the list takes the blank columns before the first glyph.
TEST_F(BitmapFontTest, TransparentColumnFontAndItsSpace)
{
    PaintFontPicture(font, {"...##.#...", "....#.#..#"});
    ASSERT_EQ(font.CreateFont(L" ABC", kFontKey, VXFONT_NOMARKERROW | VXFONT_FONTFX, &spacingOne), VX_OK);
    EXPECT_EQ(BoxOf(font, ' '), (GlyphBox{0, 3, 0, 0}));
    EXPECT_EQ(BoxOf(font, 'A'), (GlyphBox{3, 2, 0, 0}));
    EXPECT_EQ(BoxOf(font, 'B'), (GlyphBox{6, 1, 0, 0}));
    EXPECT_EQ(CharWidth('C'), 0u) << "a glyph still open at the right edge is not recorded";
    const VexaGlyphTables& tables = VexaAccess::GlyphTables(&font);
    EXPECT_EQ(tables.bMarkerRow, 0u);
    EXPECT_EQ(tables.dwGlyphHeight, 2u);
    EXPECT_EQ(tables.lSpacing, 1);
}

// A pair's offset joins the gap: 0 lead and trail, spacing 1 and kerning -2
// make -1, reported as its 32-bit value. Only the first pair added for the
// two full codes counts. Pairs added before the font is made survive its
// making; making it again frees them.
TEST_F(BitmapFontTest, SpacingWithNegativeKerning)
{
    ASSERT_EQ(font.SetKerning('A', 'V', -2), VX_OK);
    PaintFontPicture(font, {"MMM.MMM.", "###.###."});
    ASSERT_EQ(font.CreateFont(L"AV", kFontKey, VXFONT_FONTFX, &spacingOne), VX_OK);
    ASSERT_EQ(font.SetKerning('A', 'V', 7), VX_OK);
    ASSERT_EQ(font.SetKerning(WCHAR(0x141), 'V', 7), VX_OK);

    EXPECT_EQ(Spacing('A', 'V'), 4294967295u);
    EXPECT_EQ(Spacing('V', 'A'), 1u);
    EXPECT_EQ(Spacing(WCHAR(0x141), 'V'), 7u) << "0x141 has no glyph; its pair still counts";
    EXPECT_EQ(StringWidth(L"AVA"), 3u - 1 + 3 + 1 + 3);

    ASSERT_EQ(font.CreateFont(L"AV", kFontKey, VXFONT_FONTFX, &spacingOne), VX_OK);
    EXPECT_EQ(Spacing('A', 'V'), 1u);
}

TEST_F(BitmapFontTest, CreateFontRefusals)
{
    CVexaBitmapFont empty(&draw), oneRow(&draw);
    PaintFontPicture(oneRow, {"MM.MM."});
    PaintFontPicture(font, {"MM.", "##."});
    struct Case {
        const char* name;
        CVexaBitmapFont* font;
        const WCHAR* list;
        DWORD flags;
        VXFONTFX* fx;
        HRESULT expected;
    } cases[] = {
        {"font fx flag without fx", &font, L"A", VXFONT_FONTFX, nullptr, E_INVALIDARG},
        {"no picture", &empty, L"A", 0, nullptr, VXERR_NOTINITIALIZED},
        {"empty list", &font, L"", 0, nullptr, E_INVALIDARG},
        {"a marker row and no glyph row", &oneRow, L" ", 0, nullptr, VXERR_INVALIDBITMAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.font->CreateFont(c.list, kFontKey, c.flags, c.fx), c.expected);
        DWORD width = 0;
        EXPECT_EQ(c.font->GetCharWidth('A', &width), VXERR_NOTINITIALIZED);
    }
    EXPECT_EQ(oneRow.CreateFont(L"A", kFontKey, VXFONT_NOMARKERROW, nullptr), VX_OK) << "no marker row needed";

    VXBUFFERDESC desc;
    ASSERT_EQ(font.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(font.ReleaseBuffer(), VX_OK);

    Helper()->display.dwDisplayFormat = VXFORMAT_DIRECT;
    EXPECT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VXERR_UNSUPPORTED) << "no native format";
    Helper()->display.dwDisplayFormat = VXFORMAT_DIRECT | VXFORMAT_565;

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VXERR_UNSUPPORTED) << "laid out for another orientation";
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_0), VX_OK);
    display.CloseDisplay();
    EXPECT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VXERR_UNSUPPORTED) << "no display";
}

TEST_F(BitmapFontTest, MeasurementRefusals)
{
    DWORD out = 0;
    EXPECT_EQ(font.GetCharWidth('A', &out), VXERR_NOTINITIALIZED);
    EXPECT_EQ(font.GetStringWidth(L"A", &out), VXERR_NOTINITIALIZED);
    EXPECT_EQ(font.GetSpacing('A', 'B', &out), VXERR_NOTINITIALIZED);
    PaintFontPicture(font, {"MM.", "##."});
    ASSERT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VX_OK);
    EXPECT_EQ(font.GetCharWidth(0, &out), E_INVALIDARG);
    EXPECT_EQ(font.GetCharWidth('A', nullptr), E_INVALIDARG);
    EXPECT_EQ(font.GetStringWidth(nullptr, &out), E_INVALIDARG);
    EXPECT_EQ(font.GetStringWidth(L"", &out), E_INVALIDARG);
    EXPECT_EQ(font.GetStringWidth(L"A", nullptr), E_INVALIDARG);
    EXPECT_EQ(font.GetSpacing(0, 'A', &out), E_INVALIDARG);
    EXPECT_EQ(font.GetSpacing('A', 0, &out), E_INVALIDARG);
    EXPECT_EQ(font.GetSpacing('A', 'A', nullptr), E_INVALIDARG);
}

// Each of the four table allocations, and that of the entries of codes
// above 0xFF, can fail; nothing leaks (the sanitizer build checks) and the
// font is not made.
TEST_F(BitmapFontTest, FailedTableAllocation)
{
    PaintFontPicture(font, {"MM.", "##."});
    for (int failing = 1; failing <= 5; ++failing) {
        SCOPED_TRACE(failing);
        vexa::testing::FailAllocation(failing);
        EXPECT_EQ(font.CreateFont(L"A\x141", kFontKey, 0, nullptr), E_OUTOFMEMORY);
        vexa::testing::ClearAllocationFailure();
        DWORD width = 0;
        EXPECT_EQ(font.GetCharWidth('A', &width), VXERR_NOTINITIALIZED);
    }
    vexa::testing::FailAllocation(1);
    EXPECT_EQ(font.SetKerning('A', 'A', 1), E_OUTOFMEMORY);
    vexa::testing::ClearAllocationFailure();
    EXPECT_EQ(font.CreateFont(L"A", kFontKey, 0, nullptr), VX_OK);
    EXPECT_EQ(CharWidth('A'), 2u);
}

}  // namespace
