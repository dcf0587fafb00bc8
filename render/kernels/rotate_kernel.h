// The Rotate kernel: every destination pixel of the walk is mapped back into
// the source by two 16.16 coordinates, each advanced by one addition per
// pixel; the start of a row takes four multiplications. Pixels that map
// outside the source are left as they are.
#pragma once

#include <algorithm>
#include <cstdint>

#include "render/kernels/copy_pixel.h"
#include "render/kernels/copy_table.h"
#include "render/kernels/mirrored_plane.h"

namespace vexa {

// The mapping in the walk's own axes (the caller has exchanged and reversed
// what the walk exchanges and reverses). Coordinates are 64-bit: a 32-bit
// form overflows for small scales on large destinations and for far-off
// centres; wherever it does not, both give the same pixels.
struct RotateFrame {
    int64_t cx, cy;       // the centre, relative to the walk's first pixel, in 16.16
    int64_t sn, cs;       // sine and cosine over the scale, in 16.16
    int64_t width;        // source pixels per row of the source walk
    int64_t height;       // source rows
};

// Row j starts at
//   u = (W << 15) - (cx >> 8)(cs >> 8) - (sn >> 1) + (cs >> 1) + (sn >> 8) d,
//   v = (H << 15) - (sn >> 8)(cx >> 8) + (sn >> 1) + (cs >> 1) - (cs >> 8) d,
// with d = (cy >> 8) - (j << 8), and each pixel adds cs to u and sn to v: in
// pixels, source x = W/2 + (cs (i + 1/2 - cx) - sn (j + 1/2 - cy)) / 65536 and
// source y = H/2 + (sn (i + 1/2 - cx) + cs (j + 1/2 - cy)) / 65536, the
// destination point turned about the centre, divided by the scale and moved
// to the middle of the source. Shifts of negative values are arithmetic.
// Without a source (kKey false, kFill true) the fill colour covers every
// pixel that maps inside the source's size.
//
// A pixel maps inside when 0 <= u < width << 16 and 0 <= v < height << 16
// (an arithmetic shift is a floor). u and v are linear in i, so along a row
// the pixels that map inside form one run; each row computes its ends with
// exact integer division and visits only the run. Most of a large walk maps
// outside the source, and those pixels then cost nothing.
template <class Format, bool kKey, bool kFill, OpacityMode kMode>
struct RotateLoop {
    static constexpr bool kReadsSource = kKey || !kFill;

    static void Rows(const Plane<WORD>& destination, Extent extent, const MirroredPlane<const WORD>& source,
                     const RotateFrame& f, const CopyRule& rule)
    {
        const int64_t cs = f.cs, sn = f.sn;
        for (LONG j = 0; j < extent.outer; ++j) {
            const int64_t d = (f.cy >> 8) - (int64_t{j} << 8);
            const int64_t u0 = (f.width << 15) - (f.cx >> 8) * (cs >> 8) - (sn >> 1) + (cs >> 1) + (sn >> 8) * d;
            const int64_t v0 = (f.height << 15) - (sn >> 8) * (f.cx >> 8) + (sn >> 1) + (cs >> 1) - (cs >> 8) * d;
            RowRun run{0, extent.inner};
            KeepInside(u0, cs, f.width << 16, run);
            KeepInside(v0, sn, f.height << 16, run);
            if (run.end <= run.first) continue;
            int64_t u = u0 + run.first * cs, v = v0 + run.first * sn;
            WORD* row = destination.Row(j);
            for (int64_t i = run.first; i < run.end; ++i, u += cs, v += sn) {
                const DWORD pixel = kReadsSource ? source.At(ptrdiff_t(u >> 16), ptrdiff_t(v >> 16)) : rule.fill;
                CopyPixel<Format, kKey, kFill, kMode>(row[i], pixel, rule);
            }
        }
    }

private:
    // The pixels [first, end) of a row.
    struct RowRun {
        int64_t first, end;
    };

    // Floor and ceiling of n / d for d > 0. Row starts and limits stay well
    // within 2^60 and steps within 2^23, so no operand overflows.
    static int64_t FloorDiv(int64_t n, int64_t d) { return n / d - (n % d < 0 ? 1 : 0); }
    static int64_t CeilDiv(int64_t n, int64_t d) { return -FloorDiv(-n, d); }

    // Narrows run to the i with 0 <= start + i * step <= limit - 1.
    static void KeepInside(int64_t start, int64_t step, int64_t limit, RowRun& run)
    {
        int64_t first, last;
        if (step > 0) {
            first = CeilDiv(-start, step);
            last = FloorDiv(limit - 1 - start, step);
        } else if (step < 0) {
            first = CeilDiv(start - (limit - 1), -step);
            last = FloorDiv(start, -step);
        } else {
            if (start >= 0 && start < limit) return;
            first = 0;
            last = -1;
        }
        run.first = std::max(run.first, first);
        run.end = std::min(run.end, last + 1);
    }
};

using RotateRowsFn = void (*)(const Plane<WORD>&, Extent, const MirroredPlane<const WORD>&, const RotateFrame&,
                              const CopyRule&);

// Every loop of the Rotate kernel, a fill alone without a source included.
template <class Format>
inline constexpr CopyTable<RotateRowsFn, kAllForms> kRotateLoops = MakeCopyTable<RotateRowsFn, kAllForms>(
    [](auto key, auto fill, auto mode) { return &RotateLoop<Format, key(), fill(), mode()>::Rows; });

}  // namespace vexa
