// Keyboard and pointer input sent through the X server (XTEST, as a real
// keyboard and mouse would) arrives from the event pump as virtual-key codes
// and client positions.
#include <algorithm>
#include <cstdio>

#include "platform/sdl/sdl_fixture.h"

namespace {

using namespace vexa::test;

// Drives a real window with the xdotool program and checks the events that come back. Each test
// first gets a focused window whose earlier events have been discarded, then runs one xdotool
// command and collects events until the expected ones are there or the wait times out. Key tests
// reduce the events to an ordered list of codes, while the pointer test picks out the move, press
// and release. A timeout is not reported by itself; it shows up as missing events in the checks
// that follow.
class InputTest : public SdlTest {
protected:
    // A window with the keyboard focus, and the events of its appearing
    // taken.
    HWND FocusedWindow()
    {
        HWND window = MakeWindow(L"input test", RECT{30, 30, 30 + 160, 30 + 120});
        if (!window) return nullptr;
        char arguments[64];
        std::snprintf(arguments, sizeof arguments, "windowfocus --sync %lu", XWindowOf(window));
        // A failure here is only recorded, since gtest's ASSERT macros need a function that
        // returns void.
        EXPECT_TRUE(RunXdotool(arguments));
        VexaPumpEvents(nullptr, nullptr);
        return window;
    }

