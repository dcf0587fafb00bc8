#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/display_information.h"
#include "support/drawing.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr COLORREF kBackground = 0x00804020;

// Every character of the system fonts, in code order; the second line puts
// spaces between glyphs, and characters the fonts do not have, some of them
// sharing their low byte with one they have ('B', '2', 'z').
std::wstring AllCharacters()
{
    std::wstring text;
    for (int code = 0x20; code <= 0x7A; ++code) text += WCHAR(code);
    return text;
}
const std::wstring kLines[] = {AllCharacters(), L"Ab\x142 1\x4E32 {z}\x17A"};

class SystemFontTest : public DrawingTest {
protected:
    // A display of width x height in orientation; for 5-5-5 the fonts are
    // drawn again in that format.
    void Open(DWORD orientation, bool format555, DWORD width = 448, DWORD height = 448)
    {
        Reopen(orientation, format555, width, height);
        if (format555) {
            ASSERT_EQ(display.RenderSystemFont(Helper()->crSystemFont), VX_OK);
        }
    }
    CVexaSurfaceHelper* Helper() { return VexaAccess::Helper(&draw); }
    CVexaBitmapFont* Font(bool bordered) { return bordered ? display.GetSystemFontBorder() : display.GetSystemFont(); }
    const VexaGlyphTable& Glyphs() { return Helper()->glyphs; }

    bool Lit(int entry, int k, int r)
    {
        const int width = Glyphs().widths[entry];
        if (k < 0 || k >= width || r < 0 || r >= VexaGlyphTable::kRows) return false;
        return (Glyphs().rows[r][entry] >> (width - 1 - k) & 1) != 0;
    }

    // The picture DrawText gives for text at (x, y) on a surface of kBackground,
    // written from the glyph table and the metrics the fonts are made with:
    // plain boxes are the W - 1 lit columns of a cell of width W, 5 rows high;
    // bordered boxes add the outline column on either side and the outline
    // rows above and below, with lead and trail -1; the space's box is 4
    // columns of nothing in both fonts. The spacing is 1. Characters beyond
    // the table have no glyph and take no room.
    Picture Reference(bool bordered, LONG x, LONG y, const std::wstring& text, COLORREF color, COLORREF outline)
    {
        const LONG width = LONG(display.GetBackBuffer()->GetWidth());
        Picture picture(size_t(width) * display.GetBackBuffer()->GetHeight(), WORD(Native(kBackground)));
        int64_t pen = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const int entry = int(text[i]) - VexaGlyphTable::kFirstCode;
            if (entry >= VexaGlyphTable::kCount) continue;
            const bool space = entry == 0;
            const LONG boxWidth = space ? 4 : bordered ? Glyphs().widths[entry] + 1 : Glyphs().widths[entry] - 1;
            const LONG lead = space || !bordered ? 0 : -1;
            if (i > 0) pen += lead;
            const LONG boxHeight = bordered ? 7 : 5;
            for (LONG by = 0; by < boxHeight; ++by)
                for (LONG bx = 0; bx < boxWidth; ++bx) {
                    // The cell pixel under box pixel (bx, by).
                    const int k = bordered ? bx : bx + 1, r = bordered ? by - 1 : by;
                    const bool lit = !space && Lit(entry, k, r);
                    const bool edge = bordered && !space &&
                                      (Lit(entry, k - 1, r) || Lit(entry, k + 1, r) || Lit(entry, k, r - 1) ||
                                       Lit(entry, k, r + 1));
                    if (lit || edge)
                        picture[size_t(y + by) * width + size_t(x + pen + bx)] = WORD(Native(lit ? color : outline));
                }
            pen += boxWidth;
            if (i + 1 < text.size()) pen += lead + 1;
        }
        return picture;
    }

    // Draws kLines with a font onto the cleared back buffer; the picture of
    // the whole back buffer is compared with the reference.
    void DrawAndCompare(bool bordered, DWORD bltFlags, VXBLTFASTFX* fx, COLORREF color, COLORREF outline)
    {
        CVexaSurface* back = display.GetBackBuffer();
        ASSERT_EQ(back->FillRect(nullptr, kBackground, 0, nullptr), VX_OK);
        Picture expected = Reference(bordered, 3, 4, kLines[0], color, outline);
        const Picture second = Reference(bordered, 3, 20, kLines[1], color, outline);
        for (size_t i = 0; i < expected.size(); ++i)
            if (second[i] != WORD(Native(kBackground))) expected[i] = second[i];
        ASSERT_EQ(back->DrawText(3, 4, kLines[0].c_str(), Font(bordered), 0, nullptr, bltFlags, fx), VX_OK);
        ASSERT_EQ(back->DrawText(3, 20, kLines[1].c_str(), Font(bordered), 0, nullptr, bltFlags, fx), VX_OK);
        EXPECT_TRUE(SamePictures(expected, Snapshot(*back), back->GetWidth()));
    }
};

