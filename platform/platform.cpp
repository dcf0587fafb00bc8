#include "platform/platform.h"

#include "platform/headless/headless_platform.h"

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
    return Use(headless::TheHeadlessPlatform());
}

HRESULT Use(Platform& chosen)
{
    if (&Current() == &chosen) return VX_OK;
    if (Current().HasVideoDevice()) return VXERR_DISPLAYOPEN;
    current = &chosen;
    return VX_OK;
}

}  // namespace vexa::platform
