#include "render/keyed_runs.h"

#include "core/pixel_format.h"
#include "render/kernels/key_run_rows.h"
#include "surface/key_runs.h"

using namespace vexa;

bool vexa::CopyKeyedRunsAtScalarLevel(const CVexaSurfaceHelper* helper, CVexaSurface* source,
                                     const Plane<WORD>& destination, const Plane<const WORD>& sourcePlane,
                                     Extent extent)
{
    DWORD key = 0;
    if (!WithFormat(helper->display.dwDisplayFormat,
                    [&](auto format) { key = format.FromColorref(VexaAccess::Info(source).crColorKey); }))
        return false;
    const VexaKeyRuns* runs = KeyRunsOf(source, key);
    if (!runs || !runs->worthwhile) return false;

    // The plane's rows are memory rows of the source, one after another in
    // either direction, all starting at the same element.
    const ptrdiff_t offset = sourcePlane.start - runs->firstRow;
    if (offset < 0 || (sourcePlane.outerStep != runs->pitch && sourcePlane.outerStep != -runs->pitch)) return false;
    // Element indices fit 32 bits, whose division is the cheaper one.
    const uint32_t index = uint32_t(offset), pitch = uint32_t(runs->pitch);
    const ptrdiff_t firstRow = index / pitch;
    const DWORD column = index % pitch;
    const ptrdiff_t blocksPerRow = runs->blocksPerRow;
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
    KeyRunRows<SixteenByteBlocks>(walk);
    return true;
}
