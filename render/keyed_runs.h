// Colour-keyed copies that write only the source's opaque runs.
#pragma once

#include "core/access.h"
#include "surface/key_runs.h"
#include "render/kernels/always_inline.h"
#include "render/kernels/plane.h"
#include "render/kernels/simd/kernel_level.h"

namespace vexa {

// Runs shorter than this on average lose to the vector levels' per-pixel
// test, which handles a register of pixels without a branch on their kind.
inline constexpr DWORD kVectorMinPixelsPerRun = 16;

// Whether a source's runs are faster than the per-pixel test at the kernel
// level of vectors (the active level's table, null at the scalar level).
inline bool KeyRunsPay(const VexaKeyRuns& runs, const VectorKernels* vectors)
{
    return runs.worthwhile && (!vectors || runs.pixelsPerRun >= kVectorMinPixelsPerRun);
}

// Copies every pixel of the source plane that is not nativeKey, source's
// colour key as a pixel value, one run at a time, when the source keeps runs
// for its key (see surface/key_runs.h) and they pay at the kernel level of
// vectors (the active level's table, null at the scalar level); the planes
// are a walk of source and of a different destination surface. False, with
// nothing drawn, otherwise: the caller then tests every pixel. The pixels
// drawn are the same either way. The scalar level tests one pixel at a
// time, and any runs but the shortest pay there; the vector levels test a
// register of pixels at once, and the runs must be long to be faster.
bool CopyKeyedRuns(CVexaSurface* source, DWORD nativeKey, const VectorKernels* vectors,
                   const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane, Extent extent);

// The same for a caller that has the key only as a colour: the source's key
// in the display's format.
bool CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const VectorKernels* vectors,
                   const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane, Extent extent);

// CopyKeyedRuns, without its call where the source's runs for nativeKey are
// known and do not pay at the level, or the rectangle is too narrow for
// runs to pay: such sprites take only these tests before the per-pixel path. (Runs of another layout pass
// the test and are found anew by the call.)
VX_ALWAYS_INLINE bool CopyKeyedRunsWherePaying(CVexaSurface* source, DWORD nativeKey, const VectorKernels* vectors,
                                               const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane,
                                               Extent extent)
{
    // A rectangle narrower than the runs that pay is a register or two per
    // row for the vector test.
    if (vectors && extent.inner < LONG(kVectorMinPixelsPerRun)) return false;
    const VexaKeyRuns* known = VexaAccess::KeyRuns(source);
    if (known && known->key == nativeKey && !KeyRunsPay(*known, vectors)) return false;
    return CopyKeyedRuns(source, nativeKey, vectors, destination, sourcePlane, extent);
}

}  // namespace vexa
