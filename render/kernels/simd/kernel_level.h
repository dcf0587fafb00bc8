// Which instruction set the kernels run on. The best level of the processor
// and the build is decided once, at the first drawing call; a forced level
// holds until the next one is forced. Operations read the level once per
// call, through the vector tables it selects, never per row or per pixel.
#pragma once

#include "VexaPlatform.h"
#include "vexadraw/results.h"

namespace vexa {

enum class KernelLevel : DWORD {
    kScalar = VXKERNEL_SCALAR,
    kSse2 = VXKERNEL_SSE2,
    kAvx2 = VXKERNEL_AVX2,
    kNeon = VXKERNEL_NEON,
};

struct VectorKernels;

// The highest level both this build and this processor have.
KernelLevel BestKernelLevel();

// The level drawing uses now: the best one unless a lower one was forced.
KernelLevel ActiveKernelLevel();

// Whether this build and processor can run level: the scalar level always,
// the best level and the levels of the same instruction-set family below it
// (SSE2 under AVX2), nothing of another family.
bool OffersKernelLevel(KernelLevel level);

// Forces a level that OffersKernelLevel accepts; any other is E_INVALIDARG
// and changes nothing.
HRESULT SetKernelLevel(KernelLevel level);

// The vector rows of the active level, or null at the scalar level.
const VectorKernels* ActiveVectorKernels();

}  // namespace vexa
