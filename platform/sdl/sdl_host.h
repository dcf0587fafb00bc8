// What the host API reaches of the SDL platform. When the library is built
// without SDL these report that the platform is unavailable.
#pragma once

#include "VexaPlatform.h"

namespace vexa::sdl {

constexpr VXSDLCONFIG DefaultSdlConfig() { return VXSDLCONFIG{VXDESKTOP_565, TRUE}; }

// Starts SDL's video and makes the SDL platform the one in use.
HRESULT UseSdlPlatform(const VXSDLCONFIG& config);
// Null unless the SDL platform is in use.
HWND WrapWindow(SDL_Window* window);
SDL_Window* WindowOf(HWND window);
// False when no event waits or the SDL platform is not in use.
bool PollEvent(VXEVENT* event);
// Turns SDL's text input on or off while the SDL platform is in use.
void SetTextInput(bool on);

}  // namespace vexa::sdl
