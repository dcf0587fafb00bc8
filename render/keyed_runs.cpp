#include "render/keyed_runs.h"

#include <algorithm>
#include <cstring>

#include "render/kernels/pixel_format.h"
#include "render/kernels/simd/kernel_level.h"
#include "surface/key_runs.h"

using namespace vexa;

namespace {

template <size_t kBytes>
void CopyBlock(WORD* d, const WORD* s)
{
    std::memcpy(d, s, kBytes);
}

// The leading blocks of 8 pixels, then the last 8 pixels, which may overlap
// the blocks before them; below 8 pixels two shorter blocks that may overlap.
// Source and destination never share memory.
void CopyRun(WORD* d, const WORD* s, size_t count)
{
    if (count >= 8) {
        for (size_t i = 0; i + 8 < count; i += 8) CopyBlock<16>(d + i, s + i);
        CopyBlock<16>(d + count - 8, s + count - 8);
    } else if (count >= 4) {
        CopyBlock<8>(d, s);
        CopyBlock<8>(d + count - 4, s + count - 4);
    } else if (count >= 2) {
        CopyBlock<4>(d, s);
        CopyBlock<4>(d + count - 2, s + count - 2);
    } else if (count == 1) {
        *d = *s;
    }
}

// The kernel's rows are memory rows firstRow, firstRow + rowStep, ... of the
// source, each from element column on. Everything the loop reads is copied
// into locals first: the pixel stores could otherwise alias it.
void DrawRuns(const VexaKeyRuns& table, Plane<WORD> destination, Plane<const WORD> source, Extent extent,
              ptrdiff_t firstRow, ptrdiff_t rowStep, DWORD column)
{
    const VexaKeyRun* const runs = table.runs;
    const ptrdiff_t blocksPerRow = table.blocksPerRow;
    const uint32_t* rowIndex = table.blockStart + firstRow * blocksPerRow;
    const ptrdiff_t indexStep = rowStep * blocksPerRow;
    const DWORD stop = column + DWORD(extent.inner), block = column >> kKeyRunBlockShift;
    WORD* d = destination.start;
    const WORD* s = source.start;
    for (LONG r = 0; r < extent.outer; ++r) {
        const VexaKeyRun* run = runs + rowIndex[block];
        const VexaKeyRun* const end = runs + rowIndex[blocksPerRow];
        for (; run < end; ++run) {
            const VexaKeyRun k = *run;
            if (k.end <= column) continue;
            if (k.begin >= stop) break;
            const DWORD first = std::max<DWORD>(k.begin, column), last = std::min<DWORD>(k.end, stop);
            CopyRun(d + (first - column), s + (first - column), last - first);
        }
        rowIndex += indexStep;
        d += destination.outerStep;
        s += source.outerStep;
    }
}

}  // namespace

bool vexa::CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const Plane<WORD>& destination,
                         const Plane<const WORD>& sourcePlane, Extent extent)
{
    // Where a vector level is active its key test over whole registers is
    // faster than copying run by run, for sprites of every size measured.
    if (ActiveVectorKernels()) return false;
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
    const ptrdiff_t firstRow = offset / runs->pitch;
    const DWORD column = DWORD(offset % runs->pitch);
    DrawRuns(*runs, destination, sourcePlane, extent, firstRow, sourcePlane.outerStep > 0 ? 1 : -1, column);
    return true;
}
