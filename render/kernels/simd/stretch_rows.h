// The vector part of the Stretch rows of Blt: a register's source samples are
// gathered (at a step of one half, loaded and doubled), then keyed and drawn
// as BltFast draws them; a plain copy's row that samples the source row of
// the row before is that row copied. Like pixel_lanes.h, everything is a
// template over lanes types local to one instruction-set source, widest
// first.
#pragma once

#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/opacity_lanes.h"
#include "render/kernels/simd/span_rows.h"
#include "render/kernels/simd/vector_kernels.h"
#include "render/kernels/stretch_kernel.h"

namespace vexa::simd {

// A register of samples from destination pixel i on, whose position i * step
// is `position`: lane l holds the source pixel at column
// floor((i + l) step / 65536), or, for a row that runs backwards in memory
// (kReversed), that of pixel i + kPixels - 1 - l.
template <class V, bool kReversed>
VX_ALWAYS_INLINE typename V::Reg GatherSamples(const WORD* source, uint64_t position, DWORD step)
{
    return V::Insert([&](int l) {
        const int pixel = kReversed ? int(V::kPixels) - 1 - l : l;
        return int(source[(position + uint64_t(DWORD(pixel)) * step) >> 16]);
    });
}

// At a step of exactly one half, destination pixel i + l (i even) samples
// column i / 2 + l / 2: a register of samples is half a register of source
// pixels from column i / 2 on, each twice, laid out as GatherSamples lays
// them out. It reads nothing but its samples.
template <class V, bool kReversed>
VX_ALWAYS_INLINE typename V::Reg DoubledSamples(const WORD* from)
{
    return V::template LoadDoubled<kReversed>(from);
}

// The step of an enlargement by exactly two.
constexpr DWORD kHalfStep = 0x8000;

// How a row's registers of samples are formed.
enum class Sampling { kInserted, kDoubled };

// The register of samples from destination pixel i on (i even where doubled).
template <class V, bool kReversed, Sampling kSampling>
VX_ALWAYS_INLINE typename V::Reg SamplesFrom(const WORD* source, LONG i, DWORD step)
{
    if constexpr (kSampling == Sampling::kDoubled)
        return DoubledSamples<V, kReversed>(source + i / 2);
    else
        return GatherSamples<V, kReversed>(source, uint64_t(i) * step, step);
}

// The lowest address of a row of count pixels (count > 0) that runs
// innerStep from row. A template over the lanes types for the reason
// pixel_lanes.h gives, as the functions below.
template <class... Lanes>
VX_ALWAYS_INLINE uintptr_t LowestAddress(const WORD* row, ptrdiff_t innerStep, LONG count)
{
    const uintptr_t at = reinterpret_cast<uintptr_t>(row);
    return innerStep < 0 ? at - uintptr_t(count - 1) * sizeof(WORD) : at;
}

// The scalar row reads each sample after writing the pixels before it. A
// row that writes any of the source pixels it samples is left to the scalar
// row; rows of other memory, or other rows of the same, give the same pixels.
template <class... Lanes>
VX_ALWAYS_INLINE bool WritesItsSamples(const WORD* row, ptrdiff_t innerStep, const WORD* source, LONG count, DWORD step)
{
    if (count <= 0) return false;
    const uintptr_t last = uintptr_t(count - 1);
    const uintptr_t sampledLast = uintptr_t((uint64_t(count - 1) * step) >> 16);
    const uintptr_t rowLow = LowestAddress<Lanes...>(row, innerStep, count);
    const uintptr_t sourceLow = reinterpret_cast<uintptr_t>(source);
    return rowLow <= sourceLow + sampledLast * sizeof(WORD) && sourceLow <= rowLow + last * sizeof(WORD);
}

// A plain opaque copy's row that samples the source row of the row before
// it draws that row's pixels again, provided the samples read the same
// both times: neither row writes any of them (the caller has checked the
// row itself). The rows must also lie apart for the one to be copied onto
// the other.
template <class... Lanes>
VX_ALWAYS_INLINE bool RepeatsRowBefore(const WORD* row, const WORD* previous, ptrdiff_t innerStep, const WORD* source,
                                       LONG count, DWORD step)
{
    if (!previous || count <= 0) return false;
    const uintptr_t bytes = uintptr_t(count) * sizeof(WORD);
    const uintptr_t rowLow = LowestAddress<Lanes...>(row, innerStep, count);
    const uintptr_t previousLow = LowestAddress<Lanes...>(previous, innerStep, count);
    const bool apart = rowLow - previousLow >= bytes && previousLow - rowLow >= bytes;
    return apart && !WritesItsSamples<Lanes...>(previous, innerStep, source, count, step);
}

template <class Format, bool kKey, bool kFill, OpacityMode kMode, bool kReversed, Sampling kSampling, class V,
          class... Narrower>
LONG StretchVectorsFrom(WORD* row, const WORD* source, LONG from, LONG count, DWORD step, const CopyRule& rule)
{
    using Reg = typename V::Reg;
    const Reg key = V::Splat(rule.key), fill = V::Splat(rule.fill);
    const DWORD opacity = rule.opacity;
    LONG i = from;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        WORD* d = kReversed ? row - (i + V::kPixels - 1) : row + i;
        const Reg samples = SamplesFrom<V, kReversed, kSampling>(source, i, step);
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
        i = StretchVectorsFrom<Format, kKey, kFill, kMode, kReversed, kSampling, Narrower...>(row, source, i, count,
                                                                                           step, rule);
    return i;
}

template <class Format, bool kKey, bool kFill, OpacityMode kMode, bool kReversed, class... Lanes>
LONG StretchVectorsSampled(WORD* row, const WORD* source, LONG count, DWORD step, const CopyRule& rule)
{
    if (step == kHalfStep)
        return StretchVectorsFrom<Format, kKey, kFill, kMode, kReversed, Sampling::kDoubled, Lanes...>(
            row, source, 0, count, step, rule);
    return StretchVectorsFrom<Format, kKey, kFill, kMode, kReversed, Sampling::kInserted, Lanes...>(row, source, 0,
                                                                                                  count, step, rule);
}

template <class Format, bool kKey, bool kFill, OpacityMode kMode, class... Lanes>
LONG StretchVectors(WORD* row, const WORD* previous, ptrdiff_t innerStep, const WORD* source, LONG count,
                    DWORD step, const CopyRule& rule)
{
    if (WritesItsSamples<Lanes...>(row, innerStep, source, count, step)) return 0;
    // Keyed rows, fills among them, and translucent rows depend on what they
    // draw over: only the plain opaque copy repeats the row before.
    if constexpr (!kKey && !kFill && kMode == OpacityMode::kOpaque) {
        if (RepeatsRowBefore<Lanes...>(row, previous, innerStep, source, count, step)) {
            const ptrdiff_t back = innerStep < 0 ? ptrdiff_t(count) - 1 : 0;
            return LONG(CopySpanVectors<Lanes...>(row - back, previous - back, size_t(count)));
        }
    }
    if (innerStep < 0)
        return StretchVectorsSampled<Format, kKey, kFill, kMode, true, Lanes...>(row, source, count, step, rule);
    return StretchVectorsSampled<Format, kKey, kFill, kMode, false, Lanes...>(row, source, count, step, rule);
}

template <class Format, class... Lanes>
constexpr CopyTable<StretchVectorsFn> MakeStretchVectors()
{
    return MakeCopyTable<StretchVectorsFn>(
        [](auto key, auto fill, auto mode) { return &StretchVectors<Format, key(), fill(), mode(), Lanes...>; });
}

}  // namespace vexa::simd
