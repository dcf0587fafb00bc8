// An array in a block of the library heap, freed with its owner.
#pragma once

#include <cstddef>

#include "core/memory.h"

namespace vexa {

template <class T>
class HeapArray {
public:
    HeapArray() = default;
    ~HeapArray() { FreeBuffer(items); }
    HeapArray(const HeapArray&) = delete;
    HeapArray& operator=(const HeapArray&) = delete;

    // Room for count items, at least one; false when memory runs out. The
    // items are not initialised.
    bool Allocate(size_t count)
    {
        FreeBuffer(items);
        return (items = AllocateArray<T>(count == 0 ? 1 : count)) != nullptr;
    }
    T& operator[](size_t index) { return items[index]; }
    const T& operator[](size_t index) const { return items[index]; }
    T* Data() { return items; }

private:
    T* items = nullptr;
};

}  // namespace vexa
