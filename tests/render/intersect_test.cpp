#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

#include "render/pixel_reference.h"
#include "support/drawing.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr LONG kMin = std::numeric_limits<LONG>::min();
constexpr LONG kMax = std::numeric_limits<LONG>::max();

// One image of a collision test: a rectangle of a surface placed at x, y.
struct Placed {
    CVexaSurface* surface;
    LONG x, y;
    const RECT* rect;  // null: the whole surface
};

// The collision test written from its rules, one pixel of the first image at
// a time: every pixel of the first image that lies on a pixel of the second,
// both differing from their surfaces' keys, is a hit; the first hit is the
// one the first surface's memory order meets first, rows along its unit step
// taken from the overlap's top (or left, when rows run down the columns).
HRESULT RefIntersect(const Placed& a, const Placed& b, bool format555, POINT* result)
{
    *result = {-1, -1};
    auto rectOf = [](const Placed& p) {
        return p.rect ? *p.rect : RECT{0, 0, LONG(p.surface->GetWidth()), LONG(p.surface->GetHeight())};
    };
    auto inside = [](const RECT& r, CVexaSurface* s) {
        return r.left < r.right && r.top < r.bottom && r.left >= 0 && r.top >= 0 && r.right <= LONG(s->GetWidth()) &&
               r.bottom <= LONG(s->GetHeight());
    };
    const RECT ra = rectOf(a), rb = rectOf(b);
    if (!inside(ra, a.surface) || !inside(rb, b.surface)) return VXERR_OUTOFBOUNDS;
    auto key = [&](CVexaSurface* s) {
        DWORD k;
        s->GetColorKey(&k);
        return format555 ? CVexaDisplay555::FromColorref(k) : CVexaDisplay565::FromColorref(k);
    };
    const DWORD keyA = key(a.surface), keyB = key(b.surface);
    const VexaSurfaceInfo& info = InfoOf(*a.surface);
    const bool rowsAreColumns = std::abs(info.lYStep) == 1;

    std::optional<std::tuple<int64_t, int64_t, int64_t, int64_t>> first;  // outer, memory index, x, y
    for (LONG py = ra.top; py < ra.bottom; ++py)
        for (LONG px = ra.left; px < ra.right; ++px) {
            const int64_t x = int64_t{a.x} + (px - ra.left), y = int64_t{a.y} + (py - ra.top);
            const int64_t qx = x - b.x + rb.left, qy = y - b.y + rb.top;
            if (qx < rb.left || qx >= rb.right || qy < rb.top || qy >= rb.bottom) continue;
            if (LogicalPixel(*a.surface, px, py) == keyA || LogicalPixel(*b.surface, LONG(qx), LONG(qy)) == keyB)
                continue;
            const int64_t index = int64_t{info.dwOrigin} + int64_t{px} * info.lXStep + int64_t{py} * info.lYStep;
            const auto hit = std::make_tuple(rowsAreColumns ? px : py, index, x, y);
            if (!first || hit < *first) first = hit;
        }
    if (!first) return VX_OK;
    const int64_t x = std::get<2>(*first), y = std::get<3>(*first);
    if (x < kMin || x > kMax || y < kMin || y > kMax) return VXERR_OUTOFBOUNDS;
    *result = {LONG(x), LONG(y)};
    return VX_OK;
}

HRESULT Intersect(const Placed& a, const Placed& b, POINT* result)
{
    return a.surface->Intersect(a.x, a.y, const_cast<RECT*>(a.rect), b.surface, b.x, b.y, const_cast<RECT*>(b.rect),
                                result);
}

// Pixels that are solid with probability 1 / solidEvery, the key otherwise.
void FillSparse(CVexaSurface& surface, std::mt19937& random, bool format555, DWORD key, unsigned solidEvery)
{
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) {
            DWORD value = key;
            if (random() % solidEvery == 0)
                while (value == key) value = random() & (format555 ? 0x7FFF : 0xFFFF);
            LogicalPixel(surface, x, y) = WORD(value);
        }
}

RECT RandomRect(std::mt19937& random, LONG w, LONG h)
{
    RECT r;
    r.left = LONG(random() % w);
    r.top = LONG(random() % h);
    r.right = r.left + 1 + LONG(random() % (w - r.left));
    r.bottom = r.top + 1 + LONG(random() % (h - r.top));
    if (random() % 12 == 0) r.right += 1;  // reaches outside the surface
    if (random() % 16 == 0) r.bottom = r.top;  // empty
    return r;
}

class IntersectTest : public DrawingTest {};

