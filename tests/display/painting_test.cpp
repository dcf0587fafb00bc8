/*
 * Checks the functions that copy a device context onto a window, found either by handle or by
 * title, with or without a source offset. The fixture lends a small numbered surface through its
 * context, the tests paint it onto a real window, and the result is read back from the screen.
 * Because each source pixel has its own value, a wrong offset shows up as well as a wrong clip.
 */
#include <gtest/gtest.h>

#include "VexaDraw.h"
#include "platform/window_display_fixture.h"

namespace {

using namespace vexa::test;

// A 6 x 4 surface whose pixel (x, y) is 0x100 + 16 y + x, lent through its
// device context, and a window with a 10 x 8 client area at (50, 60).
class PaintingTest : public WindowDisplayTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, and TearDown runs the other way round: the context is
        // handed back before the base cleans up.
        WindowDisplayTest::SetUp();
        target = MakeWindow(L"Painted", RECT{50, 60, 60, 68});
        ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 32), VX_OK);
        ASSERT_EQ(surface.CreateSurface(0, 6, 4), VX_OK);
        std::vector<WORD> picture;
        for (LONG y = 0; y < 4; ++y)
            for (LONG x = 0; x < 6; ++x) picture.push_back(WORD(0x100 + 16 * y + x));
        // Values run from 0x100 to 0x135 at (5, 3), so no source pixel equals the 0 that stands
        // for unpainted.
        WriteLogical(surface, picture);
        ASSERT_EQ(surface.GetDC(&dc), VX_OK);
    }
    void TearDown() override
    {
        surface.ReleaseDC(dc);
        WindowDisplayTest::TearDown();
    }

    // The client pixel (x, y), or 0 where nothing was painted.
    static DWORD Client(LONG x, LONG y) { return ScreenPixel(50 + x, 60 + y); }

    CVexaSurface surface{&draw};
    HDC dc = nullptr;
    HWND target = nullptr;
};

TEST_F(PaintingTest, CopiesAreClippedToTheClientArea)
{
    struct Case {
        bool byTitle, extended;
        LONG x, y, width, height, sourceX, sourceY;
    };
    // At (7, 5) just 3 x 3 pixels fit into the client area. At (-2, -1) client pixel (0, 0) shows
    // source (2, 1), which is 0x112. A source offset of (-1, -1) leaves the first row and column
    // unpainted, and a width of 0 paints nothing yet still returns VX_OK.
    const Case cases[] = {
        {false, false, 0, 0, 6, 4, 0, 0},   {false, false, 7, 5, 6, 4, 0, 0},  {false, false, -2, -1, 6, 4, 0, 0},
        {false, true, 1, 2, 3, 2, 2, 1},    {true, false, 2, 2, 4, 4, 0, 0},   {true, true, 0, 0, 6, 4, -1, -1},
        {false, false, 0, 0, 0, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byTitle ? "by title " : "") << c.x << "," << c.y << " " << c.width
                                        << "x" << c.height << " from " << c.sourceX << "," << c.sourceY);
        // Clear the client area through a paint of a black surface.
        CVexaSurface black(&draw);
        // The black surface covers the whole 10 x 8 client area, so pixels left by the previous
        // case cannot pass for newly painted ones.
        ASSERT_EQ(black.CreateSurface(VXSURFACE_CLEAR, 10, 8), VX_OK);
        HDC blackDC;
        ASSERT_EQ(black.GetDC(&blackDC), VX_OK);
        ASSERT_EQ(PaintOntoHandle(target, blackDC, 0, 0, 10, 8), VX_OK);
        ASSERT_EQ(black.ReleaseDC(blackDC), VX_OK);

        HRESULT hr;
        if (c.byTitle)
            hr = c.extended ? PaintOntoWindowExt(L"Painted", dc, c.x, c.y, c.width, c.height, c.sourceX, c.sourceY)
                            : PaintOntoWindow(L"Painted", dc, c.x, c.y, c.width, c.height);
        else
            hr = c.extended ? PaintOntoHandleExt(target, dc, c.x, c.y, c.width, c.height, c.sourceX, c.sourceY)
                            : PaintOntoHandle(target, dc, c.x, c.y, c.width, c.height);
        ASSERT_EQ(hr, VX_OK);
        const LONG sourceX = c.extended ? c.sourceX : 0, sourceY = c.extended ? c.sourceY : 0;
        for (LONG y = 0; y < 8; ++y)
            for (LONG x = 0; x < 10; ++x) {
                // Works back from the client pixel to the source pixel that should be there; it
                // counts as painted if it lies in both the target rectangle and the 6 x 4 source.
                const LONG sx = x - c.x + sourceX, sy = y - c.y + sourceY;
                const bool painted = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height && sx >= 0 &&
                                     sx < 6 && sy >= 0 && sy < 4;
                ASSERT_EQ(Client(x, y), painted ? DWORD(0x100 + 16 * sy + sx) : 0u) << x << ", " << y;
            }
    }
    // This pixel is just left of the window. Without clipping, the case at (-2, -1) would have put
    // source (1, 1) here.
    EXPECT_EQ(ScreenPixel(49, 60), 0u) << "nothing lands outside the window";
}

TEST_F(PaintingTest, Refusals)
{
    // Later counts are compared with this one, as the fixture's own context is still out.
    const DWORD contexts = VexaGetDCCount();
    EXPECT_EQ(PaintOntoHandle(target, nullptr, 0, 0, 6, 4), VXERR_INVALIDSURFACE);
    EXPECT_EQ(VexaGetDCCount(), contexts) << "the window's context is released all the same";
    EXPECT_EQ(PaintOntoWindow(L"No such window", dc, 0, 0, 6, 4), E_INVALIDARG);
    EXPECT_EQ(PaintOntoWindowExt(nullptr, dc, 0, 0, 6, 4, 0, 0), E_INVALIDARG);
    EXPECT_EQ(PaintOntoHandle(nullptr, dc, 0, 0, 6, 4), E_INVALIDARG);
    // When the window's context cannot be had, the caller sees VXERR_INVALIDSURFACE, not the
    // injected E_FAIL, and nothing is painted.
    VexaInjectResult(VXOP_GETDC, E_FAIL, 0, 1);
    EXPECT_EQ(PaintOntoHandleExt(target, dc, 0, 0, 6, 4, 0, 0), VXERR_INVALIDSURFACE);
    EXPECT_EQ(Client(0, 0), 0u);
    EXPECT_EQ(VexaGetDCCount(), contexts);
}

}  // namespace
