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

// From this many pixels (1 MiB, the second-level cache of the processors
// measured) the vector stores leave the middle of a span to the processor's
// string store, as memset does: screens of 1920 x 1080 and more then fill at
// memset's speed, a fifth faster than with vector stores, while spans that
// fit that cache stay faster with vector stores.
constexpr size_t kStringFillPixels = size_t(1) << 19;

// FillSpan through the vector stores of the level, where there are some.
VX_ALWAYS_INLINE void FillSpanWith(FillSpanVectorsFn vectors, WORD* pixel, size_t count, WORD color)
{
    const size_t done = vectors ? vectors(pixel, count, color) : 0;
    FillSpan(pixel + done, count - done, color);
}

}  // namespace vexa
