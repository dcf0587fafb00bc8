// Clipping of a line against a destination's clip rectangle, by moving its
// end points onto the rectangle's edges (Cohen-Sutherland).
#pragma once

#include "vexadraw/constants.h"
#include "vexadraw/results.h"

namespace vexa {

// The two end points of a line, both drawn.
struct LineEnds {
    LONG x1;
    LONG y1;
    LONG x2;
    LONG y2;
};

// Cuts *line to the pixels of clip (left..right - 1, top..bottom - 1). An end
// point outside moves onto the edge it lies beyond, at the position of the
// line through the current end points there (divisions truncate toward
// zero); edges are taken bottom, top, right, left, the first end point before
// the second. Moved points always lie between the current ones, so end
// points anywhere in the 32-bit range stay in it and the order of the y
// coordinates is kept.
// VXERR_OUTOFBOUNDS: nothing is visible. With an empty clip rectangle nothing
// changes.
HRESULT ClipLine(const RECT& clip, LineEnds* line);

}  // namespace vexa
