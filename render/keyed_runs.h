// Colour-keyed copies that write only the source's opaque runs.
#pragma once

#include "core/access.h"
#include "render/kernels/plane.h"
#include "render/kernels/simd/kernel_level.h"

namespace vexa {

bool CopyKeyedRunsAtScalarLevel(const CVexaSurfaceHelper* helper, CVexaSurface* source,
                                const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane, Extent extent);

// Copies every pixel of the source plane that is not source's colour key,
// one run at a time, when the source keeps runs for its key (see
// surface/key_runs.h) and the kernels run at the scalar level (vectors, the
// active level's table, is null); the planes are a walk of source and of a
// different destination surface. False, with nothing drawn, otherwise: the
// caller then tests every pixel. The pixels drawn are the same either way.
// The vector levels test whole registers of pixels at once, which measured
// faster than copying run by run for keyed sprites of 8 x 8 to 64 x 64
// pixels; at the scalar level, which tests one pixel at a time, the runs are
// two to ten times faster.
inline bool CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const VectorKernels* vectors,
                          const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane, Extent extent)
{
    return !vectors && CopyKeyedRunsAtScalarLevel(helper, source, destination, sourcePlane, extent);
}

}  // namespace vexa
