/*
 * Keeps the window system and pixel layout in one platform object and makes video devices from
 * them.
 */
#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/video_device.h"

namespace vexa::sdl {

HRESULT SdlPlatform::CreateVideoDevice(platform::VideoDevice** device)
{
    return CreateDevice(windows, layout, device);
}

bool SdlPlatform::HasVideoDevice() { return DeviceExists(); }

void SdlPlatform::Configure(const VXSDLCONFIG& config)
{
    layout = config.dwPixelFormat == VXDESKTOP_555 ? platform::kLayout555 : platform::kLayout565;
    windows.ShowMessageBoxes(config.bShowMessageBoxes != FALSE);
}

SdlPlatform& TheSdlPlatform()
{
    // Built on the first call; callers compare its address with Current() to tell whether SDL is
    // in use.
    static SdlPlatform platform;
    return platform;
}

}  // namespace vexa::sdl
