// When a vector row may read and write memory that its own source shares:
// the rules that keep its pixels those of the scalar row.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/pixel_ops.h"

namespace vexa::simd {

// The scalar row reads each source pixel after it has written the pixels
// before it. When the destination row starts fewer than a register's pixels
// after its source row in the same memory, a register of source pixels would
// be read before some of them are written: such rows are left to the scalar
// row. From any other distance, or from another surface, the pixels are the
// same.
template <class V>
VX_ALWAYS_INLINE bool ReadsAheadOfWrites(const WORD* d, const WORD* s)
{
    const uintptr_t gap = reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s);
    return gap != 0 && gap < sizeof(WORD) * V::kPixels;
}

// Whether a register of the row may be drawn a second time over pixels it
// has already drawn: only opaque stores give the same pixels again (a blend
// would blend twice), and only while the source pixels read again are still
// the ones first read, which holds when destination and source are at least
// a register apart or in different memory.
template <class V, OpacityMode kMode>
VX_ALWAYS_INLINE bool MayRedrawRegister(const WORD* d, const WORD* s)
{
    if constexpr (kMode != OpacityMode::kOpaque) {
        return false;
    } else {
        const uintptr_t reach = sizeof(WORD) * V::kPixels;
        const uintptr_t ahead = reinterpret_cast<uintptr_t>(d) - reinterpret_cast<uintptr_t>(s);
        const uintptr_t behind = reinterpret_cast<uintptr_t>(s) - reinterpret_cast<uintptr_t>(d);
        return ahead >= reach && behind >= reach;
    }
}

}  // namespace vexa::simd
