#include <gtest/gtest.h>

#include "core/memory.h"
#include "platform/bitmap.h"
#include "support/fixture.h"

namespace {

using vexa::test::InfoOf;
using vexa::test::LogicalPixel;

class OffscreenDisplayTest : public ::testing::Test {
protected:
    CVexaSurfaceHelper* Helper() { return VexaAccess::Helper(&draw); }
    CVexaDraw draw;
    // Declared after draw so that it is destroyed first, while the draw object it points to still
    // exists.
    CVexaDisplay display{&draw};
};

TEST_F(OffscreenDisplayTest, OpeningSetsTheDisplayState)
{
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 320, 240), VX_OK);
    const CVexaSurfaceHelper* helper = Helper();
    EXPECT_EQ(helper->display.dwDisplayWidth, 320u);
    EXPECT_EQ(helper->display.dwDisplayHeight, 240u);
    // Pitches are in bytes: one 16-bit pixel is 2, and a row of 320 pixels is 640.
    EXPECT_EQ(helper->display.lDisplayXPitch, 2);
    EXPECT_EQ(helper->display.lDisplayYPitch, 640);
    EXPECT_EQ(helper->display.dwDisplayBPP, 16u);
    EXPECT_EQ(helper->display.dwDisplayFormat, 0xA0u);
    EXPECT_TRUE(helper->bDisplayOpen);
    EXPECT_FALSE(helper->bFullscreen || helper->bVideoMemory || helper->bVSync);
    EXPECT_EQ(helper->dwOpenCount, 0u) << "offscreen displays are not counted";
    EXPECT_EQ(display.GetWidth(), 320u);

    CVexaSurface* back = display.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetWidth(), 320u);
    EXPECT_EQ(back->GetHeight(), 240u);
    DWORD flags = 0;
    back->GetSurfaceFlags(&flags);
    EXPECT_EQ(flags, VXSURFACE_OFFSCREENDISPLAY | VXSURFACE_SYSTEMMEMORY);
    EXPECT_EQ(VexaAccess::ObjectFlags(back), VXOBJECT_DIBMEMORY);
    // The back buffer works directly on the bits of the helper's DIB, so what is drawn on it lands
    // in the bitmap without a copy.
    EXPECT_EQ(InfoOf(*back).pBuffer, vexa::platform::BitmapBits(helper->hDisplayDIB));
    // ASSERT ends the test at the first pixel that is not zero, rather than logging up to 76800
    // failures.
    for (DWORD i = 0; i < 320 * 240; ++i) ASSERT_EQ(InfoOf(*back).pBuffer[i], 0) << i;

    CVexaSurface surface(&draw);
    EXPECT_EQ(surface.CreateSurface(0, 8, 8), VX_OK);
}

// Both bitmap dimensions are rounded up to even numbers, while the back buffer keeps the size
// asked for: 321 x 7 gives a bitmap of 322 x 8 and 5152 bytes. The negative height marks a
// top-down DIB, whose first row in memory is the top one.
TEST_F(OffscreenDisplayTest, OddSizesGetAnEvenBitmap)
{
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 321, 7), VX_OK);
    const vexa::platform::BitmapDescription* bitmap = vexa::platform::DescribeBitmap(Helper()->hDisplayDIB);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 322);
    EXPECT_EQ(bitmap->height, -8);
    EXPECT_EQ(bitmap->bitCount, 16u);
    EXPECT_EQ(bitmap->redMask, 0xF800u);
    EXPECT_EQ(bitmap->greenMask, 0x07E0u);
    EXPECT_EQ(bitmap->blueMask, 0x001Fu);
    EXPECT_EQ(bitmap->imageSize, 322u * 8 * 2);
    CVexaSurface* back = display.GetBackBuffer();
    EXPECT_EQ(back->GetWidth(), 321u);
    EXPECT_EQ(back->GetHeight(), 7u);
    // The step between rows counts pixels and follows the bitmap, not the visible width: 322, not
    // 321. The buffer size below is in bytes and includes the padding row and column.
    EXPECT_EQ(InfoOf(*back).lYStep, 322);
    EXPECT_EQ(InfoOf(*back).dwBufferSize, 322u * 8 * 2);
}

