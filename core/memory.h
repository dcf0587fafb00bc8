// Heap allocation that never throws. Pixel and table buffers come from
// AllocateBuffer, library-owned objects from NewObject; both report failure
// with a null pointer. Tests can make a chosen allocation fail and see every
// buffer handed out.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace vexa {

bool AllocationPermitted();

// Buffers start on a cache line: where a row of pixels lands within one
// decides how many lines, and how many split vector loads, every row costs,
// so every surface starts on the same footing whatever the heap did before.
constexpr size_t kBufferAlignment = 64;

// A block of at least bytes (one when bytes is 0), kBufferAlignment-aligned;
// null when memory is short or a test makes this allocation fail.
void* AllocateBuffer(size_t bytes);
void FreeBuffer(void* buffer);

template <class T>
T* AllocateArray(size_t count)
{
    if (count > static_cast<size_t>(-1) / sizeof(T)) return nullptr;
    return static_cast<T*>(AllocateBuffer(count * sizeof(T)));
}

template <class T, class... Args>
T* NewObject(Args&&... args)
{
    if (!AllocationPermitted()) return nullptr;
    return new (std::nothrow) T(std::forward<Args>(args)...);
}

template <class T>
void DeleteObject(T*& object)
{
    delete object;
    object = nullptr;
}

namespace testing {
// Makes the n-th library allocation from now (1 = the next one) fail once,
// counting the allocations of every thread.
void FailAllocation(int n);
// Forgets a failure that has not happened yet.
void ClearAllocationFailure();
// Calls observer with every block AllocateBuffer hands out from now on, and
// its size; null stops the calls.
using AllocationObserver = void (*)(const void* block, size_t bytes);
void ObserveAllocations(AllocationObserver observer);
}  // namespace testing

}  // namespace vexa
