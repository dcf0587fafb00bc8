/*
 * Turns a source plane into a position within the source's stored key runs and lets KeyRunRows
 * draw from there. The overload taking a helper first derives the native key and the kernel level,
 * then calls the other, where each refusal comes before any drawing.
 */
#include "render/keyed_runs.h"

#include "core/pixel_format.h"
#include "render/kernels/key_run_rows.h"
#include "render/kernels/simd/vector_kernels.h"
#include "surface/key_runs.h"

using namespace vexa;

bool vexa::CopyKeyedRuns(CVexaSurface* source, DWORD key, KernelLevel level, const Plane<WORD>& destination,
                         const Plane<const WORD>& sourcePlane, Extent extent)
{
    // Tested ahead of KeyRunsOf, so a level where runs cannot pay skips the lookup.
    if (!RunsCanPay(level)) return false;
    const VexaKeyRuns* runs = KeyRunsOf(source, key);
    if (!runs || !KeyRunsPay(*runs, level)) return false;

    // The plane's rows are memory rows of the source, one after another in
    // either direction, all starting at the same element.
    const ptrdiff_t offset = sourcePlane.start - runs->firstRow;
    // Rows must lie exactly one pitch apart, forward or backward; a walk along columns, for
    // instance, is refused.
    if (offset < 0 || (sourcePlane.outerStep != runs->pitch && sourcePlane.outerStep != -runs->pitch)) return false;
    // Element indices fit 32 bits, whose division is the cheaper one.
    const uint32_t index = uint32_t(offset), pitch = uint32_t(runs->pitch);
    // With a pitch of 100, an offset of 250 gives row 2, column 50.
    const ptrdiff_t firstRow = index / pitch;
    const DWORD column = index % pitch;
    const ptrdiff_t blocksPerRow = runs->blocksPerRow;
    // A plane walked upward steps back through the block rows, hence the negated blocksPerRow.
    const KeyRunWalk walk{runs->runs,
                          runs->blockStart + firstRow * blocksPerRow,
                          (sourcePlane.outerStep > 0 ? 1 : -1) * blocksPerRow,
                          blocksPerRow,
                          column >> kKeyRunBlockShift,
                          column,
                          column + DWORD(extent.inner),
                          destination,
                          sourcePlane,
                          extent.outer};
    KeyRunRows(walk, FewestMoves{});
    return true;
}

bool vexa::CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const VectorKernels* vectors,
                         const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane, Extent extent)
{
    DWORD key = 0;
    // The conversion must stay left of &&: it fills key, and its failure returns false before key
    // is used.
    return WithFormat(helper->display.dwDisplayFormat,
                      [&](auto format) { key = format.FromColorref(VexaAccess::Info(source).crColorKey); }) &&
           CopyKeyedRuns(source, key, vectors ? vectors->level : KernelLevel::kScalar, destination, sourcePlane,
                         extent);
}
