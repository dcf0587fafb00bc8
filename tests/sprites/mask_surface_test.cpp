/*
 * Tests drawing region IDs into a mask and finding the first region under a rectangle, a sprite's
 * opaque pixels or a single point. A reference model works on logical-order snapshots: it clips,
 * checks bounds, then offers the remaining pixels to FirstHit, which picks the winner by the
 * visiting order of the orientation. Random cases compare the real searches with that model, and
 * fixed cases pin down refusals, their order, extreme coordinates and unchecked surfaces.
 * Sentinels in the outputs tell a value that was written from one left alone. Surfaces are created
 * after the display is reopened, because their layout and pixel values depend on its orientation
 * and format.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <ostream>
#include <utility>

#include "render/pixel_reference.h"
#include "render/rect_reference.h"
#include "support/drawing.h"

namespace {

using namespace vexa;
using namespace vexa::test;

// The native pixel an ID is drawn as: its five-bit groups, lowest first,
// become red, green and blue; the 6-bit green of 5-6-5 takes them in its top
// bits.
DWORD RefNativeOfId(DWORD id, bool format555)
{
    // Shifts bind tighter than &, so each group is shifted down first and then masked. ID 0x0421
    // holds 1 in all three groups and becomes 0x0841 in 5-6-5, while 0x7FFF becomes 0xFFDF, with
    // the lowest green bit left clear.
    const DWORD red = id & 31, green = id >> 5 & 31, blue = id >> 10 & 31;
    return format555 ? red << 10 | green << 5 | blue : red << 11 | green << 6 | blue;
}

// The ID a native pixel reads as: the top five bits of each channel.
DWORD RefIdOfNative(DWORD pixel, bool format555)
{
    // Dropping the lowest green bit of 5-6-5 and bit 15 of 5-5-5 makes several pixel values share
    // an ID: 0x0020 in 5-6-5 gives 0x20 >> 6 = 0, and 0x8000 in 5-5-5 gives 32 & 31 = 0.
    const DWORD red = pixel >> (format555 ? 10 : 11) & 31;
    const DWORD green = pixel >> (format555 ? 5 : 6) & 31;
    const DWORD blue = pixel & 31;
    return blue << 10 | green << 5 | red;
}

// Smaller for the pixel a search visits first:
//   0 degrees   rows top to bottom, each left to right;
//   90 degrees  columns left to right, each top to bottom;
//   270 degrees columns left to right, each bottom to top;
//   180 degrees rows top to bottom, each right to left.
std::pair<int64_t, int64_t> VisitKey(DWORD orientation, int64_t x, int64_t y)
{
    // Pairs compare by their first member, then their second, so the outer direction goes first
    // and a negated coordinate reverses its direction. At 270 degrees (0, 3) has the key (0, -3)
    // and comes before (0, 1) with (0, -1).
    switch (orientation) {
    case VXORIENTATION_90: return {x, y};
    case VXORIENTATION_270: return {x, -y};
    case VXORIENTATION_180: return {y, -x};
    default: return {y, x};
    }
}

// What a search call leaves behind; the sentinels show outputs left alone.
constexpr DWORD kUntouchedId = 0xDEADBEEF;
// Neither coordinate can come out of a search of these small masks, so finding this point again
// proves that the output was not written.
constexpr POINT kUntouchedPoint = {12345, -6789};
// The point given both by a search that finds no region and by a refusal that got as far as
// setting the point; the ID tells them apart, 0 for the first and untouched for the second.
constexpr POINT kNoPoint = {-1, -1};

// Result code and both outputs travel together, so one comparison also catches an output written,
// or left alone, when it should not have been.
struct Search {
    HRESULT hr;
    DWORD id;
    POINT point;
};

bool operator==(const Search& a, const Search& b)
{
    return a.hr == b.hr && a.id == b.id && a.point.x == b.point.x && a.point.y == b.point.y;
}

// Lets a failed comparison print its values. The switch back to decimal comes before the point,
// whose coordinates would otherwise print in hexadecimal.
std::ostream& operator<<(std::ostream& out, const Search& s)
{
    return out << "{hr 0x" << std::hex << DWORD(s.hr) << ", id 0x" << s.id << std::dec << ", point (" << s.point.x
               << ", " << s.point.y << ")}";
}

// Success with untouched outputs means that nothing was left to search. It differs from a search
// that ran and found no region, which writes ID 0 and kNoPoint.
const Search kClippedAway = {VX_OK, kUntouchedId, kUntouchedPoint};

// Resets the sentinels for each call, so a value from an earlier search cannot pass for a fresh
// one. A null rect asks for the whole mask.
Search SearchRect(CVexaMaskSurface& mask, RECT* rect)
{
    Search s = {VX_OK, kUntouchedId, kUntouchedPoint};
    s.hr = mask.GetMaskID(rect, &s.id, &s.point);
    return s;
}

Search SearchSprite(CVexaMaskSurface& mask, LONG x, LONG y, CVexaSurface* source, RECT* rect)
{
    Search s = {VX_OK, kUntouchedId, kUntouchedPoint};
    s.hr = mask.GetMaskID(x, y, source, rect, &s.id, &s.point);
    return s;
}

// The search among candidate pixels: the first visited wins.
class FirstHit {
public:
    explicit FirstHit(DWORD orientation) : orientation(orientation) {}
    void Offer(int64_t x, int64_t y, DWORD id)
    {
        // ID 0 is no region and is never taken. While best.id is 0 there is no earlier hit, so the
        // placeholder point is not compared. After that only a strictly smaller key replaces the
        // best, which makes the result independent of the order in which pixels are offered.
        if (id == 0 || (best.id && VisitKey(orientation, x, y) >= VisitKey(orientation, best.point.x, best.point.y)))
            return;
        best = Search{VX_OK, id, POINT{LONG(x), LONG(y)}};
    }
    Search Result() const { return best; }

private:
    DWORD orientation;
    Search best = {VX_OK, 0, kNoPoint};
};

// Keeps only a reference to the picture, so the snapshot must outlive it; the callers hold theirs
// in a named variable. IdAt does no range check, and the searches below establish the bounds
// before calling it.
struct RefMask {
    const Picture& pixels;
    LONG width, height;
    bool format555;
    DWORD IdAt(int64_t x, int64_t y) const { return RefIdOfNative(pixels[size_t(y * width + x)], format555); }
};

// The rectangle search: the clip rectangle, when set, cuts the normalised
// rectangle; what remains must lie inside the mask.
Search RefSearchRect(const RefMask& mask, DWORD orientation, const RECT& clip, std::optional<RECT> given)
{
    // Clipping comes before the bounds check, so a rectangle that hangs over the mask is accepted
    // if its clipped part lies inside, and one clipped away entirely succeeds even when it was far
    // outside.
    const std::optional<RECT> area = RefClip(given.value_or(RECT{0, 0, mask.width, mask.height}), clip);
    if (!area) return kClippedAway;
    if (!RefInside(*area, mask.width, mask.height)) return {VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint};
    FirstHit hit(orientation);
    for (int64_t y = area->top; y < area->bottom; ++y)
        for (int64_t x = area->left; x < area->right; ++x) hit.Offer(x, y, mask.IdAt(x, y));
    // With no hit this is still VX_OK, with ID 0 and the point (-1, -1).
    return hit.Result();
}

struct RefSprite {
    const Picture& pixels;
    LONG width, height;
    DWORD nativeKey;
    bool OpaqueAt(int64_t x, int64_t y) const { return pixels[size_t(y * width + x)] != nativeKey; }
};

// The sprite search: source pixel (sx, sy) lies over mask pixel
// (x + sx - rect.left, y + sy - rect.top). Without a clip rectangle the whole
// placed rectangle must lie inside the mask; with one, the visible part of
// the normalised placement counts. Every source pixel read must exist.
Search RefSearchSprite(const RefMask& mask, DWORD orientation, const RECT& clip, const RefSprite& sprite, RECT rect,
                       LONG x, LONG y)
{
    // 64-bit sums keep x + w exact at the ends of the LONG range. A reversed rectangle has a
    // negative extent, and min and max put its placement in order: a height of -3 at y = 5 covers
    // rows 2 to 4.
    const int64_t w = RefWidth(rect), h = RefHeight(rect);
    int64_t left = std::min<int64_t>(x, x + w), right = std::max<int64_t>(x, x + w);
    int64_t top = std::min<int64_t>(y, y + h), bottom = std::max<int64_t>(y, y + h);
    // Without a clip rectangle nothing is put in order or cut, so an empty or reversed rectangle
    // and any overhang are refused here.
    if (RefIsEmpty(clip)) {
        if (w < 1 || h < 1 || x < 0 || y < 0 || x + w > mask.width || y + h > mask.height)
            return {VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint};
    } else {
        left = std::max<int64_t>(left, clip.left), right = std::min<int64_t>(right, clip.right);
        top = std::max<int64_t>(top, clip.top), bottom = std::min<int64_t>(bottom, clip.bottom);
        // This precedes the source check, so a placement outside the clip succeeds even if its
        // rectangle names pixels the sprite does not have.
        if (right <= left || bottom <= top) return kClippedAway;
    }
    // Cutting the placement moves the first source pixel by the same amount. With the clip (2, 1,
    // 6, 5), a whole 4x3 sprite at (0, 0) is cut to columns 2 to 3 and rows 1 to 2, so reading
    // starts at source pixel (2, 1).
    const int64_t sLeft = rect.left + (left - x), sTop = rect.top + (top - y);
    // Only the visible part has to exist in the sprite; source pixels that the clip removed may
    // lie outside it.
    if (sLeft < 0 || sTop < 0 || sLeft + (right - left) > sprite.width || sTop + (bottom - top) > sprite.height)
        return {VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint};
    FirstHit hit(orientation);
    for (int64_t dy = top; dy < bottom; ++dy)
        for (int64_t dx = left; dx < right; ++dx)
            if (sprite.OpaqueAt(sLeft + dx - left, sTop + dy - top)) hit.Offer(dx, dy, mask.IdAt(dx, dy));
    return hit.Result();
}

// Mostly empty masks with scattered pixels of any value, among them the
// values that are not black but carry no ID; one pixel in 1 to sparsest
// holds something.
void FillSparse(CVexaSurface& mask, std::mt19937& random, bool format555, unsigned sparsest)
{
    // The density is drawn once per mask, from every pixel filled to one in sparsest, so crowded
    // and nearly empty masks both occur.
    const unsigned every = 1 + random() % sparsest;
    const WORD notBlackButNoId = format555 ? 0x8000 : 0x0020;
    for (LONG y = 0; y < LONG(mask.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(mask.GetWidth()); ++x) {
            WORD value = 0;
            // About one filled pixel in six gets the value that is not black yet reads as ID 0.
            // Plain random values would seldom hit it, and it catches a search that tests the
            // pixel instead of the ID.
            if (random() % every == 0) value = random() % 6 == 0 ? notBlackButNoId : WORD(random());
            LogicalPixel(mask, x, y) = value;
        }
}

// Gives -5 to size + 4, so an edge can lie inside, on the border or up to five pixels beyond
// either side.
LONG RandomEdge(std::mt19937& random, LONG size) { return LONG(random() % (size + 10)) - 5; }

void SetRandomClipper(CVexaSurface& surface, std::mt19937& random, RECT* clip)
{
    *clip = RECT{0, 0, 0, 0};
    // Half the cases run without a clipper. The empty rectangle stored above is what the reference
    // reads as no clip.
    if (random() % 2) return;
    const LONG w = LONG(surface.GetWidth()), h = LONG(surface.GetHeight());
    // The wanted edges may hang over the surface by two pixels. The reference therefore uses the
    // rectangle read back from the surface rather than this one. Braces evaluate their elements
    // from left to right, which keeps the random sequence the same for a given seed.
    RECT wanted = {LONG(random() % w) - 2, LONG(random() % h) - 2, LONG(random() % (w + 3)), LONG(random() % (h + 3))};
    ASSERT_EQ(surface.SetClipper(&wanted), VX_OK);
    surface.GetClipper(clip);
}

class MaskSurfaceTest : public DrawingTest {};

TEST_F(MaskSurfaceTest, EveryIdIsDrawnAndReadInBothFormats)
{
    // The display is reopened before the mask is created, so that the mask is laid out and its IDs
    // are converted for the format under test.
    for (bool format555 : {false, true}) {
        SCOPED_TRACE(format555 ? "555" : "565");
        Reopen(VXORIENTATION_0, format555);
        CVexaMaskSurface mask(&draw);
        ASSERT_EQ(mask.CreateSurface(VXSURFACE_CLEAR, 3, 3), VX_OK);
        // Covers the whole ID range including 0, first by the native pixel and then by reading
        // back. The first check is needed because drawing and reading could share a mistake that
        // cancels out.
        for (DWORD id = 0; id <= VXMASKID_MAX; ++id) {
            ASSERT_EQ(mask.DrawMask(1, 1, id), VX_OK);
            ASSERT_EQ(LogicalPixel(mask, 1, 1), RefNativeOfId(id, format555)) << "id 0x" << std::hex << id;
            DWORD read = kUntouchedId;
            ASSERT_EQ(mask.GetMaskID(1, 1, &read), VX_OK);
            ASSERT_EQ(read, id);
        }
        EXPECT_EQ(LogicalPixel(mask, 1, 1), format555 ? 0x7FFF : 0xFFDF) << "0x7FFF: every channel full";
        // The corners stay black after all those writes to the centre, so a point draw touches one
        // pixel and not its diagonal neighbours.
        EXPECT_EQ(LogicalPixel(mask, 0, 0), 0);
        EXPECT_EQ(LogicalPixel(mask, 2, 2), 0);
    }
}

// Every native value reads as its ID. A value that carries no ID bit (the
// lowest green bit of 5-6-5, bit 15 of 5-5-5) is no region: the searches pass
// over it to the region behind.
TEST_F(MaskSurfaceTest, EveryPixelValueReadsAsItsId)
{
    // The mask is three pixels wide: the value under test at (0, 0), black at (1, 0) and the
    // fallback region 0x0421 at (2, 0). In 5-6-5 the value 0x0020 has ID 0, so both searches must
    // move on and report (2, 0).
    for (bool format555 : {false, true}) {
        SCOPED_TRACE(format555 ? "555" : "565");
        Reopen(VXORIENTATION_0, format555);
        CVexaMaskSurface mask(&draw);
        CVexaSurface sprite(&draw);
        ASSERT_EQ(mask.CreateSurface(VXSURFACE_CLEAR, 3, 1), VX_OK);
        ASSERT_EQ(sprite.CreateSurface(VXSURFACE_CLEAR, 3, 1), VX_OK);
        // The cleared sprite is black and its key is white, which makes it opaque everywhere. The
        // sprite search therefore has to agree with the rectangle search.
        sprite.SetColorKey(0x00FFFFFF);
        ASSERT_EQ(mask.DrawMask(2, 0, 0x0421), VX_OK);
        // The counter is wider than a pixel; a WORD would wrap from 0xFFFF to 0 and the loop would
        // never end.
        for (DWORD value = 0; value <= 0xFFFF; ++value) {
            LogicalPixel(mask, 0, 0) = WORD(value);
            const DWORD id = RefIdOfNative(value, format555);
            const Search expected = id ? Search{VX_OK, id, POINT{0, 0}} : Search{VX_OK, 0x0421, POINT{2, 0}};
            ASSERT_EQ(SearchRect(mask, nullptr), expected) << "value 0x" << std::hex << value;
            ASSERT_EQ(SearchSprite(mask, 0, 0, &sprite, nullptr), expected) << "value 0x" << std::hex << value;
            DWORD read = kUntouchedId;
            // The point form does not search onward, so it reports 0 for a value without an ID
            // where the searches above give the fallback region.
            ASSERT_EQ(mask.GetMaskID(0, 0, &read), VX_OK);
            ASSERT_EQ(read, id) << "value 0x" << std::hex << value;
        }
    }
}

// Four regions placed so that each orientation meets a different one first;
// a sprite that is transparent over the winner lets the next one win.
TEST_F(MaskSurfaceTest, VisitingOrderInEveryOrientation)
{
    struct Case {
        DWORD orientation;
        Search first, second;
    };
    // At 0 degrees row 0 is met from the left, giving region 1 and then 2, and 180 degrees
    // reverses that row. At 90 degrees column 0 is met from the top, giving region 3 at (0, 1)
    // before 4 at (0, 3), and 270 degrees meets it from the bottom.
    const Case cases[] = {
        {VXORIENTATION_0, {VX_OK, 1, {1, 0}}, {VX_OK, 2, {3, 0}}},
        {VXORIENTATION_180, {VX_OK, 2, {3, 0}}, {VX_OK, 1, {1, 0}}},
        {VXORIENTATION_90, {VX_OK, 3, {0, 1}}, {VX_OK, 4, {0, 3}}},
        {VXORIENTATION_270, {VX_OK, 4, {0, 3}}, {VX_OK, 3, {0, 1}}},
    };
    for (const Case& c : cases)
        for (bool format555 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << (format555 ? " 555" : " 565"));
            Reopen(c.orientation, format555);
            CVexaMaskSurface mask(&draw);
            CVexaSurface sprite(&draw);
            ASSERT_EQ(mask.CreateSurface(VXSURFACE_CLEAR, 5, 4), VX_OK);
            ASSERT_EQ(sprite.CreateSurface(0, 5, 4), VX_OK);
            // White differs from the key, so at first the sprite is opaque over the whole mask.
            // The black pixel set later opens one hole above the winning region.
            ASSERT_EQ(sprite.FillRect(nullptr, 0x00FFFFFF, 0, nullptr), VX_OK);
            ASSERT_EQ(mask.DrawMask(1, 0, 1), VX_OK);
            ASSERT_EQ(mask.DrawMask(3, 0, 2), VX_OK);
            ASSERT_EQ(mask.DrawMask(0, 1, 3), VX_OK);
            ASSERT_EQ(mask.DrawMask(0, 3, 4), VX_OK);

            EXPECT_EQ(SearchRect(mask, nullptr), c.first);
            EXPECT_EQ(SearchSprite(mask, 0, 0, &sprite, nullptr), c.first);
            ASSERT_EQ(sprite.SetPixel(c.first.point.x, c.first.point.y, 0), VX_OK);  // the key colour
            EXPECT_EQ(SearchSprite(mask, 0, 0, &sprite, nullptr), c.second);
        }
}

// Random masks and rectangles, with and without clip rectangles, in every
// orientation and both formats, against the reference; the case number and
// seed in a failure message replay the case.
TEST_F(MaskSurfaceTest, RectangleSearchMatchesTheReference)
{
    constexpr int kCases = 3000;
    int found = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int c, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        CVexaMaskSurface mask(&draw);
        ASSERT_EQ(mask.CreateSurface(0, w, h), VX_OK);
        FillSparse(mask, random, format555, 24);
        RECT clip;
        SetRandomClipper(mask, random, &clip);

        std::optional<RECT> rect;
        // One case in eight passes no rectangle, which stands for the whole mask.
        if (random() % 8) {
            rect = RECT{RandomEdge(random, w), RandomEdge(random, h), RandomEdge(random, w), RandomEdge(random, h)};
            if (random() % 4) {  // mostly in order, and without a clipper mostly inside
                if (rect->right < rect->left) std::swap(rect->left, rect->right);
                if (rect->bottom < rect->top) std::swap(rect->top, rect->bottom);
                // Without a clipper an overhanging rectangle is refused, so two in three of the
                // ordered ones are moved inside; otherwise too few cases would get as far as
                // searching.
                if (RefIsEmpty(clip) && random() % 3) {
                    // Left and top are clamped first, to w - 1 and h - 1 at most. That leaves room
                    // for right and bottom to be at least one more, and keeps the lower limit of
                    // their clamps from exceeding the upper one, which std::clamp requires.
                    rect->left = std::clamp<LONG>(rect->left, 0, w - 1);
                    rect->top = std::clamp<LONG>(rect->top, 0, h - 1);
                    rect->right = std::clamp<LONG>(rect->right, rect->left + 1, w);
                    rect->bottom = std::clamp<LONG>(rect->bottom, rect->top + 1, h);
                }
            }
        }
        const Picture pixels = Snapshot(mask);
        const Search expected = RefSearchRect({pixels, w, h, format555}, CaseOrientation(c), clip, rect);
        ASSERT_EQ(SearchRect(mask, rect ? &*rect : nullptr), expected);
        // Counts true hits only: ID 0 means that nothing was found, and the sentinel means a
        // refusal or a rectangle clipped away.
        found += expected.id != 0 && expected.id != kUntouchedId;
    });
    // After an early stop the count covers only part of the cases, and checking it would add a
    // misleading second failure.
    if (!finished) return;
    EXPECT_GT(found, kCases / 3) << "the cases must mostly find a region";
}

TEST_F(MaskSurfaceTest, SpriteSearchMatchesTheReference)
{
    constexpr int kCases = 3000;
    int found = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int c, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        const LONG sw = 1 + random() % 16, sh = 1 + random() % 16;
        CVexaMaskSurface mask(&draw);
        CVexaSurface sprite(&draw);
        ASSERT_EQ(mask.CreateSurface(0, w, h), VX_OK);
        ASSERT_EQ(sprite.CreateSurface(0, sw, sh), VX_OK);
        // Denser than in the rectangle test, since a small sprite with transparent pixels looks at
        // far fewer mask pixels.
        FillSparse(mask, random, format555, 8);
        const COLORREF keyColor = random() & 0xFFFFFF;
        sprite.SetColorKey(keyColor);
        const unsigned keyEvery = 2 + random() % 3;
        FillRandom(sprite, random, format555, Native(keyColor), keyEvery);
        RECT clip;
        SetRandomClipper(mask, random, &clip);

        RECT rect = {0, 0, sw, sh};
        if (random() % 3) {
            // Picks a part of the sprite at least one pixel wide and high; the two lines after it
            // then sometimes widen it by two columns or swap its top and bottom.
            rect.left = LONG(random() % sw);
            rect.top = LONG(random() % sh);
            rect.right = rect.left + 1 + LONG(random() % (sw - rect.left));
            rect.bottom = rect.top + 1 + LONG(random() % (sh - rect.top));
            if (random() % 10 == 0) rect.right += 2;                    // reaches outside the sprite
            if (random() % 10 == 0) std::swap(rect.top, rect.bottom);  // upside down
        }
        LONG x = RandomEdge(random, w), y = RandomEdge(random, h);
        // The rectangle is first cut to the mask's size, then x and y are drawn from the positions
        // where it fits. A part 10 wide on a mask 40 wide has 40 - 10 + 1 = 31 of them, 0 to 30.
        // The lower limit of 1 keeps the modulus from being zero or negative.
        if (RefIsEmpty(clip) && random() % 4) {  // no clipper: mostly place the sprite where it fits
            rect.right = std::min(rect.right, rect.left + w);
            rect.bottom = std::min(rect.bottom, rect.top + h);
            x = LONG(random() % std::max<LONG>(1, w - (rect.right - rect.left) + 1));
            y = LONG(random() % std::max<LONG>(1, h - (rect.bottom - rect.top) + 1));
        } else if (!RefIsEmpty(clip) && random() % 4) {  // a clipper: mostly overlap it
            // x runs from clip.left - sw + 1 to clip.right - 1, the positions at which a sprite sw
            // wide shares at least one column with the clip rectangle; y does the same for rows.
            x = clip.left - LONG(random() % sw) + LONG(random() % (clip.right - clip.left));
            y = clip.top - LONG(random() % sh) + LONG(random() % (clip.bottom - clip.top));
        }
        // When the rectangle is the whole sprite, half the cases pass null instead, and the same
        // expected result must hold.
        const bool passWhole =
            rect.left == 0 && rect.top == 0 && rect.right == sw && rect.bottom == sh && random() % 2;
        const Picture pixels = Snapshot(mask), spritePixels = Snapshot(sprite);
        const Search expected = RefSearchSprite({pixels, w, h, format555}, CaseOrientation(c), clip,
                                                {spritePixels, sw, sh, Native(keyColor)}, rect, x, y);
        ASSERT_EQ(SearchSprite(mask, x, y, &sprite, passWhole ? nullptr : &rect), expected)
            << "mask " << w << "x" << h << " sprite " << sw << "x" << sh << " at (" << x << ", " << y << ") rect (" << rect.left << ", " << rect.top << ", " << rect.right << ", "
            << rect.bottom << ")";
        found += expected.id != 0 && expected.id != kUntouchedId;
    });
    if (!finished) return;
    EXPECT_GT(found, kCases / 4) << "the cases must mostly find a region";
}

// Fixed cases on an 8x6 mask and a 4x3 sprite, both black. Black is also the sprite's key, so the
// sprite is transparent until a test writes a pixel such as 0x1111. Orientation 0 and 5-6-5 are
// set first because the tests spell out native values and index snapshots as y * 8 + x.
class MaskCasesTest : public DrawingTest {
protected:
    void SetUp() override
    {
        Reopen(VXORIENTATION_0, false);
        ASSERT_EQ(mask.CreateSurface(VXSURFACE_CLEAR, 8, 6), VX_OK);
        ASSERT_EQ(sprite.CreateSurface(VXSURFACE_CLEAR, 4, 3), VX_OK);
        sprite.SetColorKey(0);
    }
    CVexaMaskSurface mask{&draw};
    CVexaSurface sprite{&draw};
};

TEST_F(MaskCasesTest, DrawingFormsAndTheIdRange)
{
    // Right and bottom are exclusive, so this covers just (1, 1) and (2, 1).
    RECT rect = {1, 1, 3, 2};
    ASSERT_EQ(mask.DrawMask(&rect, 0x1234), VX_OK);
    LogicalPixel(sprite, 0, 0) = LogicalPixel(sprite, 3, 2) = 0x1111;  // the rest is the key colour
    // Only the sprite's two opaque corners stamp the ID: placed at (4, 3), its pixels (0, 0) and
    // (3, 2) land on (4, 3) and (7, 5).
    ASSERT_EQ(mask.DrawMask(4, 3, &sprite, nullptr, 0x7FFF), VX_OK);
    Picture expected(48, 0);
    expected[1 * 8 + 1] = expected[1 * 8 + 2] = WORD(RefNativeOfId(0x1234, false));
    expected[3 * 8 + 4] = expected[5 * 8 + 7] = 0xFFDF;
    EXPECT_EQ(Snapshot(mask), expected);

    // 0x8000 is the first value past the 15 bits of an ID. Every drawing form refuses it, and the
    // snapshot after the loop shows that nothing was drawn.
    for (DWORD id : {DWORD{0x8000}, DWORD{0xFFFFFFFF}}) {
        EXPECT_EQ(mask.DrawMask(0, 0, id), E_INVALIDARG);
        EXPECT_EQ(mask.DrawMask(nullptr, id), E_INVALIDARG);
        EXPECT_EQ(mask.DrawMask(0, 0, &sprite, nullptr, id), E_INVALIDARG);
        CVexaMaskSurface uncreated(&draw);
        EXPECT_EQ(uncreated.DrawMask(0, 0, id), E_INVALIDARG) << "the ID is checked first";
        EXPECT_EQ(uncreated.DrawMask(0, 0, nullptr, nullptr, id), E_INVALIDARG);
    }
    EXPECT_EQ(Snapshot(mask), expected);

    // The whole-surface form and ID 0, which erases.
    ASSERT_EQ(mask.DrawMask(nullptr, 5), VX_OK);
    EXPECT_EQ(Snapshot(mask), Picture(48, WORD(RefNativeOfId(5, false))));
    ASSERT_EQ(mask.DrawMask(nullptr, 0), VX_OK);
    EXPECT_EQ(Snapshot(mask), Picture(48, 0));
}

TEST_F(MaskCasesTest, EmptyRegionsAndTransparentOverlap)
{
    EXPECT_EQ(SearchRect(mask, nullptr), (Search{VX_OK, 0, kNoPoint}));
    EXPECT_EQ(SearchSprite(mask, 2, 2, &sprite, nullptr), (Search{VX_OK, 0, kNoPoint}));

    // The sprite's opaque pixels lie only over black, its transparent ones
    // over regions.
    ASSERT_EQ(mask.DrawMask(nullptr, 9), VX_OK);
    // Erases (3, 2) and (4, 2) from a mask otherwise filled with region 9.
    RECT hole = {3, 2, 5, 3};
    ASSERT_EQ(mask.DrawMask(&hole, 0), VX_OK);
    LogicalPixel(sprite, 1, 0) = LogicalPixel(sprite, 2, 0) = 0x1111;
    // At (2, 2) the opaque pixels cover just the hole, and region 9 lies only under transparent
    // ones. One column further right the second opaque pixel lies over (5, 2), which is the hit
    // expected next.
    EXPECT_EQ(SearchSprite(mask, 2, 2, &sprite, nullptr), (Search{VX_OK, 0, kNoPoint}));
    EXPECT_EQ(SearchSprite(mask, 3, 2, &sprite, nullptr), (Search{VX_OK, 9, {5, 2}}));

    // The point output is optional.
    DWORD id = kUntouchedId;
    EXPECT_EQ(mask.GetMaskID(nullptr, &id, nullptr), VX_OK);
    EXPECT_EQ(id, 9u);
    EXPECT_EQ(mask.GetMaskID(2, 2, &sprite, nullptr, &id, nullptr), VX_OK);
    EXPECT_EQ(id, 0u);
}

TEST_F(MaskCasesTest, ClippingAndNegativePositions)
{
    ASSERT_EQ(mask.DrawMask(0, 0, 1), VX_OK);
    ASSERT_EQ(mask.DrawMask(3, 2, 2), VX_OK);
    RECT clip = {2, 1, 6, 5};
    ASSERT_EQ(mask.SetClipper(&clip), VX_OK);

    // The first rectangle starts at column 6, the exclusive right edge of the clip, so nothing
    // remains. The second becomes (-3, -2, 7, 4) when put in order and (2, 1, 6, 4) when clipped,
    // which still holds (3, 2).
    RECT outside = {6, 0, 9, 2}, reversed = {7, 4, -3, -2};
    EXPECT_EQ(SearchRect(mask, &outside), kClippedAway);
    EXPECT_EQ(SearchRect(mask, nullptr), (Search{VX_OK, 2, {3, 2}})) << "(0, 0) lies outside the clip";
    EXPECT_EQ(SearchRect(mask, &reversed), (Search{VX_OK, 2, {3, 2}})) << "put in order, then clipped";

    // A sprite hanging off the top left: its pixel (3, 2) lies over (3, 2).
    LogicalPixel(sprite, 3, 2) = 0x1111;
    EXPECT_EQ(SearchSprite(mask, 0, 0, &sprite, nullptr), (Search{VX_OK, 2, {3, 2}}));
    LogicalPixel(sprite, 3, 2) = 0;
    LogicalPixel(sprite, 0, 0) = 0x1111;
    EXPECT_EQ(SearchSprite(mask, 3, 2, &sprite, nullptr), (Search{VX_OK, 2, {3, 2}}));
    // From -3 the sprite covers columns -3 to 0 and ends left of the clip's column 2; from 6 it
    // starts on the exclusive right edge. Neither leaves anything to search.
    EXPECT_EQ(SearchSprite(mask, -3, 0, &sprite, nullptr), kClippedAway);
    EXPECT_EQ(SearchSprite(mask, 6, 1, &sprite, nullptr), kClippedAway);

    // Drawing is clipped as well.
    ASSERT_EQ(mask.DrawMask(0, 5, 3), VX_OK);
    ASSERT_EQ(mask.DrawMask(nullptr, 4), VX_OK);
    // Drawing outside the clip reports success but changes nothing: (0, 5) stays black and (0, 0)
    // keeps region 1 through the whole-surface draw. The pixel checked last, (5, 4), is the clip's
    // bottom right corner and does take the new ID.
    EXPECT_EQ(LogicalPixel(mask, 0, 5), 0);
    EXPECT_EQ(LogicalPixel(mask, 0, 0), RefNativeOfId(1, false));
    EXPECT_EQ(LogicalPixel(mask, 5, 4), RefNativeOfId(4, false));
}

TEST_F(MaskCasesTest, RectangleRefusalsAndTheirOrder)
{
    CVexaMaskSurface uncreated(&draw);
    RECT rect = {0, 0, 2, 2}, empty = {1, 1, 1, 3}, reversed = {2, 0, 0, 2}, wide = {0, 0, 9, 1};
    // Past the check of the ID output, a refusal sets the point to (-1, -1) but leaves the ID
    // alone.
    auto refused = [](HRESULT hr) { return Search{hr, kUntouchedId, kNoPoint}; };

    POINT point = kUntouchedPoint;
    EXPECT_EQ(mask.GetMaskID(&rect, nullptr, &point), E_INVALIDARG);
    EXPECT_EQ(point.x, kUntouchedPoint.x) << "the ID output is checked before the point is set";
    EXPECT_EQ(SearchRect(uncreated, &rect), refused(VXERR_NOTINITIALIZED));
    EXPECT_EQ(SearchRect(mask, &empty), refused(VXERR_OUTOFBOUNDS));
    EXPECT_EQ(SearchRect(mask, &reversed), refused(VXERR_OUTOFBOUNDS)) << "no clipper puts it in order";
    EXPECT_EQ(SearchRect(mask, &wide), refused(VXERR_OUTOFBOUNDS));

    VXBUFFERDESC desc;
    ASSERT_EQ(mask.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(SearchRect(mask, &wide), refused(VXERR_LOCKEDSURFACES)) << "the state comes before the bounds";
    ASSERT_EQ(mask.ReleaseBuffer(), VX_OK);

    // Mapping video memory comes before the outputs are looked at; this
    // surface claims video memory it does not have, so the mapping fails.
    VexaAccess::Info(&mask).dwFlags |= VXSURFACE_VIDEOMEMORY;
    EXPECT_EQ(mask.GetMaskID(&rect, nullptr, &point), VXERR_NOTINITIALIZED);
    // The false flag is removed again, since the checks below need the mask in its ordinary state.
    VexaAccess::Info(&mask).dwFlags &= ~VXSURFACE_VIDEOMEMORY;

    // A rectangle clipped away succeeds whatever the state and the outputs.
    RECT clip = {0, 0, 4, 4}, outside = {4, 0, 6, 2};
    ASSERT_EQ(mask.SetClipper(&clip), VX_OK);
    ASSERT_EQ(mask.GetBuffer(&desc), VX_OK);
    // The rectangle starts at column 4, where the clip ends. Success here, under a lock and even
    // with null outputs, shows that clipping is decided before the state and the outputs are
    // examined.
    EXPECT_EQ(SearchRect(mask, &outside), kClippedAway);
    EXPECT_EQ(mask.GetMaskID(&outside, nullptr, nullptr), VX_OK);
    ASSERT_EQ(mask.ReleaseBuffer(), VX_OK);

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    // The mask keeps the layout of the orientation it was created in. The rectangle lies inside
    // the clip, so the call is not answered early as clipped away.
    EXPECT_EQ(SearchRect(mask, &rect), refused(VXERR_UNSUPPORTED));
}

TEST_F(MaskCasesTest, SpriteRefusalsAndTheirOrder)
{
    CVexaMaskSurface uncreatedMask(&draw);
    CVexaSurface uncreated(&draw);
    RECT empty = {1, 0, 1, 2}, outsideSprite = {2, 0, 5, 1};
    auto refused = [](HRESULT hr) { return Search{hr, kUntouchedId, kNoPoint}; };

    POINT point = kUntouchedPoint;
    EXPECT_EQ(mask.GetMaskID(0, 0, nullptr, nullptr, nullptr, &point), E_INVALIDARG);
    EXPECT_EQ(point.x, kUntouchedPoint.x) << "the ID output is checked before the point is set";
    EXPECT_EQ(SearchSprite(mask, 0, 0, nullptr, nullptr), refused(E_INVALIDARG)) << "then the source";
    EXPECT_EQ(SearchSprite(uncreatedMask, 0, 0, &sprite, nullptr), refused(VXERR_NOTINITIALIZED));
    EXPECT_EQ(SearchSprite(mask, 0, 0, &uncreated, nullptr), refused(VXERR_NOTINITIALIZED));

    VXBUFFERDESC desc;
    ASSERT_EQ(mask.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(SearchSprite(mask, 0, 0, &uncreated, nullptr), refused(VXERR_NOTINITIALIZED))
        << "a missing buffer anywhere before a lock anywhere";
    EXPECT_EQ(SearchSprite(mask, 0, 0, &sprite, nullptr), refused(VXERR_LOCKEDSURFACES));
    ASSERT_EQ(mask.ReleaseBuffer(), VX_OK);
    ASSERT_EQ(sprite.GetBuffer(&desc), VX_OK);
    // (9, 9) is outside the mask as well, so getting the lock error shows that the state is
    // checked before the bounds.
    EXPECT_EQ(SearchSprite(mask, 9, 9, &sprite, nullptr), refused(VXERR_LOCKEDSURFACES));
    ASSERT_EQ(sprite.ReleaseBuffer(), VX_OK);

    EXPECT_EQ(SearchSprite(mask, 0, 0, &sprite, &empty), refused(VXERR_OUTOFBOUNDS));
    // Three columns would fit on the mask, but columns 2 to 4 run one past the sprite's last
    // column, 3.
    EXPECT_EQ(SearchSprite(mask, 0, 0, &sprite, &outsideSprite), refused(VXERR_OUTOFBOUNDS));
    EXPECT_EQ(SearchSprite(mask, 5, 0, &sprite, nullptr), refused(VXERR_OUTOFBOUNDS));
    EXPECT_EQ(SearchSprite(mask, 0, -1, &sprite, nullptr), refused(VXERR_OUTOFBOUNDS));

    // Clipped away: success whatever the outputs and the source.
    RECT clip = {0, 0, 4, 4};
    ASSERT_EQ(mask.SetClipper(&clip), VX_OK);
    // The explicit rectangle gives the placement a size although the source surface was never
    // created. Placed at column 4, where the clip ends, it is clipped away before the missing
    // buffer matters.
    RECT part = {0, 0, 2, 2};
    EXPECT_EQ(SearchSprite(mask, 4, 0, &uncreated, &part), kClippedAway);
    // The same call was refused with E_INVALIDARG before the clipper was set.
    EXPECT_EQ(SearchSprite(mask, 0, 0, nullptr, nullptr), kClippedAway) << "no source: nothing to place";
    EXPECT_EQ(mask.GetMaskID(0, 4, &sprite, nullptr, nullptr, nullptr), VX_OK);

    // A source laid out for another orientation.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_180), VX_OK);
    CVexaMaskSurface turned(&draw);
    // The new mask fits the current orientation and has no clipper, which leaves the sprite's
    // older layout as the only reason to refuse.
    ASSERT_EQ(turned.CreateSurface(0, 8, 6), VX_OK);
    EXPECT_EQ(SearchSprite(turned, 0, 0, &sprite, nullptr), refused(VXERR_UNSUPPORTED));
}

TEST_F(MaskCasesTest, PointSearchRefusals)
{
    CVexaMaskSurface uncreated(&draw);
    DWORD id = kUntouchedId;
    EXPECT_EQ(mask.GetMaskID(0, 0, nullptr), E_INVALIDARG);
    // The first column and row past the mask, a negative column and both ends of the integer
    // range, where a careless offset calculation would overflow.
    for (POINT p : {POINT{8, 0}, POINT{0, 6}, POINT{-1, 0}, POINT{INT_MIN, INT_MIN}, POINT{INT_MAX, INT_MAX}}) {
        id = kUntouchedId;
        EXPECT_EQ(mask.GetMaskID(p.x, p.y, &id), VXERR_OUTOFBOUNDS) << p.x << ", " << p.y;
        // Unlike the rectangle and sprite forms, the point form clears the ID when it refuses, so
        // the sentinel is set again for each point.
        EXPECT_EQ(id, 0u) << "a refused read gives no region";
        EXPECT_EQ(mask.DrawMask(p.x, p.y, 1), VXERR_OUTOFBOUNDS) << p.x << ", " << p.y;
    }
    id = kUntouchedId;
    EXPECT_EQ(uncreated.GetMaskID(0, 0, &id), VXERR_NOTINITIALIZED);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(Snapshot(mask), Picture(48, 0));
}

// Edges at the ends of the 32-bit range neither overflow nor reach outside
// either surface.
TEST_F(MaskCasesTest, ExtremeCoordinates)
{
    ASSERT_EQ(mask.DrawMask(2, 2, 7), VX_OK);
    // The width of this rectangle is 2^32 - 1, which does not fit a signed 32-bit value.
    RECT everything = {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, backwards = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    CVexaSurface large(&draw);
    ASSERT_EQ(large.CreateSurface(0, 8, 6), VX_OK);
    // White differs from the default black key, so every pixel of this sprite is opaque; it has
    // the same size as the mask.
    ASSERT_EQ(large.FillRect(nullptr, 0x00FFFFFF, 0, nullptr), VX_OK);
    const Search outside = {VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint};

    EXPECT_EQ(SearchRect(mask, &everything), outside);
    EXPECT_EQ(SearchRect(mask, &backwards), outside);
    // The sprite is 4 wide, so from INT_MAX - 2 its right edge is INT_MAX + 2. In 32 bits that
    // would wrap to a negative number and could pass for a placement inside the mask.
    for (POINT p : {POINT{INT_MAX, INT_MAX}, POINT{INT_MIN, INT_MIN}, POINT{INT_MAX - 2, 0}, POINT{0, INT_MIN + 1}})
        EXPECT_EQ(SearchSprite(mask, p.x, p.y, &sprite, nullptr), outside) << p.x << ", " << p.y;
    EXPECT_EQ(SearchSprite(mask, INT_MIN, INT_MIN, &large, &everything), outside);
    EXPECT_EQ(mask.DrawMask(INT_MAX, INT_MAX, &sprite, nullptr, 1), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(mask.DrawMask(&everything, 1), VXERR_OUTOFBOUNDS);

    RECT clip = {1, 1, 5, 4};
    ASSERT_EQ(mask.SetClipper(&clip), VX_OK);
    // The same rectangles that were refused above now succeed, because they are cut to the clip
    // before the bounds are checked.
    EXPECT_EQ(SearchRect(mask, &everything), (Search{VX_OK, 7, {2, 2}}));
    EXPECT_EQ(SearchRect(mask, &backwards), (Search{VX_OK, 7, {2, 2}}));
    for (POINT p : {POINT{INT_MAX, INT_MAX}, POINT{INT_MIN, INT_MIN}, POINT{INT_MAX - 2, 0}, POINT{0, INT_MIN + 1}})
        EXPECT_EQ(SearchSprite(mask, p.x, p.y, &sprite, nullptr), kClippedAway) << p.x << ", " << p.y;
    // Placed at the range's start, the whole range of the source maps each
    // mask pixel onto the same source pixel; what lies beyond the source is
    // refused.
    EXPECT_EQ(SearchSprite(mask, INT_MIN, INT_MIN, &large, &everything), (Search{VX_OK, 7, {2, 2}}));
    // The first visible column is 1, which maps to INT_MIN + (1 - (INT_MIN + 2)) = -1 in the
    // source.
    EXPECT_EQ(SearchSprite(mask, INT_MIN + 2, INT_MIN, &large, &everything), outside) << "source column -1";
    // The clip leaves columns 1 to 4 visible and they map to the same source columns, but this
    // sprite ends at column 3.
    EXPECT_EQ(SearchSprite(mask, INT_MIN, INT_MIN, &sprite, &everything), outside);
    EXPECT_EQ(SearchSprite(mask, INT_MAX, 0, &large, &everything), kClippedAway);
}

// Without bounds checks the caller answers for the rectangles, but none may
// reach outside the mask's or the sprite's memory.
TEST_F(MaskCasesTest, NoBoundsCheckStillStaysInsideTheMemory)
{
    CVexaMaskSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK | VXSURFACE_CLEAR, 7, 4), VX_OK);
    // Column 7 is past the 7 logical columns but still inside the row's memory. In 5-6-5 the value
    // 0x0842 has red 1, green 1 and blue 2, so its ID is 2 << 10 | 1 << 5 | 1 = 0x0821.
    LogicalPixel(unchecked, 7, 0) = 0x0842;  // the padding that rounds the row up to 8
    RECT padding = {4, 0, 8, 1}, pastTheEnd = {0, 0, 7, 5}, beforeTheStart = {-1, 0, 1, 1};
    EXPECT_EQ(SearchRect(unchecked, &padding), (Search{VX_OK, RefIdOfNative(0x0842, false), {7, 0}}));
    EXPECT_EQ(SearchRect(unchecked, &pastTheEnd), (Search{VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint}));
    EXPECT_EQ(SearchRect(unchecked, &beforeTheStart), (Search{VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint}));

    // This single opaque pixel lands on the padding at column 7 when the sprite is placed at
    // column 4.
    LogicalPixel(sprite, 3, 0) = 0x1111;
    EXPECT_EQ(SearchSprite(unchecked, 4, 0, &sprite, nullptr), (Search{VX_OK, RefIdOfNative(0x0842, false), {7, 0}}));
    // The last pixel of this placement would be column 8 of row 3, index 3 * 8 + 8 = 32, one past
    // the 32 pixels that four rows of 8 hold.
    EXPECT_EQ(SearchSprite(unchecked, 5, 1, &sprite, nullptr), (Search{VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint}));
    EXPECT_EQ(SearchSprite(unchecked, -1, 0, &sprite, nullptr), (Search{VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint}));
    // Four rows starting at row 1 need source rows 1 to 4, while the sprite has rows 0 to 2. The
    // flag on the mask does not loosen the limit on the sprite's memory.
    RECT pastTheSprite = {0, 1, 4, 5};  // inside the mask's memory, not the sprite's
    EXPECT_EQ(SearchSprite(unchecked, 0, 0, &sprite, &pastTheSprite),
              (Search{VXERR_OUTOFBOUNDS, kUntouchedId, kNoPoint}));
    DWORD id = kUntouchedId;
    // The point form follows the same rule: it reads the padding at column 7 but refuses row 4,
    // which lies past the last row.
    EXPECT_EQ(unchecked.GetMaskID(7, 0, &id), VX_OK);
    EXPECT_EQ(id, RefIdOfNative(0x0842, false));
    EXPECT_EQ(unchecked.GetMaskID(0, 4, &id), VXERR_OUTOFBOUNDS);
}

}  // namespace
