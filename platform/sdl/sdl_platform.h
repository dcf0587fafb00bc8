// The SDL platform: windows on the real desktop and a video device that
// presents through SDL renderers.
#pragma once

#include "platform/sdl/window_system.h"

namespace vexa::sdl {

class SdlPlatform final : public platform::Platform {
public:
    DWORD Kind() override { return VXPLATFORM_SDL; }
    HRESULT CreateVideoDevice(platform::VideoDevice** device) override;
    bool HasVideoDevice() override;
    platform::WindowSystem& Windows() override { return windows; }
    SdlWindowSystem& SdlWindows() { return windows; }

    void Configure(const VXSDLCONFIG& config);

private:
    SdlWindowSystem windows;
    platform::PixelLayout layout = platform::kLayout565;
};

SdlPlatform& TheSdlPlatform();

}  // namespace vexa::sdl
