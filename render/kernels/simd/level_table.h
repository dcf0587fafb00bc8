// The table of one kernel level, made from the vector rows of every family
// over the lanes types of its instruction set, widest first; included only
// by that set's own source (sse2.cpp, avx2.cpp, neon.cpp).
#pragma once

#include "render/kernels/simd/blt_fast_rows.h"
#include "render/kernels/simd/effect_rows.h"
#include "render/kernels/simd/fill_rows.h"
#include "render/kernels/simd/geometry_rows.h"
#include "render/kernels/simd/span_rows.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

template <class Format, class... Lanes>
constexpr FormatVectors MakeFormatVectors()
{
    FormatVectors vectors{};
    vectors.bltFast = MakeCopyTable<BltFastVectorsFn>(
        [](auto key, auto fill, auto mode) { return &BltFastVectors<Format, key(), fill(), mode(), Lanes...>; });
    vectors.bltFastRects = MakeCopyTable<BltFastRectVectorsFn>(
        [](auto key, auto fill, auto mode) { return &BltFastRectVectors<Format, key(), fill(), mode(), Lanes...>; });
    vectors.fill = MakeModeTable<FillVectorsFn>([](auto mode) { return &FillVectors<Format, mode(), Lanes...>; });
    vectors.fillRects =
        MakeModeTable<FillRectVectorsFn>([](auto mode) { return &FillRectVectors<Format, mode(), Lanes...>; });
    SetEffects<Format, Lanes...>(vectors, std::make_index_sequence<kEffectCount>{});
    SetGeometryVectors<Format, Lanes...>(vectors.geometry);
    return vectors;
}

// The table of a level whose lanes types are Lanes, widest first.
template <class... Lanes>
constexpr VectorKernels MakeVectorKernels(KernelLevel level)
{
    return {level, &FillSpanVectors<Lanes...>, &CopySpanVectors<Lanes...>, MakeFormatVectors<CVexaDisplay555, Lanes...>(),
            MakeFormatVectors<CVexaDisplay565, Lanes...>()};
}

}  // namespace vexa::simd
