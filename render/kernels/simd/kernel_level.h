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
};

struct VectorKernels;

// The highest level both this build and this processor have.
KernelLevel BestKernelLevel();

// The level drawing uses now: the best one unless a lower one was forced.
KernelLevel ActiveKernelLevel();

// Forces a level up to the best one; any other is E_INVALIDARG and changes
// nothing.
HRESULT SetKernelLevel(KernelLevel level);

// The vector rows of the active level, or null at the scalar level.
const VectorKernels* ActiveVectorKernels();

}  // namespace vexa
