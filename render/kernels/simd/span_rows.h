// The vector parts of the span fill and copy (render/kernels/span_fill.h and
// span_copy.h are their scalar reference), over the lanes types of one
// instruction set, widest first. Like pixel_lanes.h, everything is a
// template over lanes types local to one source.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/span_fill.h"

namespace vexa::simd {

// Whether the lanes V have the processor's string store: StoreString(p,
// last, color) stores color into the pixels from p up to at most last, as
// whole machine words, and returns where it stopped (x86_string_store.h).
template <class V>
concept HasStringStore = requires(WORD* p, const WORD* last, WORD color) {
    { V::StoreString(p, last, color) } -> std::same_as<WORD*>;
};

// A span at least one register wide is stored as a first register, whole
// registers from the next register boundary on (or the string store, where
// the lanes have one, for a span of kStringFillPixels or more), and a last
// register ending with the span: the overlapping stores hold the same
// colour, so storing a pixel twice is exact. Shorter spans go to the
// narrower lanes.
template <class V, class... Narrower>
size_t FillSpanVectors(WORD* pixel, size_t count, WORD color)
{
    constexpr size_t kPixels = size_t(V::kPixels);
    if (count < kPixels) {
        if constexpr (sizeof...(Narrower) > 0)
            return FillSpanVectors<Narrower...>(pixel, count, color);
        else
            return 0;
    }
    const typename V::Reg value = V::Splat(color);
    WORD* const last = pixel + count - kPixels;
    V::Store(pixel, value);
    constexpr uintptr_t kBytes = sizeof(WORD) * kPixels;
    WORD* p = reinterpret_cast<WORD*>((reinterpret_cast<uintptr_t>(pixel) + kBytes) & ~(kBytes - 1));
    if constexpr (HasStringStore<V>) {
        if (count >= kStringFillPixels) p = V::StoreString(p, last, color);
    }
    // Four stores a round: a one-store loop ran at two thirds of memset's
    // speed or at its full speed depending on where the linker placed it.
    for (; last - p > ptrdiff_t(4 * kPixels); p += 4 * kPixels) {
        V::Store(p, value);
        V::Store(p + kPixels, value);
        V::Store(p + 2 * kPixels, value);
        V::Store(p + 3 * kPixels, value);
    }
    for (; p < last; p += kPixels) V::Store(p, value);
    V::Store(last, value);
    return count;
}

// A span of runs that do not overlap, at least one register wide, copied as
// FillSpanVectors stores: a first register, whole registers from the next
// destination register boundary on, and a last register ending with the
// span; pixels copied twice are the same source pixels.
template <class V, class... Narrower>
size_t CopySpanVectors(WORD* d, const WORD* s, size_t count)
{
    constexpr size_t kPixels = size_t(V::kPixels);
    if (count < kPixels) {
        if constexpr (sizeof...(Narrower) > 0)
            return CopySpanVectors<Narrower...>(d, s, count);
        else
            return 0;
    }
    const size_t last = count - kPixels;
    V::Store(d, V::Load(s));
    constexpr uintptr_t kBytes = sizeof(WORD) * kPixels;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(d) + kBytes) & ~(kBytes - 1);
    size_t i = (start - reinterpret_cast<uintptr_t>(d)) / sizeof(WORD);
    for (; i + kPixels < last; i += 2 * kPixels) {
        const typename V::Reg first = V::Load(s + i), second = V::Load(s + i + kPixels);
        V::Store(d + i, first);
        V::Store(d + i + kPixels, second);
    }
    if (i < last) V::Store(d + i, V::Load(s + i));
    V::Store(d + last, V::Load(s + last));
    return count;
}

}  // namespace vexa::simd
