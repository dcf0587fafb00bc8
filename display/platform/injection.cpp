/*
 * Holds one planned result per operation, which InjectResult sets and TakeInjected hands out until
 * its count runs out.
 */
#include "display/platform/injection.h"

namespace vexa::platform {

namespace {

struct Injection {
    HRESULT result;
    DWORD count;
};

Injection injections[VXOP_COUNT];

}  // namespace

// With a count of 2, two calls return true and the third returns false, leaving result untouched.
bool TakeInjected(DWORD operation, HRESULT* result)
{
    if (operation >= VXOP_COUNT || injections[operation].count == 0) return false;
    --injections[operation].count;
    *result = injections[operation].result;
    return true;
}

void InjectResult(DWORD operation, HRESULT result, DWORD count)
{
    if (operation < VXOP_COUNT) injections[operation] = Injection{result, count};
}

void ClearInjections()
{
    for (Injection& injection : injections) injection = Injection{};
}

}  // namespace vexa::platform
