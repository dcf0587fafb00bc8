#include "core/memory.h"

#include <cstdint>
#include <cstdlib>

namespace vexa {

namespace {
// Allocations left before the injected failure; 0 means none is planned.
int allocationsBeforeFailure = 0;
testing::AllocationObserver allocationObserver = nullptr;
}  // namespace

bool AllocationPermitted()
{
    if (allocationsBeforeFailure == 0) return true;
    return --allocationsBeforeFailure != 0;
}

void* AllocateBuffer(size_t bytes)
{
    if (!AllocationPermitted()) return nullptr;
    // aligned_alloc takes whole multiples of the alignment.
    if (bytes > SIZE_MAX - kBufferAlignment) return nullptr;
    const size_t wanted = bytes == 0 ? 1 : bytes;
    const size_t rounded = (wanted + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
    void* block = std::aligned_alloc(kBufferAlignment, rounded);
    if (block && allocationObserver) allocationObserver(block, bytes);
    return block;
}

void FreeBuffer(void* buffer) { std::free(buffer); }

namespace testing {
void FailAllocation(int n) { allocationsBeforeFailure = n > 0 ? n : 0; }
void ClearAllocationFailure() { allocationsBeforeFailure = 0; }
void ObserveAllocations(AllocationObserver observer) { allocationObserver = observer; }
}  // namespace testing

}  // namespace vexa
