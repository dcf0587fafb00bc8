// The vector rows of one instruction set: a table per level, defined by the
// level's own source (sse2.cpp, avx2.cpp, neon.cpp). An entry draws the leading whole
// registers of a row and returns how many pixels that was; the scalar row of
// the same kernel draws the rest, so that a row has exactly the pixels of
// the scalar row at every level.
#pragma once

#include <tuple>
#include <type_traits>

#include "render/kernels/blt_fast_kernel.h"
#include "render/kernels/copy_table.h"
#include "render/kernels/effect_list.h"
#include "render/kernels/fill_kernel.h"
#include "render/kernels/simd/alpha_vectors.h"
#include "render/kernels/simd/geometry_vectors.h"
#include "render/kernels/simd/kernel_level.h"
#include "render/kernels/span_copy.h"

namespace vexa {

// The entries of one format, laid out as the scalar tables of the operations.
struct FormatVectors {
    CopyTable<BltFastVectorsFn> bltFast;
    CopyTable<BltFastRectVectorsFn> bltFastRects;  // the rows of bltFast over a rectangle
    ModeTable<FillVectorsFn> fill;
    ModeTable<FillRectVectorsFn> fillRects;  // the rows of fill over a rectangle
    // [effect][keyed][strength mode column][mode column]
    EffectVectorsFn effects[kEffectCount][2][3][3];

    // The alpha blits, filled in by simd/alpha_rows.h.
    AlphaVectors alpha;

    // Gradients and the Stretch kernel, filled in by simd/geometry_rows.h.
    GeometryVectors geometry;
};

struct VectorKernels {
    KernelLevel level;
    FillSpanVectorsFn fillSpan;
    CopySpanVectorsFn copySpan;
    FormatVectors format555;
    FormatVectors format565;

    template <class Format>
    const FormatVectors& Of() const
    {
        if constexpr (std::is_same_v<Format, CVexaDisplay555>)
            return format555;
        else
            return format565;
    }
};

extern const VectorKernels kSse2Kernels;
extern const VectorKernels kAvx2Kernels;
extern const VectorKernels kNeonKernels;

// The entries of the active level for one format; null at the scalar level.
template <class Format>
const FormatVectors* ActiveFormatVectors()
{
    const VectorKernels* kernels = ActiveVectorKernels();
    return kernels ? &kernels->Of<Format>() : nullptr;
}

// The vector part of an effects row in the given modes; null at the scalar
// level.
template <class Effect>
EffectVectorsFn EffectVectorsOf(const FormatVectors* vectors, bool keyed, OpacityMode strength, OpacityMode mode)
{
    return vectors ? vectors->effects[kEffectIndex<Effect>][keyed][ModeColumn(strength)][ModeColumn(mode)] : nullptr;
}

}  // namespace vexa
