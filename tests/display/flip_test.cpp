/*
 * Checks what reaches the headless screen when a display is flipped, and what Flip answers when it
 * cannot present. The drawing tests paint a random back buffer, flip once and compare screen
 * pixels with the painted picture, scaled and converted for a window and one to one in full
 * screen. The others walk the display through its states (closed, offscreen, suspended, minimised,
 * window destroyed) or inject platform failures, and use the present and flip counters to tell
 * whether anything was shown. Injected results and the desktop configuration live outside the
 * display object, so each loop closes the display before it sets up the next case.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/window_display_fixture.h"
#include "render/pixel_reference.h"

namespace {

using namespace vexa::test;

class FlipTest : public WindowDisplayTest {
protected:
    // Random pixels in the back buffer; 5-5-5 pictures keep bit 15 clear.
    std::vector<WORD> PaintBackBuffer(unsigned seed)
    {
        // A generator of its own makes the picture depend only on the seed, the size and the
        // format.
        std::mt19937 random(seed);
        std::vector<WORD> picture(Back()->GetWidth() * Back()->GetHeight());
        const bool format555 = (Helper()->display.dwDisplayFormat & VXFORMAT_555) != 0;
        for (WORD& pixel : picture) pixel = WORD(random() & (format555 ? 0x7FFF : 0xFFFF));
        WriteLogical(*Back(), picture);
        return picture;
    }
};

// What the screen shows at each client pixel after Flip: the back buffer
// scaled to the client area, in the desktop's format.
TEST_F(FlipTest, WindowedPresentsTheBackBufferScaledAndConverted)
{
    // The window size is the one asked for; the test reads the real client area back through
    // Client() and scales by that.
    struct Case {
        DWORD desktop, padding;
        DWORD width, height, windowWidth, windowHeight;
    };
    const Case cases[] = {
        {VXDESKTOP_565, 0, 320, 240, 640, 480},  // twice as large
        {VXDESKTOP_565, 0, 64, 48, 0, 0},        // rows of equal pitch: one block copy
        {VXDESKTOP_565, 6, 64, 48, 0, 0},        // padded rows
        {VXDESKTOP_565, 0, 321, 7, 0, 0},        // odd width
        {VXDESKTOP_555, 2, 33, 5, 99, 10},
        {VXDESKTOP_32, 0, 321, 7, 0, 0},
        {VXDESKTOP_32, 12, 40, 30, 20, 15},      // half as large
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "desktop " << c.desktop << " padding " << c.padding << " " << c.width
                                        << "x" << c.height << " in " << c.windowWidth << "x" << c.windowHeight);
        // The desktop is configured while no display is open, and the window is made after it, so
        // both belong to the new desktop.
        display.CloseDisplay();
        Configure([&](VXHEADLESSCONFIG& config) {
            config.dwScreenWidth = 800;
            config.dwScreenHeight = 600;
            config.rcWorkArea = RECT{0, 0, 800, 600};
            config.dwDesktopFormat = c.desktop;
            config.dwPitchPadding = c.padding;
        });
        window = MakeWindow(L"flip", RECT{3, 5, 10, 10});
        ASSERT_EQ(OpenWindowed(c.width, c.height, c.windowWidth, c.windowHeight), VX_OK);
        const std::vector<WORD> picture = PaintBackBuffer(c.width * 7 + c.desktop);
        ASSERT_EQ(display.Flip(), VX_OK);
        EXPECT_EQ(Counters().dwPresents, 1u);

        const RECT client = Client();
        const LONG cw = client.right - client.left, ch = client.bottom - client.top;
        for (LONG y = 0; y < ch; ++y)
            for (LONG x = 0; x < cw; ++x) {
                // Nearest pixel, rounded down: with 33 pixels shown across 99, x = 5 gives 5 * 33
                // / 99 = 1, so columns 3 to 5 all show pixel 1. Multiplying before dividing
                // matters, as x / cw alone would be 0.
                const DWORD p = picture[size_t(y * LONG(c.height) / ch) * c.width + size_t(x * LONG(c.width) / cw)];
                // On a 32-bit desktop each 5-6-5 channel moves to the top of its byte and the low
                // bits stay zero, so 0xFFFF becomes 0xF8FCF8, not full white. On a 16-bit desktop
                // the pixel is shown unchanged.
                const DWORD expected =
                    c.desktop == VXDESKTOP_32 ? ((p >> 8) & 0xF8) << 16 | ((p >> 3) & 0xFC) << 8 | (p & 0x1F) << 3 : p;
                ASSERT_EQ(ScreenPixel(client.left + x, client.top + y), expected) << x << ", " << y;
            }
        // The right edge is exclusive, so client.right is the first column outside.
        EXPECT_EQ(ScreenPixel(client.left - 1, client.top), 0u) << "nothing outside the client area";
        EXPECT_EQ(ScreenPixel(client.right, client.bottom - 1), 0u);
    }
}

TEST_F(FlipTest, FullscreenFlipsTheChain)
{
    for (DWORD flags : {0u, VXDISPLAY_SYSTEMMEMORY, VXDISPLAY_VSYNC}) {
        SCOPED_TRACE(flags);
        display.CloseDisplay();
        ASSERT_EQ(OpenFullscreen(33, 20, flags), VX_OK);
        // The seed differs per flag set, so a picture left over from the previous round cannot
        // pass for this one.
        const std::vector<WORD> picture = PaintBackBuffer(flags + 1);
        // Counted as a difference, so flips made before this point do not matter.
        const DWORD flips = Counters().dwFlips;
        ASSERT_EQ(display.Flip(), VX_OK);
        EXPECT_EQ(Counters().dwFlips, flips + 1);
        for (LONG y = 0; y < 20; ++y)
            for (LONG x = 0; x < 33; ++x) ASSERT_EQ(ScreenPixel(x, y), picture[y * 33 + x]) << x << ", " << y;
    }
}

TEST_F(FlipTest, Refusals)
{
    // No display has been opened yet.
    EXPECT_EQ(display.Flip(), VXERR_NOTINITIALIZED);
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 16), VX_OK);
    EXPECT_EQ(display.Flip(), VXERR_UNSUPPORTED);
    display.CloseDisplay();

    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    ASSERT_EQ(display.SuspendDisplay(), VX_OK);
    // A suspended display is refused as locked, and resuming lifts that: the flips after this
    // succeed.
    EXPECT_EQ(display.Flip(), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(display.ResumeDisplay(), VX_OK);

    // A minimised window shows nothing and that is no failure.
    VexaSetWindowMinimized(window, TRUE);
    EXPECT_EQ(display.Flip(), VX_OK);
    // The count stays at 0 here and reaches 1 after the next flip, which proves that the minimised
    // flip returned VX_OK without presenting.
    EXPECT_EQ(Counters().dwPresents, 0u);
    VexaSetWindowMinimized(window, FALSE);
    EXPECT_EQ(display.Flip(), VX_OK);
    EXPECT_EQ(Counters().dwPresents, 1u);

    // The window goes while the display is still open; from then on the display answers as if it
    // had not been opened. ResumeDisplay reports VXERR_NOTLOCKED instead, because the earlier
    // suspension was already lifted.
    VexaDestroyWindow(window);
    EXPECT_EQ(display.Flip(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_EQ(display.SuspendDisplay(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.ResumeDisplay(), VXERR_NOTLOCKED);
}

TEST_F(FlipTest, SuspendAndResume)
{
    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    EXPECT_EQ(display.ResumeDisplay(), VXERR_NOTLOCKED);
    ASSERT_EQ(display.SuspendDisplay(), VX_OK);
    EXPECT_EQ(display.SuspendDisplay(), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(display.SetDisplayMode(VXORIENTATION_90), VXERR_LOCKEDSURFACES);
    CVexaSurface surface(&draw);
    // The surface was never created, yet the answer is about the suspension: that check comes
    // first.
    EXPECT_EQ(display.PresentQuarterSize(&surface), VXERR_LOCKEDSURFACES);
    VexaDestroyWindow(window);
    // Here the window is destroyed during a suspension, so the missing window is reported and not
    // VXERR_NOTLOCKED.
    EXPECT_EQ(display.ResumeDisplay(), VXERR_NOTINITIALIZED);
}

TEST_F(FlipTest, PresentQuarterSizePresentsNothing)
{
    CVexaSurface surface(&draw);
    // The checks come in a fixed order: null argument, then no display, then unsupported even on
    // an open one.
    EXPECT_EQ(display.PresentQuarterSize(nullptr), E_INVALIDARG);
    EXPECT_EQ(display.PresentQuarterSize(&surface), VXERR_NOTINITIALIZED);
    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    EXPECT_EQ(display.PresentQuarterSize(&surface), VXERR_UNSUPPORTED);
    EXPECT_EQ(Counters().dwPresents, 0u);
}

// A present or flip that finds the blitter still busy is tried again; any
// other failure is reported.
TEST_F(FlipTest, StillDrawingIsRetried)
{
    struct Case {
        bool fullscreen;
        DWORD operation;
        HRESULT injected;
        HRESULT result;
    };
    const Case cases[] = {
        {false, VXOP_BLT, VXPLATFORM_STILLDRAWING, VX_OK},
        {true, VXOP_FLIP, VXPLATFORM_STILLDRAWING, VX_OK},
        {false, VXOP_BLT, E_FAIL, VXERR_VIDEOOPERATION},
        {true, VXOP_FLIP, E_FAIL, VXERR_VIDEOOPERATION},
        {false, VXOP_LOCK, E_FAIL, VXERR_VIDEOOPERATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullscreen << " " << c.operation << " " << std::hex << c.injected);
        display.CloseDisplay();
        ASSERT_EQ(c.fullscreen ? OpenFullscreen(16, 8) : OpenWindowed(16, 8), VX_OK);
        const VXVIDEOCOUNTERS before = Counters();
        VexaInjectResult(c.operation, c.injected, 0, 3);
        EXPECT_EQ(display.Flip(), c.result);
        // Replaces the injected result, so that what a case did not use up does not reach the next
        // one.
        VexaInjectResult(c.operation, 0, 0, 0);
        const VXVIDEOCOUNTERS after = Counters();
        // A window adds to dwPresents and full screen to dwFlips, so the sum serves both. A
        // retried flip still counts once, and a failed one not at all.
        EXPECT_EQ(after.dwFlips + after.dwPresents - before.dwFlips - before.dwPresents, SUCCEEDED(c.result) ? 1u : 0u);
        // An ordinary failure must not be taken for lost memory.
        EXPECT_FALSE(Helper()->bSurfacesLost);
    }
}

// Lost memory found by Flip: the front buffer is restored on the spot and
// Flip goes on; lost memory later in Flip is reported. The application then
// sees the loss until it restores its surfaces.
TEST_F(FlipTest, LostSurfaces)
{
    struct Case {
        bool fullscreen;
        DWORD operation;  // 0: every surface lost
        HRESULT result;
        const char* line;
    };
    const Case cases[] = {
        {false, 0, VX_OK, "Lost Surface - Flip(FrontBuffer): Restoring All Surfaces"},
        {true, 0, VX_OK, "Lost Surface - Flip(FrontBuffer): Restoring All Surfaces"},
        {false, VXOP_LOCK, VXERR_SURFACELOST, "Lost Surface - Flip(Lock): Returning VXERR_SURFACELOST"},
        {false, VXOP_BLT, VXERR_SURFACELOST, "Lost Surface - Flip(PresentWindow): Returning VXERR_SURFACELOST"},
        {true, VXOP_FLIP, VXERR_SURFACELOST, "Lost Surface - Flip(PresentFullscreen): Returning VXERR_SURFACELOST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        display.CloseDisplay();
        ASSERT_EQ(c.fullscreen ? OpenFullscreen(16, 8) : OpenWindowed(16, 8), VX_OK);
        EXPECT_EQ(display.SurfacesAreLost(), VX_OK);
        // Starts collecting after the display is open, so the text must be exactly the one line
        // from Flip.
        DebugLines lines;
        if (c.operation)
            VexaInjectResult(c.operation, VXPLATFORM_SURFACELOST, 0, 1);
        else
            VexaLoseVideoSurfaces();
        EXPECT_EQ(display.Flip(), c.result);
        EXPECT_EQ(lines.text, c.line);
        // The loss is still reported even in the cases where Flip itself returned VX_OK; only
        // RestoreAllVideoSurfaces clears it.
        EXPECT_EQ(display.SurfacesAreLost(), VXERR_SURFACELOST);
        EXPECT_EQ(display.RestoreAllVideoSurfaces(), VX_OK);
        EXPECT_EQ(display.SurfacesAreLost(), VX_OK);
        EXPECT_EQ(display.Flip(), VX_OK);
    }
}

}  // namespace
