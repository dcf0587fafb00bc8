// SDL key codes as the virtual-key codes of the key list, so that a key event
// compares directly with what GetKeyList reports.
#pragma once

#include <SDL.h>

#include "vexadraw/keys.h"
#include "vexadraw/types.h"

namespace vexa::sdl {

// 0 for a key that has no virtual-key code.
DWORD VirtualKeyOf(SDL_Keycode key);

}  // namespace vexa::sdl
