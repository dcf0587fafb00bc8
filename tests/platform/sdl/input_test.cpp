// Keyboard and pointer input sent through the X server (XTEST, as a real
// keyboard and mouse would) arrives from the event pump as virtual-key codes
// and client positions.
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/sdl_fixture.h"

namespace {

using namespace vexa::test;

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

    static std::vector<std::string> Texts(const std::vector<VXEVENT>& events, HWND window)
    {
        std::vector<std::string> texts;
        for (const VXEVENT& event : events)
            if (event.dwType == VXEVENT_TEXTINPUT && event.hWnd == window) texts.push_back(event.szText);
        return texts;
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
    const Key keys[] = {
        {"Left", VXK_LEFT},         {"Up", VXK_UP},
        {"Right", VXK_RIGHT},       {"Down", VXK_DOWN},
        {"Return", VXK_RETURN},     {"1", VXK_1},
        {"2", VXK_2},               {"3", VXK_3},
        {"a", VXK_A},               {"z", VXK_Z},
        {"F1", VXK_F1},             {"F12", VXK_F12},
        {"Escape", VXK_ESCAPE},     {"space", VXK_SPACE},
        {"Shift_L", VXK_SHIFT},     {"Control_L", VXK_CONTROL},
        {"Alt_L", VXK_ALT},         {"Pause", VXK_PAUSE},
        {"BackSpace", VXK_BACKSPACE}, {"Tab", VXK_TAB},
        {"Home", VXK_HOME},         {"End", VXK_END},
        {"Prior", VXK_PAGEUP},      {"Next", VXK_PAGEDOWN},
        {"Insert", VXK_INSERT},     {"Delete", VXK_DELETE},
        {"KP_Enter", VXK_RETURN},   {"KP_Add", VXK_NUMPAD_ADD},
        {"KP_Multiply", VXK_NUMPAD_MULTIPLY}, {"KP_Insert", VXK_NUMPAD0},
        {"KP_End", VXK_NUMPAD1},    {"KP_Delete", VXK_NUMPAD_DECIMAL},
        {"comma", VXK_COMMA},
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
    EXPECT_GE(ups, LONG(expected.size()) - 1);
}

// Text arrives only while text input is on, one event per character typed,
// in UTF-8 beyond ASCII too; the keys typed arrive as key events either way.
TEST_F(InputTest, TypedTextArrivesAsUtf8WhileTextInputIsOn)
{
    HWND window = FocusedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(BindKeysyms(window, {XK_eacute, XK_Cyrillic_zhe, XK_EuroSign}));
    VexaPumpEvents(nullptr, nullptr);
    auto keysDown = [&](size_t count) {
        return [&, count](const std::vector<VXEVENT>& so_far) { return KeysDown(so_far, window).size() >= count; };
    };

    ASSERT_TRUE(RunXdotool("type --delay 5 ab"));
    std::vector<VXEVENT> events = EventsUntil(keysDown(2));
    EXPECT_EQ(KeysDown(events, window), (std::vector<DWORD>{VXK_A, VXK_B}));
    EXPECT_TRUE(Texts(events, window).empty());

    VexaStartTextInput();
    EXPECT_TRUE(VexaIsTextInputActive());
    ASSERT_TRUE(RunXdotool("type --delay 5 'h\xc3\xa9 \xd0\xb6\xe2\x82\xac!'"));
    const std::vector<std::string> typed = {"h", "\xc3\xa9", " ", "\xd0\xb6", "\xe2\x82\xac", "!"};
    events = EventsUntil([&](const std::vector<VXEVENT>& so_far) { return Texts(so_far, window).size() >= typed.size(); });
    EXPECT_EQ(Texts(events, window), typed);
    EXPECT_GE(KeysDown(events, window).size(), typed.size());

    VexaStopTextInput();
    EXPECT_FALSE(VexaIsTextInputActive());
    ASSERT_TRUE(RunXdotool("type --delay 5 c"));
    events = EventsUntil(keysDown(1));
    EXPECT_EQ(KeysDown(events, window), std::vector<DWORD>{VXK_C});
    EXPECT_TRUE(Texts(events, window).empty());
}

// The setting belongs to the program, not to the platform in use: made on
// the headless platform it holds when the SDL platform starts, whatever
// state SDL itself was left in.
TEST_F(InputTest, TextInputSettingHoldsAcrossPlatforms)
{
    for (const bool on : {true, false}) {
        ASSERT_EQ(VexaSelectPlatform(VXPLATFORM_HEADLESS), VX_OK);
        on ? VexaStartTextInput() : VexaStopTextInput();
        on ? SDL_StopTextInput() : SDL_StartTextInput();
        ASSERT_EQ(VexaSelectPlatform(VXPLATFORM_SDL), VX_OK);
        EXPECT_EQ(VexaIsTextInputActive(), on ? TRUE : FALSE);
        EXPECT_EQ(SDL_IsTextInputActive(), on ? SDL_TRUE : SDL_FALSE);
    }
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

// Each click of a wheel button is one step: up and down on the vertical
// axis, left and right on the horizontal one, at the pointer's position.
TEST_F(InputTest, WheelStepsArriveOnBothAxes)
{
    HWND window = FocusedWindow();
    ASSERT_NE(window, nullptr);
    char arguments[160];
    std::snprintf(arguments, sizeof arguments,
                  "mousemove --sync --window %lu 37 41 click 4 click 4 click 4 click 5 click 6 click 7 click 7",
                  XWindowOf(window));
    ASSERT_TRUE(RunXdotool(arguments));
    auto wheels = [&](const std::vector<VXEVENT>& events) {
        std::vector<VXEVENT> found;
        for (const VXEVENT& event : events)
            if (event.dwType == VXEVENT_MOUSEWHEEL && event.hWnd == window) found.push_back(event);
        return found;
    };
    const std::vector<VXEVENT> steps =
        wheels(EventsUntil([&](const std::vector<VXEVENT>& so_far) { return wheels(so_far).size() >= 7; }));
    ASSERT_EQ(steps.size(), 7u);
    const POINT expected[] = {{0, 1}, {0, 1}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 0}};
    for (size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].lWheelX, expected[i].x) << "step " << i;
        EXPECT_EQ(steps[i].lWheelY, expected[i].y) << "step " << i;
        EXPECT_EQ(steps[i].pt.x, 37);
        EXPECT_EQ(steps[i].pt.y, 41);
        EXPECT_EQ(steps[i].dwButtons, 0u);
    }
}

}  // namespace
