#include "render/keyed_runs.h"

#include <algorithm>

#include "render/kernels/pixel_format.h"
#include "render/kernels/simd/kernel_level.h"
#include "render/kernels/simd/vector_kernels.h"
#include "surface/key_runs.h"

using namespace vexa;

namespace {

// Runs at least this long go to the vector span copy of the kernel level;
// shorter ones are copied inline, where the call would cost more than it saves.
constexpr size_t kVectorRun = 16;

template <size_t kBytes>
void CopyBlock(WORD* d, const WORD* s)
{
    std::memcpy(d, s, kBytes);
}

// Any length as two blocks that may overlap, or a row of 16-byte blocks
// ending in one that may overlap the one before.
void CopyShortRun(WORD* d, const WORD* s, size_t count)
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

void CopyRun(WORD* d, const WORD* s, size_t count, CopySpanVectorsFn vectors)
{
    if (count >= kVectorRun && vectors) {
        const size_t done = vectors(d, s, count);
        d += done;
        s += done;
        count -= done;
    }
    CopyShortRun(d, s, count);
}

void DrawRuns(const VexaKeyRuns& runs, const Plane<WORD>& destination, const Plane<const WORD>& source,
              Extent extent, ptrdiff_t firstRow, ptrdiff_t rowStep, DWORD column, CopySpanVectorsFn vectors)
{
    const DWORD stop = column + DWORD(extent.inner);
    for (LONG r = 0; r < extent.outer; ++r) {
        const ptrdiff_t row = firstRow + r * rowStep;
        const VexaKeyRun* run = runs.runs + runs.rowStart[row];
        const VexaKeyRun* const end = runs.runs + runs.rowStart[row + 1];
        // A rectangle that starts inside the row skips the runs before it.
        if (column > 0)
            run = std::partition_point(run, end, [column](const VexaKeyRun& k) { return k.end <= column; });
        WORD* const d = destination.Row(r);
        const WORD* const s = source.Row(r);
        for (; run != end && run->begin < stop; ++run) {
            const DWORD first = std::max<DWORD>(run->begin, column), last = std::min<DWORD>(run->end, stop);
            CopyRun(d + (first - column), s + (first - column), last - first, vectors);
        }
    }
}

}  // namespace

bool vexa::CopyKeyedRuns(const CVexaSurfaceHelper* helper, CVexaSurface* source, const Plane<WORD>& destination,
                         const Plane<const WORD>& sourcePlane, Extent extent)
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
    const ptrdiff_t firstRow = offset / runs->pitch;
    const DWORD column = DWORD(offset % runs->pitch);
    const VectorKernels* vectors = ActiveVectorKernels();
    DrawRuns(*runs, destination, sourcePlane, extent, firstRow, sourcePlane.outerStep > 0 ? 1 : -1, column,
             vectors ? vectors->copySpan : nullptr);
    return true;
}
