// Game controllers through SDL's game-controller interface: each controller
// is opened when it connects, so that its buttons and axes reach the queue,
// and closed when it goes.
#pragma once

#include <SDL.h>

#include "VexaPlatform.h"

namespace vexa::sdl {

// Starts SDL's game-controller subsystem unless it runs already; where it
// cannot start, no controller events arrive.
void StartControllers();
// Fills *out from a controller event; false for an event of no controller
// the pump reports (another kind, or a controller that could not be opened).
bool TranslateControllerEvent(const SDL_Event& event, VXEVENT* out);

}  // namespace vexa::sdl