TEST_F(OffscreenDisplayTest, Refusals)
{
    EXPECT_EQ(display.CreateOffscreenDisplay(1, 320, 240), E_INVALIDARG);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 0, 240), E_INVALIDARG);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 320, 0), E_INVALIDARG);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 65535, 2), E_INVALIDARG);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 65534, 65534), E_OUTOFMEMORY);
    // 2^32 bytes and 128 KiB: a product in 32 bits would leave only the 128 KiB.
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 65534, 32769), E_OUTOFMEMORY);
    EXPECT_FALSE(Helper()->bDisplayOpen);
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 320, 240), VX_OK);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 320, 240), VXERR_DISPLAYOPEN);
    CVexaDisplay other(&draw);
    EXPECT_EQ(other.CreateOffscreenDisplay(0, 16, 16), VXERR_DISPLAYOPEN);
}

TEST_F(OffscreenDisplayTest, FailedBitmapLeavesTheDisplayClosed)
{
    // The failure is armed just around this call and cleared before the checks, so that the last
    // call can show that a failed open leaves nothing behind to block a retry.
    vexa::testing::FailAllocation(1);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 64, 64), E_OUTOFMEMORY);
    vexa::testing::ClearAllocationFailure();
    EXPECT_FALSE(Helper()->bDisplayOpen);
    EXPECT_EQ(Helper()->hDisplayDIB, nullptr);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_EQ(display.CreateOffscreenDisplay(0, 64, 64), VX_OK);
}

TEST_F(OffscreenDisplayTest, CloseIsSafeAndFinal)
{
    // Closing with nothing open counts as success, both before the first open and after an earlier
    // close.
    EXPECT_EQ(display.CloseDisplay(), VX_OK);
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 16), VX_OK);
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    EXPECT_EQ(display.CloseDisplay(), VX_OK);
    EXPECT_EQ(display.CloseDisplay(), VX_OK);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_EQ(Helper()->hDisplayDIB, nullptr);
    // The comparison is exact: after the close no other flag bit may remain on the display object.
    EXPECT_EQ(VexaAccess::ObjectFlags(&display), VXOBJECT_DISPLAYOWNED);
    EXPECT_EQ(surface.CreateSurface(0, 4, 4), VXERR_UNSUPPORTED);
    EXPECT_EQ(Helper()->display.dwDisplayWidth, 32u) << "the display words outlive the close";
    // Surfaces survive the close and can be used again when a display opens.
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 16), VX_OK);
    VXBUFFERDESC desc;
    EXPECT_EQ(surface.GetBuffer(&desc), VX_OK);
}

// Destroying or closing a display object that does not hold the open display
// leaves that display alone.
TEST_F(OffscreenDisplayTest, OtherDisplayObjectsLeaveTheOpenDisplayAlone)
{
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 16), VX_OK);
    {
        // The inner scope runs the destructor of other before the checks below, so both its close
        // and its destruction are covered.
        CVexaDisplay other(&draw);
        EXPECT_EQ(other.GetBackBuffer(), nullptr);
        EXPECT_EQ(other.CloseDisplay(), VX_OK);
    }
    EXPECT_TRUE(Helper()->bDisplayOpen);
    CVexaSurface* back = display.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    // (31, 15) is the last pixel of the 32 x 16 picture; writing and reading it shows that the
    // bitmap memory is still there.
    LogicalPixel(*back, 31, 15) = 0x1234;
    EXPECT_EQ(LogicalPixel(*back, 31, 15), 0x1234);
}

TEST_F(OffscreenDisplayTest, SuspendAndResume)
{
    EXPECT_EQ(display.SuspendDisplay(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.ResumeDisplay(), VXERR_NOTINITIALIZED);
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 16), VX_OK);
    // Suspending does not nest. A resume without a suspend is refused, and so is a second suspend,
    // after which a single resume is enough to allow mode changes again.
    EXPECT_EQ(display.ResumeDisplay(), VXERR_NOTLOCKED);
    EXPECT_EQ(display.SuspendDisplay(), VX_OK);
    EXPECT_EQ(display.SuspendDisplay(), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(display.SetDisplayMode(VXORIENTATION_90), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(display.ResumeDisplay(), VX_OK);
    EXPECT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
}

TEST_F(OffscreenDisplayTest, SystemFontsOnlyWhileOpen)
{
    EXPECT_EQ(display.GetSystemFont(), nullptr);
    EXPECT_EQ(display.GetSystemFontBorder(), nullptr);
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 16), VX_OK);
    EXPECT_EQ(display.GetSystemFont(), Helper()->pSystemFont);
    EXPECT_EQ(display.GetSystemFontBorder(), Helper()->pSystemFontBorder);
}

}  // namespace
