// The string store of x86, for the span fills of sse2_lanes.h and
// avx2_lanes.h (span_rows.h says when it pays). Defined in an anonymous
// namespace for the reason pixel_lanes.h gives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/kernels/always_inline.h"
#include "vexadraw/types.h"

namespace vexa::simd {
namespace {

// Stores color into the pixels from p up to at most last, as whole machine
// words (64 bits on x86-64, 32 on 32-bit x86); returns where it stopped.
VX_ALWAYS_INLINE WORD* StoreWordString(WORD* p, const WORD* last, WORD color)
{
#if defined(__x86_64__)
    const uint64_t quad = uint64_t(color) * 0x0001000100010001u;
    size_t quads = size_t(last - p) / 4;
    asm volatile("rep stosq" : "+D"(p), "+c"(quads) : "a"(quad) : "memory");
#else
    const uint32_t pair = uint32_t(color) * 0x00010001u;
    size_t pairs = size_t(last - p) / 2;
    asm volatile("rep stosl" : "+D"(p), "+c"(pairs) : "a"(pair) : "memory");
#endif
    return p;
}

}  // namespace
}  // namespace vexa::simd
