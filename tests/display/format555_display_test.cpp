/*
 * Runs random blits on window displays over a 5-5-5 desktop and checks them against the reference
 * arithmetic. Each case opens the display afresh in the next orientation and draws either on a
 * surface of its own or on the back buffer. In the second case it also flips and compares the
 * screen, pixel by pixel, with the back buffer's logical picture turned into device coordinates.
 */
#include <gtest/gtest.h>

#include "platform/random_blt_case.h"
#include "render/pixel_reference.h"

namespace {

using namespace vexa::test;

const DWORD kOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

// A 5-5-5 desktop gives a 5-5-5 window display: drawing on it follows the
// 5-5-5 arithmetic of the reference, and Flip shows the back buffer's pixels
// as they are.
class Format555DisplayTest : public WindowDisplayTest {
protected:
    // The base fixture is set up first, then the desktop format, then the window, so that the
    // window belongs to the 5-5-5 desktop.
    void SetUp() override
    {
        WindowDisplayTest::SetUp();
        Configure([](VXHEADLESSCONFIG& c) { c.dwDesktopFormat = VXDESKTOP_555; });
        window = MakeWindow(L"555", RECT{10, 10, 20, 20});
    }
};

TEST_F(Format555DisplayTest, DrawingAndFlipFollowTheFormat)
{
    const DWORD flagSets[] = {0,
                              VXBLTFAST_KEYSRC,
                              VXBLTFAST_OPACITY,
                              VXBLTFAST_COLORFILL,
                              VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY,
                              VXBLTFAST_COLORFILL | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
                              VXBLTFAST_MULTIPLY | VXBLTFAST_EFFECTOPACITY,
                              VXBLTFAST_SCREEN | VXBLTFAST_KEYSRC,
                              VXBLTFAST_OVERLAY | VXBLTFAST_OPACITY,
                              VXBLTFAST_HUE,
                              VXBLTFAST_COLORIZE | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY};
    constexpr int kCases = 400;
    int changed = 0;
    for (int c = 0; c < kCases; ++c) {
        // A generator per case, so a failing case can be replayed from its own seed without
        // running those before it.
        std::mt19937 random(kSeed + c);
        const DWORD orientation = kOrientations[c % 4];
        SCOPED_TRACE(testing::Message() << "case " << c << " seed " << kSeed + c << " orientation " << orientation);
        display.CloseDisplay();
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(OpenWindowed(23, 17), VX_OK);
        ASSERT_EQ(Helper()->display.dwDisplayFormat, VXFORMAT_555 | VXFORMAT_DIRECT);

        CVexaSurface ownDestination(&draw), source(&draw);
        // About one case in three draws on the back buffer; the others end after the blit, with no
        // flip.
        const bool ontoBackBuffer = random() % 3 == 0;
        CVexaSurface& destination = ontoBackBuffer ? *Back() : ownDestination;
        if (!ontoBackBuffer) {
            ASSERT_EQ(ownDestination.CreateSurface(0, 1 + random() % 30, 1 + random() % 20), VX_OK);
        }
        ASSERT_EQ(source.CreateSurface(0, 1 + random() % 20, 1 + random() % 20), VX_OK);
        changed += RunBltFastCase(random, destination, source, flagSets[random() % std::size(flagSets)], true);

        if (!ontoBackBuffer) continue;
        ASSERT_EQ(display.Flip(), VX_OK);
        const std::vector<WORD> picture = ReadLogical(*Back());
        const RECT client = Client();
        const LONG w = LONG(Back()->GetWidth()), h = LONG(Back()->GetHeight());
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                // From logical to device position. For a 23x17 picture, logical (0, 0) lands at
                // (0, 22) for 90 degrees, (16, 0) for 270 and (22, 16) for 180; at 90 and 270 the
                // device picture is 17 wide and 23 high.
                POINT device = {x, y};
                if (orientation == VXORIENTATION_90) device = {y, w - 1 - x};
                if (orientation == VXORIENTATION_270) device = {h - 1 - y, x};
                if (orientation == VXORIENTATION_180) device = {w - 1 - x, h - 1 - y};
                ASSERT_EQ(ScreenPixel(client.left + device.x, client.top + device.y), picture[size_t(y * w + x)]);
            }
    }
    // 400 / 3 is 133, so at least 134 cases must count as changed. Without this, blits that were
    // all refused or clipped away could pass unnoticed.
    EXPECT_GT(changed, kCases / 3) << "the cases must mostly draw";
}

}  // namespace