// Random pairs of sparse images at random positions, near the origin or near
// either end of the 32-bit range, in every orientation and both formats.
TEST_F(IntersectTest, MatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 3000;
    int hits = 0, misses = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        CVexaSurface first(&draw), second(&draw);
        const LONG w1 = 1 + random() % 20, h1 = 1 + random() % 20, w2 = 1 + random() % 20, h2 = 1 + random() % 20;
        ASSERT_EQ(first.CreateSurface(0, w1, h1), VX_OK);
        ASSERT_EQ(second.CreateSurface(0, w2, h2), VX_OK);
        const COLORREF key1 = random() % 2 ? 0 : random() & 0xFFFFFF, key2 = random() & 0xFFFFFF;
        first.SetColorKey(key1);
        second.SetColorKey(key2);
        FillSparse(first, random, format555, Native(key1), 1 + random() % 3);
        FillSparse(second, random, format555, Native(key2), 1 + random() % 3);

        const RECT rect1 = RandomRect(random, w1, h1), rect2 = RandomRect(random, w2, h2);
        const int64_t bases[] = {0, kMin, int64_t{kMax} - 12};
        const int64_t base = bases[random() % 3 == 0 ? 1 + random() % 2 : 0];
        auto near = [&](int64_t at, int64_t before, int64_t after) {
            return LONG(std::clamp<int64_t>(at - before + LONG(random() % DWORD(before + after + 1)), kMin, kMax));
        };
        const RECT* used1 = random() % 2 ? &rect1 : nullptr;
        const RECT* used2 = random() % 2 ? &rect2 : nullptr;
        const LONG wa = used1 ? rect1.right - rect1.left : w1, ha = used1 ? rect1.bottom - rect1.top : h1;
        const LONG wb = used2 ? rect2.right - rect2.left : w2, hb = used2 ? rect2.bottom - rect2.top : h2;
        // The second image mostly overlaps the first, sometimes just misses.
        const Placed a = {&first, near(base, 6, 6), near(base, 6, 6), used1};
        const Placed b = {&second, near(a.x, wb, wa), near(a.y, hb, ha), used2};

        POINT expected, actual = {7, 7};
        const HRESULT hr = RefIntersect(a, b, format555, &expected);
        ASSERT_EQ(Intersect(a, b, &actual), hr) << "at " << a.x << "," << a.y << " and " << b.x << "," << b.y;
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        hits += hr == VX_OK && expected.x != -1;
        misses += hr == VX_OK && expected.x == -1;
    });
    if (!finished) return;
    EXPECT_GT(hits, kCases / 3) << "a third of the cases must collide";
    EXPECT_GT(misses, kCases / 20);
}

class IntersectCasesTest : public DrawingTest {
protected:
    void SetUp() override { Reopen(VXORIENTATION_0, false); }

    // A surface of the given size, solid (white) where `solid` says so and
    // the key (black) elsewhere.
    template <class Solid>
    void Make(CVexaSurface& surface, LONG w, LONG h, Solid solid)
    {
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) LogicalPixel(surface, x, y) = solid(x, y) ? 0xFFFF : 0;
    }
    static bool Opaque(LONG, LONG) { return true; }

    CVexaSurface first{&draw}, second{&draw};
};

TEST_F(IntersectCasesTest, Examples)
{
    Make(first, 10, 10, Opaque);
    Make(second, 10, 10, Opaque);
    struct Case {
        LONG x1, y1, x2, y2;
        POINT expected;
    };
    const Case cases[] = {
        {0, 0, 9, 9, {9, 9}},          {0, 0, 10, 0, {-1, -1}},         {-5, -5, -5, -5, {-5, -5}},
        {9, 9, 0, 0, {9, 9}},          {-20, 3, -11, -6, {-11, 3}},     {kMax, kMax, kMin, kMin, {-1, -1}},
        {kMin, kMin, kMin, kMin, {kMin, kMin}}, {kMax - 9, 0, kMax - 9, 0, {kMax - 9, 0}},
        {kMin, 0, kMax - 9, 0, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " and " << c.x2 << "," << c.y2);
        POINT hit;
        ASSERT_EQ(first.Intersect(c.x1, c.y1, nullptr, &second, c.x2, c.y2, nullptr, &hit), VX_OK);
        EXPECT_EQ(hit.x, c.expected.x);
        EXPECT_EQ(hit.y, c.expected.y);
    }

    // Overlapping boxes that meet only where the second image is transparent.
    Make(second, 10, 10, [](LONG x, LONG) { return x >= 5; });
    POINT hit;
    ASSERT_EQ(first.Intersect(-5, 0, nullptr, &second, 0, 0, nullptr, &hit), VX_OK);
    EXPECT_EQ(hit.x, -1);
    EXPECT_EQ(hit.y, -1);
    ASSERT_EQ(first.Intersect(-4, 0, nullptr, &second, 0, 0, nullptr, &hit), VX_OK);
    EXPECT_EQ(hit.x, 5);
    EXPECT_EQ(hit.y, 0);

    // Rectangles pick the pixels placed at the positions; a null second
    // rectangle is the whole second surface.
    RECT corner = {6, 7, 10, 10};
    ASSERT_EQ(second.Intersect(100, 200, &corner, &first, 100, 200, nullptr, &hit), VX_OK);
    EXPECT_EQ(hit.x, 100);
    EXPECT_EQ(hit.y, 200);
}

