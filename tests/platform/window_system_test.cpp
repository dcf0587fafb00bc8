/*
 * Checks the headless window system through two entrances, the public Vexa functions and the
 * platform's Windows() interface. Both act on the same windows, so a test can change a window
 * through one and read the result through the other. Windows last until they are destroyed or the
 * desktop is configured again, so a test that needs its own settings configures first and creates
 * windows afterwards. Message boxes and debug text are followed to standard error, which the tests
 * capture.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/debug_output.h"
#include "platform/headless_fixture.h"
#include "platform/platform.h"

namespace {

using namespace vexa::platform;
using vexa::test::HeadlessTest;

class WindowSystemTest : public HeadlessTest {};

// Titles match exactly, case included, and a destroyed window can be neither found nor destroyed a
// second time.
TEST_F(WindowSystemTest, CreateFindAndDestroy)
{
    HWND first = MakeWindow(L"tool", RECT{10, 20, 110, 70});
    HWND second = MakeWindow(L"game", RECT{0, 0, 50, 50});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(VexaFindWindow(L"tool"), first);
    EXPECT_EQ(VexaFindWindow(L"game"), second);
    EXPECT_EQ(VexaFindWindow(L"Tool"), nullptr);
    EXPECT_EQ(VexaFindWindow(nullptr), nullptr);
    EXPECT_TRUE(Current().Windows().IsWindow(first));
    EXPECT_TRUE(VexaDestroyWindow(first));
    EXPECT_FALSE(VexaDestroyWindow(first));
    EXPECT_FALSE(Current().Windows().IsWindow(first));
    EXPECT_EQ(VexaFindWindow(L"tool"), nullptr);
    EXPECT_EQ(VexaCreateWindow(nullptr), nullptr);
    EXPECT_EQ(MakeWindow(L"far", RECT{0, 0, 0x7FFFFFFF, 10}), nullptr) << "positions that could overflow";
    // Reconfiguring is accepted here because no video device is open.
    ASSERT_EQ(VexaConfigureHeadless(nullptr), VX_OK);
    EXPECT_FALSE(Current().Windows().IsWindow(second)) << "a restart destroys every window";
}

// The client area is the window less its frame, which its style decides.
TEST_F(WindowSystemTest, ClientAreaFollowsTheStyle)
{
    struct Case {
        DWORD style;
        BOOL menu;
        RECT client;  // screen coordinates of a window at (100, 50, 300, 250)
    };
    // A border takes 1 pixel from each side, and so does a caption, which takes 20 more from the
    // top. A thick frame takes 4 in place of that 1, and a menu another 20 from the top. With
    // caption, thick frame and menu the top is 50 + 4 + 20 + 20 = 94 and the right edge 300 - 4 =
    // 296.
    const Case cases[] = {
        {0, FALSE, {100, 50, 300, 250}},
        {VXWS_BORDER, FALSE, {101, 51, 299, 249}},
        {VXWS_CAPTION, FALSE, {101, 71, 299, 249}},
        {VXWS_CAPTION | VXWS_THICKFRAME, FALSE, {104, 74, 296, 246}},
        {VXWS_CAPTION | VXWS_THICKFRAME, TRUE, {104, 94, 296, 246}},
        {VXWS_POPUP, FALSE, {100, 50, 300, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.style << " menu " << c.menu);
        HWND window = MakeWindow(L"framed", RECT{100, 50, 300, 250}, c.style, c.menu);
        RECT client;
        ASSERT_TRUE(VexaGetClientRect(window, &client));
        EXPECT_EQ(client.left, c.client.left);
        EXPECT_EQ(client.top, c.client.top);
        EXPECT_EQ(client.right, c.client.right);
        EXPECT_EQ(client.bottom, c.client.bottom);
        // The outer rectangle for that client rectangle is the window's.
        RECT outer = {0, 0, client.right - client.left, client.bottom - client.top};
        // Runs the calculation backwards from a client area placed at the origin. With caption and
        // thick frame, 192 x 172 grows by 4 + 4 across and 24 + 4 down to 200 x 200. Only sizes
        // are compared, as the position is not the window's.
        ASSERT_TRUE(Current().Windows().OuterRectForClient(&outer, WindowStyle{c.style, 0, c.menu != FALSE}));
        EXPECT_EQ(outer.right - outer.left, 200);
        EXPECT_EQ(outer.bottom - outer.top, 200);
        VexaDestroyWindow(window);
    }
}

// Asking a minimised window for its client area succeeds and gives an empty rectangle, so a caller
// has to look at the size and not just at the result.
TEST_F(WindowSystemTest, MinimisedWindowsHaveNoClientArea)
{
    HWND window = MakeWindow(L"small", RECT{0, 0, 40, 30});
    ASSERT_TRUE(VexaSetWindowMinimized(window, TRUE));
    RECT client;
    ASSERT_TRUE(Current().Windows().GetClientRect(window, &client));
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
    ASSERT_TRUE(VexaSetWindowMinimized(window, FALSE));
    ASSERT_TRUE(Current().Windows().GetClientRect(window, &client));
    EXPECT_EQ(client.right, 40);
    EXPECT_FALSE(VexaSetWindowMinimized(nullptr, TRUE));
}

TEST_F(WindowSystemTest, PlacementStyleAndWorkArea)
{
    // Comes before the window is made, since configuring destroys the windows that exist.
    Configure([](VXHEADLESSCONFIG& c) { c.rcWorkArea = RECT{0, 32, 640, 480}; });
    WindowSystem& windows = Current().Windows();
    HWND window = MakeWindow(L"placed", RECT{5, 5, 25, 25}, VXWS_POPUP);
    RECT area;
    ASSERT_TRUE(windows.GetWorkArea(&area));
    EXPECT_EQ(area.top, 32);
    // Resizing and moving are independent: the move keeps the new height, so the bottom ends at 9
    // + 40 = 49.
    ASSERT_TRUE(windows.SetWindowSize(window, 60, 40));
    ASSERT_TRUE(windows.MoveWindow(window, 7, 9));
    RECT rect;
    ASSERT_TRUE(VexaGetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.bottom, 49);
    // Topmost is held in the extended style, so replacing the style next drops VXWS_POPUP but
    // leaves the window topmost.
    ASSERT_TRUE(windows.SetTopmost(window, true));
    ASSERT_TRUE(windows.SetStyle(window, VXWS_CAPTION));
    DWORD style = 0, exStyle = 0;
    ASSERT_TRUE(VexaGetWindowStyle(window, &style, &exStyle));
    EXPECT_EQ(style, VXWS_CAPTION);
    EXPECT_EQ(exStyle, VXWS_EX_TOPMOST);
    LONG width = 0, height = 0;
    // The screen size is the full 480 rows, although the work area leaves out the top 32.
    ASSERT_TRUE(windows.GetScreenSize(&width, &height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    VXHEADLESSCONFIG config;
    VexaGetDefaultHeadlessConfig(&config);
    // One column wider than the screen.
    config.rcWorkArea = RECT{0, 0, 641, 480};
    EXPECT_EQ(VexaConfigureHeadless(&config), E_INVALIDARG);
    // Back within the screen, so that the format alone can cause the next refusal.
    config.rcWorkArea = RECT{0, 0, 640, 480};
    config.dwDesktopFormat = 9;
    EXPECT_EQ(VexaConfigureHeadless(&config), E_INVALIDARG);
}

TEST_F(WindowSystemTest, MessageBoxesAreRecordedAndWrittenOut)
{
    HWND owner = MakeWindow(L"owner", RECT{0, 0, 10, 10});
    testing::internal::CaptureStderr();
    Current().Windows().ShowMessage(owner, "VexaDraw", "Something failed.", VXMB_ICONERROR);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("VexaDraw: Something failed."), std::string::npos) << written;
    ASSERT_EQ(VexaGetMessageCount(), 1u);
    VXMESSAGE message;
    ASSERT_TRUE(VexaGetMessage(0, &message));
    EXPECT_EQ(message.hOwner, owner);
    EXPECT_EQ(message.dwStyle, VXMB_ICONERROR);
    EXPECT_STREQ(message.szCaption, "VexaDraw");
    EXPECT_STREQ(message.szText, "Something failed.");
    // Messages are numbered from 0, so with one recorded there is no number 1 yet.
    EXPECT_FALSE(VexaGetMessage(1, &message));
    const std::string longText(500, 'x');
    // Keeps the long line out of the test's own output; the captured text is dropped.
    testing::internal::CaptureStderr();
    Current().Windows().ShowMessage(nullptr, "caption", longText.c_str(), 0);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(VexaGetMessage(1, &message));
    // The record's text field has a fixed size: longer text is cut to leave room for the
    // terminating zero, and reading it still succeeds.
    EXPECT_EQ(std::string(message.szText), longText.substr(0, sizeof message.szText - 1));
}

TEST_F(WindowSystemTest, DebugLinesGoToTheSink)
{
    std::string text;
    {
        // Takes the debug text while it lives; after the block, output goes to standard error. The
        // text is copied out because the object is gone by then.
        vexa::test::DebugLines lines;
        vexa::platform::DebugOutput("Lost Surface - Blt()\n");
        text = lines.text;
    }
    EXPECT_EQ(text, "Lost Surface - Blt()\n");
    testing::internal::CaptureStderr();
    // A line break is added when the text does not end in one, and not doubled when it does.
    vexa::platform::DebugOutput("no newline");
    vexa::platform::DebugOutput("one newline\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no newline\none newline\n");
}

}  // namespace
