// The vector rows on NEON, eight pixels per register, for 64-bit ARM and
// 32-bit ARM with NEON. On 32-bit ARM this source alone is compiled for
// NEON.
#include "render/kernels/simd/alpha_rows.h"
#include "render/kernels/simd/level_table.h"
#include "render/kernels/simd/neon_lanes.h"
#include "render/kernels/simd/neon_rgba_lanes.h"

namespace vexa {

constinit const VectorKernels kNeonKernels = simd::WithAlphaRows<simd::NeonRgbaLanes>(
    simd::MakeVectorKernels<simd::NeonLanes>(KernelLevel::kNeon));

}  // namespace vexa