    static std::vector<DWORD> KeysDown(const std::vector<VXEVENT>& events, HWND window)
    {
        std::vector<DWORD> keys;
        // Repeats are dropped so that a key held long enough to repeat still counts once, and the
        // list can be compared in order with the keys sent.
        for (const VXEVENT& event : events)
            if (event.dwType == VXEVENT_KEYDOWN && !event.bRepeat && event.hWnd == window) keys.push_back(event.dwKey);
        return keys;
    }
};

TEST_F(InputTest, KeysArriveAsVirtualKeyCodes)
{
    HWND window = FocusedWindow();
    ASSERT_NE(window, nullptr);
    struct Key {
        const char* name;  // as the X server names it
        DWORD virtualKey;
    };
    // Codes name keys, not characters: an unshifted a gives 'A', and Return and KP_Enter both give
    // 0x0D. Modifiers are pressed and released like the rest, so Shift_L does not affect the keys
    // after it.
    const Key keys[] = {
        {"Left", 0x25},    {"Up", 0x26},        {"Right", 0x27},     {"Down", 0x28},  {"Return", 0x0D},
        {"1", 0x31},       {"2", 0x32},         {"3", 0x33},         {"a", 'A'},      {"z", 'Z'},
        {"F1", 0x70},      {"F12", 0x7B},       {"Escape", 0x1B},    {"space", 0x20}, {"Shift_L", 0x10},
        {"Control_L", 0x11}, {"BackSpace", 0x08}, {"Tab", 0x09},     {"Home", 0x24},  {"Delete", 0x2E},
        {"KP_Enter", 0x0D}, {"comma", 0xBC},
    };
    std::string arguments = "key --delay 5";
    std::vector<DWORD> expected;
    for (const Key& key : keys) {
        arguments += std::string(" ") + key.name;
        expected.push_back(key.virtualKey);
    }
    ASSERT_TRUE(RunXdotool(arguments));
    const std::vector<VXEVENT> events = EventsUntil(
        [&](const std::vector<VXEVENT>& so_far) { return KeysDown(so_far, window).size() >= expected.size(); });
    EXPECT_EQ(KeysDown(events, window), expected);
    const auto ups =
        std::count_if(events.begin(), events.end(), [](const VXEVENT& e) { return e.dwType == VXEVENT_KEYUP; });
    // Collecting stops as soon as the last key-down arrives, so the key-up belonging to it may not
    // have been taken yet. For 22 keys, 21 releases are enough.
    EXPECT_GE(ups, LONG(expected.size()) - 1);
}

// The key list's codes are what the pump reports, on a turned display too:
// turned a quarter, the physical left arrow means up.
TEST_F(InputTest, KeyListCodesCompareWithKeyEvents)
{
    HWND window = FocusedWindow();
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    CVexaInput input(&draw);
    // The turn comes before GetKeyList, so that the list is filled for the turned display. The
    // input object is given only draw, not the display.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    ASSERT_EQ(input.OpenInput(), VX_OK);
    VXKEYLIST list;
    ASSERT_EQ(input.GetKeyList(&list), VX_OK);

    ASSERT_TRUE(RunXdotool("key --delay 5 Left Return 2"));
    const std::vector<VXEVENT> events =
        EventsUntil([&](const std::vector<VXEVENT>& so_far) { return KeysDown(so_far, window).size() >= 3; });
    const std::vector<DWORD> down = KeysDown(events, window);
    // The checks below index three entries, so a shorter list after a timeout has to end the test
    // here.
    ASSERT_EQ(down.size(), 3u);
    EXPECT_EQ(down[0], list.dwUp);
    EXPECT_EQ(down[1], list.dwStart);
    EXPECT_EQ(down[2], list.dwButton2);
}

// Positions are client coordinates, which DeviceToLogical turns into the
// back buffer's, here scaled down by two.
TEST_F(InputTest, PointerPositionsAreClientCoordinates)
{
    HWND window = FocusedWindow();
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    // An 80 x 60 mode shown in a 160 x 120 client area makes each back-buffer pixel two client
    // pixels wide and high.
    ASSERT_EQ(display.OpenDisplay(0, window, 80, 60, 160, 120, 16, 0), VX_OK);
    // Discards whatever opening the display has queued, so that the events collected later start
    // with the pointer's.
    VexaPumpEvents(nullptr, nullptr);

    char arguments[96];
    std::snprintf(arguments, sizeof arguments, "mousemove --sync --window %lu 37 91 click 1", XWindowOf(window));
    ASSERT_TRUE(RunXdotool(arguments));
    // The release is the last event the command causes, so the move and the press have been taken
    // by the time it is seen.
    auto released = [](const std::vector<VXEVENT>& so_far) {
        return std::any_of(so_far.begin(), so_far.end(), [](const VXEVENT& e) { return e.dwType == VXEVENT_MOUSEUP; });
    };
    const std::vector<VXEVENT> events = EventsUntil(released);
    const VXEVENT* move = nullptr;
    const VXEVENT* press = nullptr;
    const VXEVENT* release = nullptr;
    // A later event of the same type replaces an earlier one, so move ends up at the final
    // position if the pointer is reported more than once. The pointers stay valid because events
    // is not changed afterwards.
    for (const VXEVENT& event : events) {
        if (event.hWnd != window) continue;
        if (event.dwType == VXEVENT_MOUSEMOVE) move = &event;
        if (event.dwType == VXEVENT_MOUSEDOWN) press = &event;
        if (event.dwType == VXEVENT_MOUSEUP) release = &event;
    }
    ASSERT_NE(move, nullptr);
    ASSERT_NE(press, nullptr);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(move->pt.x, 37);
    EXPECT_EQ(move->pt.y, 91);
    EXPECT_EQ(press->pt.x, 37);
    EXPECT_EQ(press->pt.y, 91);
    EXPECT_EQ(press->dwButton, VXMOUSE_LEFT);
    // dwButton is the button that changed, while dwButtons is the state after the event: left on
    // the press, 0 once it is released.
    EXPECT_EQ(press->dwButtons, VXMOUSE_LEFT);
    EXPECT_EQ(release->dwButton, VXMOUSE_LEFT);
    EXPECT_EQ(release->dwButtons, 0u);

    // The conversion overwrites its argument, so it works on a copy. Both coordinates are odd to
    // show the rounding: 37 / 2 = 18.5 becomes 18 and 91 / 2 = 45.5 becomes 45.
    POINT logical = press->pt;
    ASSERT_EQ(display.DeviceToLogical(&logical), VX_OK);
    EXPECT_EQ(logical.x, 18);
    EXPECT_EQ(logical.y, 45);
}

}  // namespace
