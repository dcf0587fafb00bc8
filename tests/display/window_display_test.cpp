/*
 * Opens, breaks, closes and reopens a display over the headless platform, checking after each step
 * both the result and what it left behind: helper state, window style and position, surface
 * counts, recorded messages and the process's display record. The tests work on the fixture's
 * display and window, so the order inside a test matters: a display is closed before the platform
 * is configured anew or another window is used. VexaInjectResult arms a failure of one platform
 * operation, which the next opening then meets.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "display/platform_display.h"
#include "platform/window_display_fixture.h"
#include "render/pixel_reference.h"

namespace {

using namespace vexa::test;
using vexa::DisplayRecord;

// Returns the text of the newest message, or an empty string when there is none. The zero test
// comes first because count - 1 would wrap round in a DWORD. Caption and style are checked on the
// way, with EXPECT, as gtest's ASSERT macros need a function that returns void.
std::string LastMessageText()
{
    VXMESSAGE message{};
    const DWORD count = VexaGetMessageCount();
    if (count == 0 || !VexaGetMessage(count - 1, &message)) return "";
    EXPECT_STREQ(message.szCaption, "VexaDraw");
    EXPECT_EQ(message.dwStyle, VXMB_ICONERROR);
    return message.szText;
}

class OpenDisplayTest : public WindowDisplayTest {};

TEST_F(OpenDisplayTest, RefusalsChangeNothing)
{
    // This handle is not null but no longer names a window. The null handle is tried separately
    // after the loop.
    HWND gone = MakeWindow(L"gone", RECT{0, 0, 10, 10});
    VexaDestroyWindow(gone);
    struct Case {
        DWORD flags;
        bool validWindow;
        DWORD width, height, bpp;
    };
    // A row is meant to fail for one reason while its other arguments stay acceptable. The
    // full-screen row with a depth of 0 is refused for its zero height:
    // FullscreenIgnoresTheWindowSizes opens with depth 0 and succeeds.
    const Case cases[] = {
        {VXDISPLAY_SYSTEMMEMORY | VXDISPLAY_VIDEOMEMORY, true, 320, 240, 16},
        {VXDISPLAY_FULLSCREEN | VXDISPLAY_SYSTEMMEMORY | VXDISPLAY_VIDEOMEMORY, true, 320, 240, 16},
        {VXDISPLAY_VIDEOMEMORY, true, 320, 240, 16},
        {0, true, 320, 240, 8},
        {VXDISPLAY_FULLSCREEN, true, 320, 240, 32},
        {0, true, 0, 240, 16},
        {VXDISPLAY_FULLSCREEN, true, 320, 0, 0},
        {0x2000, true, 320, 240, 16},
        {0x8, true, 320, 240, 16},
        {0, false, 320, 240, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << std::dec << " " << c.width << "x" << c.height << "x"
                                        << c.bpp << (c.validWindow ? "" : " no window"));
        EXPECT_EQ(display.OpenDisplay(c.flags, c.validWindow ? window : gone, c.width, c.height, 0, 0, c.bpp, 0),
                  E_INVALIDARG);
        // A refused argument is not counted as an opening. Failures later in the set-up are, as
        // SetUpFailuresShowAMessage checks.
        EXPECT_EQ(Helper()->dwOpenCount, 0u);
        EXPECT_FALSE(Helper()->bDisplayOpen);
        EXPECT_EQ(DisplayRecord(), nullptr);
    }
    EXPECT_EQ(display.OpenDisplay(0, nullptr, 320, 240, 0, 0, 16, 0), E_INVALIDARG);
    EXPECT_EQ(VexaGetMessageCount(), 0u);

    // An offscreen display occupies the object too, so opening a window on it gives
    // VXERR_DISPLAYOPEN. Neither call moves the open count.
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 32, 32), VX_OK);
    EXPECT_EQ(OpenWindowed(320, 240), VXERR_DISPLAYOPEN);
    EXPECT_EQ(Helper()->dwOpenCount, 0u);
}

// 320 x 240 shown in a 640 x 480 client area.
TEST_F(OpenDisplayTest, WindowedDisplayState)
{
    ASSERT_EQ(OpenWindowed(320, 240, 640, 480), VX_OK);
    const CVexaSurfaceHelper* helper = Helper();
    EXPECT_EQ(helper->dwOpenCount, 1u);
    EXPECT_TRUE(helper->bDisplayOpen);
    EXPECT_FALSE(helper->bFullscreen || helper->bVideoMemory || helper->bVSync);
    EXPECT_EQ(helper->dwDisplayFlags, VXDISPLAY_SYSTEMMEMORY);
    EXPECT_EQ(helper->dwModeWidth, 320u);
    EXPECT_EQ(helper->dwModeHeight, 240u);
    EXPECT_EQ(helper->dwWindowWidth, 640u);
    EXPECT_EQ(helper->dwWindowHeight, 480u);
    EXPECT_EQ(helper->dwModeBPP, 16u);
    EXPECT_EQ(helper->dwRefreshRate, 60u);
    EXPECT_EQ(helper->hWnd, window);
    EXPECT_EQ(helper->display.dwDisplayWidth, 320u);
    // At 16 bits a pixel takes 2 bytes, so a row of 320 pixels takes 640 bytes. The Y pitch
    // matches the window width here only by chance.
    EXPECT_EQ(helper->display.lDisplayXPitch, 2);
    EXPECT_EQ(helper->display.lDisplayYPitch, 640);
    EXPECT_EQ(helper->display.dwDisplayBPP, 16u);
    EXPECT_EQ(helper->display.dwDisplayFormat, VXFORMAT_565 | VXFORMAT_DIRECT);
    EXPECT_EQ(helper->dwFreeVidMemAtStart, 12u << 20);

    const RECT client = Client();
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480);
    DWORD flags = 0;
    ASSERT_EQ(Back()->GetSurfaceFlags(&flags), VX_OK);
    EXPECT_EQ(flags, VXSURFACE_CLEAR | VXSURFACE_SYSTEMMEMORY);
    EXPECT_EQ(VexaAccess::ObjectFlags(Back()), VXOBJECT_OWNSMEMORY);
    EXPECT_EQ(Back()->GetWidth(), 320u);
    ASSERT_EQ(display.GetSurfaceFlags(&flags), VX_OK);
    EXPECT_EQ(flags & VXSURFACE_PRIMARY, 0u);
    // Starts as 0xFF so that a call which wrote nothing would not pass for a status of 0.
    DWORD status = 0xFF;
    ASSERT_EQ(display.GetHWStatus(&status), VX_OK);
    EXPECT_EQ(status, 0u);
    EXPECT_NE(display.GetSystemFont(), nullptr);
}

TEST_F(OpenDisplayTest, WindowIsRestyledAndPlacedInTheWorkArea)
{
    display.CloseDisplay();
    // The work area starts at (16, 24), so the pop-up made at (0, 0) lies partly outside it and
    // has to be moved, while the window at (100, 100) already lies inside.
    Configure([](VXHEADLESSCONFIG& c) { c.rcWorkArea = RECT{16, 24, 640, 480}; });
    window = MakeWindow(L"popup", RECT{0, 0, 50, 50}, VXWS_POPUP | VXWS_BORDER);
    const VXWINDOWDESC topmost = {L"topmost", VXWS_CAPTION, VXWS_EX_TOPMOST, FALSE, RECT{100, 100, 150, 150}};
    HWND other = VexaCreateWindow(&topmost);

    ASSERT_EQ(OpenWindowed(64, 48), VX_OK);
    DWORD style = 0, exStyle = 0;
    ASSERT_TRUE(VexaGetWindowStyle(window, &style, &exStyle));
    // The pop-up style is gone, the border is kept, and a caption and a sizing frame are added.
    EXPECT_EQ(style, VXWS_BORDER | VXWS_CAPTION | VXWS_THICKFRAME) << std::hex << style;
    RECT rect;
    ASSERT_TRUE(VexaGetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 16);
    EXPECT_EQ(rect.top, 24);
    const RECT client = Client();
    EXPECT_EQ(client.right - client.left, 64);
    EXPECT_EQ(client.bottom - client.top, 48);
    display.CloseDisplay();

    // The helpers open on the fixture's window member, so assigning it redirects the next opening.
    window = other;
    ASSERT_EQ(OpenWindowed(64, 48, 80, 60), VX_OK);
    ASSERT_TRUE(VexaGetWindowStyle(window, &style, &exStyle));
    EXPECT_EQ(style, VXWS_CAPTION) << "only pop-up windows are restyled";
    EXPECT_EQ(exStyle, 0u) << "no longer on top";
    ASSERT_TRUE(VexaGetWindowRect(window, &rect));
    // Already inside the work area, so the window stays where it was although its size changes.
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(Client().right - Client().left, 80);
}

TEST_F(OpenDisplayTest, FullscreenIgnoresTheWindowSizes)
{
    ASSERT_EQ(display.OpenDisplay(VXDISPLAY_FULLSCREEN | VXDISPLAY_VSYNC, window, 320, 240, 320, 240, 16, 0), VX_OK);
    const CVexaSurfaceHelper* helper = Helper();
    EXPECT_TRUE(helper->bFullscreen && helper->bVideoMemory && helper->bVSync);
    // Video memory was not asked for; full screen adds it to the flags.
    EXPECT_EQ(helper->dwDisplayFlags, VXDISPLAY_FULLSCREEN | VXDISPLAY_VSYNC | VXDISPLAY_VIDEOMEMORY);
    EXPECT_EQ(helper->dwWindowWidth, 320u);
    EXPECT_EQ(helper->dwWindowHeight, 240u);
    display.CloseDisplay();

    // A window size of 640 x 480 is passed on purpose: the helper must still report the 320 x 240
    // of the mode. Depth 0 is accepted in full screen.
    ASSERT_EQ(display.OpenDisplay(VXDISPLAY_FULLSCREEN, window, 320, 240, 640, 480, 0, 0), VX_OK);
    EXPECT_EQ(helper->dwWindowWidth, 320u);
    EXPECT_EQ(helper->dwWindowHeight, 240u);
    EXPECT_FALSE(helper->bVSync);
    DWORD width = 0, height = 0;
    ASSERT_TRUE(VexaGetScreenSize(&width, &height));
    EXPECT_EQ(width, 320u);
    EXPECT_EQ(height, 240u);
    // The count runs on over a close: two openings in this test give 2.
    EXPECT_EQ(helper->dwOpenCount, 2u);

    DWORD flags = 0;
    ASSERT_EQ(display.GetSurfaceFlags(&flags), VX_OK);
    EXPECT_EQ(flags, VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM | VXSURFACE_PRIMARY);
    ASSERT_EQ(Back()->GetSurfaceFlags(&flags), VX_OK);
    EXPECT_EQ(flags, VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM);
    EXPECT_EQ(VexaAccess::ObjectFlags(Back()), VXOBJECT_DISPLAYOWNED);
    // The back buffer belongs to the open display, so a caller cannot give it a new surface.
    EXPECT_EQ(Back()->CreateSurface(0, 8, 8), VXERR_INVALIDSURFACE);
    for (WORD pixel : ReadLogical(*Back())) ASSERT_EQ(pixel, 0);
    DWORD status = 0;
    ASSERT_EQ(display.GetHWStatus(&status), VX_OK);
    EXPECT_EQ(status, VXHWSTATUS_VIDEOMEMORY);

    display.CloseDisplay();
    EXPECT_EQ(Counters().dwSurfaces, 0u);
    ASSERT_TRUE(VexaGetScreenSize(&width, &height));
    EXPECT_EQ(width, 640u) << "closing gives the desktop its mode back";
    // Back() may be null once the display is closed, so the object is then reached through
    // VexaAccess. Its flags must have gone back from display-owned to owning its memory.
    EXPECT_EQ(VexaAccess::ObjectFlags(Back() ? Back() : VexaAccess::BackBuffer(&display)), VXOBJECT_OWNSMEMORY);
}

// The failures while the display is set up: a message with the window as its
// owner, the display closed again, and the result.
TEST_F(OpenDisplayTest, SetUpFailuresShowAMessage)
{
    struct Case {
        bool fullscreen;
        DWORD operation, count;
        HRESULT result;
        const char* text;
    };
    // The count column is how many times the operation fails. VXOP_SETDISPLAYMODE needs 2, because
    // a single failure is made good by the retry without a refresh rate and the opening would
    // succeed.
    const Case cases[] = {
        {false, VXOP_CREATEDEVICE, 1, E_OUTOFMEMORY, "Could not initialize main window."},
        {false, VXOP_CREATESURFACE, 1, E_OUTOFMEMORY, "Could not initialize main window."},
        {false, VXOP_CLIPPERWINDOW, 1, E_OUTOFMEMORY, "Could not initialize main window."},
        {true, VXOP_SETCOOPERATION, 1, VXERR_UNSUPPORTEDMODE, "This display card does not support (320x240x16BPP)@60Hz."},
        {true, VXOP_SETDISPLAYMODE, 2, VXERR_UNSUPPORTEDMODE, "This display card does not support (320x240x16BPP)@60Hz."},
        {true, VXOP_GETATTACHED, 1, VXERR_UNSUPPORTEDMODE, "This display card does not support (320x240x16BPP)@60Hz."},
        {false, VXOP_GETPIXELFORMAT, 1, VXERR_UNSUPPORTED, "Failed initializing DirectDraw."},
        {true, VXOP_GETPIXELFORMAT, 1, VXERR_UNSUPPORTED, "Failed initializing DirectDraw."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "operation " << c.operation << (c.fullscreen ? " full screen" : ""));
        const DWORD messages = VexaGetMessageCount();
        // The third argument is the number of calls let through before the failing ones, here
        // none, and the fourth the number that fail.
        VexaInjectResult(c.operation, E_FAIL, 0, c.count);
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.fullscreen ? OpenFullscreen(320, 240) : OpenWindowed(320, 240), c.result);
        const std::string written = testing::internal::GetCapturedStderr();
        // Disarms whatever is left of the failure so that it cannot reach the next row.
        VexaInjectResult(c.operation, 0, 0, 0);
        EXPECT_NE(written.find(c.text), std::string::npos) << written;
        ASSERT_EQ(VexaGetMessageCount(), messages + 1);
        EXPECT_EQ(LastMessageText(), c.text);
        // The count taken before the opening is the index of the one message added since.
        VXMESSAGE message;
        ASSERT_TRUE(VexaGetMessage(messages, &message));
        EXPECT_EQ(message.hOwner, window);
        EXPECT_FALSE(Helper()->bDisplayOpen);
        EXPECT_EQ(DisplayRecord(), nullptr);
        EXPECT_EQ(Counters().dwSurfaces, 0u);
        EXPECT_EQ(display.GetBackBuffer(), nullptr);
    }
    EXPECT_EQ(Helper()->dwOpenCount, DWORD(std::size(cases))) << "each passed the argument checks";
    ASSERT_EQ(OpenWindowed(320, 240), VX_OK);
}

// A mode the monitor refuses at the asked refresh rate is tried once more
// at its own.
TEST_F(OpenDisplayTest, ModeIsRetriedWithoutARefreshRate)
{
    ASSERT_EQ(display.OpenDisplay(VXDISPLAY_FULLSCREEN, window, 320, 240, 0, 0, 16, 75), VX_OK);
    EXPECT_EQ(Helper()->dwRefreshRate, 75u);
    display.CloseDisplay();
    // One failure uses up the first attempt, and the second, at the monitor's own rate, succeeds
    // without a message.
    VexaInjectResult(VXOP_SETDISPLAYMODE, E_FAIL, 0, 1);
    ASSERT_EQ(OpenFullscreen(320, 240), VX_OK);
    EXPECT_EQ(VexaGetMessageCount(), 0u);
}

TEST_F(OpenDisplayTest, DesktopsOfOtherDepths)
{
    struct Case {
        DWORD desktop;
        HRESULT result;
        DWORD format;
    };
    // A 32-bit desktop still gives a 5-6-5 display, while a 5-5-5 desktop passes its own layout
    // on.
    const Case cases[] = {
        {VXDESKTOP_24, VXERR_UNSUPPORTEDMODE, 0},
        {VXDESKTOP_8, VXERR_UNSUPPORTEDMODE, 0},
        {VXDESKTOP_32, VX_OK, VXFORMAT_565},
        {VXDESKTOP_555, VX_OK, VXFORMAT_555},
        {VXDESKTOP_565, VX_OK, VXFORMAT_565},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        display.CloseDisplay();
        Configure([&](VXHEADLESSCONFIG& config) { config.dwDesktopFormat = c.desktop; });
        window = MakeWindow(L"depth", RECT{0, 0, 100, 100});
        // A refusal also writes its text to the error stream; capturing keeps the expected text
        // out of the test's output.
        testing::internal::CaptureStderr();
        EXPECT_EQ(OpenWindowed(64, 48), c.result);
        testing::internal::GetCapturedStderr();
        if (FAILED(c.result)) {
            EXPECT_EQ(LastMessageText(),
                      "Failed initializing DirectDraw. Only 16-bit and 32-bit displays are supported in windowed mode.");
            EXPECT_FALSE(Helper()->bDisplayOpen);
            EXPECT_EQ(Counters().dwSurfaces, 0u);
            continue;
        }
        // The refused rows ahead of this one have shown messages, so a count of zero relies on the
        // list starting empty again in each round.
        EXPECT_EQ(VexaGetMessageCount(), 0u);
        EXPECT_EQ(Helper()->display.dwDisplayFormat, c.format | VXFORMAT_DIRECT);
    }
    // Full screen, a 16-bit mode keeps a 5-5-5 desktop's layout.
    display.CloseDisplay();
    Configure([](VXHEADLESSCONFIG& config) { config.dwDesktopFormat = VXDESKTOP_555; });
    window = MakeWindow(L"depth", RECT{0, 0, 100, 100});
    ASSERT_EQ(OpenFullscreen(64, 48), VX_OK);
    EXPECT_EQ(Helper()->display.dwDisplayFormat, VXFORMAT_555 | VXFORMAT_DIRECT);
}

// A failure to map the front buffer leaves the display closed but keeps the
// platform record; the next opening releases it first.
TEST_F(OpenDisplayTest, FrontBufferMappingFailure)
{
    VexaInjectResult(VXOP_LOCK, E_FAIL, 0, 1);
    EXPECT_EQ(OpenFullscreen(64, 48), VXERR_VIDEOOPERATION);
    EXPECT_FALSE(Helper()->bDisplayOpen);
    EXPECT_NE(DisplayRecord(), nullptr);
    EXPECT_EQ(VexaGetMessageCount(), 0u);
    ASSERT_EQ(OpenFullscreen(64, 48), VX_OK);
    // The failed opening counts as well: it had passed the argument checks before the lock failed.
    EXPECT_EQ(Helper()->dwOpenCount, 2u);
    display.CloseDisplay();
    EXPECT_EQ(DisplayRecord(), nullptr);

    // The same failure for the back buffer leaves the display open, with a
    // back buffer that has no memory to draw into.
    VexaInjectResult(VXOP_LOCK, E_FAIL, 1, 1);
    EXPECT_EQ(OpenFullscreen(64, 48), VXERR_VIDEOOPERATION);
    EXPECT_TRUE(Helper()->bDisplayOpen);
    EXPECT_EQ(Back()->FillRect(nullptr, 0, VXFILLRECT_OPACITY, nullptr), VXERR_NOTINITIALIZED);
    EXPECT_EQ(display.Flip(), VX_OK);
}

// The window display's record is the process's one; another context's
// offscreen display, opened, closed and destroyed meanwhile, leaves it to
// the context that holds it.
TEST_F(OpenDisplayTest, OffscreenDisplaysOfOtherContextsLeaveItAlone)
{
    ASSERT_EQ(OpenWindowed(64, 48), VX_OK);
    {
        // The context is declared before its display, so the display is destroyed first when the
        // block ends.
        CVexaDraw otherDraw;
        CVexaDisplay other(&otherDraw);
        ASSERT_EQ(other.CreateOffscreenDisplay(0, 32, 24), VX_OK);
        DWORD total = 0, free = 0;
        EXPECT_EQ(other.GetAvailableVidMem(0, &total, &free), VXERR_UNSUPPORTED);
        EXPECT_EQ(other.CloseDisplay(), VX_OK);
        // Left open on purpose, so that the destructor has a display to close while the window
        // display is still showing.
        ASSERT_EQ(other.CreateOffscreenDisplay(0, 32, 24), VX_OK);
    }
    ASSERT_NE(DisplayRecord(), nullptr);
    VXVIDEOCOUNTERS before{}, after{};
    VexaGetVideoCounters(&before);
    // The record still being there is not enough: the flip has to reach the screen, which shows as
    // exactly one more present.
    EXPECT_EQ(display.Flip(), VX_OK);
    VexaGetVideoCounters(&after);
    EXPECT_EQ(after.dwPresents, before.dwPresents + 1);
}

}  // namespace
