/*
 * Ties the simulated windows and the video device into one platform object and lets both start
 * afresh, which is refused while a device is alive.
 */
#include "display/platform/headless/headless_platform.h"

#include "display/platform/headless/desktop.h"
#include "display/platform/headless/video_device.h"
#include "display/platform/injection.h"

namespace vexa::headless {

HRESULT HeadlessPlatform::CreateVideoDevice(platform::VideoDevice** device) { return CreateDevice(device); }

bool HeadlessPlatform::HasVideoDevice() { return DeviceExists(); }

HRESULT HeadlessPlatform::Restart(const VXHEADLESSCONFIG* config)
{
    if (DeviceExists()) return VXERR_DISPLAYOPEN;
    // A refused config returns here, before the windows and injections are cleared.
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
