/*
 * Turns SDL's controller events into the host API's, while a map shared by the handlers records
 * which controllers are open. StartControllers gets SDL's subsystem running; the pump then hands
 * its events to TranslateControllerEvent, which picks a handler by event type. An added device
 * gets its map entry there, button and axis events are reported only while that entry exists, and
 * removal deletes it. *out is written only when the result is true.
 */
#include "platform/sdl/controllers.h"

#include <map>

namespace vexa::sdl {

namespace {

// The controllers opened, by SDL's instance number, which is never reused
// within a process and so serves as the controller's number.
std::map<SDL_JoystickID, SDL_GameController*> openControllers;

struct NamedButton {
    SDL_GameControllerButton button;
    DWORD controllerButton;
};

// Ties SDL's button numbers to the host API's own; a button without a row here is not reported.
constexpr NamedButton kButtons[] = {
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
    {SDL_CONTROLLER_BUTTON_TOUCHPAD, VXCONTROLLER_BUTTON_TOUCHPAD},
};

struct NamedAxis {
    SDL_GameControllerAxis axis;
    DWORD controllerAxis;
};

constexpr NamedAxis kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, VXCONTROLLER_AXIS_LEFTX},
    {SDL_CONTROLLER_AXIS_LEFTY, VXCONTROLLER_AXIS_LEFTY},
    {SDL_CONTROLLER_AXIS_RIGHTX, VXCONTROLLER_AXIS_RIGHTX},
    {SDL_CONTROLLER_AXIS_RIGHTY, VXCONTROLLER_AXIS_RIGHTY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, VXCONTROLLER_AXIS_TRIGGERLEFT},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, VXCONTROLLER_AXIS_TRIGGERRIGHT},
};

bool Opened(SDL_JoystickID id) { return openControllers.count(id) != 0; }

// A device index names a device only until the next device comes or goes,
// so the controller is opened at once and known from then on by its number.
bool Open(int deviceIndex, VXEVENT* out)
{
    // A second open would raise SDL's reference count, which the one close in Close would not
    // bring back to zero, and would announce the controller again.
    if (Opened(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return false;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return false;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    openControllers[id] = controller;
    out->dwType = VXEVENT_CONTROLLERADDED;
    out->dwController = DWORD(id);
    // A name too long for szText is cut between whole UTF-8 characters; without a name the text
    // stays empty, as Translate clears the event beforehand.
    if (const char* name = SDL_GameControllerName(controller)) SDL_utf8strlcpy(out->szText, name, sizeof out->szText);
    return true;
}

bool Close(SDL_JoystickID id, VXEVENT* out)
{
    const auto found = openControllers.find(id);
    // A controller that could not be opened has no entry, so its removal goes unreported just as
    // its arrival did.
    if (found == openControllers.end()) return false;
    SDL_GameControllerClose(found->second);
    openControllers.erase(found);
    out->dwType = VXEVENT_CONTROLLERREMOVED;
    out->dwController = DWORD(id);
    return true;
}

bool Button(const SDL_ControllerButtonEvent& event, VXEVENT* out)
{
    if (!Opened(event.which)) return false;
    for (const NamedButton& named : kButtons)
        if (named.button == event.button) {
            out->dwType = event.state == SDL_PRESSED ? VXEVENT_CONTROLLERBUTTONDOWN : VXEVENT_CONTROLLERBUTTONUP;
            out->dwController = DWORD(event.which);
            out->dwControllerButton = named.controllerButton;
            return true;
        }
    return false;
}

bool Axis(const SDL_ControllerAxisEvent& event, VXEVENT* out)
{
    if (!Opened(event.which)) return false;
    for (const NamedAxis& named : kAxes)
        if (named.axis == event.axis) {
            out->dwType = VXEVENT_CONTROLLERAXIS;
            out->dwController = DWORD(event.which);
            out->dwAxis = named.controllerAxis;
            // SDL's value passes unscaled and with no dead zone: sticks run from -32768 to 32767,
            // triggers from 0 to 32767.
            out->lAxisValue = event.value;
            return true;
        }
    return false;
}

}  // namespace

void StartControllers()
{
    // SDL counts subsystem starts, so the check keeps repeated calls from UseSdlPlatform from
    // adding to that count.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool TranslateControllerEvent(const SDL_Event& event, VXEVENT* out)
{
    switch (event.type) {
    // Here which is a device index, but in the removal event below it is the instance number, the
    // key of the map.
    case SDL_CONTROLLERDEVICEADDED: return Open(event.cdevice.which, out);
    case SDL_CONTROLLERDEVICEREMOVED: return Close(event.cdevice.which, out);
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return Button(event.cbutton, out);
    case SDL_CONTROLLERAXISMOTION: return Axis(event.caxis, out);
    default: return false;
    }
}

}  // namespace vexa::sdl
