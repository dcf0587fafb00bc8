// Copies a run of pixels with the meaning of memmove, through the vector
// stores of the kernel level where the two runs do not share memory.
#pragma once

#include <cstdint>
#include <cstring>

#include "render/kernels/always_inline.h"
#include "vexadraw/types.h"

namespace vexa {

// The vector copy of a span at one kernel level (simd/vector_kernels.h), for
// runs that do not overlap: copies the leading pixels it can as whole
// registers and returns how many that was.
using CopySpanVectorsFn = size_t (*)(WORD* d, const WORD* s, size_t count);

VX_ALWAYS_INLINE void CopySpanWith(CopySpanVectorsFn vectors, WORD* d, const WORD* s, size_t count)
{
    // Compared as addresses: the runs may belong to different allocations.
    const uintptr_t to = reinterpret_cast<uintptr_t>(d), from = reinterpret_cast<uintptr_t>(s);
    const uintptr_t bytes = count * sizeof(WORD);
    const bool apart = to - from >= bytes && from - to >= bytes;
    const size_t done = vectors && apart ? vectors(d, s, count) : 0;
    if (done < count) std::memmove(d + done, s + done, (count - done) * sizeof(WORD));
}

}  // namespace vexa
