// The axes of a kernel's walk: the order the destination chooses for its
// rows, a copy's mirrors in logical axes, and a stretch's steps.
#pragma once

#include "vexadraw/types.h"

namespace vexa {

// How the kernels of one operation walk its surfaces, decided by the
// destination: rows in memory order run along the destination's unit step.
struct AxisOrder {
    bool exchanged;  // the kernel's rows are logical columns
    bool reversed;   // the kernel's rows run from a logical row's (or column's) far end
};

// The mirrors a stretch asks for, in logical axes.
struct LogicalMirrors {
    bool leftRight;
    bool upDown;
};

// Source pixels per destination pixel in 16.16 fixed point.
struct StretchSteps {
    DWORD xStep;
    DWORD yStep;
};

// The largest step handed to a stretch kernel: 65535 source pixels per
// destination pixel, more than any surface side, and small enough that a
// kernel's 16-bit fraction plus the step still fits 32 bits.
constexpr DWORD kMaxStretchStep = 0xFFFF0000u;

}  // namespace vexa
