#include "platform/platform.h"

#include <atomic>

#include "platform/headless/headless_platform.h"

namespace vexa::platform {

namespace {
// Null until a platform is chosen: the headless one then. Atomic, so that
// asking which platform is in use is safe on any thread; the platform's own
// objects are used from one thread.
std::atomic<Platform*> current{nullptr};
}  // namespace

Platform& Current()
{
    if (Platform* chosen = current.load(std::memory_order_acquire)) return *chosen;
    Platform* expected = nullptr;
    Platform* headlessPlatform = &headless::TheHeadlessPlatform();
    return current.compare_exchange_strong(expected, headlessPlatform, std::memory_order_acq_rel) ? *headlessPlatform
                                                                                                 : *expected;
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
    current.store(&chosen, std::memory_order_release);
    return VX_OK;
}

}  // namespace vexa::platform
