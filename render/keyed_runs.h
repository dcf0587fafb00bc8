// Colour-keyed copies that write only the source's opaque runs.
#pragma once

#include "core/access.h"
#include "render/kernels/plane.h"

namespace vexa {

// Copies every pixel of the source plane that is not source's colour key,
// one run at a time, when the source keeps runs for its key (see
// surface/key_runs.h) and the kernels run at the scalar level, where testing
// one pixel at a time is slower than copying runs; the planes are a walk of
// source and of a different destination surface. False, with nothing drawn,
// otherwise: the caller then tests every pixel. The pixels drawn are the same
// either way.
bool CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const Plane<WORD>& destination,
                   const Plane<const WORD>& sourcePlane, Extent extent);

}  // namespace vexa
