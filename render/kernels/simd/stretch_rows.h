// The vector part of the Stretch rows of Blt: a register's source samples are
// gathered, then keyed and drawn as BltFast draws them. Like vector_rows.h,
// everything is a template over lanes types local to one instruction-set
// source, widest first.
#pragma once

#include <cstdint>

#ifdef __AVX2__
#include <immintrin.h>
#else
#include <emmintrin.h>
#endif

#include "render/kernels/stretch_kernel.h"
#include "render/kernels/simd/vector_rows.h"

namespace vexa::simd {

// Eight samples from destination pixel i on, whose position i * step is
// `position`: lane l holds the source pixel at column
// floor((i + l) step / 65536), or, for a row that runs backwards in memory
// (kReversed), that of pixel i + 7 - l. The lanes are inserted one by one:
// on the processors measured, faster than gathering 32-bit elements, and
// they read nothing but their samples. A template over the lanes type, as
// everything here is (pixel_lanes.h says why), though it is always SSE2.
template <class V, bool kReversed>
__m128i InsertSamples(const WORD* source, uint64_t position, DWORD step)
{
    auto sample = [&](int l) {
        const int pixel = kReversed ? 7 - l : l;
        return int(source[(position + uint64_t(DWORD(pixel)) * step) >> 16]);
    };
    __m128i samples = _mm_cvtsi32_si128(sample(0));
    samples = _mm_insert_epi16(samples, sample(1), 1);
    samples = _mm_insert_epi16(samples, sample(2), 2);
    samples = _mm_insert_epi16(samples, sample(3), 3);
    samples = _mm_insert_epi16(samples, sample(4), 4);
    samples = _mm_insert_epi16(samples, sample(5), 5);
    samples = _mm_insert_epi16(samples, sample(6), 6);
    return _mm_insert_epi16(samples, sample(7), 7);
}

// A register of samples as InsertSamples lays them out, for V's lanes.
template <class V, bool kReversed>
typename V::Reg GatherSamples(const WORD* source, uint64_t position, DWORD step)
{
    if constexpr (V::kPixels == 8) {
        return InsertSamples<V, kReversed>(source, position, step);
    }
#ifdef __AVX2__
    else {
        const __m128i first = InsertSamples<V, kReversed>(source, position, step);
        const __m128i second = InsertSamples<V, kReversed>(source, position + uint64_t{8} * step, step);
        return kReversed ? _mm256_set_m128i(first, second) : _mm256_set_m128i(second, first);
    }
#endif
}

// The scalar row reads each sample after writing the pixels before it. A
// row that writes any of the source pixels it samples is left to the scalar
// row; rows of other memory, or other rows of the same, give the same pixels.
// A template over the lanes types for the reason pixel_lanes.h gives.
template <class... Lanes>
bool WritesItsSamples(const WORD* row, ptrdiff_t innerStep, const WORD* source, LONG count, DWORD step)
{
    if (count <= 0) return false;
    const uintptr_t last = uintptr_t(count - 1);
    const uintptr_t sampledLast = uintptr_t((uint64_t(count - 1) * step) >> 16);
    const uintptr_t rowAt = reinterpret_cast<uintptr_t>(row);
    const uintptr_t rowLow = innerStep < 0 ? rowAt - last * sizeof(WORD) : rowAt;
    const uintptr_t sourceLow = reinterpret_cast<uintptr_t>(source);
    return rowLow <= sourceLow + sampledLast * sizeof(WORD) && sourceLow <= rowLow + last * sizeof(WORD);
}

template <class Format, bool kKey, bool kFill, OpacityMode kMode, bool kReversed, class V, class... Narrower>
LONG StretchVectorsFrom(WORD* row, const WORD* source, LONG from, LONG count, DWORD step, const CopyRule& rule)
{
    using Reg = typename V::Reg;
    const Reg key = V::Splat(rule.key), fill = V::Splat(rule.fill);
    const DWORD opacity = rule.opacity;
    LONG i = from;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        WORD* d = kReversed ? row - (i + V::kPixels - 1) : row + i;
        const Reg samples = GatherSamples<V, kReversed>(source, uint64_t(i) * step, step);
        Reg keyed{};
        if constexpr (kKey) {
            keyed = V::Equal(samples, key);
            if (V::AllSet(keyed)) continue;
        }
        const Reg value = kFill ? fill : samples;
        if constexpr (kMode == OpacityMode::kOpaque && !kKey) {
            V::Store(d, value);
        } else {
            const Reg destination = V::Load(d);
            const Reg drawn = ApplyOpacityLanes<V, Format, kMode>(destination, value, opacity);
            V::Store(d, kKey ? V::Select(keyed, destination, drawn) : drawn);
        }
    }
    if constexpr (sizeof...(Narrower) > 0)
        i = StretchVectorsFrom<Format, kKey, kFill, kMode, kReversed, Narrower...>(row, source, i, count, step, rule);
    return i;
}

template <class Format, bool kKey, bool kFill, OpacityMode kMode, class... Lanes>
LONG StretchVectors(WORD* row, ptrdiff_t innerStep, const WORD* source, LONG count, DWORD step, const CopyRule& rule)
{
    if (WritesItsSamples<Lanes...>(row, innerStep, source, count, step)) return 0;
    if (innerStep < 0)
        return StretchVectorsFrom<Format, kKey, kFill, kMode, true, Lanes...>(row, source, 0, count, step, rule);
    return StretchVectorsFrom<Format, kKey, kFill, kMode, false, Lanes...>(row, source, 0, count, step, rule);
}

template <class Format, bool kKey, bool kFill, class... Lanes>
constexpr void SetStretchModes(StretchVectorsFn (&modes)[3])
{
    modes[ModeColumn(OpacityMode::kHalf)] = &StretchVectors<Format, kKey, kFill, OpacityMode::kHalf, Lanes...>;
    modes[ModeColumn(OpacityMode::kOpaque)] = &StretchVectors<Format, kKey, kFill, OpacityMode::kOpaque, Lanes...>;
    modes[ModeColumn(OpacityMode::kBlend)] = &StretchVectors<Format, kKey, kFill, OpacityMode::kBlend, Lanes...>;
}

template <class Format, class... Lanes>
constexpr void SetStretchVectors(StretchVectorsFn (&combinations)[3][3])
{
    SetStretchModes<Format, false, false, Lanes...>(combinations[0]);
    SetStretchModes<Format, true, false, Lanes...>(combinations[1]);
    SetStretchModes<Format, true, true, Lanes...>(combinations[2]);
}

}  // namespace vexa::simd
