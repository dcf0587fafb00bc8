#include "render/line_clip.h"

#include <cstdint>

#include "render/clip.h"

namespace vexa {

namespace {

// Where a point lies against the clip rectangle's inclusive bounds.
enum Outcode : unsigned {
    kInside = 0,
    kBelow = 1,
    kAbove = 2,
    kRight = 4,
    kLeft = 8,
};

struct Bounds {
    int64_t left, top, right, bottom;  // inclusive
};

unsigned OutcodeOf(int64_t x, int64_t y, const Bounds& b)
{
    unsigned code = y > b.bottom ? kBelow : y < b.top ? kAbove : kInside;
    code |= x > b.right ? kRight : x < b.left ? kLeft : kInside;
    return code;
}

// numerator * factor / denominator truncated toward zero, for
// |numerator| <= |denominator| != 0 and |factor| < 2^32: the product's
// magnitude stays below 2^64, so it is formed on magnitudes in unsigned
// 64-bit arithmetic and the quotient, no larger than |factor|, takes the
// sign back.
int64_t ScaledDifference(int64_t numerator, int64_t factor, int64_t denominator)
{
    auto magnitude = [](int64_t v) { return v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v); };
    const uint64_t quotient = magnitude(numerator) * magnitude(factor) / magnitude(denominator);
    const bool negative = ((numerator < 0) != (factor < 0)) != (denominator < 0);
    return negative ? -int64_t(quotient) : int64_t(quotient);
}

}  // namespace

HRESULT ClipLine(const RECT& clip, LineEnds* line)
{
    if (IsEmptyRect(clip)) return VX_OK;
    const Bounds b = {clip.left, clip.top, int64_t{clip.right} - 1, int64_t{clip.bottom} - 1};
    int64_t x1 = line->x1, y1 = line->y1, x2 = line->x2, y2 = line->y2;
    unsigned code1 = OutcodeOf(x1, y1, b), code2 = OutcodeOf(x2, y2, b);

    // A point is only moved off the side it lies beyond while the other point
    // does not lie beyond it (they share no bit), so the edge lies between
    // the two and |edge - first point| <= |second point - first point|, which
    // ScaledDifference needs. The moved point comes to lie between the
    // current two, so no point can lie beyond that edge again: each side
    // moves a point at most once, and the loop ends after four moves at most.
    while (code1 | code2) {
        if (code1 & code2) return VXERR_OUTOFBOUNDS;
        const bool movesFirst = code1 != kInside;
        const unsigned code = movesFirst ? code1 : code2;
        int64_t x, y;
        if (code & (kBelow | kAbove)) {
            y = (code & kBelow) ? b.bottom : b.top;
            x = x1 + ScaledDifference(y - y1, x2 - x1, y2 - y1);
        } else {
            x = (code & kRight) ? b.right : b.left;
            y = y1 + ScaledDifference(x - x1, y2 - y1, x2 - x1);
        }
        if (movesFirst) {
            x1 = x, y1 = y;
            code1 = OutcodeOf(x1, y1, b);
        } else {
            x2 = x, y2 = y;
            code2 = OutcodeOf(x2, y2, b);
        }
    }
    *line = {LONG(x1), LONG(y1), LONG(x2), LONG(y2)};
    return VX_OK;
}

}  // namespace vexa