TEST_F(SystemFontTest, Widths)
{
    Open(VXORIENTATION_0, false);
    struct Case {
        bool bordered;
        const WCHAR* text;
        DWORD width;
    } cases[] = {
        {false, L"A", 4}, {false, L"a", 4}, {false, L"{", 0}, {false, L" ", 4},  {false, L"AB", 9},
        {true, L"A", 6},  {true, L"a", 6},  {true, L" ", 4},  {true, L"AB", 11},
        {false, L"\x141", 0}, {false, L"A\x4E41" L"B", 9}, {true, L"\x17A", 0}, {true, L"A\x142" L"B", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.bordered ? "bordered " : "plain ") << "'" << c.text << "'");
        DWORD width = 0;
        ASSERT_EQ(Font(c.bordered)->GetStringWidth(c.text, &width), VX_OK);
        EXPECT_EQ(width, c.width);
        if (c.text[1] == 0) {
            ASSERT_EQ(Font(c.bordered)->GetCharWidth(c.text[0], &width), VX_OK);
            EXPECT_EQ(width, c.width);
        }
    }
}

// 91 markers, each covering the W - 1 glyph columns of its cell, one magenta
// pixel between neighbours: 343 white pixels, the last at column 432.
TEST_F(SystemFontTest, MarkerRowOfThePlainFont)
{
    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << (format555 ? " 555" : " 565"));
            Open(orientation, format555, 64, 48);
            CVexaBitmapFont& font = *display.GetSystemFont();
            ASSERT_EQ(font.GetWidth(), 460u);
            ASSERT_EQ(font.GetHeight(), 6u);
            int white = 0;
            LONG last = -1;
            for (LONG x = 0; x < 460; ++x) {
                const WORD pixel = LogicalPixel(font, x, 0);
                if (pixel == Native(0x00FFFFFF)) {
                    ++white;
                    last = x;
                } else {
                    EXPECT_EQ(pixel, Native(0x00FF00FF)) << "column " << x;
                }
            }
            EXPECT_EQ(white, 343);
            EXPECT_EQ(last, 432);
        }
}

// Both fonts draw every glyph as the glyph table has it, in both formats;
// after a turn by a quarter the fonts are drawn anew, and text on the turned
// back buffer gives the same logical picture as upright text. The BltFast
// flags apply to text: a fill colour covers glyphs and outlines alike.
TEST_F(SystemFontTest, GlyphsUprightInEveryOrientation)
{
    constexpr COLORREF kColor = 0x0030C0F0, kFill = 0x00F02060;
    VXBLTFASTFX fill = {kFill, 0, 0, 0, 0};
    for (bool format555 : {false, true}) {
        Open(VXORIENTATION_0, format555);
        ASSERT_EQ(display.RenderSystemFont(kColor), VX_OK);
        for (bool bordered : {false, true}) {
            SCOPED_TRACE(testing::Message() << (bordered ? "bordered" : "plain") << (format555 ? " 555" : " 565"));
            ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_0), VX_OK);
            {
                SCOPED_TRACE("upright");
                DrawAndCompare(bordered, 0, nullptr, kColor, 0);
            }
            ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
            {
                SCOPED_TRACE("turned");
                DrawAndCompare(bordered, 0, nullptr, kColor, 0);
                DrawAndCompare(bordered, VXBLTFAST_COLORFILL, &fill, kFill, kFill);
            }
        }
        EXPECT_EQ(Helper()->crSystemFont, kColor);
    }
}

