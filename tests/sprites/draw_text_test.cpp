#include <gtest/gtest.h>

#include <string>

#include "sprites/font_picture.h"

namespace {

using namespace vexa;
using namespace vexa::test;

class DrawTextTest : public OffscreenTest {
protected:
    void SetUp() override
    {
        OffscreenTest::SetUp();
        target = display.GetBackBuffer();
    }

    // A font of one glyph, 'I', five columns of ink one row high; spacing 1.
    void MakeBarFont()
    {
        PaintFontPicture(font, {"#####."});
        ASSERT_EQ(font.CreateFont(L"I", kFontKey, VXFONT_NOMARKERROW | VXFONT_FONTFX, &spacingOne), VX_OK);
    }

    static DWORD Native(COLORREF color) { return CVexaDisplay565::FromColorref(color); }

    CVexaSurface* target = nullptr;
    CVexaBitmapFont font{&draw};
    VXFONTFX spacingOne = {1};
};

// "II" is 11 pixels wide: centring moves it left by 5, right alignment by
// 11, and right alignment wins over centring.
TEST_F(DrawTextTest, AlignmentFlags)
{
    MakeBarFont();
    struct Case {
        DWORD flags;
        LONG left;
    } cases[] = {
        {0, 40},
        {VXDRAWTEXT_LEFT, 40},
        {VXDRAWTEXT_CENTER, 35},
        {VXDRAWTEXT_RIGHT, 29},
        {VXDRAWTEXT_RIGHT | VXDRAWTEXT_CENTER, 29},
        {VXDRAWTEXT_LEFT | VXDRAWTEXT_CENTER, 35},
        {VXDRAWTEXT_LEFT | VXDRAWTEXT_RIGHT, 29},
        {0x100, 40},
        {VXDRAWTEXT_CENTER | 0x100, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
        ASSERT_EQ(target->FillRect(nullptr, 0, 0, nullptr), VX_OK);
        ASSERT_EQ(target->DrawText(40, 10, L"II", &font, c.flags, nullptr, 0, nullptr), VX_OK);
        Picture expected(target->GetWidth() * target->GetHeight(), 0);
        for (LONG x = c.left; x < c.left + 11; ++x)
            if (x != c.left + 5) expected[10 * target->GetWidth() + x] = WORD(Native(kInk));
        EXPECT_TRUE(SamePictures(expected, Snapshot(*target), target->GetWidth()));
    }
}

// Each glyph box is copied, keyed, to the pen position: the first glyph at
// x, each next one after the previous box, its trail, the spacing, its own
// lead and the kerning of the pair. Characters without a glyph draw nothing
// and take no room. The BltFast flags and record reach every glyph.
TEST_F(DrawTextTest, GlyphsArePlacedByTheirMetrics)
{
    PaintFontPicture(font, {".MMMM..MMM.",
                            "..#.#..###.",
                            "..###...#.."});
    ASSERT_EQ(font.CreateFont(L"\"T", kFontKey, VXFONT_FONTFX, &spacingOne), VX_OK);
    ASSERT_EQ(font.SetKerning('"', 'T', -1), VX_OK);

    // Pen positions: T at 0 (width 3, then spacing 1), the quote's lead 1
    // puts it at 5 (width 3, spacing 1), the pair's kerning puts T at 8.
    struct Placed {
        LONG fontLeft, x;
    };
    const Placed placed[] = {{7, 20}, {2, 25}, {7, 28}};
    const WCHAR* text = L"T?\x2603\"T";
    auto expect = [&](LONG y, COLORREF fill) {
        Picture expected = Snapshot(*target);
        for (const Placed& glyph : placed)
            for (LONG row = 0; row < 2; ++row)
                for (LONG column = 0; column < 3; ++column)
                    if (LogicalPixel(font, glyph.fontLeft + column, 1 + row) == WORD(Native(kInk)))
                        expected[(y + row) * target->GetWidth() + glyph.x + column] = WORD(Native(fill));
        return expected;
    };

    ASSERT_EQ(target->FillRect(nullptr, 0x00404040, 0, nullptr), VX_OK);
    Picture expected = expect(30, kInk);
    ASSERT_EQ(target->DrawText(20, 30, text, &font, 0, nullptr, 0, nullptr), VX_OK);
    EXPECT_TRUE(SamePictures(expected, Snapshot(*target), target->GetWidth()));

    VXBLTFASTFX fill = {0x0000FF00, 0, 0, 0, 0};
    expected = expect(40, 0x0000FF00);
    ASSERT_EQ(target->DrawText(20, 40, text, &font, 0, nullptr, VXBLTFAST_COLORFILL, &fill), VX_OK);
    EXPECT_TRUE(SamePictures(expected, Snapshot(*target), target->GetWidth()));
}

// Characters the list does not hold, byte codes and codes that share their
// low byte with a listed character alike, draw nothing and take no room
// between two glyphs: the text draws the pixels, and measures the width, of
// the text without them. 0x122 is listed and shares the quote's low byte.
TEST_F(DrawTextTest, CharactersOutsideTheListAreLeftOut)
{
    PaintFontPicture(font, {".MMMM..MMM..MMMM.",
                            "..#.#..###...#.#.",
                            "..###...#....###."});
    const WCHAR list[] = {'"', 'T', 0x122, 0};
    ASSERT_EQ(font.CreateFont(list, kFontKey, VXFONT_FONTFX, &spacingOne), VX_OK);
    struct Case {
        std::wstring text, without;
    } cases[] = {
        {L"T\x154\"", L"T\""},
        {L"\"\x4E22T\x122", L"\"T\x122"},
        {L"TA\x122", L"T\x122"},
        {L"\x122\x222\x4E22T", L"\x122T"},
        {L"T\"\x1F422", L"T\""},
    };
    auto draw = [&](const std::wstring& text) {
        EXPECT_EQ(target->FillRect(nullptr, 0x00404040, 0, nullptr), VX_OK);
        EXPECT_EQ(target->DrawText(20, 30, text.c_str(), &font, 0, nullptr, 0, nullptr), VX_OK);
        return Snapshot(*target);
    };
    auto width = [&](const std::wstring& text) {
        DWORD measured = 0;
        EXPECT_EQ(font.GetStringWidth(text.c_str(), &measured), VX_OK);
        return measured;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        EXPECT_TRUE(SamePictures(draw(c.without), draw(c.text), target->GetWidth()));
        if (c.text.back() == c.without.back()) {
            EXPECT_EQ(width(c.text), width(c.without));
        }
    }
}

// Without a clipper a glyph that leaves the target is refused, ending the
// text with the glyphs before it drawn; with one it is cut.
TEST_F(DrawTextTest, GlyphsLeavingTheTargetAreRefusedOrCutAsBltFastDoes)
{
    MakeBarFont();
    CVexaSurface small(&draw);
    ASSERT_EQ(small.CreateSurface(0, 14, 1), VX_OK);
    const WORD ink = WORD(Native(kInk));
    auto row = [&](bool lastTwo) {
        Picture picture(14, 0);
        for (LONG x = 0; x < 14; ++x) picture[x] = (x % 6 < 5 && (x < 12 || lastTwo)) ? ink : 0;
        return picture;
    };

    ASSERT_EQ(small.FillRect(nullptr, 0, 0, nullptr), VX_OK);
    EXPECT_EQ(small.DrawText(0, 0, L"III", &font, 0, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_TRUE(SamePictures(row(false), Snapshot(small), 14));

    ASSERT_EQ(small.SetClipper(nullptr), VX_OK);
    EXPECT_EQ(small.DrawText(0, 0, L"III", &font, 0, nullptr, 0, nullptr), VX_OK);
    EXPECT_TRUE(SamePictures(row(true), Snapshot(small), 14));
}

// Every refusal leaves the target as it was.
TEST_F(DrawTextTest, Refusals)
{
    MakeBarFont();
    CVexaBitmapFont unmade(&draw), resized(&draw);
    PaintFontPicture(resized, {"#####."});
    ASSERT_EQ(resized.CreateFont(L"I", kFontKey, VXFONT_NOMARKERROW, nullptr), VX_OK);
    PaintFontPicture(resized, {"#####.."});
    CVexaSurface empty(&draw);
    ASSERT_EQ(target->FillRect(nullptr, 0x00123456, 0, nullptr), VX_OK);
    const Picture before = Snapshot(*target);

    struct Case {
        const char* name;
        CVexaSurface* target;
        const WCHAR* text;
        CVexaBitmapFont* font;
        HRESULT expected;
    } cases[] = {
        {"null font", target, L"I", nullptr, E_INVALIDARG},
        {"null text", target, nullptr, &font, E_INVALIDARG},
        {"empty text", target, L"", &font, E_INVALIDARG},
        {"font not made", target, L"I", &unmade, VXERR_NOTINITIALIZED},
        {"font picture of another width", target, L"I", &resized, VXERR_NOTINITIALIZED},
        {"target without pixels", &empty, L"I", &font, VXERR_NOTINITIALIZED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.target->DrawText(0, 0, c.text, c.font, 0, nullptr, 0, nullptr), c.expected);
    }
    VXBUFFERDESC desc;
    for (CVexaSurface* locked : {target, static_cast<CVexaSurface*>(&font)}) {
        ASSERT_EQ(locked->GetBuffer(&desc), VX_OK);
        EXPECT_EQ(target->DrawText(0, 0, L"I", &font, 0, nullptr, 0, nullptr), VXERR_LOCKEDSURFACES);
        ASSERT_EQ(locked->ReleaseBuffer(), VX_OK);
    }
    EXPECT_TRUE(SamePictures(before, Snapshot(*target), target->GetWidth()));
}

// A font laid out before the orientation changed is refused until its
// picture is laid out anew and the font made again.
TEST_F(DrawTextTest, FontMadeBeforeAnOrientationChange)
{
    MakeBarFont();
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    ASSERT_EQ(target->FillRect(nullptr, 0, 0, nullptr), VX_OK);
    const Picture before = Snapshot(*target);
    EXPECT_EQ(target->DrawText(0, 0, L"I", &font, 0, nullptr, 0, nullptr), VXERR_UNSUPPORTED);
    EXPECT_TRUE(SamePictures(before, Snapshot(*target), target->GetWidth()));

    MakeBarFont();
    EXPECT_EQ(target->DrawText(0, 0, L"I", &font, 0, nullptr, 0, nullptr), VX_OK);
    EXPECT_EQ(LogicalPixel(*target, 4, 0), WORD(Native(kInk)));
}

}  // namespace
