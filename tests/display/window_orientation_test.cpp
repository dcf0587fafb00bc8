/*
 * Checks both directions of the mapping between logical positions and device pixels on a turned
 * window display. One test draws a picture in logical coordinates, flips it and looks for each
 * pixel on the screen; the other sends device points back through DeviceToLogical. The first turns
 * a display that is already open, while the second sets the orientation on a closed display and
 * then opens it.
 */
#include <gtest/gtest.h>

#include "platform/window_display_fixture.h"
#include "support/fixture.h"

namespace {

using namespace vexa::test;

class WindowOrientationTest : public WindowDisplayTest {};

// Turning an open window display re-lays out its back buffer in place: what
// is drawn at a logical position appears on the screen where the turn puts
// it, windowed and full screen.
TEST_F(WindowOrientationTest, SetDisplayModeTurnsWhatFlipShows)
{
    for (bool fullscreen : {false, true})
        for (DWORD orientation : kAllOrientations) {
            SCOPED_TRACE(testing::Message() << (fullscreen ? "full screen " : "windowed ") << orientation);
            // The orientation is put back to 0 while the display is closed, so each round opens as
            // 7 x 4 and the turn under test happens on an open display.
            display.CloseDisplay();
            ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_0), VX_OK);
            ASSERT_EQ(fullscreen ? OpenFullscreen(7, 4) : OpenWindowed(7, 4), VX_OK);
            ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
            CVexaSurface* back = Back();
            const LONG w = LONG(back->GetWidth()), h = LONG(back->GetHeight());
            // The mask 6 picks the quarter turns, which swap the sides: 7 x 4 becomes 4 x 7.
            EXPECT_EQ(w, (orientation & 6) ? 4 : 7);
            std::vector<WORD> picture(size_t(w * h));
            // The 28 pixels get the values 0x100 to 0x11B, each different and none zero, so a
            // misplaced or unpainted pixel shows.
            for (size_t i = 0; i < picture.size(); ++i) picture[i] = WORD(0x100 + i);
            WriteLogical(*back, picture);
            ASSERT_EQ(display.Flip(), VX_OK);
            // Full screen the picture starts at the screen's corner, in a window at the corner of
            // the client area.
            const POINT corner = fullscreen ? POINT{0, 0} : POINT{Client().left, Client().top};
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x) {
                    const POINT device = DevicePixel(orientation, x, y, w, h);
                    ASSERT_EQ(ScreenPixel(corner.x + device.x, corner.y + device.y), picture[size_t(y * w + x)])
                        << x << ", " << y;
                }
        }
}

TEST_F(WindowOrientationTest, DeviceToLogicalScalesFromTheClientArea)
{
    struct Case {
        DWORD orientation;
        bool fullscreen;
        DWORD modeWidth, modeHeight, windowWidth, windowHeight;
        bool minimised;
        POINT device, logical;
    };
    // The point is scaled from client area to mode, then turned. For 90 degrees, (479, 639) in 480
    // x 640 scales to (239, 319) in 240 x 320; x becomes 319 - 319 = 0 and y becomes 239. The mode
    // is given in device terms, so the logical picture is 320 x 240.
    const Case cases[] = {
        {VXORIENTATION_0, false, 320, 240, 640, 480, false, {639, 479}, {319, 239}},
        {VXORIENTATION_0, false, 320, 240, 640, 480, false, {-3, 5}, {-1, 2}},  // truncated toward zero
        {VXORIENTATION_90, false, 240, 320, 480, 640, false, {479, 639}, {0, 239}},
        {VXORIENTATION_270, false, 240, 320, 480, 640, false, {0, 0}, {0, 239}},
        {VXORIENTATION_180, false, 320, 240, 640, 480, true, {10, 10}, {309, 229}},  // turned, not scaled
        {VXORIENTATION_180, false, 320, 240, 160, 120, false, {10, 10}, {299, 219}},
        {VXORIENTATION_0, true, 320, 240, 0, 0, false, {17, 4}, {17, 4}},
        {VXORIENTATION_90, true, 240, 320, 0, 0, false, {0, 0}, {319, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.modeWidth << "x" << c.modeHeight << " in "
                                        << c.windowWidth << "x" << c.windowHeight << " device " << c.device.x << ","
                                        << c.device.y);
        display.CloseDisplay();
        ASSERT_EQ(display.SetDisplayMode(c.orientation), VX_OK);
        ASSERT_EQ(display.OpenDisplay(c.fullscreen ? VXDISPLAY_FULLSCREEN : 0, window, c.modeWidth, c.modeHeight,
                                      c.windowWidth, c.windowHeight, 16, 0),
                  VX_OK);
        // Minimised after the display is open, and restored below because the next row opens on
        // the same window.
        VexaSetWindowMinimized(window, c.minimised);
        POINT pt = c.device;
        ASSERT_EQ(display.DeviceToLogical(&pt), VX_OK);
        EXPECT_EQ(pt.x, c.logical.x);
        EXPECT_EQ(pt.y, c.logical.y);
        VexaSetWindowMinimized(window, FALSE);
    }
    display.CloseDisplay();
    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    VexaDestroyWindow(window);
    POINT pt = {4, 4};
    EXPECT_EQ(display.DeviceToLogical(&pt), VXERR_NOTINITIALIZED) << "the window is gone";
    RECT rc = {0, 0, 4, 4};
    EXPECT_EQ(display.DeviceToLogical(&rc), VX_OK) << "the corners' results are not looked at";
}

}  // namespace
