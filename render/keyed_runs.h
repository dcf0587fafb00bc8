// Colour-keyed copies that write only the source's opaque runs.
#pragma once

#include "core/access.h"
#include "render/kernels/always_inline.h"
#include "render/kernels/plane.h"
#include "render/kernels/simd/kernel_level.h"
#include "surface/key_runs.h"

namespace vexa {

// Whether copying runs can beat the per-pixel test at a kernel level. The
// scalar level tests one pixel at a time, and runs beat it two to ten times.
// SSE2 tests 8 pixels per register, and runs beat it by a tenth on 64 x 64
// disc sprites. AVX2 tests 16 per register, and the per-pixel test beat the
// run copy (in 16- or 32-byte blocks) by a sixth on the same sprites: at
// that level the per-pixel test always draws.
inline bool RunsCanPay(KernelLevel level) { return level != KernelLevel::kAvx2; }

// Runs shorter than this on average, or rectangles narrower, lose to the
// vector levels' per-pixel test, which handles a register of pixels without
// a branch on their kind.
inline constexpr DWORD kVectorMinPixelsPerRun = 16;

// Whether a source's runs are faster than the per-pixel test at level.
inline bool KeyRunsPay(const VexaKeyRuns& runs, KernelLevel level)
{
    return RunsCanPay(level) && runs.worthwhile &&
           (level == KernelLevel::kScalar || runs.pixelsPerRun >= kVectorMinPixelsPerRun);
}

// Copies every pixel of the source plane that is not nativeKey, source's
// colour key as a pixel value, one run at a time, when the source keeps runs
// for its key (see surface/key_runs.h) and they pay at the kernel level
// (see KeyRunsPay); the planes are a walk of source and of a different
// destination surface. False, with nothing drawn, otherwise: the caller then
// tests every pixel. The pixels drawn are the same either way.
bool CopyKeyedRuns(CVexaSurface* source, DWORD nativeKey, KernelLevel level, const Plane<WORD>& destination,
                   const Plane<const WORD>& sourcePlane, Extent extent);

// The same for a caller that has the key only as a colour (the source's key
// in the display's format) and the level as the active level's vector table
// (null at the scalar level).
bool CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const VectorKernels* vectors,
                   const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane, Extent extent);

// CopyKeyedRuns without its call where runs cannot pay: at a level where
// they never do, into a rectangle narrower than the runs that pay at a vector
// level (a register or two per row for its test), or from a source whose
// runs for nativeKey are known and too short. Such sprites take only these
// tests before the per-pixel path. (Runs of another layout pass the last
// test and are found anew by the call.)
VX_ALWAYS_INLINE bool CopyKeyedRunsWherePaying(CVexaSurface* source, DWORD nativeKey, KernelLevel level,
                                               const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane,
                                               Extent extent)
{
    if (!RunsCanPay(level) || (level != KernelLevel::kScalar && extent.inner < LONG(kVectorMinPixelsPerRun)))
        return false;
    const VexaKeyRuns* known = VexaAccess::KeyRuns(source);
    if (known && known->key == nativeKey && !KeyRunsPay(*known, level)) return false;
    return CopyKeyedRuns(source, nativeKey, level, destination, sourcePlane, extent);
}

}  // namespace vexa
