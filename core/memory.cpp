#include "core/memory.h"

#include <cstdlib>

namespace vexa {

namespace {
// Allocations left before the injected failure; 0 means none is planned.
int allocationsBeforeFailure = 0;
}  // namespace

bool AllocationPermitted()
{
    if (allocationsBeforeFailure == 0) return true;
    return --allocationsBeforeFailure != 0;
}

void* AllocateBuffer(size_t bytes)
{
    if (!AllocationPermitted()) return nullptr;
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void FreeBuffer(void* buffer) { std::free(buffer); }

namespace testing {
void FailAllocation(int n) { allocationsBeforeFailure = n > 0 ? n : 0; }
void ClearAllocationFailure() { allocationsBeforeFailure = 0; }
}  // namespace testing

}  // namespace vexa
