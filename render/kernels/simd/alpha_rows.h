// The vector parts of the alpha blit rows, over the lanes types of one
// instruction set, widest first (like blt_fast_rows.h): the offset rows of
// AlphaBltFast and the stretched rows of AlphaBlt, for an alpha surface and
// RGBA sources in both layouts, each opacity mode. A register of source
// pixels is loaded (offset rows) or gathered one element per lane at its
// sample column (stretched rows), a register whose lanes are all
// transparent is skipped, the others are drawn by the rules of
// alpha_lanes.h. The lanes types are those of sse2_rgba_lanes.h and
// avx2_rgba_lanes.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/alpha_lanes.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

// Whether two byte ranges share memory.
VX_ALWAYS_INLINE bool Overlap(const void* a, size_t aBytes, const void* b, size_t bBytes)
{
    const uintptr_t x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    return x < y + bBytes && y < x + aBytes;
}

// How the sources of each kind become AlphaPixels: Load takes the elements
// from i on, Gather those at the given columns. Overlaps tells whether the
// destination pixels a row writes share memory with the source elements it
// reads; the scalar row then draws the whole row, each pixel read after the
// ones before it are written, as no register can.
template <class Format>
struct AlphaSurfaceKind {
    using Sources = AlphaSurfaceSources;
    static constexpr DWORD kLimit = Format::kAlphaStoreLimit;
    static constexpr bool kBlendStores = true;

    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Of(typename V::Reg colour, typename V::Reg alpha)
    {
        return {colour, ExpandChannel<V, Format::kMaskG>(alpha), V::Equal(alpha, V::Splat(0))};
    }
    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Load(const Sources& s, LONG i)
    {
        return Of<V>(V::Load(s.colour + i), V::Load(s.alpha + i));
    }
    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Gather(const Sources& s, const ptrdiff_t (&columns)[V::kPixels])
    {
        return Of<V>(V::Gather(s.colour, columns), V::Gather(s.alpha, columns));
    }
    VX_ALWAYS_INLINE static bool Overlaps(const WORD* d, size_t pixels, const Sources& s, size_t elements)
    {
        return Overlap(d, pixels * sizeof(WORD), s.colour, elements * sizeof(WORD)) ||
               Overlap(d, pixels * sizeof(WORD), s.alpha, elements * sizeof(WORD));
    }
};

template <class Format>
struct Rgba16Kind {
    using Sources = Rgba16Sources;
    static constexpr DWORD kLimit = 240;  // 15 << 4
    static constexpr bool kBlendStores = false;

    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Of(typename V::Reg element)
    {
        const typename V::Reg weight = V::template ShiftLeft<4>(V::And(element, V::Splat(0xF)));
        return {WidenRgba16Lanes<V, Format>(element), weight, V::Equal(weight, V::Splat(0))};
    }
    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Load(const Sources& s, LONG i)
    {
        return Of<V>(V::Load(s.elements + i));
    }
    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Gather(const Sources& s, const ptrdiff_t (&columns)[V::kPixels])
    {
        return Of<V>(V::Gather(s.elements, columns));
    }
    VX_ALWAYS_INLINE static bool Overlaps(const WORD* d, size_t pixels, const Sources& s, size_t elements)
    {
        return Overlap(d, pixels * sizeof(WORD), s.elements, elements * sizeof(WORD));
    }
};

template <class Format>
struct Rgba32Kind {
    using Sources = Rgba32Sources;
    static constexpr DWORD kLimit = 254;
    static constexpr bool kBlendStores = false;

    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Of(const typename V::Rgba32& split)
    {
        return {split.colour, split.alpha, V::Equal(split.alpha, V::Splat(0))};
    }
    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Load(const Sources& s, LONG i)
    {
        return Of<V>(V::LoadRgba32(s.elements + i));
    }
    template <class V>
    VX_ALWAYS_INLINE static AlphaPixels<V> Gather(const Sources& s, const ptrdiff_t (&columns)[V::kPixels])
    {
        return Of<V>(V::GatherRgba32(s.elements, columns));
    }
    VX_ALWAYS_INLINE static bool Overlaps(const WORD* d, size_t pixels, const Sources& s, size_t elements)
    {
        return Overlap(d, pixels * sizeof(WORD), s.elements, elements * sizeof(uint32_t));
    }
};

template <class V, class Format, class Kind, OpacityMode kMode>
VX_ALWAYS_INLINE void DrawAlphaRegister(WORD* d, const AlphaPixels<V>& pixels, DWORD opacity)
{
    V::Store(d, AlphaLanes<V, Format, kMode, Kind::kLimit, Kind::kBlendStores>(V::Load(d), pixels, opacity));
}

