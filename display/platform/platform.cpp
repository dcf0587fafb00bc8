/*
 * Holds the platform in use, choosing the headless one on first request.
 */
#include "display/platform/platform.h"

#include "display/platform/headless/headless_platform.h"

namespace vexa::platform {

namespace {
Platform* current = nullptr;
}  // namespace

Platform& Current()
{
    if (!current) current = &headless::TheHeadlessPlatform();
    return *current;
}

HRESULT Select(DWORD kind)
{
    if (kind != VXPLATFORM_HEADLESS) return E_INVALIDARG;
    if (Current().Kind() == kind) return VX_OK;
    // Switching is refused while a video device exists, because that device belongs to the current
    // platform.
    if (Current().HasVideoDevice()) return VXERR_DISPLAYOPEN;
    current = &headless::TheHeadlessPlatform();
    return VX_OK;
}

}  // namespace vexa::platform
