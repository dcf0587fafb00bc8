// Heap allocation that never throws. Pixel and table buffers come from
// AllocateBuffer, library-owned objects from NewObject; both report failure
// with a null pointer. Tests can make a chosen allocation fail.
#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace vexa {

bool AllocationPermitted();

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
// Makes the n-th library allocation from now (1 = the next one) fail once.
void FailAllocation(int n);
// Forgets a failure that has not happened yet.
void ClearAllocationFailure();
}  // namespace testing

}  // namespace vexa
