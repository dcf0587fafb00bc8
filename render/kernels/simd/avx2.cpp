// The vector rows on AVX2, sixteen pixels per register, with a last register
// of eight for rows that leave eight or more. This source alone is compiled
// for AVX2.
#include "render/kernels/simd/alpha_rows.h"
#include "render/kernels/simd/avx2_lanes.h"
#include "render/kernels/simd/avx2_rgba_lanes.h"
#include "render/kernels/simd/level_table.h"
#include "render/kernels/simd/sse2_lanes.h"
#include "render/kernels/simd/sse2_rgba_lanes.h"

namespace vexa {

constinit const VectorKernels kAvx2Kernels = simd::WithAlphaRows<simd::Avx2RgbaLanes, simd::Sse2RgbaLanes>(
    simd::MakeVectorKernels<simd::Avx2Lanes, simd::Sse2Lanes>(KernelLevel::kAvx2));

}  // namespace vexa
