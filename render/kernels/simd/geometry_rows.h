// Fills the geometry block of a level's tables from the rows of its
// instruction set.
#pragma once

#include "render/kernels/simd/gradient_rows.h"
#include "render/kernels/simd/stretch_rows.h"
#include "render/kernels/simd/vector_kernels.h"

namespace vexa::simd {

template <class Format, class... Lanes>
constexpr void SetGeometryVectors(GeometryVectors& vectors)
{
    SetGradientVectors<Format, Lanes...>(vectors.gradient);
    vectors.stretch = MakeStretchVectors<Format, Lanes...>();
}

}  // namespace vexa::simd
