// The Gradient kernels: rows whose colours come from a gradient's table t of
// n entries. With r the row and c the position in the row in memory order:
//   across rows, plain:     t[r] for the whole row;
//   across rows, dithered:  t[min(r + (((r & 1) + (c & 1)) << s), n - 1)];
//   along rows, dithered:   t[min(c + (((c & 1) + (r & 1)) << s), n - 1)];
//   along rows, plain:      one entry per 32-bit word: both pixels of a word
//                           take t[p] for the word's first position p, and a
//                           pixel alone in its word (a leading pixel inside a
//                           word, or a trailing one) takes t[c].
// The entry is then stored, halved onto the pixel or blended with it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/kernels/fill_kernel.h"

namespace vexa {

struct GradientParams;

// The vector part of a gradient row at one kernel level (simd/gradient_rows.h):
// draws the leading whole registers of row `row` and returns how many pixels
// they held. Dithered rows across the gradient pass the entries of their
// even and odd positions as `acrossEntries` (odd << 16 | even); the others 0.
using GradientVectorsFn = LONG (*)(WORD* d, LONG count, LONG row, const GradientParams& p, DWORD acrossEntries);

struct GradientParams {
    const WORD* table;
    DWORD count;        // entries of the table, at least the rows (across) or the row length (along)
    DWORD ditherShift;  // 0..31
    DWORD opacity;      // the FX opacity value
    FillVectorsFn fillVectors = nullptr;      // the kernel level's vector part of FillRow in this mode, if any
    GradientVectorsFn rowVectors = nullptr;  // the kernel level's vector part of the other rows, if any
};

// The rows that have vector parts besides the plain across rows (which are
// fill rows), in the order of their entries in the kernel tables.
enum class GradientForm { kAcrossDithered, kAlongPlain, kAlongDithered };

template <bool kAlongRows, bool kDither>
constexpr int GradientFormIndex()
{
    return kAlongRows ? (kDither ? int(GradientForm::kAlongDithered) : int(GradientForm::kAlongPlain))
                      : int(GradientForm::kAcrossDithered);
}

// The dithered entry of a pixel `along` entries down the gradient and
// `across` pixels over from where it starts. The pattern term reaches 2 << 31,
// so the sum is taken in 64 bits before it is limited to the last entry.
constexpr DWORD DitheredEntry(DWORD along, DWORD across, DWORD shift, DWORD count)
{
    const uint64_t entry = uint64_t{along} + (uint64_t{(along & 1) + (across & 1)} << shift);
    return DWORD(std::min<uint64_t>(entry, count - 1));
}

// Positions `from` to count - 1 of a row walked as a leading single pixel
// when the row starts inside a word, then whole words, then a trailing
// single pixel. single(c) is the colour of position c drawn alone, pair(c)
// the word of positions c and c + 1. A part of the row that starts inside a
// word after position 0 (where a vector part stopped) starts with the second
// half of the word of positions from - 1 and from.
template <class Format, OpacityMode kMode, class Single, class Pair>
void DrawRowInWords(WORD* d, LONG from, LONG count, DWORD opacity, Single single, Pair pair)
{
    LONG c = from;
    if (c < count && !IsWordAligned(d + c)) {
        const DWORD color = c == 0 ? single(0) : pair(c - 1) >> 16;
        d[c] = WORD(ApplyOpacity<Format, kMode>(d[c], color, opacity));
        ++c;
    }
    for (; c + 1 < count; c += 2) StorePair(d + c, ApplyOpacityPair<Format, kMode>(LoadPair(d + c), pair(c), opacity));
    if (c < count) d[c] = WORD(ApplyOpacity<Format, kMode>(d[c], single(c), opacity));
}

template <class Format, bool kAlongRows, bool kDither, OpacityMode kMode>
struct GradientRows {
    static void Run(const Plane<WORD>& destination, Extent extent, const GradientParams& p)
    {
        for (LONG r = 0; r < extent.outer; ++r) {
            WORD* row = destination.Row(r);
            if constexpr (!kAlongRows && !kDither) {
                DrawFillRow(&FillRow<Format, kMode>::Row, p.fillVectors, row, extent.inner, p.table[r], p.opacity);
                continue;
            }
            if constexpr (!kAlongRows) {
                // Even and odd positions alternate between two entries.
                const DWORD even = p.table[DitheredEntry(DWORD(r), 0, p.ditherShift, p.count)];
                const DWORD odd = p.table[DitheredEntry(DWORD(r), 1, p.ditherShift, p.count)];
                const LONG done = p.rowVectors ? p.rowVectors(row, extent.inner, r, p, odd << 16 | even) : 0;
                DrawRowInWords<Format, kMode>(
                    row, done, extent.inner, p.opacity, [&](LONG c) { return c & 1 ? odd : even; },
                    [&](LONG c) { return c & 1 ? even << 16 | odd : odd << 16 | even; });
            } else if constexpr (kDither) {
                const LONG done = p.rowVectors ? p.rowVectors(row, extent.inner, r, p, 0) : 0;
                auto single = [&](LONG c) {
                    return DWORD(p.table[DitheredEntry(DWORD(c), DWORD(r), p.ditherShift, p.count)]);
                };
                DrawRowInWords<Format, kMode>(row, done, extent.inner, p.opacity, single,
                                              [&](LONG c) { return single(c + 1) << 16 | single(c); });
            } else {
                const LONG done = p.rowVectors ? p.rowVectors(row, extent.inner, r, p, 0) : 0;
                DrawRowInWords<Format, kMode>(
                    row, done, extent.inner, p.opacity, [&](LONG c) { return DWORD(p.table[c]); },
                    [&](LONG c) { return DWORD(p.table[c]) * 0x10001u; });
            }
        }
    }
};

}  // namespace vexa
