/*
 * Table tests, brute-force comparisons and seeded random cases exercise rectangle clipping, bounds
 * checks, stretch steps and the order in which surface elements are walked. The clipping functions
 * change their rectangles and positions in place, so the tests hand them copies and compare the
 * changed copies with expected values. For stretching, a second implementation in 64-bit
 * arithmetic is first checked against hand-written results and then serves as the reference for
 * random input. The walk tests lay out surfaces in four orientations, list the elements a walk
 * visits and map them back to logical pixels. Coordinates at both ends of the LONG range recur
 * throughout, because sums and widths there no longer fit in 32 bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "render/clip.h"
#include "surface/geometry.h"

namespace {

using namespace vexa;

constexpr LONG kMin = std::numeric_limits<LONG>::min();
constexpr LONG kMax = std::numeric_limits<LONG>::max();
// An empty rectangle stands for "no clipper": the functions then leave coordinates as they are
// instead of rejecting everything. The offset table shows that a reversed clip counts as empty
// too.
constexpr RECT kNoClip = {0, 0, 0, 0};

// Rectangles are compared as text, so one EXPECT_EQ covers all four edges and a failure prints
// both rectangles in full.
std::string Describe(const RECT& r)
{
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return out.str();
}

// ---------------------------------------------------------------------------
// Offset clipping

struct OffsetCase {
    const char* name;
    RECT clip;
    RECT source;
    // Destination position of the source's left and top edges. ClipOffset moves it together with
    // the source when the left or top side is cut.
    LONG x, y;
    HRESULT result;
    RECT clippedSource;  // expected, when the result is VX_OK
    LONG clippedX, clippedY;
};

TEST(ClipOffset, Cases)
{
    const RECT screen = {0, 0, 640, 480};
    // What is cut on the left or top is added to the source edge, and the position moves to the
    // clip edge: with x = -3 three columns are lost, so source.left goes from 0 to 3 and x becomes
    // 0. A cut on the right or bottom shortens the source and leaves the position alone: at x =
    // 635 five of ten columns fit before 640, so source.right becomes 5. Without a clipper even a
    // reversed source comes back unchanged.
    const OffsetCase cases[] = {
        {"inside", screen, {0, 0, 10, 10}, 5, 5, VX_OK, {0, 0, 10, 10}, 5, 5},
        {"cut left", screen, {0, 0, 10, 10}, -3, 5, VX_OK, {3, 0, 10, 10}, 0, 5},
        {"cut top", screen, {2, 2, 12, 12}, 5, -4, VX_OK, {2, 6, 12, 12}, 5, 0},
        {"cut right", screen, {0, 0, 10, 10}, 635, 5, VX_OK, {0, 0, 5, 10}, 635, 5},
        {"cut bottom", screen, {0, 0, 10, 10}, 5, 476, VX_OK, {0, 0, 10, 4}, 5, 476},
        {"source larger than clip", {10, 10, 20, 20}, {0, 0, 50, 50}, -5, -7, VX_OK, {15, 17, 25, 27}, 10, 10},
        {"left of clip", screen, {0, 0, 10, 10}, -10, 5, VXERR_OUTOFBOUNDS, {}, 0, 0},
        {"below clip", screen, {0, 0, 10, 10}, 5, 480, VXERR_OUTOFBOUNDS, {}, 0, 0},
        {"empty source", screen, {4, 4, 4, 9}, 5, 5, VXERR_OUTOFBOUNDS, {}, 0, 0},
        // The area of a reversed source is normalised: it covers x - width .. x.
        {"reversed source", screen, {10, 8, 0, 3}, 20, 30, VX_OK, {0, 3, 10, 8}, 10, 25},
        {"no clipper", kNoClip, {10, 0, 0, 5}, -2000, 900, VX_OK, {10, 0, 0, 5}, -2000, 900},
        {"reversed clip is no clipper", {10, 10, 5, 20}, {0, 0, 3, 3}, 50, 50, VX_OK, {0, 0, 3, 3}, 50, 50},
        // x + width passes 2^31: must not wrap round into the clip.
        {"x near the top of the range", screen, {0, 0, 100, 10}, 2147483600, 0, VXERR_OUTOFBOUNDS, {}, 0, 0},
        {"y at the top of the range", screen, {0, 0, 10, kMax}, 0, kMax, VXERR_OUTOFBOUNDS, {}, 0, 0},
        {"y at the bottom of the range", screen, {0, 0, 10, 10}, 0, kMin, VXERR_OUTOFBOUNDS, {}, 0, 0},
        {"width near 2^31 reaching into the clip", screen, {0, 0, kMax, 10}, -(kMax - 50), 0, VX_OK,
         {kMax - 50, 0, kMax, 10}, 0, 0},
        {"width 2^32 - 1 from the bottom of the range", screen, {kMin, 0, kMax, 10}, kMin, 3, VX_OK,
         {0, 0, 640, 10}, 0, 3},
        {"reversed width 2^32 - 1", screen, {kMax, 0, kMin, 10}, kMax, 3, VX_OK, {0, 0, 640, 10}, 0, 3},
    };
    for (const OffsetCase& c : cases) {
        SCOPED_TRACE(c.name);
        RECT source = c.source;
        LONG x = c.x, y = c.y;
        // ASSERT leaves the test at once, so the comparisons below do not run on rectangles from a
        // call that returned the wrong code.
        ASSERT_EQ(ClipOffset(c.clip, &source, &x, &y), c.result);
        // After a refusal the contents of source, x and y are not part of what is tested; the
        // table holds placeholders there.
        if (c.result != VX_OK) continue;
        EXPECT_EQ(Describe(source), Describe(c.clippedSource));
        EXPECT_EQ(x, c.clippedX);
        EXPECT_EQ(y, c.clippedY);
    }
}

// Pixel by pixel: every destination pixel inside the clip keeps the source
// pixel it had before clipping, and nothing else is drawn. The second source
// is read at the same offsets as the first.
TEST(ClipOffset, KeepsEveryVisiblePixelWithItsSource)
{
    const RECT clip = {3, 2, 9, 7};
    using Pixel = std::pair<LONG, LONG>;
    using Triple = std::pair<Pixel, std::pair<Pixel, Pixel>>;  // destination, source, second source
    // The three sources are smaller than the 6 x 5 clip, larger than it, and a single pixel. The
    // positions run from wholly outside on one side to wholly outside on the other: the 12-wide
    // source at x = -14 ends at -2, left of the clip's 3, and at x = 12 it starts beyond the
    // clip's 9.
    for (const RECT& original : {RECT{1, 1, 5, 4}, RECT{0, 0, 12, 10}, RECT{7, 3, 8, 4}})
        for (LONG x0 = -14; x0 <= 12; ++x0)
            for (LONG y0 = -12; y0 <= 10; ++y0) {
                // Same size as the first source but placed elsewhere, so that mixing up the two
                // sources gives different coordinates and shows in the comparison.
                const RECT second0 = {40, 50, 40 + (original.right - original.left), 50 + (original.bottom - original.top)};
                // Built from the unclipped position by testing single pixels against the half-open
                // clip, without any of the edge arithmetic that ClipOffset has to get right.
                std::set<Triple> expected;
                for (LONG j = 0; j < original.bottom - original.top; ++j)
                    for (LONG i = 0; i < original.right - original.left; ++i) {
                        const LONG dx = x0 + i, dy = y0 + j;
                        if (dx >= clip.left && dx < clip.right && dy >= clip.top && dy < clip.bottom)
                            expected.insert({{dx, dy},
                                             {{original.left + i, original.top + j}, {second0.left + i, second0.top + j}}});
                    }

                RECT source = original, second = second0;
                LONG x = x0, y = y0;
                const HRESULT hr = ClipOffset(clip, &source, &x, &y, &second);
                SCOPED_TRACE(testing::Message() << Describe(original) << " at " << x0 << ", " << y0);
                // No visible pixel must mean VXERR_OUTOFBOUNDS, and a single visible one must mean
                // success; a source that just touches the clip edge belongs to the first group.
                ASSERT_EQ(hr, expected.empty() ? VXERR_OUTOFBOUNDS : VX_OK);
                if (hr != VX_OK) continue;
                // The loop below reads both sources with the same i and j, so their sizes have to
                // agree first.
                ASSERT_EQ(second.right - second.left, source.right - source.left);
                ASSERT_EQ(second.bottom - second.top, source.bottom - source.top);
                std::set<Triple> drawn;
                for (LONG j = 0; j < source.bottom - source.top; ++j)
                    for (LONG i = 0; i < source.right - source.left; ++i)
                        drawn.insert({{x + i, y + j}, {{source.left + i, source.top + j}, {second.left + i, second.top + j}}});
                // Equality of the sets catches a lost pixel, an extra pixel and a pixel paired
                // with the wrong source position.
                ASSERT_EQ(drawn, expected);
            }
}

// A second source far out in the range cannot keep the new width without
// leaving 32 bits; it stops at the range's end and is then narrower than the
// visible area, which the alpha copy refuses.
TEST(ClipOffset, SecondSourceAtTheRangeEndStaysInRange)
{
    RECT source = {0, 0, 100, 10};
    RECT second = {kMax - 5, kMin + 2, kMax, kMin + 12};
    LONG x = -50, y = -3;
    ASSERT_EQ(ClipOffset({0, 0, 640, 480}, &source, &x, &y, &second), VX_OK);
    EXPECT_EQ(Describe(source), Describe({50, 3, 100, 10}));
    // The cut is 50 columns and 3 rows. Adding 50 to kMax - 5 would pass the range, so left stops
    // at kMax and the width becomes 0; top has room and goes from kMin + 2 to kMin + 5. The right
    // and bottom edges stay.
    EXPECT_EQ(Describe(second), Describe({kMax, kMin + 5, kMax, kMin + 12}));
    EXPECT_LT(RectWidth(second), RectWidth(source));
}

// The area starts at x, y and has the extent of the source, so its far edges are sums that may
// leave the LONG range. Such a sum has to be refused, not wrapped.
TEST(OffsetArea, StaysInTheRangeOrFails)
{
    struct Case {
        LONG x, y;
        RECT source;
        HRESULT result;
        RECT area;
    };
    // From kMax - 2 a width of 2 ends exactly at kMax and passes, while a width of 3 fails. A
    // width of 2^32 - 1 fails from 0 but fits from kMin, where it ends at kMax. A height of -1
    // from kMin fails below the range.
    const Case cases[] = {
        {5, 6, {1, 2, 4, 8}, VX_OK, {5, 6, 8, 12}},
        {kMax - 2, 0, {0, 0, 2, 1}, VX_OK, {kMax - 2, 0, kMax, 1}},
        {kMax - 2, 0, {0, 0, 3, 1}, VXERR_OUTOFBOUNDS, {}},
        {0, kMin, {0, 0, 1, -1}, VXERR_OUTOFBOUNDS, {}},
        {0, 0, {kMin, 0, kMax, 1}, VXERR_OUTOFBOUNDS, {}},
        {kMin, 0, {kMin, 0, kMax, 1}, VX_OK, {kMin, 0, kMax, 1}},
        {5, 0, {4, 0, 1, 1}, VX_OK, {5, 0, 2, 1}},  // reversed stays reversed: the caller refuses it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " " << Describe(c.source));
        RECT area = {};
        ASSERT_EQ(OffsetArea(c.x, c.y, c.source, &area), c.result);
        if (c.result == VX_OK) {
            EXPECT_EQ(Describe(area), Describe(c.area));
        }
    }
}

// ---------------------------------------------------------------------------
// Rectangle clipping and bounds verification

TEST(ClipRect, Cases)
{
    struct Case {
        RECT clip;
        RECT rect;
        HRESULT result;
        RECT clipped;
    };
    const RECT clip = {2, 3, 30, 20};
    // Edges are half-open: a rectangle starting at 30, the clip's right edge, or ending at 3, its
    // top edge, shares no pixel with it and is refused. A reversed rectangle is put in order when
    // there is a clip, {10, 10, 5, 4} becoming {5, 4, 10, 10}, but is left reversed without one.
    const Case cases[] = {
        {clip, {5, 5, 10, 10}, VX_OK, {5, 5, 10, 10}},
        {clip, {0, 0, 10, 10}, VX_OK, {2, 3, 10, 10}},
        {clip, {25, 15, 40, 40}, VX_OK, {25, 15, 30, 20}},
        {clip, {10, 10, 5, 4}, VX_OK, {5, 4, 10, 10}},
        {clip, {kMin, kMin, kMax, kMax}, VX_OK, clip},
        {clip, {kMax, kMax, kMin, kMin}, VX_OK, clip},
        {clip, {30, 5, 40, 10}, VXERR_OUTOFBOUNDS, {}},
        {clip, {5, 0, 10, 3}, VXERR_OUTOFBOUNDS, {}},
        {clip, {5, 5, 5, 10}, VXERR_OUTOFBOUNDS, {}},
        {clip, {kMin, 5, kMin + 1, 10}, VXERR_OUTOFBOUNDS, {}},
        {kNoClip, {10, 10, 5, 4}, VX_OK, {10, 10, 5, 4}},
        {kNoClip, {kMin, kMin, kMax, kMax}, VX_OK, {kMin, kMin, kMax, kMax}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.clip) + " " + Describe(c.rect));
        RECT rect = c.rect;
        ASSERT_EQ(ClipRect(c.clip, &rect), c.result);
        if (c.result == VX_OK) {
            EXPECT_EQ(Describe(rect), Describe(c.clipped));
        }
    }
}

TEST(VerifyRect, Cases)
{
    struct Case {
        RECT rect;
        // Surface sizes are unsigned and can exceed the largest LONG, so a check must not read
        // them as signed: 0xFFFFFFFF is a huge width here, not -1.
        DWORD width, height;
        HRESULT result;
    };
    // Right and bottom may equal the size, since they are exclusive: 10 passes for a width of 10
    // and 11 does not. The last two rows probe the same limit near the end of the range, where
    // kMax fits into 0xFFFFFFFF but not into 0x7FFFFFFE.
    const Case cases[] = {
        {{0, 0, 10, 8}, 10, 8, VX_OK},
        {{9, 7, 10, 8}, 10, 8, VX_OK},
        {{3, 2, 4, 3}, 10, 8, VX_OK},
        {{-1, 0, 5, 5}, 10, 8, VXERR_OUTOFBOUNDS},
        {{0, -1, 5, 5}, 10, 8, VXERR_OUTOFBOUNDS},
        {{0, 0, 11, 8}, 10, 8, VXERR_OUTOFBOUNDS},
        {{0, 0, 10, 9}, 10, 8, VXERR_OUTOFBOUNDS},
        {{10, 0, 11, 1}, 10, 8, VXERR_OUTOFBOUNDS},
        {{5, 5, 5, 6}, 10, 8, VXERR_OUTOFBOUNDS},  // no pixels
        {{5, 0, 3, 1}, 10, 8, VXERR_OUTOFBOUNDS},  // reversed: both edges lie inside, but it is no area
        {{0, 0, kMin, 1}, 10, 8, VXERR_OUTOFBOUNDS},
        {{kMin, 0, kMin + 1, 1}, 10, 8, VXERR_OUTOFBOUNDS},
        {{kMax - 1, 0, kMax, 1}, 10, 8, VXERR_OUTOFBOUNDS},
        {{0, 0, 1, 1}, 0, 0, VXERR_OUTOFBOUNDS},
        {{0, 0, kMax, kMax}, 0xFFFFFFFFu, 0xFFFFFFFFu, VX_OK},
        {{0, 0, kMax, 1}, 0x7FFFFFFEu, 1, VXERR_OUTOFBOUNDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << Describe(c.rect) << " in " << c.width << " x " << c.height);
        EXPECT_EQ(VerifyRect(c.rect, c.width, c.height), c.result);
    }
}

TEST(DefaultRect, NullMeansTheWholeSurface)
{
    const RECT mine = {1, 2, 3, 4};
    EXPECT_EQ(Describe(DefaultRect(&mine, 10, 8)), Describe(mine));
    EXPECT_EQ(Describe(DefaultRect(nullptr, 10, 8)), Describe({0, 0, 10, 8}));
    // Sizes that do not fit a LONG are held at kMax; a plain conversion would turn them into
    // negative edges and so into a reversed rectangle.
    EXPECT_EQ(Describe(DefaultRect(nullptr, 0xFFFFFFFFu, 0x80000000u)), Describe({0, 0, kMax, kMax}));
}

// ---------------------------------------------------------------------------
// Stretch clipping

struct StretchResult {
    HRESULT result;
    RECT destination, stretched, moved;
    // Source advance per destination pixel in 16.16 fixed point: 65536 is one source pixel, 32768
    // half a pixel, as in a 2x enlargement.
    StretchSteps steps;
};

// A failed result prints its code alone. Two failures therefore compare equal whatever their
// rectangles hold, which lets the reference return empty ones.
std::string Describe(const StretchResult& r)
{
    std::ostringstream out;
    out << std::hex << r.result << std::dec;
    if (r.result == VX_OK)
        out << " dst " << Describe(r.destination) << " src " << Describe(r.stretched) << " moved " << Describe(r.moved)
            << " steps " << r.steps.xStep << ", " << r.steps.yStep;
    return out.str();
}

// The rectangles are taken by value because ClipStretch edits them through pointers; the caller
// keeps the originals for the reference and for failure messages.
StretchResult Stretch(const RECT& clip, RECT destination, RECT stretched, RECT moved)
{
    StretchResult r{};
    r.result = ClipStretch(clip, &destination, &stretched, &r.steps, &moved);
    r.destination = destination;
    r.stretched = stretched;
    r.moved = moved;
    return r;
}

// A negative step, which a mirrored copy produces, becomes 0, and the upper bound keeps the value
// within a DWORD. For example, 10 source pixels over a destination width of -20 give -32768, which
// is limited to 0.
int64_t LimitStep(int64_t step) { return std::clamp<int64_t>(step, 0, 0xFFFF0000); }

// The clip rule written out per axis, all in 64 bits. lo/hi of each axis are
// (left, right) or (top, bottom).
StretchResult ReferenceStretch(const RECT& clip, const RECT& destination, const RECT& stretched, const RECT& moved)
{
    StretchResult r{VX_OK, destination, stretched, moved, {}};
    // Edges are widened before any subtraction, as kMax - kMin is 2^32 - 1 and would overflow a
    // LONG.
    const int64_t d[2][2] = {{destination.left, destination.right}, {destination.top, destination.bottom}};
    const int64_t s[2][2] = {{stretched.left, stretched.right}, {stretched.top, stretched.bottom}};
    const int64_t m[2][2] = {{moved.left, moved.right}, {moved.top, moved.bottom}};
    const int64_t c[2][2] = {{clip.left, clip.right}, {clip.top, clip.bottom}};
    int64_t outD[2][2] = {}, outS[2][2] = {}, outM[2][2] = {}, outStep[2] = {};
    const bool noClip = clip.right <= clip.left || clip.bottom <= clip.top;

    for (int axis = 0; axis < 2; ++axis) {
        const int64_t dLo = d[axis][0], dHi = d[axis][1], sLo = s[axis][0], sHi = s[axis][1];
        // Comes before the branch without a clipper because both paths divide by the destination
        // extent; a destination without width or height is refused in either case.
        if (dHi == dLo) return {VXERR_OUTOFBOUNDS, {}, {}, {}, {}};
        if (noClip) {
            // Without a clip the step has no half-pixel term: 10 source pixels over 20 destination
            // pixels give 655360 / 20 = 32768.
            outStep[axis] = LimitStep((sHi - sLo) * 65536 / (dHi - dLo));
            continue;
        }
        // 1: step with the half-pixel term
        const int64_t step = ((sHi - sLo) * 65536 + 32768) / (dHi - dLo);
        // 2: normalise, intersect
        const int64_t lo = std::min(dLo, dHi), hi = std::max(dLo, dHi);
        // The cut is measured from the lower edge even for a reversed destination, whose step is
        // negative.
        const int64_t newLo = std::max(lo, c[axis][0]), newHi = std::min(hi, c[axis][1]);
        if (newHi <= newLo) return {VXERR_OUTOFBOUNDS, {}, {}, {}, {}};
        // 3: offset of the cut
        const int64_t off = (newLo - lo) * step;
        // 4, 5: new source edges, limited to the old source
        int64_t srcLo = (sLo * 65536 + off) >> 16;
        // For source 0..10 on destination -5..15 clipped at 0, the step is (655360 + 32768) / 20 =
        // 34406. The cut offset is 5 * 34406 = 172030, so srcLo is 2; adding 15 * 34406 gives
        // 688120, so srcHi is 10.
        int64_t srcHi = (sLo * 65536 + off + (newHi - newLo) * step) >> 16;
        // With the destination reversed to 15..-5 the step is -34406 and the two edges come out as
        // -3 and -11. Both are limited to 0, which leaves an empty source and, further down, a
        // step of 0.
        srcLo = std::clamp(srcLo, std::min(sLo, sHi), std::max(sLo, sHi));
        srcHi = std::clamp(srcHi, std::min(sLo, sHi), std::max(sLo, sHi));
        // a visible sliver keeps the source pixel it shows
        if (sHi - sLo >= 1 && dHi - dLo >= 1 && srcHi <= srcLo) {
            // At 3x with just the last pixel visible, the step is 98304 / 3 = 32768 and both edges
            // come out as 1, an empty range past the last pixel. Limiting the start to sHi - 1
            // gives 0..1, so the sample stays inside the source. Mirrored axes are not rescued
            // this way.
            srcLo = std::min(srcLo, sHi - 1);
            srcHi = srcLo + 1;
        }
        // 6: steps from the clipped extents
        outStep[axis] = LimitStep((srcHi - srcLo) * 65536 / (newHi - newLo));
        outD[axis][0] = newLo;
        outD[axis][1] = newHi;
        outS[axis][0] = srcLo;
        outS[axis][1] = srcHi;
        // the second source: same change of its start, limited to itself
        outM[axis][0] = std::clamp(m[axis][0] + (srcLo - sLo), std::min(m[axis][0], m[axis][1]),
                                   std::max(m[axis][0], m[axis][1]));
        // The end stays put, so this rectangle can end up with another size than the stretched
        // source, or empty: for 20..21 and a cut of 2, the start is held at 21.
        outM[axis][1] = m[axis][1];
    }
    r.steps = {DWORD(outStep[0]), DWORD(outStep[1])};
    // Without a clipper the result keeps the input rectangles it was initialised with, reversed
    // ones included; the steps alone are new.
    if (noClip) return r;
    // The arrays are indexed by axis and then by low or high edge, while a RECT lists left, top,
    // right, bottom; hence the alternating first index.
    r.destination = {LONG(outD[0][0]), LONG(outD[1][0]), LONG(outD[0][1]), LONG(outD[1][1])};
    r.stretched = {LONG(outS[0][0]), LONG(outS[1][0]), LONG(outS[0][1]), LONG(outS[1][1])};
    r.moved = {LONG(outM[0][0]), LONG(outM[1][0]), LONG(outM[0][1]), LONG(outM[1][1])};
    return r;
}

struct StretchCase {
    const char* name;
    RECT clip, destination, stretched, moved;
    StretchResult expected;
};

TEST(ClipStretch, Cases)
{
    const RECT screen = {0, 0, 64, 64};
    const RECT moved = {20, 30, 40, 50};
    // In "huge destination" the cutting step is 163840 / (2^32 - 1) = 0, so both source edges fall
    // on 0 and the sliver rule widens them to 0..1. One source pixel over two destination pixels
    // then gives a step of 32768.
    const StretchCase cases[] = {
        {"2x", screen, {0, 0, 20, 20}, {0, 0, 10, 10}, moved,
         {VX_OK, {0, 0, 20, 20}, {0, 0, 10, 10}, moved, {32768, 32768}}},
        {"0.5x", screen, {0, 0, 10, 10}, {0, 0, 20, 20}, moved,
         {VX_OK, {0, 0, 10, 10}, {0, 0, 20, 20}, moved, {131072, 131072}}},
        {"2x cut left and top", screen, {-5, -3, 15, 17}, {0, 0, 10, 10}, moved,
         {VX_OK, {0, 0, 15, 17}, {2, 1, 10, 10}, {22, 31, 40, 50}, {34952, 34695}}},
        {"reversed destination leaves no source", screen, {15, 17, -5, -3}, {0, 0, 10, 10}, moved,
         {VX_OK, {0, 0, 15, 17}, {0, 0, 0, 0}, moved, {0, 0}}},
        {"moved source narrower than the cut", screen, {-5, -3, 15, 17}, {0, 0, 10, 10}, {20, 30, 21, 31},
         {VX_OK, {0, 0, 15, 17}, {2, 1, 10, 10}, {21, 31, 21, 31}, {34952, 34695}}},
        {"destination width 1", screen, {3, 3, 4, 4}, {0, 0, 7, 5}, moved,
         {VX_OK, {3, 3, 4, 4}, {0, 0, 7, 5}, moved, {7 * 65536, 5 * 65536}}},
        {"widest surface onto one pixel", screen, {0, 0, 1, 1}, {0, 0, 65534, 1}, moved,
         {VX_OK, {0, 0, 1, 1}, {0, 0, 65534, 1}, moved, {65534u * 65536u, 65536}}},
        {"3x, only the last pixel visible", {2, 2, 3, 3}, {0, 0, 3, 3}, {0, 0, 1, 1}, moved,
         {VX_OK, {2, 2, 3, 3}, {0, 0, 1, 1}, moved, {65536, 65536}}},
        {"100x, a sliver in the middle", {50, 0, 51, 1}, {0, 0, 100, 1}, {4, 0, 5, 1}, moved,
         {VX_OK, {50, 0, 51, 1}, {4, 0, 5, 1}, moved, {65536, 65536}}},
        {"outside the clip", screen, {64, 0, 70, 10}, {0, 0, 10, 10}, moved, {VXERR_OUTOFBOUNDS, {}, {}, {}, {}}},
        {"zero destination width", screen, {5, 5, 5, 10}, {0, 0, 10, 10}, moved, {VXERR_OUTOFBOUNDS, {}, {}, {}, {}}},
        {"zero destination height, no clipper", kNoClip, {5, 5, 10, 5}, {0, 0, 10, 10}, moved,
         {VXERR_OUTOFBOUNDS, {}, {}, {}, {}}},
        {"no clipper keeps everything", kNoClip, {-5, -5, 15, 35}, {0, 0, 10, 10}, moved,
         {VX_OK, {-5, -5, 15, 35}, {0, 0, 10, 10}, moved, {32768, 16384}}},
        {"no clipper, reversed destination", kNoClip, {15, 0, -5, 20}, {0, 0, 10, 10}, moved,
         {VX_OK, {15, 0, -5, 20}, {0, 0, 10, 10}, moved, {0, 32768}}},
        {"no clipper, huge source", kNoClip, {0, 0, 1, 1}, {kMin, kMin, kMax, kMax}, moved,
         {VX_OK, {0, 0, 1, 1}, {kMin, kMin, kMax, kMax}, moved, {kMaxStretchStep, kMaxStretchStep}}},
        {"huge source onto one pixel", screen, {0, 0, 1, 1}, {kMin, 0, kMax, 1}, moved,
         {VX_OK, {0, 0, 1, 1}, {kMin, 0, kMax, 1}, moved, {kMaxStretchStep, 65536}}},
        {"huge destination", {10, 10, 12, 12}, {kMin, kMin, kMax, kMax}, {0, 0, 2, 2}, moved,
         {VX_OK, {10, 10, 12, 12}, {0, 0, 1, 1}, moved, {32768, 32768}}},
        {"source far outside", screen, {0, 0, 8, 8}, {kMax - 4, kMin, kMax, kMin + 4}, {kMax - 1, kMin, kMax, kMin + 1},
         {VX_OK, {0, 0, 8, 8}, {kMax - 4, kMin, kMax, kMin + 4}, {kMax - 1, kMin, kMax, kMin + 1}, {32768, 32768}}},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StretchResult reference = ReferenceStretch(c.clip, c.destination, c.stretched, c.moved);
        // Checking the reference against the hand-written values as well is what entitles the
        // random test to rely on it. The label tells which of the two implementations disagrees.
        EXPECT_EQ(Describe(reference), Describe(c.expected)) << "reference";
        EXPECT_EQ(Describe(Stretch(c.clip, c.destination, c.stretched, c.moved)), Describe(c.expected));
    }
}

// A magnified copy clipped to a single destination column: the rounding of
// the step leaves most of these columns without a source pixel, and the draw
// would fail although a pixel is visible. Each keeps one source pixel, within
// one pixel of the unclipped sample, and the columns together still run
// through the whole source in order.
TEST(ClipStretch, EveryVisibleColumnKeepsASourcePixel)
{
    const RECT wholeDestination = {0, 0, 30, 1}, wholeSource = {0, 0, 7, 1};
    RECT destination = wholeDestination, source = wholeSource;
    StretchSteps unclipped{};
    // Called without a clip to obtain the step of the whole copy, 7 * 65536 / 30 = 15291, against
    // which the single columns are measured.
    ASSERT_EQ(ClipStretch(kNoClip, &destination, &source, &unclipped), VX_OK);

    LONG previous = 0;
    for (LONG column = 0; column < 30; ++column) {
        SCOPED_TRACE(column);
        // Both rectangles were changed by the previous call and must be restored, or the next
        // column would be clipped from an already clipped copy.
        destination = wholeDestination;
        source = wholeSource;
        StretchSteps steps{};
        ASSERT_EQ(ClipStretch({column, 0, column + 1, 1}, &destination, &source, &steps), VX_OK);
        ASSERT_EQ(RectWidth(source), 1);
        const LONG unclippedPixel = LONG((int64_t{column} * unclipped.xStep) >> 16);
        // A difference of one is expected, because cutting uses the half-pixel term: by the
        // reference rule its step is 491520 / 30 = 16384, so column 4 starts at source pixel 1,
        // while the unclipped copy samples 4 * 15291 >> 16 = 0.
        EXPECT_LE(std::abs(source.left - unclippedPixel), 1);
        EXPECT_GE(source.left, previous);
        previous = source.left;
        if (column == 0) {
            EXPECT_EQ(source.left, 0);
        }
        if (column == 29) {
            // 29 * 16384 >> 16 is 7, one past the source, so this column depends on the start
            // being pulled back to the last pixel.
            EXPECT_EQ(source.left, 6);
        }
    }
}

// About one draw in five is an extreme value and the rest lie in -40..100. Uniform draws over the
// whole range would seldom meet a clip, and small ones alone would not reach the overflow cases.
LONG RandomCoordinate(std::mt19937& random)
{
    static const LONG kExtremes[] = {kMin, kMin + 1, kMin + 7, -(1 << 30), 1 << 30, kMax - 7, kMax - 1, kMax};
    if (random() % 5 != 0) return LONG(random() % 141) - 40;
    return kExtremes[random() % std::size(kExtremes)];
}

RECT RandomRect(std::mt19937& random)
{
    // Initialisers in braces are evaluated left to right, so a seed yields the same edges
    // everywhere. The edges are independent, and reversed or empty rectangles are therefore part
    // of the input.
    return {RandomCoordinate(random), RandomCoordinate(random), RandomCoordinate(random), RandomCoordinate(random)};
}

RECT RandomClip(std::mt19937& random)
{
    if (random() % 8 == 0) return kNoClip;
    const LONG left = LONG(random() % 64), top = LONG(random() % 64);
    // The added 1 keeps the clip from being empty, which would mean no clipper; that case comes
    // from the branch above, about once in eight draws.
    return {left, top, left + 1 + LONG(random() % 64), top + 1 + LONG(random() % 64)};
}

TEST(ClipStretch, MatchesTheReferenceOnRandomCases)
{
    constexpr unsigned kSeed = 20240611;
    // The output of mt19937 is fixed by the standard and is reduced with % instead of a library
    // distribution, so the seed and case number in a failure message identify the same input on
    // any platform.
    std::mt19937 random(kSeed);
    for (int i = 0; i < 50000; ++i) {
        const RECT clip = RandomClip(random);
        // Separate declarations fix the order of the draws. As arguments of one call they would be
        // evaluated in an unspecified order and the cases could differ between compilers.
        const RECT destination = RandomRect(random), stretched = RandomRect(random), moved = RandomRect(random);
        const StretchResult got = Stretch(clip, destination, stretched, moved);
        ASSERT_EQ(Describe(got), Describe(ReferenceStretch(clip, destination, stretched, moved)))
            << "seed " << kSeed << " case " << i << ": clip " << Describe(clip) << " dst " << Describe(destination)
            << " src " << Describe(stretched) << " moved " << Describe(moved);
        // The checks below need a clip to compare with and a source that has pixels; a reversed
        // destination, for instance, can succeed with an empty source.
        if (got.result != VX_OK || IsEmptyRect(clip) || IsEmptyRect(got.stretched)) continue;

        // What a kernel relies on: it draws inside the clip and its last
        // sample lies inside the clipped source, which lies inside the old one.
        const auto& d = got.destination;
        const auto& s = got.stretched;
        ASSERT_TRUE(d.left >= clip.left && d.right <= clip.right && d.top >= clip.top && d.bottom <= clip.bottom)
            << "seed " << kSeed << " case " << i;
        ASSERT_TRUE(s.left >= std::min(stretched.left, stretched.right) &&
                    s.right <= std::max(stretched.left, stretched.right) &&
                    s.top >= std::min(stretched.top, stretched.bottom) &&
                    s.bottom <= std::max(stretched.top, stretched.bottom))
            << "seed " << kSeed << " case " << i;
        // The last of n destination pixels samples at (n - 1) * step >> 16. For 15 pixels and a
        // step of 34952 that is 7, inside a clipped source 8 wide. The product is formed in 64
        // bits, as the step may take up a whole DWORD.
        ASSERT_LT((RectWidth(d) - 1) * int64_t{got.steps.xStep} >> 16, RectWidth(s)) << "seed " << kSeed << " case " << i;
        ASSERT_LT((RectHeight(d) - 1) * int64_t{got.steps.yStep} >> 16, RectHeight(s)) << "seed " << kSeed << " case " << i;
    }
}

// ---------------------------------------------------------------------------
// Axis normalisation

VexaSurfaceInfo Laid(DWORD width, DWORD height, DWORD orientation)
{
    CVexaSurfaceHelper helper;
    helper.dwOrientation = orientation;
    VexaSurfaceInfo info{};
    info.dwWidth = width;
    info.dwHeight = height;
    // Derives the origin and the steps that ElementOf reads from the size and orientation set
    // above, so it has to come after them.
    VexaComputeGeometry(&info, &helper);
    return info;
}

int64_t ElementOf(const VexaSurfaceInfo& info, LONG x, LONG y)
{
    // Summed as signed 64-bit values, so steps of either sign work and a product cannot wrap.
    return int64_t{info.dwOrigin} + int64_t{x} * info.lXStep + int64_t{y} * info.lYStep;
}

// The elements a kernel visits for a walk, in its order.
std::vector<int64_t> Visit(const RowWalk& walk)
{
    // The order of the elements is kept because the walk test pairs the k-th elements of several
    // walks.
    std::vector<int64_t> elements;
    for (LONG row = 0; row < walk.outerCount; ++row)
        for (LONG i = 0; i < walk.innerCount; ++i)
            elements.push_back(int64_t{walk.start} + int64_t{row} * walk.outerStep + int64_t{i} * walk.innerStep);
    return elements;
}

// The inverse of ElementOf for one surface. An element missing from the map belongs to no pixel,
// which is how the walk test notices a walk that leaves the surface.
std::map<int64_t, std::pair<LONG, LONG>> LogicalPixels(const VexaSurfaceInfo& info)
{
    std::map<int64_t, std::pair<LONG, LONG>> pixels;
    for (LONG y = 0; y < LONG(info.dwHeight); ++y)
        for (LONG x = 0; x < LONG(info.dwWidth); ++x) pixels[ElementOf(info, x, y)] = {x, y};
    return pixels;
}

TEST(WalkRect, VisitsTheRectangleForwardsInEveryLayout)
{
    struct Layout {
        DWORD orientation;
        bool exchanged, reversed;
    };
    const Layout layouts[] = {
        {VXORIENTATION_0, false, false},
        {VXORIENTATION_90, true, false},
        {VXORIENTATION_270, true, true},
        {VXORIENTATION_180, false, true},
    };
    // An interior block, the whole surface, one corner pixel, one full column and one full row: a
    // count of 1 on either axis is where exchanged counts and reversed starts are easily confused.
    const RECT destinationRects[] = {{1, 2, 6, 4}, {0, 0, 7, 5}, {6, 4, 7, 5}, {2, 0, 3, 5}, {0, 3, 7, 4}};
    for (const Layout& layout : layouts) {
        const VexaSurfaceInfo destination = Laid(7, 5, layout.orientation);
        // The source and alpha surfaces differ in size from the destination and from one another.
        // The largest rectangle, 7 x 5, just fits at the corners used below: 3 + 7 = 10 and 4 + 5
        // = 9 in the source, 1 + 5 = 6 in the alpha surface.
        const VexaSurfaceInfo source = Laid(10, 9, layout.orientation);
        const VexaSurfaceInfo alpha = Laid(9, 6, layout.orientation);
        const auto destinationPixels = LogicalPixels(destination);
        const auto sourcePixels = LogicalPixels(source);
        const auto alphaPixels = LogicalPixels(alpha);

        // Chosen once from the destination and then applied to all three walks; they can run in
        // step because the surfaces share an orientation.
        const AxisOrder order = ChooseAxisOrder(destination);
        EXPECT_EQ(order.exchanged, layout.exchanged) << layout.orientation;
        EXPECT_EQ(order.reversed, layout.reversed) << layout.orientation;

        for (const RECT& rect : destinationRects) {
            SCOPED_TRACE(testing::Message() << "orientation " << layout.orientation << " " << Describe(rect));
            const LONG w = rect.right - rect.left, h = rect.bottom - rect.top;
            const RECT sourceRect = {3, 4, 3 + w, 4 + h};
            const RECT alphaRect = {9 - w, 1, 9, 1 + h};
            RowWalk d{}, s{}, a{};
            ASSERT_EQ(WalkRect(destination, rect, order, &d), VX_OK);
            ASSERT_EQ(WalkRect(source, sourceRect, order, &s), VX_OK);
            ASSERT_EQ(WalkRect(alpha, alphaRect, order, &a), VX_OK);
            for (const RowWalk* walk : {&d, &s, &a}) {
                // Whatever the orientation, the inner loop goes forward through adjacent elements.
                // The counts show the price: with exchanged axes a 5 x 2 rectangle becomes 5 outer
                // rows of 2 elements.
                EXPECT_EQ(walk->innerStep, 1);
                EXPECT_EQ(walk->innerCount, layout.exchanged ? h : w);
                EXPECT_EQ(walk->outerCount, layout.exchanged ? w : h);
            }

            // Exactly the rectangle's elements, each once.
            const std::vector<int64_t> visited = Visit(d);
            // A multiset, so that an element visited twice is caught as well as one left out.
            std::multiset<int64_t> expected;
            for (LONG y = rect.top; y < rect.bottom; ++y)
                for (LONG x = rect.left; x < rect.right; ++x) expected.insert(ElementOf(destination, x, y));
            EXPECT_EQ(std::multiset<int64_t>(visited.begin(), visited.end()), expected);

            // The sources walk in step: the k-th element of each walk is the
            // same logical offset from its rectangle's corner.
            const std::vector<int64_t> sourceVisited = Visit(s), alphaVisited = Visit(a);
            ASSERT_EQ(sourceVisited.size(), visited.size());
            ASSERT_EQ(alphaVisited.size(), visited.size());
            for (size_t k = 0; k < visited.size(); ++k) {
                // Confirms that all three elements belong to their surfaces before the lookups,
                // since at() throws for a missing key.
                ASSERT_TRUE(destinationPixels.count(visited[k]) && sourcePixels.count(sourceVisited[k]) &&
                            alphaPixels.count(alphaVisited[k]))
                    << k;
                const auto [dx, dy] = destinationPixels.at(visited[k]);
                const auto [sx, sy] = sourcePixels.at(sourceVisited[k]);
                const auto [ax, ay] = alphaPixels.at(alphaVisited[k]);
                ASSERT_EQ(sx - sourceRect.left, dx - rect.left) << k;
                ASSERT_EQ(sy - sourceRect.top, dy - rect.top) << k;
                ASSERT_EQ(ax - alphaRect.left, dx - rect.left) << k;
                ASSERT_EQ(ay - alphaRect.top, dy - rect.top) << k;
            }
        }
    }
}

TEST(WalkRect, RefusesWhatItCannotWalk)
{
    const VexaSurfaceInfo upright = Laid(8, 8, VXORIENTATION_0);
    // The order fits an upright surface, so walking a differently oriented one with it has to be
    // refused; it would not give forward steps there.
    const AxisOrder order = ChooseAxisOrder(upright);
    RowWalk walk{};
    for (DWORD other : {VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(WalkRect(Laid(8, 8, other), {0, 0, 2, 2}, order, &walk), VXERR_UNSUPPORTED);
    }
    // An empty, a reversed and an overly wide rectangle follow. The last has a width of 2^32 - 1,
    // more than a LONG count can hold, and must not pass as a small or negative count.
    EXPECT_EQ(WalkRect(upright, {3, 3, 3, 5}, order, &walk), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(WalkRect(upright, {3, 5, 4, 2}, order, &walk), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(WalkRect(upright, {kMin, 0, kMax, 1}, order, &walk), VXERR_OUTOFBOUNDS);
}

}  // namespace
