/*
 * Connects the platform interface to the simulated desktop and its video device, through one
 * shared instance built on first use.
 */
#include "platform/headless/headless_platform.h"

#include "platform/headless/desktop.h"
#include "platform/headless/video_device.h"
#include "platform/injection.h"

namespace vexa::headless {

HRESULT HeadlessPlatform::CreateVideoDevice(platform::VideoDevice** device) { return CreateDevice(device); }

bool HeadlessPlatform::HasVideoDevice() { return DeviceExists(); }

HRESULT HeadlessPlatform::Restart(const VXHEADLESSCONFIG* config)
{
    if (DeviceExists()) return VXERR_DISPLAYOPEN;
    // Comes before the resets, so a refused configuration leaves the windows and injections as
    // they were.
    if (HRESULT hr = Configure(config); FAILED(hr)) return hr;
    windows.Reset();
    platform::ClearInjections();
    return VX_OK;
}

HeadlessPlatform& TheHeadlessPlatform()
{
    static HeadlessPlatform platform;
    return platform;
}

}  // namespace vexa::headless
