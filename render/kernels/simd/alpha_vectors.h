// What the vector rows of the alpha blits see of a row (simd/alpha_rows.h),
// and their entries in the tables of a kernel level (simd/vector_kernels.h).
// An entry draws the leading whole registers of a row and returns how many
// pixels that was; the scalar row of alpha_kernels.h draws the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "vexadraw/types.h"

namespace vexa {

// The sources of one row of each kind, at the row's first element; At(n)
// moves them n elements along.
struct AlphaSurfaceSources {
    const WORD* colour;
    const WORD* alpha;

    AlphaSurfaceSources At(LONG n) const { return {colour + n, alpha + n}; }
};

struct Rgba16Sources {
    const WORD* elements;

    Rgba16Sources At(LONG n) const { return {elements + n}; }
};

struct Rgba32Sources {
    const uint32_t* elements;

    Rgba32Sources At(LONG n) const { return {elements + n}; }
};

// The vector part of an offset row: destination pixels d[0..count) from
// source elements 0..count.
template <class Sources>
using AlphaOffsetVectorsFn = LONG (*)(WORD* d, const Sources& sources, LONG count, DWORD opacity);

// The vector part of a stretched row: destination pixel i, at d[i * innerStep]
// (innerStep +1 or -1), from source element floor(i * step / 65536).
template <class Sources>
using AlphaStretchVectorsFn = LONG (*)(WORD* d, ptrdiff_t innerStep, const Sources& sources, LONG count,
                                       DWORD step, DWORD opacity);

// The entries of one source kind by mode column (vector_kernels.h).
template <class Sources>
struct AlphaKindVectors {
    AlphaOffsetVectorsFn<Sources> offset[3];
    AlphaStretchVectorsFn<Sources> stretch[3];
};

struct AlphaVectors {
    AlphaKindVectors<AlphaSurfaceSources> alphaSurface;
    AlphaKindVectors<Rgba16Sources> rgba16;
    AlphaKindVectors<Rgba32Sources> rgba32;

    template <class Sources>
    constexpr const AlphaKindVectors<Sources>& Of() const
    {
        if constexpr (std::is_same_v<Sources, AlphaSurfaceSources>)
            return alphaSurface;
        else if constexpr (std::is_same_v<Sources, Rgba16Sources>)
            return rgba16;
        else
            return rgba32;
    }
    template <class Sources>
    constexpr AlphaKindVectors<Sources>& Of()
    {
        return const_cast<AlphaKindVectors<Sources>&>(static_cast<const AlphaVectors*>(this)->Of<Sources>());
    }
};

}  // namespace vexa
