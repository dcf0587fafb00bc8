// A virtual controller (SDL's virtual joystick, which needs no device) seen
// through the event pump: it connects, its buttons and axes arrive under
// their names, and it goes.
#include <algorithm>

#include "platform/sdl/sdl_fixture.h"

namespace {

using namespace vexa::test;

// Remembers the attached virtual joystick so that TearDown can detach it even when a failed ASSERT
// ends the test early.
class ControllerTest : public SdlTest {
protected:
    void TearDown() override
    {
        // Detached before the base TearDown, which drains the remaining events and goes back to
        // the headless platform.
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        SdlTest::TearDown();
    }

    // The first event of a kind, after the events before it are taken.
    static VXEVENT Next(DWORD type)
    {
        // EventsUntil asks before its first poll, so the list can be empty here and back() must
        // wait for that check. Events are polled one at a time, so the match is the last one taken
        // and later events stay queued for the next call.
        const std::vector<VXEVENT> events = EventsUntil([&](const std::vector<VXEVENT>& so_far) {
            return !so_far.empty() && so_far.back().dwType == type;
        });
        // After the timeout the last event may be of another kind; callers get an empty event and
        // check dwType before the other fields.
        return events.empty() || events.back().dwType != type ? VXEVENT{} : events.back();
    }

    // SDL's device index, or -1 while nothing is attached.
    int device = -1;
};

TEST_F(ControllerTest, VirtualControllerReportsItsButtonsAndAxes)
{
    // Every button and axis of the layout.
    SDL_VirtualJoystickDesc description = {};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit per button, bit n for SDL's button n. The axis mask works alike: six axes give 0x3F.
    description.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    description.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    // The escaped bytes lie outside ASCII, so the szText check below covers such names too.
    description.name = "Test pad \xe2\x84\x96 1";
    device = SDL_JoystickAttachVirtualEx(&description);
    ASSERT_GE(device, 0) << SDL_GetError();
    const VXEVENT added = Next(VXEVENT_CONTROLLERADDED);
    ASSERT_EQ(added.dwType, VXEVENT_CONTROLLERADDED);
    EXPECT_EQ(added.hWnd, nullptr);
    EXPECT_STREQ(added.szText, description.name);
    // This is SDL's instance ID, not the device index that attaching returned; the two must not be
    // mixed.
    const DWORD number = added.dwController;
    // SDL finds only opened controllers this way. The test opens none itself, so a result shows
    // that the library did.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(SDL_JoystickID(number));
    ASSERT_NE(controller, nullptr);
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);

    struct Button {
        SDL_GameControllerButton sdl;
        DWORD named;
    };
    // The face buttons are named by position, not by letter: A is expected as SOUTH, Y as NORTH.
    const Button buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, VXCONTROLLER_BUTTON_SOUTH},
        {SDL_CONTROLLER_BUTTON_B, VXCONTROLLER_BUTTON_EAST},
        {SDL_CONTROLLER_BUTTON_X, VXCONTROLLER_BUTTON_WEST},
        {SDL_CONTROLLER_BUTTON_Y, VXCONTROLLER_BUTTON_NORTH},
        {SDL_CONTROLLER_BUTTON_BACK, VXCONTROLLER_BUTTON_BACK},
        {SDL_CONTROLLER_BUTTON_GUIDE, VXCONTROLLER_BUTTON_GUIDE},
        {SDL_CONTROLLER_BUTTON_START, VXCONTROLLER_BUTTON_START},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, VXCONTROLLER_BUTTON_LEFTSTICK},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, VXCONTROLLER_BUTTON_RIGHTSTICK},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, VXCONTROLLER_BUTTON_LEFTSHOULDER},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, VXCONTROLLER_BUTTON_RIGHTSHOULDER},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, VXCONTROLLER_BUTTON_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VXCONTROLLER_BUTTON_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VXCONTROLLER_BUTTON_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VXCONTROLLER_BUTTON_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_MISC1, VXCONTROLLER_BUTTON_MISC},
        {SDL_CONTROLLER_BUTTON_PADDLE1, VXCONTROLLER_BUTTON_PADDLE1},
        {SDL_CONTROLLER_BUTTON_PADDLE2, VXCONTROLLER_BUTTON_PADDLE2},
        {SDL_CONTROLLER_BUTTON_PADDLE3, VXCONTROLLER_BUTTON_PADDLE3},
        {SDL_CONTROLLER_BUTTON_PADDLE4, VXCONTROLLER_BUTTON_PADDLE4},
        // SDL maps no touchpad button onto a virtual device.
    };
    for (const Button& button : buttons) {
        // The joystick button behind the controller button, whatever mapping
        // SDL gave the virtual device.
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForButton(controller, button.sdl);
        // bind.value is a union, so value.button means something only for this bind type.
        ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_BUTTON) << "button " << button.named;
        // Press, then release. Setting a button only stores its state until SDL next updates the
        // joystick; waiting for the event each time keeps the two changes from merging into none.
        for (const Uint8 state : {Uint8(1), Uint8(0)}) {
            ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, bind.value.button, state), 0) << SDL_GetError();
            const DWORD type = state ? VXEVENT_CONTROLLERBUTTONDOWN : VXEVENT_CONTROLLERBUTTONUP;
            const VXEVENT event = Next(type);
            ASSERT_EQ(event.dwType, type) << "button " << button.named;
            EXPECT_EQ(event.dwController, number);
            EXPECT_EQ(event.dwControllerButton, button.named);
        }
    }

    struct Axis {
        SDL_GameControllerAxis sdl;
        DWORD named;
        Sint16 position;
    };
    // The stick positions differ, so swapped axes would show, and include both ends of the Sint16
    // range. Triggers run from 0 to 32767 in SDL, so they are tested fully pressed.
    const Axis axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, VXCONTROLLER_AXIS_LEFTX, 12345},
        {SDL_CONTROLLER_AXIS_LEFTY, VXCONTROLLER_AXIS_LEFTY, -20000},
        {SDL_CONTROLLER_AXIS_RIGHTX, VXCONTROLLER_AXIS_RIGHTX, -32768},
        {SDL_CONTROLLER_AXIS_RIGHTY, VXCONTROLLER_AXIS_RIGHTY, 32767},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VXCONTROLLER_AXIS_TRIGGERLEFT, 32767},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VXCONTROLLER_AXIS_TRIGGERRIGHT, 32767},
    };
    for (const Axis& axis : axes) {
        const SDL_GameControllerButtonBind bind = SDL_GameControllerGetBindForAxis(controller, axis.sdl);
        ASSERT_EQ(bind.bindType, SDL_CONTROLLER_BINDTYPE_AXIS) << "axis " << axis.named;
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, bind.value.axis, axis.position), 0) << SDL_GetError();
        const VXEVENT event = Next(VXEVENT_CONTROLLERAXIS);
        ASSERT_EQ(event.dwType, VXEVENT_CONTROLLERAXIS) << "axis " << axis.named;
        EXPECT_EQ(event.dwController, number);
        EXPECT_EQ(event.dwAxis, axis.named);
        // Positions arrive unscaled and with their sign: -20000 set on LEFTY is expected as
        // -20000.
        EXPECT_EQ(event.lAxisValue, axis.position);
    }

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    // Cleared so that TearDown does not detach the device a second time.
    device = -1;
    const VXEVENT removed = Next(VXEVENT_CONTROLLERREMOVED);
    ASSERT_EQ(removed.dwType, VXEVENT_CONTROLLERREMOVED);
    // The removal must carry the number given at connection, so that a program can tell which
    // controller went.
    EXPECT_EQ(removed.dwController, number);
}

}  // namespace