// With one colliding pixel every orientation reports the same logical pixel.
TEST_F(IntersectCasesTest, EveryOrientationFindsTheSamePixel)
{
    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << (format555 ? " 555" : " 565"));
            Reopen(orientation, format555);
            CVexaSurface a(&draw), b(&draw);
            Make(a, 6, 4, [](LONG x, LONG y) { return (x == 4 && y == 2) || (x == 0 && y == 0); });
            Make(b, 5, 5, Opaque);
            POINT hit;
            ASSERT_EQ(a.Intersect(10, 20, nullptr, &b, 12, 21, nullptr, &hit), VX_OK);
            EXPECT_EQ(hit.x, 14);
            EXPECT_EQ(hit.y, 22);
            ASSERT_EQ(b.Intersect(12, 21, nullptr, &a, 10, 20, nullptr, &hit), VX_OK);
            EXPECT_EQ(hit.x, 14);
            EXPECT_EQ(hit.y, 22);
        }
}

// Images reaching past the end of the coordinate range may touch where no
// POINT can say; that is refused rather than reported at a wrong place.
TEST_F(IntersectCasesTest, HitsPastTheCoordinateRangeAreRefused)
{
    Make(first, 10, 1, [](LONG x, LONG) { return x == 5; });
    Make(second, 10, 1, Opaque);
    POINT hit;
    EXPECT_EQ(first.Intersect(kMax - 2, 0, nullptr, &second, kMax - 2, 0, nullptr, &hit), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(hit.x, -1);
    EXPECT_EQ(hit.y, -1);
    EXPECT_EQ(first.Intersect(kMax - 5, 0, nullptr, &second, kMax - 5, 0, nullptr, &hit), VX_OK);
    EXPECT_EQ(hit.x, kMax);
}

TEST_F(IntersectCasesTest, RefusalsAndTheirOrder)
{
    Make(first, 8, 8, Opaque);
    Make(second, 4, 4, Opaque);
    POINT hit = {7, 7};
    EXPECT_EQ(first.Intersect(0, 0, nullptr, nullptr, 0, 0, nullptr, &hit), E_INVALIDARG);
    EXPECT_EQ(hit.x, 7) << "left alone when the call is refused outright";
    EXPECT_EQ(first.Intersect(0, 0, nullptr, &second, 0, 0, nullptr, nullptr), E_INVALIDARG);

    CVexaSurface empty(&draw);
    VXBUFFERDESC desc;
    RECT outside = {2, 2, 5, 4}, flat = {1, 1, 1, 3}, inverted = {3, 1, 1, 3}, negative = {-1, 0, 2, 2};
    struct Case {
        CVexaSurface* a;
        RECT* rectA;
        CVexaSurface* b;
        RECT* rectB;
        CVexaSurface* locked;
        HRESULT expected;
    };
    const Case cases[] = {
        {&empty, nullptr, &second, nullptr, &second, VXERR_NOTINITIALIZED},
        {&first, nullptr, &empty, nullptr, &first, VXERR_NOTINITIALIZED},
        {&first, nullptr, &second, nullptr, &second, VXERR_LOCKEDSURFACES},
        {&first, &outside, &second, &outside, &first, VXERR_LOCKEDSURFACES},
        {&first, nullptr, &second, &outside, nullptr, VXERR_OUTOFBOUNDS},
        {&first, &flat, &second, nullptr, nullptr, VXERR_OUTOFBOUNDS},
        {&first, nullptr, &second, &inverted, nullptr, VXERR_OUTOFBOUNDS},
        {&first, &negative, &second, nullptr, nullptr, VXERR_OUTOFBOUNDS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        if (c.locked) {
            ASSERT_EQ(c.locked->GetBuffer(&desc), VX_OK);
        }
        hit = {7, 7};
        EXPECT_EQ(c.a->Intersect(0, 0, c.rectA, c.b, 0, 0, c.rectB, &hit), c.expected);
        EXPECT_EQ(hit.x, -1);
        EXPECT_EQ(hit.y, -1);
        if (c.locked) {
            ASSERT_EQ(c.locked->ReleaseBuffer(), VX_OK);
        }
    }

    // Bounds are verified even when a surface asks for no bounds checking.
    CVexaSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK, 4, 4), VX_OK);
    EXPECT_EQ(unchecked.Intersect(0, 0, &outside, &second, 0, 0, nullptr, &hit), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(first.Intersect(0, 0, nullptr, &unchecked, 0, 0, &outside, &hit), VXERR_OUTOFBOUNDS);

    // The second surface laid out for another orientation.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_270), VX_OK);
    CVexaSurface turned(&draw);
    Make(turned, 4, 4, Opaque);
    EXPECT_EQ(turned.Intersect(0, 0, nullptr, &second, 0, 0, nullptr, &hit), VXERR_UNSUPPORTED);
    EXPECT_EQ(second.Intersect(0, 0, nullptr, &turned, 0, 0, nullptr, &hit), VXERR_UNSUPPORTED);
    ASSERT_EQ(display.CloseDisplay(), VX_OK);
    EXPECT_EQ(turned.Intersect(0, 0, nullptr, &turned, 0, 0, nullptr, &hit), VXERR_UNSUPPORTED);
}

}  // namespace
