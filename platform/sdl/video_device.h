// The video device of the SDL platform. Its surfaces live in memory: a
// windowed primary surface is the window itself, and blits onto it show the
// back surface scaled in the window; a flip chain's surfaces are of the
// full-screen mode's size, and flipping shows the back surface on the whole
// screen. SDL gives no video memory, so off-screen video surfaces are
// refused and video-memory queries fail, as on hardware without any.
#pragma once

#include "platform/sdl/window_system.h"

namespace vexa::sdl {

// The one device alive, or null.
bool DeviceExists();
// Surfaces are made in layout, a 16-bit layout.
HRESULT CreateDevice(SdlWindowSystem& windows, const platform::PixelLayout& layout, platform::VideoDevice** device);

}  // namespace vexa::sdl
