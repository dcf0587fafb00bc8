// The vector rows on SSE2, eight pixels per register. This source alone is
// compiled for SSE2.
#include "render/kernels/simd/alpha_rows.h"
#include "render/kernels/simd/level_table.h"
#include "render/kernels/simd/sse2_lanes.h"
#include "render/kernels/simd/sse2_rgba_lanes.h"

namespace vexa {

constinit const VectorKernels kSse2Kernels = simd::WithAlphaRows<simd::Sse2RgbaLanes>(
    simd::MakeVectorKernels<simd::Sse2Lanes>(KernelLevel::kSse2));

}  // namespace vexa