// Cells that reach past the edges of the font surface are cut there: no
// pixel lands in a neighbouring row or outside the memory (the sanitizer
// build checks the last row). Here 'z' is made 36 columns wide, its lit
// columns falling on 456 to 463, and the space lights its column 0, which
// lies left of the plain surface.
TEST_F(SystemFontTest, CellsPastTheEdgesAreCut)
{
    Open(VXORIENTATION_0, false, 64, 48);
    VexaGlyphTable& glyphs = Helper()->glyphs;
    const int z = 'z' - VexaGlyphTable::kFirstCode;
    glyphs.widths[z] = 36;
    for (int r = 0; r < VexaGlyphTable::kRows; ++r) {
        glyphs.rows[r][z] = 0xFF;
        glyphs.rows[r][0] = 0x10;
    }
    // The cut 'z' has neither a marker nor a closed box; the other glyphs
    // make the font.
    EXPECT_EQ(display.RenderSystemFont(0x00FFFFFF), VX_OK);
    CVexaBitmapFont& font = *display.GetSystemFont();
    EXPECT_EQ(LogicalPixel(font, 459, 0), Native(0x00FF00FF));
    for (LONG y = 1; y < 6; ++y) {
        SCOPED_TRACE(y);
        for (LONG x = 456; x < 460; ++x) EXPECT_EQ(LogicalPixel(font, x, y), Native(0x00FFFFFF));
        EXPECT_EQ(LogicalPixel(font, 0, y), Native(0x00FF00FF));
    }
    DWORD width = 0;
    ASSERT_EQ(font.GetCharWidth('z', &width), VX_OK);
    EXPECT_EQ(width, 0u);
}

// The plain font is drawn first; a failure there leaves the bordered one as
// it was, and a failure of either is reported. The colour is stored all the
// same.
TEST_F(SystemFontTest, RenderReportsTheFirstFailure)
{
    Open(VXORIENTATION_0, false, 64, 48);
    constexpr COLORREF kNew = 0x0000C0FF;
    auto usesNewColour = [&](bool bordered) {
        const Picture picture = Snapshot(*Font(bordered));
        return std::count(picture.begin(), picture.end(), WORD(Native(kNew))) > 0;
    };
    VXBUFFERDESC desc;
    ASSERT_EQ(Font(false)->GetBuffer(&desc), VX_OK);
    EXPECT_EQ(display.RenderSystemFont(kNew), VXERR_LOCKEDSURFACES);
    EXPECT_FALSE(usesNewColour(true)) << "the bordered font was drawn after the plain one failed";
    ASSERT_EQ(Font(false)->ReleaseBuffer(), VX_OK);

    ASSERT_EQ(Font(true)->GetBuffer(&desc), VX_OK);
    EXPECT_EQ(display.RenderSystemFont(kNew), VXERR_LOCKEDSURFACES);
    EXPECT_TRUE(usesNewColour(false));
    ASSERT_EQ(Font(true)->ReleaseBuffer(), VX_OK);
    EXPECT_EQ(Helper()->crSystemFont, kNew);
}

TEST(SystemFontWithoutDisplay, RenderingNeedsAnOpenDisplay)
{
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(&draw);
    EXPECT_EQ(display.RenderSystemFont(0x00123456), VXERR_UNSUPPORTED);
    EXPECT_EQ(helper->crSystemFont, 0x00FFFFFFu);
    EXPECT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(VexaAccess::Info(helper->pSystemFont).pBuffer, nullptr) << "nothing drawn without a display";

    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 32), VX_OK);
    ASSERT_EQ(display.RenderSystemFont(0x00123456), VX_OK);
    display.CloseDisplay();
    EXPECT_EQ(display.RenderSystemFont(0x00654321), VXERR_UNSUPPORTED);
    EXPECT_EQ(helper->crSystemFont, 0x00123456u);
}

