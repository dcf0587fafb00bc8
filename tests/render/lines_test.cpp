/*
 * Checks line and outline drawing on surfaces against a slow reference that applies the drawing
 * rules pixel by pixel to a picture in memory. A test takes a snapshot, lets the reference draw
 * into it, makes the same call on the real surface, then compares both the result code and the
 * pixels. The snapshot has to be taken before the real call, because the reference works on the
 * old pixel values. Random and exhaustive runs rely on this comparison, while the tests on the
 * small cleared surface state pixels, blend factors and result codes by hand, so they also pin
 * down the rules that the reference encodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "render/blt_fast_reference.h"
#include "support/wide_math.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr LONG kMin = std::numeric_limits<LONG>::min();
constexpr LONG kMax = std::numeric_limits<LONG>::max();

// ---- The reference: lines drawn from the drawing rules on logical
// coordinates, one pixel at a time. Products are formed in 128 bits, so it
// holds for any end points.

struct RefPoint {
    // 64 bits, because the difference of two LONG values can need 33 bits and clipping subtracts
    // coordinates freely.
    int64_t x, y;
};

// Tells on which sides of the clip rectangle a point lies: 1 below, 2 above, 4 right, 8 left, 0
// inside. Right and bottom are exclusive in the RECT, hence the - 1. With clip {0, 0, 16, 16},
// (-10, 5) gives 8 and (20, 5) gives 4. The two share no bit, so a line between them may still be
// visible.
int RefOutcode(RefPoint p, const RECT& clip)
{
    const int64_t l = clip.left, t = clip.top, r = int64_t{clip.right} - 1, b = int64_t{clip.bottom} - 1;
    return (p.y > b ? 1 : p.y < t ? 2 : 0) | (p.x > r ? 4 : p.x < l ? 8 : 0);
}

// Cohen-Sutherland with truncating divisions; false when nothing is visible.
bool RefClip(const RECT& clip, RefPoint& p1, RefPoint& p2)
{
    const int64_t l = clip.left, t = clip.top, r = int64_t{clip.right} - 1, b = int64_t{clip.bottom} - 1;
    for (;;) {
        const int c1 = RefOutcode(p1, clip), c2 = RefOutcode(p2, clip);
        if (c1 == 0 && c2 == 0) return true;
        // A shared bit means both ends lie beyond the same side. Past this test the ends differ on
        // whichever side is cut next, so the divisor dy or dx below cannot be zero.
        if (c1 & c2) return false;
        // The first point is moved until it is inside, and only then the second. The order
        // matters: each move truncates, and the next slope is taken from the moved points.
        const int c = c1 ? c1 : c2;
        const int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
        RefPoint moved;
        // The crossing is measured from p1 even when p2 is the point being moved. For (-10, 5) to
        // (20, 5) in {0, 0, 16, 16}, p1 first becomes (0, 5), then p2 becomes (15, 5). Bottom and
        // top are tried before right and left, so a point in a corner region may take two rounds.
        if (c & 1)
            moved = {p1.x + MulDivTruncated(b - p1.y, dx, dy), b};
        else if (c & 2)
            moved = {p1.x + MulDivTruncated(t - p1.y, dx, dy), t};
        else if (c & 4)
            moved = {r, p1.y + MulDivTruncated(r - p1.x, dy, dx)};
        else
            moved = {l, p1.y + MulDivTruncated(l - p1.x, dy, dx)};
        (c == c1 ? p1 : p2) = moved;
    }
}

// One DrawLine call as data, shared by the reference and the real surface. The fx pointer is
// borrowed, so the structure behind it must outlive the case.
struct LineCase {
    LONG x1, y1, x2, y2;
    COLORREF color = 0x00FFFFFF;
    DWORD flags = 0;
    const _VXLINEFX* fx = nullptr;
};

// Draws one line into the reference picture and returns the code expected from DrawLine. Clipping
// or the bounds test comes first, then the opacity checks, then the pixels, so a line that is
// clipped away succeeds even with invalid fx. A failing line changes no pixel.
template <class Format>
HRESULT RefDrawLine(ReferenceSurface s, const RECT& clip, const LineCase& line)
{
    RefPoint p1 = {line.x1, line.y1}, p2 = {line.x2, line.y2};
    // The upper end becomes the start, so exchanged end points give the same pixels and dy is not
    // negative before clipping. Horizontal lines keep their order and rely on sx for the
    // direction.
    if (p2.y < p1.y) std::swap(p1, p2);
    // An empty clip rectangle stands for a surface without a clipper. Then nothing is cut, and
    // both ends must lie on the surface.
    if (!IsEmptyRect(clip)) {
        if (!RefClip(clip, p1, p2)) return VX_OK;
    } else {
        for (RefPoint p : {p1, p2})
            if (p.x < 0 || p.x >= s.width || p.y < 0 || p.y >= s.height) return VXERR_OUTOFBOUNDS;
    }
    // Left empty when the flag is not set. In that case fx is not read at all, whatever opacity it
    // holds.
    std::optional<DWORD> opacity;
    if (line.flags & VXLINE_OPACITY) {
        if (!line.fx || line.fx->dwOpacity > 255) return E_INVALIDARG;
        if (line.fx->dwOpacity == 0) return VX_OK;
        opacity = line.fx->dwOpacity;
    }
    const DWORD k = Format::FromColorref(line.color);
    auto draw = [&](int64_t x, int64_t y) {
        WORD& d = s.At(LONG(x), LONG(y));
        d = WORD(RefOpacity<Format>(d, k, opacity));
    };
    // Antialiased pixels go through this blend with a factor from 0 to 31, whereas draw applies
    // the opacity value itself.
    auto blend = [&](int64_t x, int64_t y, int a) {
        WORD& d = s.At(LONG(x), LONG(y));
        d = WORD(RefBlend<Format>(d, k, a));
    };
    // From here on the ends are the clipped ones, so the slope follows the visible part. With sx
    // taken out, dx is a distance and the loops below serve lines to the left and to the right.
    const int64_t sx = p2.x < p1.x ? -1 : 1;
    const int64_t dx = (p2.x - p1.x) * sx, dy = p2.y - p1.y;

    // Straight lines are handled before the antialias flag is looked at, so the flag has no effect
    // on them. At most one of dx and dy is nonzero, so dx + dy is the length less one, and a
    // single point draws one pixel.
    if (dx == 0 || dy == 0) {
        for (int64_t i = 0; i <= dx + dy; ++i) draw(p1.x + (dx ? i * sx : 0), p1.y + (dy ? i : 0));
        return VX_OK;
    }
    if (line.flags & VXLINE_ANTIALIAS) {
        // Opacity 255 counts as none and 128 has a shift of its own. The general formula would
        // round differently: a weight of 255 gives 31 without opacity, but 255 * 255 >> 11 is also
        // 31 while 8 * 255 >> 11 is 0 against 8 >> 3 = 1.
        const bool none = !opacity || *opacity == 255, half = opacity && *opacity == 128;
        const int v = opacity ? int(*opacity) : 255;
        // The factor for both end points and for 45-degree lines. Opacity 200 gives 25, and
        // opacities below 8 give 0.
        const int end = none ? 31 : half ? 16 : v >> 3;
        auto factor = [&](int weight) { return none ? weight >> 3 : half ? weight >> 4 : (weight * v) >> 11; };
        blend(p1.x, p1.y, end);
        if (dx == dy) {
            for (int64_t i = 1; i <= dy; ++i) blend(p1.x + i * sx, p1.y + i, end);
            return VX_OK;
        }
        // Step k of the major axis lies floor(k f / 2^16) minor steps on,
        // with the fraction's top byte as its weight.
        const int64_t major = std::max(dx, dy), minor = std::min(dx, dy);
        // The slope in 16.16 fixed point, rounded down. It stays below 65536, because equal
        // distances have already returned. (0, 0) to (8, 3) gives 3 * 65536 / 8 = 24576.
        const int64_t f = (minor << 16) / major;
        // This k counts steps and hides the colour k, which the lambdas above still use. Both ends
        // are left out because they take the end factor, one before and one after the loop.
        for (int64_t k = 1; k < major; ++k) {
            const int64_t m = k * f >> 16;
            const int w = int(k * f & 0xFFFF) >> 8;
            // Equals w with its lowest bit flipped: w = 96 gives 255 - (96 ^ 254) = 97. The two
            // weights therefore add up to 254 or 256, not 255.
            const int wPrime = 255 - (w ^ 254);
            // The neighbour lies one minor step further towards p2. As k < major, m is at most
            // minor - 1, so m + 1 stays within the box spanned by the two ends and cannot leave
            // the clip rectangle.
            if (dx > dy) {
                blend(p1.x + k * sx, p1.y + m, factor(255 - w));
                blend(p1.x + k * sx, p1.y + m + 1, factor(wPrime));
            } else {
                blend(p1.x + m * sx, p1.y + k, factor(255 - w));
                blend(p1.x + (m + 1) * sx, p1.y + k, factor(wPrime));
            }
        }
        blend(p2.x, p2.y, end);
        return VX_OK;
    }
    int64_t x = p1.x, y = p1.y;
    if (dx >= dy) {
        // Integer Bresenham, where an error of exactly zero already steps the minor axis. For (0,
        // 0) to (4, 2), e starts at 0, so y moves right after the first pixel, giving (1, 1), (2,
        // 1), (3, 2), (4, 2).
        int64_t e = 2 * dy - dx;
        for (; x != p2.x; x += sx, e += 2 * dy) {
            draw(x, y);
            if (e >= 0) ++y, e -= 2 * dx;
        }
    } else {
        int64_t e = 2 * dx - dy;
        for (; y != p2.y; ++y, e += 2 * dx) {
            draw(x, y);
            if (e >= 0) x += sx, e -= 2 * dy;
        }
    }
    // Both loops stop on the last point without drawing it, so it is drawn here exactly once.
    draw(x, y);
    return VX_OK;
}

// Builds an outline from up to four lines and returns the first failure, leaving earlier edges in
// the picture. A null rectangle means the whole surface, an inverted one is put in order, and one
// without width or height is out of bounds.
template <class Format>
HRESULT RefDrawRect(ReferenceSurface s, const RECT& clip, const RECT* rectangle, COLORREF color, DWORD flags,
                    const _VXLINEFX* fx)
{
    RECT r = rectangle ? *rectangle : RECT{0, 0, s.width, s.height};
    if (r.right < r.left) std::swap(r.left, r.right);
    if (r.bottom < r.top) std::swap(r.top, r.bottom);
    const int64_t width = int64_t{r.right} - r.left, height = int64_t{r.bottom} - r.top;
    if (width == 0 || height == 0) return VXERR_OUTOFBOUNDS;
    // The order top, bottom, left, right shows when an edge fails. The sides leave out the corner
    // rows, so a translucent outline blends no pixel twice: a 4 by 4 square has 4 + 4 + 2 + 2 = 12
    // pixels. Thin rectangles drop the edges that would coincide. Width and height are nonzero
    // here, so the - 1 cannot underflow.
    std::vector<LineCase> edges = {{r.left, r.top, r.right - 1, r.top, color, flags, fx}};
    if (height > 1) edges.push_back({r.left, r.bottom - 1, r.right - 1, r.bottom - 1, color, flags, fx});
    if (height > 2) edges.push_back({r.left, r.top + 1, r.left, r.bottom - 2, color, flags, fx});
    if (height > 2 && width > 1) edges.push_back({r.right - 1, r.top + 1, r.right - 1, r.bottom - 2, color, flags, fx});
    for (const LineCase& edge : edges)
        if (HRESULT hr = RefDrawLine<Format>(s, clip, edge); FAILED(hr)) return hr;
    return VX_OK;
}

// Runs the reference for the current pixel format. Size and clip rectangle are read from the
// surface itself, so a test sets the clipper once and both sides follow it.
class LinesTest : public DrawingTest {
protected:
    // Changes only the picture passed in, not the surface, which supplies just its size and clip
    // rectangle.
    HRESULT Reference(Picture& picture, CVexaSurface& surface, const LineCase& line)
    {
        const ReferenceSurface s{&picture, LONG(surface.GetWidth()), LONG(surface.GetHeight())};
        const RECT clip = InfoOf(surface).rcClip;
        return Is555() ? RefDrawLine<CVexaDisplay555>(s, clip, line) : RefDrawLine<CVexaDisplay565>(s, clip, line);
    }
    HRESULT ReferenceRect(Picture& picture, CVexaSurface& surface, const RECT* rect, COLORREF color, DWORD flags,
                          const _VXLINEFX* fx)
    {
        const ReferenceSurface s{&picture, LONG(surface.GetWidth()), LONG(surface.GetHeight())};
        const RECT clip = InfoOf(surface).rcClip;
        return Is555() ? RefDrawRect<CVexaDisplay555>(s, clip, rect, color, flags, fx)
                       : RefDrawRect<CVexaDisplay565>(s, clip, rect, color, flags, fx);
    }
    static HRESULT Draw(CVexaSurface& surface, const LineCase& line)
    {
        return surface.DrawLine(line.x1, line.y1, line.x2, line.y2, line.color, line.flags,
                                const_cast<_VXLINEFX*>(line.fx));
    }
    // Copies by logical coordinates over the source's size, so the target must be at least as
    // large.
    static void CopyPicture(CVexaSurface& from, CVexaSurface& to)
    {
        for (LONG y = 0; y < LONG(from.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(from.GetWidth()); ++x) LogicalPixel(to, x, y) = LogicalPixel(from, x, y);
    }
};

// Chosen around the places where the rules change: 0 draws nothing, 7 and 8 straddle the first
// nonzero end factor, 128 and 255 have their own paths, and 256 is refused.
const DWORD kOpacities[] = {0, 1, 7, 8, 100, 128, 129, 200, 254, 255, 256};

// Ordinary values run from -4 to size + 3, so some points fall just off either edge. Extreme ones
// use all 32 bits.
LONG RandomCoordinate(std::mt19937& random, LONG size, bool extreme)
{
    if (extreme) return LONG(random());
    return LONG(random() % DWORD(size + 8)) - 4;
}

// Random lines and outlines of every shape, with and without clip
// rectangles, end points near the surface or anywhere in the 32-bit range, in
// every orientation and both formats. Each line is also drawn with its end
// points exchanged, and each outline with its rectangle inverted: both must
// give the reference's picture.
TEST_F(LinesTest, MatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 4000;
    int changedPictures = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        CVexaSurface forward(&draw), backward(&draw);
        ASSERT_EQ(forward.CreateSurface(0, w, h), VX_OK);
        ASSERT_EQ(backward.CreateSurface(0, w, h), VX_OK);
        FillRandom(forward, random, format555);
        CopyPicture(forward, backward);
        const bool clipped = random() % 2;
        RECT area = {0, 0, w, h};
        if (clipped) {
            // Around the surface's centre, sometimes reaching past its edges.
            RECT wanted = {LONG(random() % (w / 2 + 3)) - 2, LONG(random() % (h / 2 + 3)) - 2,
                           w / 2 + 1 + LONG(random() % (w / 2 + 3)), h / 2 + 1 + LONG(random() % (h / 2 + 3))};
            // The rectangle always contains the pixel (w / 2, h / 2), since left is at most w / 2
            // and right at least w / 2 + 1, and likewise vertically. It therefore overlaps the
            // surface, and the ranges used for inside below are not empty.
            ASSERT_EQ(forward.SetClipper(&wanted), VX_OK);
            ASSERT_EQ(backward.SetClipper(&wanted), VX_OK);
            ASSERT_EQ(forward.GetClipper(&area), VX_OK);
        }

        const bool extreme = random() % 10 == 0;
        LineCase line = {RandomCoordinate(random, w, extreme), RandomCoordinate(random, h, extreme),
                         RandomCoordinate(random, w, extreme), RandomCoordinate(random, h, extreme),
                         COLORREF(random() & 0xFFFFFF), DWORD(random() % 4), nullptr};
        if (!extreme && random() % 6 != 0) {
            // Mostly keep the end points in the visible area, so that most
            // lines draw; without a clipper the others are refused.
            auto inside = [&](LONG from, LONG to) { return from + LONG(random() % DWORD(to - from)); };
            line.x1 = inside(area.left, area.right), line.x2 = inside(area.left, area.right);
            line.y1 = inside(area.top, area.bottom), line.y2 = inside(area.top, area.bottom);
        }
        // Half the cases are bent into a special shape: horizontal, vertical, 45 degrees or a
        // single point. The diagonal is computed in 64 bits, as y2 - y1 may not fit a LONG. It can
        // move x2 out of the visible area again, or wrap for extreme points.
        switch (random() % 8) {
        case 0: line.y2 = line.y1; break;
        case 1: line.x2 = line.x1; break;
        case 2: line.x2 = LONG(int64_t{line.x1} + (random() % 2 ? 1 : -1) * (int64_t{line.y2} - line.y1)); break;
        case 3: line.x2 = line.x1, line.y2 = line.y1; break;
        default: break;
        }
        _VXLINEFX fx = {kOpacities[random() % std::size(kOpacities)]};
        // One case in 16 keeps a null fx, which must be refused if the opacity flag is set and the
        // line is not clipped away.
        if (random() % 16 != 0) line.fx = &fx;

        Picture expected = Snapshot(forward);
        const Picture before = expected;
        if (random() % 4 == 0) {
            RECT rect = {RandomCoordinate(random, w, false), RandomCoordinate(random, h, false),
                         RandomCoordinate(random, w, false), RandomCoordinate(random, h, false)};
            // Usually the corners lie from 0 to w and 0 to h inclusive, since right and bottom are
            // exclusive. Equal sides can occur and must be refused.
            if (random() % 4 != 0)
                rect = {LONG(random() % (w + 1)), LONG(random() % (h + 1)), LONG(random() % (w + 1)),
                        LONG(random() % (h + 1))};
            RECT inverted = {rect.right, rect.bottom, rect.left, rect.top};
            const bool whole = random() % 10 == 0;
            RECT* rectArg = whole ? nullptr : &rect;
            _VXLINEFX* fxArg = const_cast<_VXLINEFX*>(line.fx);
            const HRESULT hr = ReferenceRect(expected, forward, rectArg, line.color, line.flags, line.fx);
            ASSERT_EQ(forward.DrawRect(rectArg, line.color, line.flags, fxArg), hr)
                << "rect " << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
            ASSERT_EQ(backward.DrawRect(whole ? nullptr : &inverted, line.color, line.flags, fxArg), hr);
        } else {
            const HRESULT hr = Reference(expected, forward, line);
            ASSERT_EQ(Draw(forward, line), hr) << "line " << line.x1 << "," << line.y1 << " " << line.x2 << ","
                                               << line.y2 << " flags " << line.flags;
            ASSERT_EQ(Draw(backward, {line.x2, line.y2, line.x1, line.y1, line.color, line.flags, line.fx}), hr);
        }
        // Compared after failures too: an outline may have drawn some edges before it failed, and
        // those must match as well.
        ASSERT_TRUE(SamePictures(expected, Snapshot(forward), w));
        ASSERT_TRUE(SamePictures(expected, Snapshot(backward), w)) << "end points exchanged";
        changedPictures += expected != before;
    });
    if (!finished) return;
    // Refused, invisible and clipped-away cases match the reference without drawing anything. This
    // bound keeps the test from passing on those alone.
    EXPECT_GT(changedPictures, kCases / 2) << "the cases must mostly draw";
}

// Horizontal and vertical runs of every length from 1 to 33 from four start
// positions: in each orientation one of them runs along the memory's unit
// step and takes the paired fill stores, which must equal the reference pixel
// for pixel and leave every other pixel alone.
TEST_F(LinesTest, StraightRunsAtEveryStartAndLength)
{
    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true}) {
            Reopen(orientation, format555);
            CVexaSurface surface(&draw);
            ASSERT_EQ(surface.CreateSurface(0, 40, 40), VX_OK);
            std::mt19937 random(kSeed);
            FillRandom(surface, random, format555);
            // The surface is not refilled between runs, so each one draws over the results of
            // those before it, and the expected picture is taken anew every time. The longest run
            // ends at 3 + 33 - 1 = 35, inside the 40 pixels.
            for (DWORD opacity : {255u, 128u, 77u})
                for (LONG start = 0; start < 4; ++start)
                    for (LONG length = 1; length <= 33; ++length) {
                        SCOPED_TRACE(testing::Message() << "orientation " << orientation << " opacity " << opacity
                                                        << " start " << start << " length " << length);
                        const _VXLINEFX fx = {opacity};
                        const LONG last = start + length - 1;
                        for (const LineCase& line : {LineCase{start, 3, last, 3, 0x00C08040, VXLINE_OPACITY, &fx},
                                                     LineCase{last, 7, start, 7, 0x00C08040, VXLINE_OPACITY, &fx},
                                                     LineCase{5, start, 5, last, 0x0040C0FF, VXLINE_OPACITY, &fx}}) {
                            Picture expected = Snapshot(surface);
                            ASSERT_EQ(Reference(expected, surface, line), VX_OK);
                            ASSERT_EQ(Draw(surface, line), VX_OK);
                            ASSERT_TRUE(SamePictures(expected, Snapshot(surface), 40));
                        }
                    }
        }
}

using Spot = std::pair<LONG, LONG>;  // x, y

// A cleared 24 by 24 surface in the 565 format and orientation 0, for results written out by hand.
class LineCasesTest : public LinesTest {
protected:
    void SetUp() override
    {
        Reopen(VXORIENTATION_0, false);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    }
    // The pixels that are no longer black, row by row.
    std::vector<Spot> Drawn()
    {
        std::vector<Spot> points;
        for (LONG y = 0; y < 24; ++y)
            for (LONG x = 0; x < 24; ++x)
                if (LogicalPixel(surface, x, y) != 0) points.push_back({x, y});
        return points;
    }
    CVexaSurface surface{&draw};
};

TEST_F(LineCasesTest, PixelsOfNamedLines)
{
    struct Case {
        LineCase line;
        RECT clip;
        std::vector<Spot> pixels;
    };
    // An empty clip rectangle means that no clipper is set. Several lines appear in both
    // directions with the same pixels, and the last two span the whole LONG range with only two
    // pixels visible.
    const Case cases[] = {
        {{5, 5, 5, 5}, {}, {{5, 5}}},
        {{0, 0, 3, 0}, {}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{3, 0, 0, 0}, {}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{2, 4, 2, 1}, {}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {{0, 0, 4, 2}, {}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{0, 0, 2, 4}, {}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {{4, 2, 0, 0}, {}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{3, 0, 0, 3}, {}, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
        {{-10, 5, 20, 5},
         {0, 0, 16, 16},
         {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5},
          {12, 5}, {13, 5}, {14, 5}, {15, 5}}},
        {{kMin, 2, kMax, 2}, {3, 0, 5, 4}, {{3, 2}, {4, 2}}},
        {{2, kMax, 2, kMin}, {0, 3, 4, 5}, {{2, 3}, {2, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line.x1 << "," << c.line.y1 << " " << c.line.x2 << "," << c.line.y2);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
        RECT clip = c.clip;
        if (!IsEmptyRect(clip)) {
            ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
        }
        ASSERT_EQ(surface.DrawLine(c.line.x1, c.line.y1, c.line.x2, c.line.y2, 0x00FFFFFF, 0, nullptr), VX_OK);
        std::vector<Spot> expected = c.pixels;
        std::sort(expected.begin(), expected.end(),
                  [](Spot a, Spot b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(Drawn(), expected);
        // An empty rectangle removes the clipper, so the next case starts with bounds checks
        // again.
        RECT none = {0, 0, 0, 0};
        ASSERT_EQ(surface.SetClipper(&none), VX_OK);
    }
}

// End points are blended with the end factor even without opacity;
// straight and 45-degree lines get no neighbour pixels; an inner step blends
// its main pixel by 255 - w and its neighbour by w' = w ^ 1.
TEST_F(LineCasesTest, AntialiasFactors)
{
    const DWORD white = 0xFFFF;
    auto blended = [&](int a) { return WORD(RefBlend<CVexaDisplay565>(0, white, a)); };

    ASSERT_EQ(surface.DrawLine(1, 1, 6, 1, 0x00FFFFFF, VXLINE_ANTIALIAS, nullptr), VX_OK);
    ASSERT_EQ(surface.DrawLine(20, 1, 20, 9, 0x00FFFFFF, VXLINE_ANTIALIAS, nullptr), VX_OK);
    EXPECT_EQ(Drawn().size(), 6u + 9u);
    for (const auto& [x, y] : Drawn()) EXPECT_EQ(LogicalPixel(surface, x, y), white) << "straight lines are stored";

    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    ASSERT_EQ(surface.DrawLine(0, 0, 5, 5, 0x00FFFFFF, VXLINE_ANTIALIAS, nullptr), VX_OK);
    EXPECT_EQ(Drawn().size(), 6u);
    for (LONG i = 0; i <= 5; ++i) EXPECT_EQ(LogicalPixel(surface, i, i), blended(31));
    // Even the strongest factor falls short of full white, which is 31, 63, 31. This is how the
    // test tells a blended pixel from a stored one.
    EXPECT_EQ(blended(31), (30 << 11) | (61 << 5) | 30);

    // (0, 0) to (8, 3): f = 3 * 65536 / 8 = 24576, so the first step has
    // w = 96, main 159 and neighbour 97. (0, 0) to (29, 1): f = 2259, w = 8,
    // whose w' = 9 makes the difference at opacity 254.
    struct Case {
        LONG x2, y2;
        DWORD flags, opacity;
        int end, main, neighbour;
    };
    // The first case passes opacity 0 without the opacity flag, so it also shows that fx is then
    // ignored. In the last, 9 * 254 >> 11 is 1, while an unflipped w = 8 would give 2032 >> 11 =
    // 0.
    const Case cases[] = {
        {8, 3, VXLINE_ANTIALIAS, 0, 31, 159 >> 3, 97 >> 3},
        {8, 3, VXLINE_ANTIALIAS | VXLINE_OPACITY, 255, 31, 159 >> 3, 97 >> 3},
        {8, 3, VXLINE_ANTIALIAS | VXLINE_OPACITY, 128, 16, 159 >> 4, 97 >> 4},
        {8, 3, VXLINE_ANTIALIAS | VXLINE_OPACITY, 200, 25, 159 * 200 >> 11, 97 * 200 >> 11},
        {29, 1, VXLINE_ANTIALIAS | VXLINE_OPACITY, 254, 31, 247 * 254 >> 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to " << c.x2 << "," << c.y2 << " opacity " << c.opacity);
        // 32 columns wide, because the last case ends at x = 29.
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 32, 24), VX_OK);
        _VXLINEFX fx = {c.opacity};
        ASSERT_EQ(surface.DrawLine(0, 0, c.x2, c.y2, 0x00FFFFFF, c.flags, &fx), VX_OK);
        EXPECT_EQ(LogicalPixel(surface, 0, 0), blended(c.end));
        EXPECT_EQ(LogicalPixel(surface, c.x2, c.y2), blended(c.end));
        // At the first step m is 0 in every case, so the main pixel is (1, 0) and its neighbour
        // lies just below it.
        EXPECT_EQ(LogicalPixel(surface, 1, 0), blended(c.main));
        EXPECT_EQ(LogicalPixel(surface, 1, 1), blended(c.neighbour));
    }
}

TEST_F(LineCasesTest, RectangleOutlines)
{
    RECT one = {3, 4, 4, 5};
    ASSERT_EQ(surface.DrawRect(&one, 0x00FFFFFF, 0, nullptr), VX_OK);
    EXPECT_EQ(Drawn(), (std::vector<Spot>{{3, 4}}));

    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    // Two rows high, so the top and bottom edges cover it and no side edges are drawn.
    RECT threeByTwo = {5, 2, 2, 0};  // inverted: (2, 0) to (5, 2)
    ASSERT_EQ(surface.DrawRect(&threeByTwo, 0x00FFFFFF, 0, nullptr), VX_OK);
    EXPECT_EQ(Drawn(), (std::vector<Spot>{{2, 0}, {3, 0}, {4, 0}, {2, 1}, {3, 1}, {4, 1}}));

    // Translucent: the corners are blended once, like every other pixel.
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    RECT square = {1, 1, 5, 5};
    _VXLINEFX fx = {128};
    ASSERT_EQ(surface.DrawRect(&square, 0x00FFFFFF, VXLINE_OPACITY | VXLINE_ANTIALIAS, &fx), VX_OK);
    EXPECT_EQ(Drawn().size(), 12u);
    // The expected value is the half-opacity store, not blend factor 16: straight edges keep the
    // opacity path even with the antialias flag.
    for (const auto& [x, y] : Drawn()) EXPECT_EQ(LogicalPixel(surface, x, y), RefHalf<CVexaDisplay565>(0, 0xFFFF));

    // Antialiasing an outline changes nothing: its edges are straight.
    CVexaSurface plain(&draw);
    ASSERT_EQ(plain.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    ASSERT_EQ(surface.DrawRect(nullptr, 0x00FFFFFF, VXLINE_ANTIALIAS, nullptr), VX_OK);
    ASSERT_EQ(plain.DrawRect(nullptr, 0x00FFFFFF, 0, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(surface), Snapshot(plain));
    // 24 + 24 for the top and bottom rows and 22 + 22 for the sides, which is 4 * 23.
    EXPECT_EQ(Drawn().size(), 4u * 23u);
}

// The edges are drawn one after another: an edge that fails leaves the
// edges before it drawn.
TEST_F(LineCasesTest, OutlineStopsAtTheFirstFailingEdge)
{
    // The bottom edge at y = 99 comes second and fails, so the sides are missing even in the rows
    // that are on the surface.
    RECT tall = {2, 2, 6, 100};
    EXPECT_EQ(surface.DrawRect(&tall, 0x00FFFFFF, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(Drawn(), (std::vector<Spot>{{2, 2}, {3, 2}, {4, 2}, {5, 2}}));

    // With a clipper the same outline is cut instead.
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
    // A null clipper clips to the whole surface, unlike the empty rectangle, which removes
    // clipping. The top edge keeps 4 pixels and each side keeps rows 3 to 23, which is 21.
    ASSERT_EQ(surface.SetClipper(nullptr), VX_OK);
    EXPECT_EQ(surface.DrawRect(&tall, 0x00FFFFFF, 0, nullptr), VX_OK);
    EXPECT_EQ(Drawn().size(), 4u + 2u * 21u);
}

TEST_F(LineCasesTest, RefusalsAndTheirOrder)
{
    std::mt19937 random(kSeed);
    // Random contents make a stray write show up. One snapshot serves all the cases, because none
    // of them may change a pixel.
    FillRandom(surface, random, false);
    RECT clip = {0, 0, 8, 8};
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    const Picture before = Snapshot(surface);
    _VXLINEFX tooOpaque = {256}, invisible = {0};

    // A line clipped away succeeds before anything else is looked at; the
    // surface's state comes next, then its bounds, then the opacity.
    struct Case {
        LONG x1, y1, x2, y2;
        DWORD flags;
        _VXLINEFX* fx;
        bool locked;
        HRESULT expected;
    };
    // The clip rectangle covers 0 to 7. The first two lines lie wholly to the right of it and
    // below it, so they succeed despite the lock, the null fx or the opacity of 256. The last
    // succeeds because opacity 0 draws nothing.
    const Case cases[] = {
        {20, 0, 30, 5, VXLINE_OPACITY, nullptr, true, VX_OK},
        {-5, 9, 5, 20, VXLINE_OPACITY, &tooOpaque, false, VX_OK},
        {1, 1, 5, 5, VXLINE_OPACITY, nullptr, true, VXERR_LOCKEDSURFACES},
        {1, 1, 5, 5, VXLINE_OPACITY, nullptr, false, E_INVALIDARG},
        {1, 1, 5, 5, VXLINE_OPACITY | VXLINE_ANTIALIAS, &tooOpaque, false, E_INVALIDARG},
        {1, 1, 1, 5, VXLINE_OPACITY, &tooOpaque, false, E_INVALIDARG},
        {1, 1, 5, 3, VXLINE_OPACITY | VXLINE_ANTIALIAS, &invisible, false, VX_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
        VXBUFFERDESC desc;
        if (c.locked) {
            // Holding the buffer is what locks the surface, so it must be released again before
            // the next case.
            ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
        }
        EXPECT_EQ(surface.DrawLine(c.x1, c.y1, c.x2, c.y2, 0x00FFFFFF, c.flags, c.fx), c.expected);
        if (c.locked) {
            ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
        }
        EXPECT_EQ(Snapshot(surface), before);
    }

    // Without a clipper the end points must lie on the surface, before the
    // opacity is looked at.
    RECT none = {0, 0, 0, 0};
    ASSERT_EQ(surface.SetClipper(&none), VX_OK);
    // The null fx would give E_INVALIDARG if the opacity were looked at first.
    EXPECT_EQ(surface.DrawLine(-1, 0, 5, 0, 0, VXLINE_OPACITY, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.DrawLine(0, 0, 5, 24, 0, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.DrawLine(kMin, kMin, kMax, kMax, 0, 0, nullptr), VXERR_OUTOFBOUNDS);

    // An outline checks the surface first, whatever its rectangle.
    RECT away = {30, 30, 40, 40}, flat = {2, 2, 2, 9};
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.DrawRect(&away, 0, 0, nullptr), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(surface.DrawRect(&flat, 0, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.DrawRect(&away, 0, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(surface.DrawRect(nullptr, 0, VXLINE_OPACITY, &tooOpaque), E_INVALIDARG);
    EXPECT_EQ(Snapshot(surface), before);

    // A surface that was never created has its own error, for lines and outlines alike.
    CVexaSurface empty(&draw);
    EXPECT_EQ(empty.DrawLine(0, 0, 1, 1, 0, 0, nullptr), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.DrawRect(nullptr, 0, 0, nullptr), VXERR_NOTINITIALIZED);
    // Must stay last: after the orientation changes, the surface created under the old one refuses
    // to draw, and closing the display does not alter that answer.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(surface.DrawLine(0, 0, 1, 1, 0, 0, nullptr), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.DrawRect(nullptr, 0, 0, nullptr), VXERR_UNSUPPORTED);
    ASSERT_EQ(display.CloseDisplay(), VX_OK);
    EXPECT_EQ(surface.DrawLine(0, 0, 1, 1, 0, 0, nullptr), VXERR_UNSUPPORTED);
}

// Lines across the whole 32-bit range are clipped without overflow to the
// pixels the reference finds, in every orientation, plain and antialiased.
TEST_F(LinesTest, ExtremeEndPointsAreClippedExactly)
{
    // The first line needs the 128-bit products: cutting it at the top edge 2 multiplies 2^31 + 2
    // by 2^32 - 1, which is just over 2^63 and does not fit a signed 64-bit value.
    const LineCase lines[] = {
        {kMin, kMin, kMax, kMax}, {kMax, kMin, kMin, kMax}, {0, kMin, 15, kMax},  {kMin, 0, kMax, 1},
        {kMin, 3, 9, kMax},       {kMax, 7, kMin, 8},       {-1, kMin, 2, kMax},  {kMin, kMax, kMax, kMin + 1},
    };
    for (DWORD orientation : kAllOrientations) {
        Reopen(orientation, orientation == VXORIENTATION_180);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 16, 16), VX_OK);
        RECT clip = {1, 2, 15, 13};
        ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
        for (LineCase line : lines)
            for (DWORD flags : {0u, DWORD{VXLINE_ANTIALIAS}}) {
                SCOPED_TRACE(testing::Message() << "orientation " << orientation << " line " << line.x1 << ","
                                                << line.y1 << " " << line.x2 << "," << line.y2 << " flags " << flags);
                line.color = 0x00FFFFFF;
                line.flags = flags;
                // Lines pile up on the same surface, so each expected picture starts from what the
                // earlier ones left.
                Picture expected = Snapshot(surface);
                ASSERT_EQ(Reference(expected, surface, line), VX_OK);
                ASSERT_EQ(Draw(surface, line), VX_OK);
                ASSERT_TRUE(SamePictures(expected, Snapshot(surface), 16));
            }
    }
}

// Without bounds checks a line may reach into the rows' padding, but never
// past the surface's memory.
TEST_F(LineCasesTest, NoBoundsCheckStillStaysInsideTheMemory)
{
    CVexaSurface unchecked(&draw);
    // With 7 columns and one padding element per row, (7, 3) is the last element in memory. The
    // lines after the first each have an end outside that memory and must be refused in spite of
    // the flag.
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK | VXSURFACE_CLEAR, 7, 4), VX_OK);
    EXPECT_EQ(unchecked.DrawLine(0, 0, 7, 3, 0x00FFFFFF, VXLINE_ANTIALIAS, nullptr), VX_OK) << "column 7 is padding";
    EXPECT_EQ(unchecked.DrawLine(0, 4, 1, 4, 0x00FFFFFF, 0, nullptr), VXERR_OUTOFBOUNDS) << "past the last element";
    EXPECT_EQ(unchecked.DrawLine(-1, 0, 1, 0, 0x00FFFFFF, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.DrawLine(0, 0, kMax, 0, 0x00FFFFFF, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.DrawLine(kMin, kMin, kMax, kMax, 0x00FFFFFF, VXLINE_ANTIALIAS, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.DrawRect(nullptr, 0x00FFFFFF, 0, nullptr), VX_OK);
}

}  // namespace
