// What the window manager does to a window reaches the program through the
// event pump: a request to close, a new size, minimising and restoring.
#include <algorithm>

#include "platform/sdl/sdl_fixture.h"

namespace {

using namespace vexa::test;

// The window is compared as well as the type, so an event meant for another window cannot satisfy
// a test.
bool Has(const std::vector<VXEVENT>& events, DWORD type, HWND window)
{
    return std::any_of(events.begin(), events.end(),
                       [&](const VXEVENT& e) { return e.dwType == type && e.hWnd == window; });
}

class WindowEventsTest : public SdlTest {};

TEST_F(WindowEventsTest, CloseRequest)
{
    HWND window = MakeWindow(L"close test", RECT{20, 20, 120, 100});
    ASSERT_NE(window, nullptr);
    // Pending events are pumped before the request, so those from creating the window do not mix
    // with the answer.
    VexaPumpEvents(nullptr, nullptr);
    AskToClose(window);
    const auto events = EventsUntil([&](const std::vector<VXEVENT>& e) { return Has(e, VXEVENT_CLOSE, window); });
    EXPECT_TRUE(Has(events, VXEVENT_CLOSE, window));
    // Asking is not closing: the program decides.
    RECT client;
    EXPECT_TRUE(VexaGetClientRect(window, &client));
}

// A window made larger shows the next frame scaled to its new size.
TEST_F(WindowEventsTest, ResizedWindowShowsTheNextFrameAtItsNewSize)
{
    // The client area is 64 by 48, the same as the display's picture, so the picture starts out
    // unscaled and the later factor is exactly 3.
    HWND window = MakeWindow(L"resize test", RECT{20, 20, 84, 68}, VXWS_CAPTION | VXWS_THICKFRAME);
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.OpenDisplay(0, window, 64, 48, 0, 0, 16, 0), VX_OK);
    VexaPumpEvents(nullptr, nullptr);

    ResizeFromOutside(window, 192, 144);
    const auto events = EventsUntil([&](const std::vector<VXEVENT>& e) { return Has(e, VXEVENT_SIZE, window); });
    // The event carries the new client size in pt, so the entry itself is needed here and not only
    // its presence.
    const auto size = std::find_if(events.begin(), events.end(),
                                   [&](const VXEVENT& e) { return e.dwType == VXEVENT_SIZE && e.hWnd == window; });
    ASSERT_NE(size, events.end());
    EXPECT_EQ(size->pt.x, 192);
    EXPECT_EQ(size->pt.y, 144);

    RECT left = {0, 0, 32, 48};
    // Colours have red in the low byte: this fills the buffer green, and the next call paints
    // columns 0 to 31 red.
    ASSERT_EQ(display.GetBackBuffer()->FillRect(nullptr, 0x0000FF00, 0, nullptr), VX_OK);
    ASSERT_EQ(display.GetBackBuffer()->FillRect(&left, 0x000000FF, 0, nullptr), VX_OK);
    ASSERT_EQ(display.Flip(), VX_OK);
    // xwd reads over its own connection, so the flipped frame must have reached the server first.
    SyncWithServer(window);
    std::string error;
    const WindowImage image = CaptureWindow(XWindowOf(window), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(image.width, 192);
    ASSERT_EQ(image.height, 144);
    // Three times larger: logical column 31 ends at client column 95.
    EXPECT_EQ(image.At(95, 100) & 0xF8FCF8, 0xF80000u);
    EXPECT_EQ(image.At(96, 100) & 0xF8FCF8, 0x00FC00u);

    // Pointer positions scale with the new size.
    POINT corner = {191, 143};
    ASSERT_EQ(display.DeviceToLogical(&corner), VX_OK);
    // 191 * 64 / 192 is 63 and 143 * 48 / 144 is 47, so the last client pixel maps to the last
    // logical one.
    EXPECT_EQ(corner.x, 63);
    EXPECT_EQ(corner.y, 47);
}

TEST_F(WindowEventsTest, MinimiseAndRestore)
{
    HWND window = MakeWindow(L"hide test", RECT{20, 20, 120, 100});
    ASSERT_NE(window, nullptr);
    VexaPumpEvents(nullptr, nullptr);
    MarkHidden(window, true);
    auto events = EventsUntil([&](const std::vector<VXEVENT>& e) { return Has(e, VXEVENT_MINIMIZE, window); });
    ASSERT_TRUE(Has(events, VXEVENT_MINIMIZE, window));
    RECT client;
    ASSERT_TRUE(VexaGetClientRect(window, &client));
    // A minimised window keeps a valid handle: the query succeeds and gives a width of 0.
    EXPECT_EQ(client.right - client.left, 0);

    MarkHidden(window, false);
    events = EventsUntil([&](const std::vector<VXEVENT>& e) { return Has(e, VXEVENT_RESTORE, window); });
    ASSERT_TRUE(Has(events, VXEVENT_RESTORE, window));
    ASSERT_TRUE(VexaGetClientRect(window, &client));
    // The width is 120 - 20 = 100 again, so minimising did not lose the size.
    EXPECT_EQ(client.right - client.left, 100);
}

}  // namespace
