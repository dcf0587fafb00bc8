// Stores one native colour into a run of pixels: a leading single pixel when
// the run starts between two 32-bit words, then the colour pair
// (c << 16) | c as whole words, then a trailing single pixel.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/plane.h"

namespace vexa {

inline void FillSpan(WORD* pixel, size_t count, WORD color)
{
    if (count == 0) return;
    if (!IsWordAligned(pixel)) {
        *pixel++ = color;
        --count;
    }
    const uint32_t pair = uint32_t(color) << 16 | color;
    for (size_t words = count / 2; words > 0; --words, pixel += 2) StorePair(pixel, pair);
    if (count & 1) *pixel = color;
}

// The vector stores of a span at one kernel level (simd/vector_kernels.h):
// fills the leading whole registers and returns how many pixels they held.
using FillSpanVectorsFn = size_t (*)(WORD* pixel, size_t count, WORD color);

// FillSpan through the vector stores of the level, where there are some.
VX_ALWAYS_INLINE void FillSpanWith(FillSpanVectorsFn vectors, WORD* pixel, size_t count, WORD color)
{
    const size_t done = vectors ? vectors(pixel, count, color) : 0;
    FillSpan(pixel + done, count - done, color);
}

}  // namespace vexa
