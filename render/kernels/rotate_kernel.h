// The Rotate kernel: every destination pixel of the walk is mapped back into
// the source by two 16.16 coordinates, each advanced by one addition per
// pixel; the start of a row takes four multiplications. Pixels that map
// outside the source are left as they are.
#pragma once

#include <cstdint>

#include "render/kernels/copy_pixel.h"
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
template <class Format, bool kKey, bool kFill, OpacityMode kMode>
struct RotateLoop {
    static constexpr bool kReadsSource = kKey || !kFill;

    static void Rows(const Plane<WORD>& destination, Extent extent, const MirroredPlane<const WORD>& source,
                     const RotateFrame& f, const CopyRule& rule)
    {
        for (LONG j = 0; j < extent.outer; ++j) {
            const int64_t d = (f.cy >> 8) - (int64_t{j} << 8);
            int64_t u = (f.width << 15) - (f.cx >> 8) * (f.cs >> 8) - (f.sn >> 1) + (f.cs >> 1) + (f.sn >> 8) * d;
            int64_t v = (f.height << 15) - (f.sn >> 8) * (f.cx >> 8) + (f.sn >> 1) + (f.cs >> 1) - (f.cs >> 8) * d;
            WORD* row = destination.Row(j);
            for (LONG i = 0; i < extent.inner; ++i, u += f.cs, v += f.sn) {
                const int64_t x = u >> 16, y = v >> 16;
                if (x < 0 || x >= f.width || y < 0 || y >= f.height) continue;
                const DWORD pixel = kReadsSource ? source.At(ptrdiff_t(x), ptrdiff_t(y)) : rule.fill;
                CopyPixel<Format, kKey, kFill, kMode>(row[i], pixel, rule);
            }
        }
    }
};

}  // namespace vexa
