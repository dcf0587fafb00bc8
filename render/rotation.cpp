#include "render/rotation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "render/single_precision.h"

namespace vexa {

namespace {

// Truncation of a half-extent toward zero. The value is always finite; it is
// clamped to +-2^62, far beyond any surface and far enough from the ends of
// the 64-bit range for the sums of the box, so the conversion is defined
// even for the largest scales.
int64_t TruncatedHalfExtent(double value)
{
    constexpr double kLimit = 4611686018427387904.0;  // 2^62
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

RotationTrig RotationTrigOf(DWORD flags, const _VXBLTFX* fx)
{
    const double theta = (flags & VXBLT_ROTATE) && fx ? -double(fx->lRotation) * std::numbers::pi / 18000.0 : 0.0;
    return {static_cast<float>(std::sin(theta)), static_cast<float>(std::cos(theta))};
}

float RotationScaleOf(DWORD flags, const _VXBLTFX* fx)
{
    return (flags & VXBLT_SCALE) && fx ? SingleQuotient(SingleOf(fx->dwScale), 100.0f) : 1.0f;
}

HRESULT ClipRotation(const RECT& clip, int64_t sourceWidth, int64_t sourceHeight, RotationTrig trig, float scale,
                     RotatedArea* area)
{
    if (IsEmptyRect(clip)) return VX_OK;
    const RECT& d = area->destination;
    int64_t left = std::min(d.left, d.right), right = std::max(d.left, d.right);
    int64_t top = std::min(d.top, d.bottom), bottom = std::max(d.top, d.bottom);
    int64_t cx = area->cx, cy = area->cy;

    // The centre stays where it is while the left and top edges move in.
    if (left < clip.left) cx += left - clip.left;
    if (top < clip.top) cy += top - clip.top;
    left = std::max<int64_t>(left, clip.left);
    right = std::min<int64_t>(right, clip.right);
    top = std::max<int64_t>(top, clip.top);
    bottom = std::min<int64_t>(bottom, clip.bottom);

    const float c = std::fabs(trig.cosine), s = std::fabs(trig.sine), h = SingleProduct(scale, 0.5f);
    const float width = SingleOf(sourceWidth), height = SingleOf(sourceHeight);
    const float extentX = SingleProduct(SingleSum(SingleProduct(height, s), SingleProduct(width, c)), h);
    const float extentY = SingleProduct(h, SingleSum(SingleProduct(c, height), SingleProduct(s, width)));
    const int64_t hx = TruncatedHalfExtent(double(extentX) + 1.0);
    const int64_t hy = TruncatedHalfExtent(double(extentY) + 1.0);
    const int64_t boxLeft = left + cx - hx, boxRight = left + cx + hx;
    const int64_t boxTop = top + cy - hy, boxBottom = top + cy + hy;
    if (left < boxLeft) cx = hx;
    if (top < boxTop) cy = hy;
    left = std::max(left, boxLeft);
    right = std::min(right, boxRight);
    top = std::max(top, boxTop);
    bottom = std::min(bottom, boxBottom);
    if (right <= left || bottom <= top) return VXERR_OUTOFBOUNDS;

    // The visible rectangle lies inside the clip rectangle, so it fits.
    area->destination = {LONG(left), LONG(top), LONG(right), LONG(bottom)};
    area->cx = cx;
    area->cy = cy;
    return VX_OK;
}

RotationSteps RotationStepsOf(RotationTrig trig, DWORD flags, const _VXBLTFX* fx)
{
    float sn = SingleProduct(trig.sine, 65536.0f), cs = SingleProduct(trig.cosine, 65536.0f);
    if ((flags & VXBLT_SCALE) && fx) {
        const float scale = SingleOf(fx->dwScale);
        sn = SingleQuotient(SingleProduct(sn, 100.0f), scale);
        cs = SingleQuotient(SingleProduct(cs, 100.0f), scale);
    }
    return {static_cast<int64_t>(sn), static_cast<int64_t>(cs)};
}

RotateFrame FrameOf(RotationSteps steps, int64_t cx, int64_t cy, AxisOrder order, LONG destinationInner,
                    int64_t sourceInner, int64_t sourceOuter)
{
    RotateFrame frame{cx * 65536, cy * 65536, steps.sn, steps.cs, sourceInner, sourceOuter};
    // The walk sees the logical picture exchanged (its rows are columns)
    // and/or with its rows reversed. Either one alone is a reflection, which
    // turns the sense of rotation round; both together are a quarter turn.
    if (order.exchanged != order.reversed) frame.sn = -frame.sn;
    if (order.exchanged) std::swap(frame.cx, frame.cy);
    if (order.reversed) frame.cx = (int64_t{destinationInner} << 16) - frame.cx;
    return frame;
}

}  // namespace vexa
