// The geometry of a turned and scaled copy: the angle and scale a call asks
// for, the clipping of its destination to the box the turned source can
// cover, and the frame in which the Rotate kernel walks.
#pragma once

#include <cstdint>

#include "render/clip.h"
#include "render/kernels/rotate_kernel.h"
#include "vexadraw/drawing.h"

namespace vexa {

// The sine and cosine of theta = -lRotation * pi / 18000 (computed in double
// precision) rounded to single precision, as every later step uses them.
// theta is 0 without VXBLT_ROTATE or without a record. Any 32-bit angle is a
// finite theta, so angles far outside one turn need no special care.
struct RotationTrig {
    float sine;
    float cosine;
};

RotationTrig RotationTrigOf(DWORD flags, const _VXBLTFX* fx);

// The scale factor k = dwScale / 100 with VXBLT_SCALE and a record, else 1.
// It is the real ratio: a ratio truncated to whole numbers would cut the
// box of the clipping below to the wrong size for 150 % or 50 %.
float RotationScaleOf(DWORD flags, const _VXBLTFX* fx);

// A destination rectangle with the rotation centre relative to its top-left
// corner, in whole pixels.
struct RotatedArea {
    RECT destination;
    int64_t cx;
    int64_t cy;
};

// Clipping of a turned copy of a sourceWidth x sourceHeight source. With an
// empty clip rectangle nothing changes. Otherwise the destination is
// normalised and cut to the clip rectangle and then to the box around the
// centre that the turned and scaled source can reach, half-extents
// hx = trunc((H s + W c) k/2 + 1) and hy = trunc(k/2 (c H + s W) + 1) with
// c = |cos|, s = |sin| in single precision; the centre keeps its place.
// VXERR_OUTOFBOUNDS: nothing is visible. Every coordinate is 64-bit, so
// rectangles, centres and sizes anywhere in the 32-bit range are safe.
HRESULT ClipRotation(const RECT& clip, int64_t sourceWidth, int64_t sourceHeight, RotationTrig trig, float scale,
                     RotatedArea* area);

// The kernel's steps per destination pixel: Sn = trunc(sin * 65536 * 100 /
// dwScale) and Cs likewise with the cosine under VXBLT_SCALE, else sin *
// 65536 and cos * 65536, in single precision. A zero dwScale draws nothing
// and must be refused before; any other value gives steps within 2^23.
struct RotationSteps {
    int64_t sn;
    int64_t cs;
};

RotationSteps RotationStepsOf(RotationTrig trig, DWORD flags, const _VXBLTFX* fx);

// The frame of the Rotate kernel for a destination walked in order, with
// destinationInner pixels per row, over a source walked sourceInner pixels
// by sourceOuter rows; cx, cy is the centre relative to the destination
// rectangle's top-left corner.
RotateFrame FrameOf(RotationSteps steps, int64_t cx, int64_t cy, AxisOrder order, LONG destinationInner,
                    int64_t sourceInner, int64_t sourceOuter);

}  // namespace vexa
