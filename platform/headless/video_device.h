// The simulated video device: surfaces in memory with a configurable row
// padding, video memory that runs out, a flip chain whose front surface is
// the screen image, blits with colour key, mirrors and stretching, colour
// fills, clippers, and surfaces that a test can make lost.
#pragma once

#include "platform/platform.h"

namespace vexa::headless {

// The one device alive, or null.
bool DeviceExists();
HRESULT CreateDevice(platform::VideoDevice** device);
void LoseAllSurfaces();

}  // namespace vexa::headless
