#include "core/memory.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace vexa {

namespace {
// Allocations left before the injected failure; 0 means none is planned.
// Every thread's allocations read it, so it and the observer are atomic; a
// planned failure falls on whichever thread allocates at that point.
std::atomic<int> allocationsBeforeFailure{0};
std::atomic<testing::AllocationObserver> allocationObserver{nullptr};
}  // namespace

bool AllocationPermitted()
{
    int left = allocationsBeforeFailure.load(std::memory_order_relaxed);
    while (left != 0)
        if (allocationsBeforeFailure.compare_exchange_weak(left, left - 1, std::memory_order_relaxed))
            return left != 1;
    return true;
}

void* AllocateBuffer(size_t bytes)
{
    if (!AllocationPermitted()) return nullptr;
    // aligned_alloc takes whole multiples of the alignment.
    if (bytes > SIZE_MAX - kBufferAlignment) return nullptr;
    const size_t wanted = bytes == 0 ? 1 : bytes;
    const size_t rounded = (wanted + kBufferAlignment - 1) / kBufferAlignment * kBufferAlignment;
    void* block = std::aligned_alloc(kBufferAlignment, rounded);
    if (block)
        if (const testing::AllocationObserver observer = allocationObserver.load(std::memory_order_relaxed))
            observer(block, bytes);
    return block;
}

void FreeBuffer(void* buffer) { std::free(buffer); }

namespace testing {
void FailAllocation(int n) { allocationsBeforeFailure = n > 0 ? n : 0; }
void ClearAllocationFailure() { allocationsBeforeFailure = 0; }
void ObserveAllocations(AllocationObserver observer) { allocationObserver = observer; }
}  // namespace testing

}  // namespace vexa
