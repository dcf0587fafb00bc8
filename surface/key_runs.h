// The opaque runs of a colour-keyed picture: for each row of its memory, the
// stretches of pixels that differ from the key. They are found by the first
// keyed copy from the surface and kept, in memory the surface owns, until
// anything changes its pixels, its key or its layout, so that later keyed
// copies write only those stretches instead of testing every pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/access.h"

// Elements [begin, end) of one memory row, none of them the key.
struct VexaKeyRun {
    uint16_t begin;
    uint16_t end;
};

struct VexaKeyRuns {
    // What the runs were found for; any difference makes them stale.
    DWORD key;  // native pixel value
    DWORD orientation;
    LONG xStep;
    LONG yStep;
    DWORD origin;
    const WORD* buffer;

    const WORD* firstRow;  // element 0 of memory row 0, the lowest address of the picture
    ptrdiff_t pitch;       // elements from one memory row to the next
    DWORD rows;
    // False when the runs are so short that testing every pixel is faster;
    // then no runs are kept, only the verdict.
    bool worthwhile;
    // The visible pixels over the number of runs, rounded down (0 without
    // runs): the vector levels draw from runs only where they are long.
    DWORD pixelsPerRun;
    // Each row is cut into blocks of kKeyRunBlock elements; entry
    // r * blocksPerRow + b is the first run of row r that ends after the
    // start of block b, so that a rectangle starting inside a row finds its
    // first run in a few steps. Entry r * blocksPerRow is the first run of
    // row r and the last entry the number of runs, so that each row's runs
    // end where the next row's begin.
    DWORD blocksPerRow;
    const uint32_t* blockStart;
    const VexaKeyRun* runs;  // left to right within each row, row after row
};

namespace vexa {

inline constexpr DWORD kKeyRunBlockShift = 6;
inline constexpr DWORD kKeyRunBlock = 1u << kKeyRunBlockShift;

void FreeKeyRuns(CVexaSurface* surface);

// Forgets the runs of a surface whose pixels or key may change. Every
// operation that writes into a surface, lends its memory or changes its key
// calls this first.
inline void DropKeyRuns(CVexaSurface* surface)
{
    if (VexaAccess::KeyRuns(surface)) FreeKeyRuns(surface);
}

// Whether runs were found for nativeKey and the surface's current layout.
inline bool MatchesLayout(const VexaKeyRuns& runs, const VexaSurfaceInfo& info, DWORD nativeKey)
{
    return runs.key == nativeKey && runs.orientation == info.dwOrientation && runs.xStep == info.lXStep &&
           runs.yStep == info.lYStep && runs.origin == info.dwOrigin && runs.buffer == info.pBuffer;
}

const VexaKeyRuns* FindKeyRuns(CVexaSurface* surface, DWORD nativeKey);

// The runs of surface for nativeKey in its current layout, found now when
// none are known for them. Null when the surface keeps no runs: its memory is
// video memory or not its own, it is locked, or memory for the runs is short.
inline const VexaKeyRuns* KeyRunsOf(CVexaSurface* surface, DWORD nativeKey)
{
    const VexaKeyRuns* runs = VexaAccess::KeyRuns(surface);
    return runs && MatchesLayout(*runs, VexaAccess::Info(surface), nativeKey) ? runs
                                                                              : FindKeyRuns(surface, nativeKey);
}

}  // namespace vexa
