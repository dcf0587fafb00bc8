// The headless platform: windows on a simulated desktop and a simulated video
// device, used by default and by every test.
#pragma once

#include "platform/headless/window_system.h"

namespace vexa::headless {

class HeadlessPlatform final : public platform::Platform {
public:
    DWORD Kind() override { return VXPLATFORM_HEADLESS; }
    HRESULT CreateVideoDevice(platform::VideoDevice** device) override;
    bool HasVideoDevice() override;
    platform::WindowSystem& Windows() override { return windows; }

    // Starts afresh with config (null: the defaults).
    HRESULT Restart(const VXHEADLESSCONFIG* config);

private:
    HeadlessWindowSystem windows;
};

HeadlessPlatform& TheHeadlessPlatform();

}  // namespace vexa::headless