template <class Format, class Kind, OpacityMode kMode, class V, class... Narrower>
LONG AlphaOffsetRegisters(WORD* d, const typename Kind::Sources& sources, LONG count, DWORD opacity)
{
    LONG i = 0;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        const AlphaPixels<V> pixels = Kind::template Load<V>(sources, i);
        if (V::AllSet(pixels.transparent)) continue;
        DrawAlphaRegister<V, Format, Kind, kMode>(d + i, pixels, opacity);
    }
    if constexpr (sizeof...(Narrower) > 0)
        i += AlphaOffsetRegisters<Format, Kind, kMode, Narrower...>(d + i, sources.At(i), count - i, opacity);
    return i;
}

template <class Format, class Kind, OpacityMode kMode, class... Lanes>
LONG AlphaOffsetVectors(WORD* d, const typename Kind::Sources& sources, LONG count, DWORD opacity)
{
    if (count <= 0 || Kind::Overlaps(d, size_t(count), sources, size_t(count))) return 0;
    return AlphaOffsetRegisters<Format, Kind, kMode, Lanes...>(d, sources, count, opacity);
}

// Pixels from `first` on of a stretched row, in whole registers; returns the
// first pixel left. Pixel i samples column floor(i * step / 65536). A
// backward row (inner step -1) stores pixels i..i + kPixels - 1 at
// d - (i + kPixels - 1) upwards, so its lanes take them in reverse.
template <class Format, class Kind, OpacityMode kMode, bool kBackward, class V, class... Narrower>
LONG AlphaStretchRegisters(WORD* d, const typename Kind::Sources& sources, LONG first, LONG count, DWORD step,
                           DWORD opacity)
{
    LONG i = first;
    for (; count - i >= V::kPixels; i += V::kPixels) {
        ptrdiff_t columns[V::kPixels];
        uint64_t position = uint64_t(i) * step;
        for (LONG l = 0; l < V::kPixels; ++l, position += step)
            columns[kBackward ? V::kPixels - 1 - l : l] = ptrdiff_t(position >> 16);
        const AlphaPixels<V> pixels = Kind::template Gather<V>(sources, columns);
        if (V::AllSet(pixels.transparent)) continue;
        DrawAlphaRegister<V, Format, Kind, kMode>(kBackward ? d - (i + V::kPixels - 1) : d + i, pixels, opacity);
    }
    if constexpr (sizeof...(Narrower) > 0)
        i = AlphaStretchRegisters<Format, Kind, kMode, kBackward, Narrower...>(d, sources, i, count, step, opacity);
    return i;
}

template <class Format, class Kind, OpacityMode kMode, class... Lanes>
LONG AlphaStretchVectors(WORD* d, ptrdiff_t innerStep, const typename Kind::Sources& sources, LONG count, DWORD step,
                         DWORD opacity)
{
    if (count <= 0) return 0;
    const size_t elements = size_t((uint64_t(count - 1) * step >> 16) + 1);
    const bool backward = innerStep < 0;
    if (Kind::Overlaps(backward ? d - (count - 1) : d, size_t(count), sources, elements)) return 0;
    if (backward)
        return AlphaStretchRegisters<Format, Kind, kMode, true, Lanes...>(d, sources, 0, count, step, opacity);
    return AlphaStretchRegisters<Format, Kind, kMode, false, Lanes...>(d, sources, 0, count, step, opacity);
}

template <class Format, class Kind, OpacityMode kMode, class... Lanes>
constexpr void SetAlphaMode(AlphaKindVectors<typename Kind::Sources>& entries)
{
    entries.offset[ModeColumn(kMode)] = &AlphaOffsetVectors<Format, Kind, kMode, Lanes...>;
    entries.stretch[ModeColumn(kMode)] = &AlphaStretchVectors<Format, Kind, kMode, Lanes...>;
}

template <class Format, class Kind, class... Lanes>
constexpr void SetAlphaKind(AlphaVectors& vectors)
{
    AlphaKindVectors<typename Kind::Sources>& entries = vectors.Of<typename Kind::Sources>();
    SetAlphaMode<Format, Kind, OpacityMode::kHalf, Lanes...>(entries);
    SetAlphaMode<Format, Kind, OpacityMode::kOpaque, Lanes...>(entries);
    SetAlphaMode<Format, Kind, OpacityMode::kBlend, Lanes...>(entries);
}

template <class Format, class... Lanes>
constexpr AlphaVectors MakeAlphaVectors()
{
    AlphaVectors vectors{};
    SetAlphaKind<Format, AlphaSurfaceKind<Format>, Lanes...>(vectors);
    SetAlphaKind<Format, Rgba16Kind<Format>, Lanes...>(vectors);
    SetAlphaKind<Format, Rgba32Kind<Format>, Lanes...>(vectors);
    return vectors;
}

// A level's table with the alpha rows of Lanes (widest first) filled in.
template <class... Lanes>
constexpr VectorKernels WithAlphaRows(VectorKernels kernels)
{
    kernels.format555.alpha = MakeAlphaVectors<CVexaDisplay555, Lanes...>();
    kernels.format565.alpha = MakeAlphaVectors<CVexaDisplay565, Lanes...>();
    return kernels;
}

}  // namespace vexa::simd
