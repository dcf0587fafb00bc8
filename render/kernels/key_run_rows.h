// The row loop of keyed copies from known runs (surface/key_runs.h): each
// kernel row copies the parts of its memory row's runs that fall inside the
// rectangle, as blocks that may overlap.
#pragma once

#include <algorithm>
#include <cstring>

#include "render/kernels/always_inline.h"
#include "render/kernels/plane.h"
#include "surface/key_runs.h"

namespace vexa {

// One keyed copy from runs as the row loop sees it. Entry `block` of
// rowIndex, then of rowIndex + indexStep and so on, is the first run of each
// kernel row that may reach the rectangle; entry blocksPerRow is the end of
// that row's runs. The rectangle covers elements [column, stop) of each row.
struct KeyRunWalk {
    const VexaKeyRun* runs;
    const uint32_t* rowIndex;
    ptrdiff_t indexStep;
    ptrdiff_t blocksPerRow;
    DWORD block;
    DWORD column;
    DWORD stop;
    Plane<WORD> destination;
    Plane<const WORD> source;
    LONG rows;
};

// Copies of 1 to 8 pixels, as single moves of up to 16 bytes.
template <size_t kPixels>
VX_ALWAYS_INLINE void CopyPixels(WORD* d, const WORD* s)
{
    std::memcpy(d, s, kPixels * sizeof(WORD));
}

// count pixels as two to four blocks of Block that may overlap (up to four
// blocks' worth), a row of blocks otherwise; below one block, the same with
// blocks of half the size, down to one pixel. Source and destination never
// share memory.
template <size_t kPixels, class Copy>
VX_ALWAYS_INLINE void CopyRun(WORD* d, const WORD* s, size_t count, Copy copy)
{
    constexpr size_t b = kPixels;
    if (count >= b) {
        if (count <= 2 * b) {
            copy(d, s);
            copy(d + count - b, s + count - b);
        } else if (count <= 4 * b) {
            copy(d, s);
            copy(d + b, s + b);
            copy(d + count - 2 * b, s + count - 2 * b);
            copy(d + count - b, s + count - b);
        } else {
            for (size_t i = 0; i < count - b; i += b) copy(d + i, s + i);
            copy(d + count - b, s + count - b);
        }
    } else if constexpr (b > 1) {
        CopyRun<b / 2>(d, s, count, [](WORD* to, const WORD* from) { CopyPixels<b / 2>(to, from); });
    }
}

// Each run as two to four blocks of 8 pixels (16 bytes, one move on every
// level's processor) that may overlap, a row of them beyond, and smaller
// blocks below 8 pixels: the fewest moves, and the fewest branches on the
// run's length. (Moving every run of a call as the same number of blocks,
// to keep the branches out, measured slower: the repeated stores to the same
// place cost more than the branches.)
struct FewestMoves {
    VX_ALWAYS_INLINE void operator()(WORD* d, const WORD* s, size_t count) const
    {
        CopyRun<8>(d, s, count, &CopyPixels<8>);
    }
};

template <class CopyRunFn>
VX_ALWAYS_INLINE void KeyRunRows(const KeyRunWalk& walk, CopyRunFn copyRun)
{
    // Locals only: the pixel stores could alias anything read through walk.
    const VexaKeyRun* const runs = walk.runs;
    const uint32_t* rowIndex = walk.rowIndex;
    const ptrdiff_t indexStep = walk.indexStep, blocksPerRow = walk.blocksPerRow;
    const DWORD block = walk.block, column = walk.column, stop = walk.stop;
    WORD* d = walk.destination.start;
    const WORD* s = walk.source.start;
    const ptrdiff_t destinationStep = walk.destination.outerStep, sourceStep = walk.source.outerStep;
    for (LONG r = 0; r < walk.rows; ++r) {
        const VexaKeyRun* run = runs + rowIndex[block];
        const VexaKeyRun* const end = runs + rowIndex[blocksPerRow];
        for (; run < end; ++run) {
            const VexaKeyRun k = *run;
            if (k.end <= column) continue;
            if (k.begin >= stop) break;
            const DWORD first = std::max<DWORD>(k.begin, column), last = std::min<DWORD>(k.end, stop);
            copyRun(d + (first - column), s + (first - column), last - first);
        }
        rowIndex += indexStep;
        d += destinationStep;
        s += sourceStep;
    }
}

}  // namespace vexa