class DisplayInformationTest : public SystemFontTest {
protected:
    // What DrawDisplayInformation should print with the hardware query
    // failing, drawn line by line with DrawText.
    Picture Expected(CVexaBitmapFont* font)
    {
        CVexaSurface* back = display.GetBackBuffer();
        back->FillRect(nullptr, kBackground, 0, nullptr);
        const std::wstring rotation = L"VexaDraw rotation: [" + std::to_wstring(Helper()->dwOrientation) + L"]";
        const std::wstring lines[] = {L"OEM: \"PC\"", L"Rendering: DirectDraw", L"Surface video memory: Disabled",
                                      rotation};
        LONG y = 20;
        for (const std::wstring& line : lines) {
            back->DrawText(10, y, line.c_str(), font, VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
            y += 10;
        }
        return Snapshot(*back);
    }
    Picture Drawn(CVexaBitmapFont* font)
    {
        CVexaSurface* back = display.GetBackBuffer();
        back->FillRect(nullptr, kBackground, 0, nullptr);
        EXPECT_EQ(display.DrawDisplayInformation(back, font), VX_OK);
        return Snapshot(*back);
    }
};

// With the hardware query failing, as it does on every display for now, the
// rotation line follows the video-memory line at y 50. A null font means the
// bordered one.
TEST_F(DisplayInformationTest, PrintsTheReport)
{
    for (DWORD orientation : {VXORIENTATION_0, VXORIENTATION_90}) {
        SCOPED_TRACE(orientation);
        Open(orientation, false, 320, 240);
        const DWORD width = display.GetBackBuffer()->GetWidth();
        const Picture bordered = Expected(display.GetSystemFontBorder());
        EXPECT_TRUE(SamePictures(bordered, Drawn(nullptr), width));
        const Picture plain = Expected(display.GetSystemFont());
        EXPECT_TRUE(SamePictures(plain, Drawn(display.GetSystemFont()), width));
        EXPECT_NE(plain, bordered);
    }
}

TEST_F(DisplayInformationTest, Refusals)
{
    EXPECT_EQ(display.DrawDisplayInformation(nullptr, nullptr), VXERR_NOTINITIALIZED) << "no display";
    Open(VXORIENTATION_0, false, 64, 64);
    EXPECT_EQ(display.DrawDisplayInformation(nullptr, nullptr), E_INVALIDARG);
    CVexaSurface* back = display.GetBackBuffer();
    const Picture before = Snapshot(*back);
    VXBUFFERDESC desc;
    ASSERT_EQ(back->GetBuffer(&desc), VX_OK);
    EXPECT_EQ(display.DrawDisplayInformation(back, nullptr), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(back->ReleaseBuffer(), VX_OK);
    EXPECT_EQ(Snapshot(*back), before);

    CVexaDisplay other(&draw);
    EXPECT_EQ(other.DrawDisplayInformation(back, nullptr), VXERR_NOTINITIALIZED) << "not this object's display";
}

// The lines as they read with each video-memory state and with a hardware
// record, which adds eight lines and moves the rotation line to y 130.
TEST(DisplayInformationReport, Lines)
{
    CVexaDraw draw;
    CVexaSurfaceHelper& helper = *VexaAccess::Helper(&draw);
    auto texts = [&](const HardwareCapabilities* capabilities) {
        InformationReport report;
        ComposeInformationReport(helper, capabilities, &report);
        std::vector<std::wstring> lines;
        for (int i = 0; i < report.count; ++i) {
            EXPECT_EQ(report.lines[i].y, 20 + 10 * i);
            lines.push_back(report.lines[i].text);
        }
        return lines;
    };

    helper.dwOrientation = VXORIENTATION_270;
    EXPECT_EQ(texts(nullptr), (std::vector<std::wstring>{L"OEM: \"PC\"", L"Rendering: DirectDraw",
                                                         L"Surface video memory: Disabled",
                                                         L"VexaDraw rotation: [4]"}));
    helper.dwDisplayFlags = 0x100;
    EXPECT_EQ(texts(nullptr)[2], L"Surface video memory: Disabled (quarter size)");
    helper.bVideoMemory = TRUE;
    EXPECT_EQ(texts(nullptr)[2], L"Video memory: Enabled and default storage");

    helper.dwFreeVidMemAtStart = 0x80000000;
    helper.hrLastSurfaceError = E_OUTOFMEMORY;
    const HardwareCapabilities capabilities = {VXCAPS_FLIP | VXCAPS_SYSTEMMEMORY, 8388608, 4096};
    EXPECT_EQ(texts(&capabilities),
              (std::vector<std::wstring>{L"OEM: \"PC\"", L"Rendering: DirectDraw",
                                         L"Video memory: Enabled and default storage", L"Can Flip: [YES]",
                                         L"Backbuffer: [NO]", L"Blitter Systemmemory: [YES]",
                                         L"Blitter Videomemory: [NO]", L"Total video memory: [8388608]",
                                         L"Free video memory at startup: [-2147483648]",
                                         L"Current free video memory: [4096]",
                                         L"Last surface error: [-2147024882]", L"VexaDraw rotation: [4]"}));
}

}  // namespace
