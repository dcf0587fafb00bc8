// The SDL platform of a library built without SDL: never available.
#include "platform/sdl/sdl_host.h"
#include "vexadraw/results.h"

namespace vexa::sdl {

HRESULT UseSdlPlatform(const VXSDLCONFIG&) { return VXERR_UNSUPPORTED; }
HWND WrapWindow(SDL_Window*) { return nullptr; }
SDL_Window* WindowOf(HWND) { return nullptr; }
bool PollEvent(VXEVENT*) { return false; }
void SetTextInput(bool) {}

}  // namespace vexa::sdl
