/*
 * Checks how a display orientation is chosen and how it maps logical pixels to device pixels. The
 * orientation is kept in the helper and may be set before a display opens or while one is open; a
 * quarter turn swaps the reported width and height. DevicePixel from the test support gives the
 * expected mapping, which is compared with back buffer addresses and, in the other direction, with
 * DeviceToLogical. Loops that open a display close it again in each pass, since a second open
 * would be refused.
 */
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace {

using vexa::test::DevicePixel;
using vexa::test::InfoOf;
using vexa::test::kAllOrientations;
using vexa::test::LogicalPixel;

class OrientationTest : public ::testing::Test {
protected:
    // ASSERT needs a function returning void, and a failure here leaves Open but not the test that
    // called it.
    void Open(DWORD width, DWORD height) { ASSERT_EQ(display.CreateOffscreenDisplay(0, width, height), VX_OK); }
    CVexaSurfaceHelper* Helper() { return VexaAccess::Helper(&draw); }
    CVexaDraw draw;
    CVexaDisplay display{&draw};
};

TEST_F(OrientationTest, ModeCodes)
{
    DWORD mode = 0;
    EXPECT_EQ(display.GetDisplayMode(nullptr), E_INVALIDARG);
    EXPECT_EQ(display.GetDisplayMode(&mode), VX_OK);
    EXPECT_EQ(mode, VXORIENTATION_0);
    struct Case {
        DWORD requested;
        HRESULT result;
        DWORD orientation;
    };
    // The cases run in order on one display, so a refused request must show the orientation set
    // before it: 0x10 and 0 leave 90 in place. Bits above the low four do not matter, as 0x12
    // gives 90 and 0xF4 gives 270, while 0x10 has nothing in the low four and is refused.
    const Case cases[] = {
        {0x12, VX_OK, VXORIENTATION_90},
        {3, VX_OK, VXORIENTATION_90},
        {0x10, VXERR_INVALIDMODE, VXORIENTATION_90},
        {0, VXERR_INVALIDMODE, VXORIENTATION_90},
        {VXORIENTATION_180, VX_OK, VXORIENTATION_180},
        {0xF4, VX_OK, VXORIENTATION_270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        EXPECT_EQ(display.SetDisplayMode(c.requested), c.result);
        EXPECT_EQ(display.GetDisplayMode(&mode), VX_OK);
        EXPECT_EQ(mode, c.orientation);
    }
}

// The back buffer's memory is always in device order: the DIB row py holds
// device pixel (px, py), whichever orientation the picture was drawn in, and
// an open display turns in place without moving its pixels.
TEST_F(OrientationTest, BackBufferMemoryIsInDeviceOrder)
{
    // The mode is 5 pixels wide, but the bitmap width is rounded up to even, so rows start 6
    // pixels apart.
    const LONG modeWidth = 5, modeHeight = 3, rowLength = 6;
    // Each pair opens the display in one orientation and turns it to another while open, which
    // includes turning to the same one.
    for (DWORD preset : kAllOrientations)
        for (DWORD orientation : kAllOrientations) {
            SCOPED_TRACE(testing::Message() << preset << " then " << orientation);
            ASSERT_EQ(display.SetDisplayMode(preset), VX_OK);
            Open(modeWidth, modeHeight);
            ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
            CVexaSurface* back = display.GetBackBuffer();
            const LONG w = LONG(back->GetWidth()), h = LONG(back->GetHeight());
            // The mask 6 picks out the quarter turns, where the logical width is the mode height:
            // 3 instead of 5.
            EXPECT_EQ(w, (orientation & 6) ? modeHeight : modeWidth);
            EXPECT_EQ(display.GetWidth(), DWORD(w));
            const WORD* memory = InfoOf(*back).pBuffer;
            for (LONG y = 0; y < h; ++y)
                for (LONG x = 0; x < w; ++x) {
                    const POINT device = DevicePixel(orientation, x, y, w, h);
                    // Addresses are compared, not colours, so nothing has to be drawn. Device
                    // pixel (4, 2) must be at index 2 * 6 + 4 = 16.
                    EXPECT_EQ(&LogicalPixel(*back, x, y), &memory[device.y * rowLength + device.x]);
                }
            display.CloseDisplay();
        }
}

TEST_F(OrientationTest, DeviceToLogicalExamples)
{
    struct Case {
        DWORD orientation;
        DWORD modeWidth, modeHeight;
        POINT device, logical;
    };
    // Mode sizes are in device terms. At 90 degrees a 240 x 320 mode is 320 x 240 logically, with
    // x = 319 - device y and y = device x, so (239, 319) becomes (0, 239).
    const Case cases[] = {
        {VXORIENTATION_90, 240, 320, {0, 0}, {319, 0}},
        {VXORIENTATION_90, 240, 320, {239, 319}, {0, 239}},
        {VXORIENTATION_270, 240, 320, {0, 0}, {0, 239}},
        {VXORIENTATION_180, 320, 240, {0, 0}, {319, 239}},
        {VXORIENTATION_0, 320, 240, {17, 4}, {17, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        ASSERT_EQ(display.SetDisplayMode(c.orientation), VX_OK);
        Open(c.modeWidth, c.modeHeight);
        POINT pt = c.device;
        ASSERT_EQ(display.DeviceToLogical(&pt), VX_OK);
        EXPECT_EQ(pt.x, c.logical.x);
        EXPECT_EQ(pt.y, c.logical.y);
        display.CloseDisplay();
    }
}

// Turning a device position back gives the logical pixel shown there.
TEST_F(OrientationTest, DeviceToLogicalInvertsTheDeviceMapping)
{
    for (DWORD orientation : kAllOrientations) {
        SCOPED_TRACE(orientation);
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        // Unequal sides make a mix-up of width and height show, because a quarter turn gives 4 x
        // 7.
        Open(7, 4);
        const LONG w = LONG(display.GetWidth()), h = LONG(display.GetHeight());
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                POINT pt = DevicePixel(orientation, x, y, w, h);
                ASSERT_EQ(display.DeviceToLogical(&pt), VX_OK);
                EXPECT_EQ(pt.x, x);
                EXPECT_EQ(pt.y, y);
            }
        display.CloseDisplay();
    }
}

TEST_F(OrientationTest, DeviceToLogicalRectangleIsNotSorted)
{
    POINT pt = {0, 0};
    RECT rc = {0, 0, 10, 10};
    EXPECT_EQ(display.DeviceToLogical(&pt), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.DeviceToLogical(&rc), VXERR_NOTINITIALIZED);
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_180), VX_OK);
    Open(320, 240);
    // The casts choose between the POINT and RECT overloads; a bare nullptr would be ambiguous.
    EXPECT_EQ(display.DeviceToLogical(static_cast<POINT*>(nullptr)), E_INVALIDARG);
    EXPECT_EQ(display.DeviceToLogical(static_cast<RECT*>(nullptr)), E_INVALIDARG);
    // Each corner is turned as a point of its own: left 0 becomes 319 and right 10 becomes 309.
    // The result has left greater than right, so a caller that needs a normal rectangle must sort
    // it.
    ASSERT_EQ(display.DeviceToLogical(&rc), VX_OK);
    EXPECT_EQ(rc.left, 319);
    EXPECT_EQ(rc.top, 239);
    EXPECT_EQ(rc.right, 309);
    EXPECT_EQ(rc.bottom, 229);
    // Extreme positions wrap instead of overflowing.
    RECT extreme = {INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN};
    EXPECT_EQ(display.DeviceToLogical(&extreme), VX_OK);
    // Unsigned arithmetic gives the wrapped value without signed overflow: 319 - 0x80000000 is
    // 0x8000013F, or -2147483329 as a LONG.
    EXPECT_EQ(extreme.left, LONG(319u - 0x80000000u));
}

TEST_F(OrientationTest, WorksBeforeAnyDisplayOpens)
{
    EXPECT_EQ(display.SetDisplayMode(VXORIENTATION_270), VX_OK);
    EXPECT_EQ(Helper()->dwOrientation, VXORIENTATION_270);
    // The size passed in is the unturned mode, so 40 x 30 opened at 270 degrees reports 30 x 40.
    Open(40, 30);
    EXPECT_EQ(display.GetWidth(), 30u);
    EXPECT_EQ(display.GetHeight(), 40u);
    EXPECT_EQ(InfoOf(*display.GetBackBuffer()).dwOrientation, VXORIENTATION_270);
}

}  // namespace
