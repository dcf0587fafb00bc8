// What a kernel sees of a surface: the first pixel of the first row, in the
// order the kernel walks (the inner step is always +1 element), and the step
// from one row's first pixel to the next row's.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "render/kernels/always_inline.h"
#include "vexadraw/types.h"

namespace vexa {

template <class Pixel>
struct Plane {
    Pixel* start;
    ptrdiff_t outerStep;

    VX_ALWAYS_INLINE Pixel* Row(LONG row) const { return start + ptrdiff_t(row) * outerStep; }
};

// Pixels per row (inner) and rows (outer) of a kernel call.
struct Extent {
    LONG inner;
    LONG outer;
};

// Whether no source row shares memory with any destination row: the bytes
// from the lowest to the highest row of each plane do not meet.
VX_ALWAYS_INLINE bool PlanesApart(const Plane<WORD>& destination, const Plane<const WORD>& source, Extent extent)
{
    auto span = [&](const auto& plane) {
        const uintptr_t first = reinterpret_cast<uintptr_t>(plane.Row(0));
        const uintptr_t last = reinterpret_cast<uintptr_t>(plane.Row(extent.outer - 1));
        return std::pair{std::min(first, last), std::max(first, last) + sizeof(WORD) * size_t(extent.inner)};
    };
    const auto [destinationLow, destinationHigh] = span(destination);
    const auto [sourceLow, sourceHigh] = span(source);
    return destinationHigh <= sourceLow || sourceHigh <= destinationLow;
}

// Two neighbouring pixels as one 32-bit word, the first in bits 0-15. The
// copies keep the accesses free of aliasing assumptions; compilers turn them
// into single loads and stores.
VX_ALWAYS_INLINE uint32_t LoadPair(const WORD* pixel)
{
    uint32_t pair;
    std::memcpy(&pair, pixel, sizeof pair);
    return pair;
}

VX_ALWAYS_INLINE void StorePair(WORD* pixel, uint32_t pair) { std::memcpy(pixel, &pair, sizeof pair); }

// Whether a pixel address starts a 32-bit word.
VX_ALWAYS_INLINE bool IsWordAligned(const void* pixel) { return (reinterpret_cast<uintptr_t>(pixel) & 3) == 0; }

}  // namespace vexa
