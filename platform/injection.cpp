#include "platform/injection.h"

namespace vexa::platform {

namespace {

struct Injection {
    HRESULT result;
    DWORD skip;   // calls that still run as usual first
    DWORD count;  // calls that then fail
};

Injection injections[VXOP_COUNT];

}  // namespace

bool TakeInjected(DWORD operation, HRESULT* result)
{
    if (operation >= VXOP_COUNT) return false;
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
    if (operation < VXOP_COUNT) injections[operation] = Injection{result, skip, count};
}

void ClearInjections()
{
    for (Injection& injection : injections) injection = Injection{};
}

}  // namespace vexa::platform
