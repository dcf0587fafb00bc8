#include "platform/injection.h"

#include <mutex>

namespace vexa::platform {

namespace {

struct Injection {
    HRESULT result;
    DWORD skip;   // calls that still run as usual first
    DWORD count;  // calls that then fail
};

// Platform calls on every thread count down the same plan.
Injection injections[VXOP_COUNT];
std::mutex injectionMutex;

}  // namespace

bool TakeInjected(DWORD operation, HRESULT* result)
{
    if (operation >= VXOP_COUNT) return false;
    const std::lock_guard lock(injectionMutex);
    Injection& injection = injections[operation];
    if (injection.count == 0) return false;
    if (injection.skip > 0) {
        --injection.skip;
        return false;
    }
    --injection.count;
    *result = injection.result;
    return true;
}

void InjectResult(DWORD operation, HRESULT result, DWORD skip, DWORD count)
{
    if (operation >= VXOP_COUNT) return;
    const std::lock_guard lock(injectionMutex);
    injections[operation] = Injection{result, skip, count};
}

void ClearInjections()
{
    const std::lock_guard lock(injectionMutex);
    for (Injection& injection : injections) injection = Injection{};
}

}  // namespace vexa::platform
