/*
 * Checks CVexaSurface::GradientRect and the GradientRows loops against a reference that works out
 * one table entry per pixel. PlaceOf turns a logical pixel into its memory row, position and word
 * alignment, RefEntry turns that place into an entry, and RefGradientRect picks the table and
 * paints a snapshot. The random test compares that picture with the surface's own, and
 * CheckGradientRows reuses RefEntry on plain arrays for the loop variants. The fixed cases spell
 * out small entry patterns, clipping, turned surfaces, the order of refusals and the limits of the
 * memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "render/blt_fast_reference.h"
#include "render/kernels/gradient_kernels.h"
#include "render/rect_reference.h"

namespace {

using namespace vexa;
using namespace vexa::test;

const DWORD kOpacities[] = {0, 1, 7, 128, 200, 255};
// Zero is a valid direction and behaves as top to bottom.
const DWORD kDirections[] = {0, VXGRADIENTRECT_TOPTOBOTTOM, VXGRADIENTRECT_BOTTOMTOTOP, VXGRADIENTRECT_LEFTTORIGHT,
                             VXGRADIENTRECT_RIGHTTOLEFT};

bool IsVertical(DWORD direction)
{
    // A mix of direction flags counts as horizontal here, so RefGradientRect rejects mixes before
    // it asks.
    return direction == 0 || direction == VXGRADIENTRECT_TOPTOBOTTOM || direction == VXGRADIENTRECT_BOTTOMTOTOP;
}

// A gradient of n entries whose tables hold random pixels, so that an entry
// taken from the wrong place shows.
struct RandomGradient {
    // The real constructor sizes both tables; their contents are then overwritten in place.
    // Forward and backward get separate random values instead of mirror images, so reading the
    // wrong table shows too. For 555 bit 15 stays clear.
    RandomGradient(CVexaDraw* draw, DWORD n, std::mt19937& random, bool format555) : gradient(draw, n, 0, 0xFFFFFF)
    {
        WORD* forward = const_cast<WORD*>(VexaAccess::ForwardTable(&gradient));
        WORD* backward = const_cast<WORD*>(VexaAccess::BackwardTable(&gradient));
        for (DWORD i = 0; i < n; ++i) {
            forward[i] = WORD(random() & (format555 ? 0x7FFF : 0xFFFF));
            backward[i] = WORD(random() & (format555 ? 0x7FFF : 0xFFFF));
        }
    }
    const WORD* Forward() const { return VexaAccess::ForwardTable(&gradient); }
    const WORD* Backward() const { return VexaAccess::BackwardTable(&gradient); }
    const WORD* Table(bool backward) const { return backward ? Backward() : Forward(); }

    CVexaGradient gradient;
};

// The place of logical pixel (x, y) of area in the surface's memory: its
// memory row, counted from the area's top (or, when memory rows run down the
// logical columns, its left), and its position in the row counted from the
// row's lowest address.
struct MemoryPlace {
    LONG row, position;
    bool wordAligned;
};

MemoryPlace PlaceOf(const VexaSurfaceInfo& info, const RECT& area, LONG x, LONG y)
{
    // A step of 1 or -1 between neighbouring x means that memory rows follow logical rows;
    // otherwise neighbouring y lie side by side in memory.
    const bool rowsRunAlongX = std::abs(info.lXStep) == 1;
    const WORD* address = info.pBuffer + (ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep +
                                          ptrdiff_t(y) * info.lYStep);
    // Alignment is that of the real address, not of the position: a rectangle can start in the
    // middle of a 32-bit word, and then its position 0 is unaligned.
    const bool aligned = reinterpret_cast<uintptr_t>(address) % 4 == 0;
    // With columns 1 to 7 (left 1, right 8) and a negative step, x = 7 gets position 8 - 1 - 7 = 0
    // and x = 1 gets 6, because the rightmost pixel has the lowest address.
    if (rowsRunAlongX) return {y - area.top, info.lXStep > 0 ? x - area.left : area.right - 1 - x, aligned};
    return {x - area.left, info.lYStep > 0 ? y - area.top : area.bottom - 1 - y, aligned};
}

// The entry of the pixel at position c of memory row r, for a table of n
// entries.
uint64_t RefEntry(bool alongRows, bool dither, unsigned shift, DWORD n, uint64_t r, uint64_t c, bool wordAligned)
{
    // Works in 64 bits because a shift of 31 can give 2 << 31, which a 32-bit value would lose.
    // The clamp keeps the entry in the table: with n = 4, along = 1, across = 1 and shift 1 the
    // sum is 1 + 4 = 5, so entry 3 is taken. n must be at least 1, or n - 1 wraps.
    auto dithered = [&](uint64_t along, uint64_t across) {
        return std::min<uint64_t>(along + (((along % 2) + (across % 2)) << shift), n - 1);
    };
    if (!alongRows) return dither ? dithered(r, c) : r;
    if (dither) return dithered(c, r);
    // A row that starts in mid-word reads entries 0, 1, 1, 3: position 0 has no partner before it
    // in the row, and position 2 repeats entry 1.
    return !wordAligned && c > 0 ? c - 1 : c;  // the second pixel of a word takes the first one's entry
}

// A plain per-pixel GradientRect. Which table is read and which entry a
// pixel takes follow the memory order, as the operation defines them.
template <class Format>
HRESULT RefGradientRect(ReferenceSurface destination, const VexaSurfaceInfo& info, const RECT& rect,
                        const RandomGradient& g, DWORD n, DWORD flags, const _VXGRADIENTRECTFX* fx)
{
    // The checks follow the order in which the surface must report them: clipped away, direction,
    // length, bounds, opacity. The clip rectangle is read from the surface's own record, so the
    // clipper must be set before this runs.
    const std::optional<RECT> clipped = RefClip(rect, info.rcClip);
    if (!clipped) return VX_OK;
    const RECT area = *clipped;
    const DWORD direction = flags & 0xF0;
    if (direction != 0 && direction != VXGRADIENTRECT_TOPTOBOTTOM && direction != VXGRADIENTRECT_BOTTOMTOTOP &&
        direction != VXGRADIENTRECT_LEFTTORIGHT && direction != VXGRADIENTRECT_RIGHTTOLEFT)
        return E_INVALIDARG;
    const bool vertical = IsVertical(direction);
    // The length is that of the clipped area, so a gradient made for the uncut rectangle no longer
    // fits when its axis is cut.
    if ((vertical ? RefHeight(area) : RefWidth(area)) != n) return E_INVALIDARG;
    if (!RefInside(area, destination.width, destination.height)) return VXERR_OUTOFBOUNDS;
    std::optional<DWORD> opacity;
    if (flags & VXGRADIENTRECT_OPACITY) {
        if (!fx || fx->dwOpacity > 255) return E_INVALIDARG;
        if (fx->dwOpacity == 0) return VX_OK;
        opacity = fx->dwOpacity;
    }

    // The gradient runs along the memory rows when its axis is theirs; a
    // gradient along rows that run against its logical direction reads the
    // other table.
    const bool rowsRunAlongX = std::abs(info.lXStep) == 1;
    // A vertical gradient runs across the rows of an upright surface and along those of a quarter
    // turn; for a horizontal one it is the other way round.
    const bool alongRows = vertical != rowsRunAlongX;
    const bool rowsReversed = (rowsRunAlongX ? info.lXStep : info.lYStep) < 0;
    const int64_t rowLength = rowsRunAlongX ? RefWidth(area) : RefHeight(area);
    const bool lastFirst =
        direction == VXGRADIENTRECT_BOTTOMTOTOP || direction == VXGRADIENTRECT_RIGHTTOLEFT;
    // Positions count from the lowest address, so on reversed rows position 0 is the logical end.
    // Right to left on such rows therefore reads the forward table: true != true gives false. Rows
    // of a single pixel keep the table of their direction, which matters here because the two
    // tables differ.
    const WORD* table = g.Table(lastFirst != (alongRows && rowsReversed && rowLength > 1));
    const bool dither = (flags & VXGRADIENTRECT_DITHER) != 0;
    // Taken modulo 32, so a shift of 33 acts as 1; without a record the shift is 0.
    const unsigned shift = dither && fx ? fx->dwDitherShift % 32 : 0;
    for (LONG y = area.top; y < area.bottom; ++y)
        for (LONG x = area.left; x < area.right; ++x) {
            const MemoryPlace place = PlaceOf(info, area, x, y);
            const uint64_t entry = RefEntry(alongRows, dither, shift, n, uint64_t(place.row),
                                            uint64_t(place.position), place.wordAligned);
            WORD& d = destination.At(x, y);
            d = WORD(RefOpacity<Format>(d, table[entry], opacity));
        }
    return VX_OK;
}

class GradientRectTest : public DrawingTest {};

TEST_F(GradientRectTest, MatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 3000;
    // 17 and 31 push a dithered entry far past these small tables to test the clamp, while 32 and
    // 33 must act as 0 and 1.
    const unsigned kShifts[] = {0, 0, 1, 2, 3, 17, 31, 32, 33};
    int changedPictures = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        FillRandom(surface, random, format555);

        const LONG left = LONG(random() % w), top = LONG(random() % h);
        // At least one pixel each way, here and in the branch below, so the entry count taken from
        // the rectangle is at least 1.
        RECT rect = {left, top, left + 1 + LONG(random() % (w - left)), top + 1 + LONG(random() % (h - top))};
        if (random() % 10 == 0) {  // anywhere, outside the surface too
            rect.left = LONG(random() % (w + 8)) - 4;
            rect.top = LONG(random() % (h + 8)) - 4;
            rect.right = rect.left + 1 + LONG(random() % 12);
            rect.bottom = rect.top + 1 + LONG(random() % 12);
        }
        const bool whole = random() % 10 == 0;
        if (whole) rect = {0, 0, w, h};
        const unsigned clipKind = random() % 6;  // 0-1: around the rectangle, 2: anywhere, else none
        if (clipKind < 3) {
            // Kinds 0 and 1 grow the rectangle by up to 2 pixels a side, so a clipper is set
            // without cutting a rectangle that lies inside the surface. Kind 2 may cut it, and a
            // cut along the gradient's axis is then refused for its length.
            RECT wanted = {rect.left - LONG(random() % 3), rect.top - LONG(random() % 3),
                           rect.right + LONG(random() % 3), rect.bottom + LONG(random() % 3)};
            if (clipKind == 2)
                wanted = {LONG(random() % w) - 2, LONG(random() % h) - 2, LONG(random() % (w + 3)),
                          LONG(random() % (h + 3))};
            ASSERT_EQ(surface.SetClipper(&wanted), VX_OK);
        }

        DWORD flags = kDirections[random() % std::size(kDirections)];
        if (random() % 25 == 0) flags |= VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_BOTTOMTOTOP;
        if (random() % 2) flags |= VXGRADIENTRECT_DITHER;
        if (random() % 3 == 0) flags |= VXGRADIENTRECT_OPACITY;
        _VXGRADIENTRECTFX fx = {random() % 40 == 0 ? 256u : kOpacities[random() % std::size(kOpacities)],
                                kShifts[random() % std::size(kShifts)]};
        const _VXGRADIENTRECTFX* passedFx = random() % 20 == 0 ? nullptr : &fx;
        // Measured on the uncut rectangle, so a clip that shortens the axis leads to an expected
        // refusal. One case in ten takes a random length instead.
        DWORD n = DWORD(IsVertical(flags & 0xF0) ? RefHeight(rect) : RefWidth(rect));
        if (random() % 10 == 0) n = 1 + random() % 40;
        const RandomGradient gradient(&draw, n, random, format555);

        Picture expected = Snapshot(surface);
        const Picture before = expected;
        const VexaSurfaceInfo& info = InfoOf(surface);
        const HRESULT expectedResult =
            format555 ? RefGradientRect<CVexaDisplay555>({&expected, w, h}, info, rect, gradient, n, flags, passedFx)
                      : RefGradientRect<CVexaDisplay565>({&expected, w, h}, info, rect, gradient, n, flags, passedFx);
        ASSERT_EQ(surface.GradientRect(whole ? nullptr : &rect, const_cast<CVexaGradient*>(&gradient.gradient),
                                       flags, const_cast<_VXGRADIENTRECTFX*>(passedFx)),
                  expectedResult)
            << "flags 0x" << std::hex << flags << " rect " << std::dec << rect.left << "," << rect.top << ","
            << rect.right << "," << rect.bottom << " n " << n;
        ASSERT_TRUE(SamePictures(expected, Snapshot(surface), w)) << "flags 0x" << std::hex << flags;
        changedPictures += expected != before;
    });
    if (!finished) return;
    EXPECT_GT(changedPictures, kCases / 2) << "the cases must mostly draw";
}

// Every row loop at every row length from 0 to 33 and both start
// alignments, against the per-pixel entries; the pixels around the rows stay
// untouched.
template <class Format, bool kAlongRows, bool kDither, OpacityMode kMode>
void CheckGradientRows(DWORD opacity)
{
    // Three rows in a block of five: a spare row above and below and at least 2 spare pixels
    // beside them. The even stride gives the rows the same alignment.
    constexpr LONG kRows = 3, kStride = 40;
    constexpr DWORD kMask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;
    std::mt19937 random(kSeed);
    alignas(4) WORD pixels[(kRows + 2) * kStride], expected[(kRows + 2) * kStride];
    WORD table[40];
    const std::optional<DWORD> reference = kMode == OpacityMode::kOpaque ? std::nullopt : std::optional(opacity);
    for (unsigned shift : {0u, 1u, 31u})
        for (int offset = 0; offset < 2; ++offset)
            for (LONG width = 0; width <= 33; ++width) {
                SCOPED_TRACE(testing::Message() << "width " << width << " offset " << offset << " shift " << shift);
                for (WORD& p : pixels) p = WORD(random() & kMask);
                for (WORD& t : table) t = WORD(random() & kMask);
                std::copy(std::begin(pixels), std::end(pixels), expected);
                // Width 0 still gets a table of one entry, since n - 1 is the clamp. Across the
                // rows there is one entry per row, 3 in total.
                const DWORD n = kAlongRows ? DWORD(std::max<LONG>(width, 1)) : DWORD(kRows);
                // Index 42 or 43. As the array starts on a 4-byte boundary and a pixel takes 2
                // bytes, 42 lies on a boundary (byte 84) and 43 does not. The widest row ends at
                // 43 + 32 = 75, short of index 80 where the next row of the block starts.
                const LONG first = kStride + 2 + offset;
                for (LONG r = 0; r < kRows; ++r)
                    for (LONG c = 0; c < width; ++c) {
                        WORD& d = expected[first + r * kStride + c];
                        const bool aligned = reinterpret_cast<uintptr_t>(&pixels[first + r * kStride + c]) % 4 == 0;
                        d = WORD(RefOpacity<Format>(
                            d, table[RefEntry(kAlongRows, kDither, shift, n, uint64_t(r), uint64_t(c), aligned)],
                            reference));
                    }
                const GradientParams params{table, n, shift, opacity};
                GradientRows<Format, kAlongRows, kDither, kMode>::Run(Plane<WORD>{pixels + first, kStride},
                                                                      Extent{width, kRows}, params);
                ASSERT_TRUE(std::equal(std::begin(pixels), std::end(pixels), expected));
            }
}

template <class Format, bool kAlongRows, bool kDither>
void CheckGradientRowModes()
{
    CheckGradientRows<Format, kAlongRows, kDither, OpacityMode::kOpaque>(255);
    CheckGradientRows<Format, kAlongRows, kDither, OpacityMode::kHalf>(128);
    CheckGradientRows<Format, kAlongRows, kDither, OpacityMode::kBlend>(200);
}

template <class Format>
void CheckAllGradientRows()
{
    // Axis, dither and mode are template arguments, so the variants are written out: 4 here times
    // 3 modes times 2 formats gives 24 loops.
    CheckGradientRowModes<Format, false, false>();
    CheckGradientRowModes<Format, false, true>();
    CheckGradientRowModes<Format, true, false>();
    CheckGradientRowModes<Format, true, true>();
}

TEST(GradientRows, EveryLoopMatchesThePerPixelEntriesAtEveryAlignment)
{
    CheckAllGradientRows<CVexaDisplay555>();
    CheckAllGradientRows<CVexaDisplay565>();
}

class GradientRectCasesTest : public DrawingTest {
protected:
    void SetUp() override
    {
        Reopen(VXORIENTATION_0, false);
        ASSERT_EQ(surface.CreateSurface(0, 8, 6), VX_OK);
        std::mt19937 random(kSeed);
        FillRandom(surface, random, false);
    }
    // A gradient whose entries are 0x1111 * (i + 1), forward and backward.
    void Entries(CVexaGradient& g)
    {
        // Both tables get the same ascending values, so these tests see which entry is read but
        // not which table. Four entries give 0x1111 to 0x4444; from the sixteenth on the product
        // no longer fits a WORD.
        WORD* forward = const_cast<WORD*>(VexaAccess::ForwardTable(&g));
        WORD* backward = const_cast<WORD*>(VexaAccess::BackwardTable(&g));
        for (DWORD i = 0; i < g.GetNumPixels(); ++i) forward[i] = backward[i] = WORD(0x1111 * (i + 1));
    }
    std::vector<WORD> Row(LONG y, LONG left, LONG count)
    {
        std::vector<WORD> row;
        for (LONG x = left; x < left + count; ++x) row.push_back(LogicalPixel(surface, x, y));
        return row;
    }
    CVexaSurface surface{&draw};
};

const WORD t0 = 0x1111, t1 = 0x2222, t2 = 0x3333, t3 = 0x4444;

// Along rows without dither one entry is read per 32-bit word; with dither
// (strength 0) the pattern mixes in the neighbouring entries. Row 1 follows
// t[min(c + ((c & 1) + (r & 1)), 3)], which makes its second pixel t3.
TEST_F(GradientRectCasesTest, AlongRowEntries)
{
    // The expected entries depend on where 32-bit words begin, so the start of row 0 must be a
    // word boundary.
    ASSERT_TRUE(IsWordAligned(&LogicalPixel(surface, 0, 0)));
    CVexaGradient gradient(&draw, 4, 0, 0xFFFFFF);
    Entries(gradient);
    _VXGRADIENTRECTFX fx = {0, 0};
    RECT aligned = {0, 0, 4, 1}, unaligned = {1, 1, 5, 2}, twoRows = {2, 2, 6, 4};
    ASSERT_EQ(surface.GradientRect(&aligned, &gradient, VXGRADIENTRECT_LEFTTORIGHT, nullptr), VX_OK);
    EXPECT_EQ(Row(0, 0, 4), (std::vector<WORD>{t0, t0, t2, t2}));
    ASSERT_EQ(surface.GradientRect(&unaligned, &gradient, VXGRADIENTRECT_LEFTTORIGHT, nullptr), VX_OK);
    EXPECT_EQ(Row(1, 1, 4), (std::vector<WORD>{t0, t1, t1, t3}));
    ASSERT_EQ(surface.GradientRect(&twoRows, &gradient, VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_DITHER, &fx),
              VX_OK);
    // Entries 0, 1 + 1 = 2, 2 and 3 + 1 = 4, the last clamped to 3.
    EXPECT_EQ(Row(2, 2, 4), (std::vector<WORD>{t0, t2, t2, t3}));
    EXPECT_EQ(Row(3, 2, 4), (std::vector<WORD>{t1, t3, t3, t3}));
}

// Across rows every row takes its own entry; dither alternates along the row.
TEST_F(GradientRectCasesTest, AcrossRowEntries)
{
    CVexaGradient gradient(&draw, 4, 0, 0xFFFFFF);
    Entries(gradient);
    RECT rect = {1, 1, 4, 5};
    ASSERT_EQ(surface.GradientRect(&rect, &gradient, 0, nullptr), VX_OK);
    for (LONG r = 0; r < 4; ++r) EXPECT_EQ(Row(1 + r, 1, 3), std::vector<WORD>(3, WORD(0x1111 * (r + 1))));
    ASSERT_EQ(surface.GradientRect(&rect, &gradient, VXGRADIENTRECT_BOTTOMTOTOP | VXGRADIENTRECT_DITHER, nullptr),
              VX_OK);
    // The backward table holds the same ascending values, so the top row starts at t0 for bottom
    // to top as well.
    EXPECT_EQ(Row(1, 1, 3), (std::vector<WORD>{t0, t1, t0}));
    // Row index 1 gives 1 + 1 = 2 at even positions and 1 + 2 = 3 at odd ones; row index 3 is
    // clamped to 3 throughout.
    EXPECT_EQ(Row(2, 1, 3), (std::vector<WORD>{t2, t3, t2}));
    EXPECT_EQ(Row(4, 1, 3), (std::vector<WORD>{t3, t3, t3}));
}

// The clip rectangle cuts the gradient's extent, so a cut gradient no
// longer fits; one that is clipped away entirely draws nothing.
TEST_F(GradientRectCasesTest, ClipRectangle)
{
    const Picture before = Snapshot(surface);
    CVexaGradient gradient(&draw, 6, 0, 0xFFFFFF);
    RECT clip = {0, 0, 4, 6};
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    // partly is cut from 6 to 4 columns and no longer matches 6 entries. outside starts at column
    // 4, the first one past the clip. tall shrinks to column 3 but keeps its 6 rows, so it fits
    // although it reached past the 8-column surface.
    RECT partly = {0, 0, 6, 2}, outside = {4, 0, 10, 2}, tall = {3, 0, 10, 6};
    EXPECT_EQ(surface.GradientRect(&partly, &gradient, VXGRADIENTRECT_LEFTTORIGHT, nullptr), E_INVALIDARG);
    EXPECT_EQ(surface.GradientRect(&outside, &gradient, VXGRADIENTRECT_LEFTTORIGHT, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(surface), before);
    EXPECT_EQ(surface.GradientRect(&tall, &gradient, VXGRADIENTRECT_TOPTOBOTTOM, nullptr), VX_OK)
        << "the cut is across the gradient";
    EXPECT_NE(Snapshot(surface), before);
}

// Where the formulas give the same logical picture on two orientations, the
// pictures are equal: gradients that run across the memory rows on both
// (vertical ones upright and half turned, horizontal ones on the quarter
// turns), and dithered gradients upright and a quarter turn to the left,
// whose memory rows both run forward.
TEST_F(GradientRectCasesTest, TurnedSurfacesDrawTheSameLogicalPicture)
{
    struct Case {
        DWORD first, second, flags, opacity;
    };
    // A dithered entry depends on the offsets along and across the gradient, not on which of them
    // is the memory row. For a vertical gradient, offset (2, 1) is row 1, position 2 upright and
    // row 2, position 1 after the left turn, and both take 1 + (1 << 1) = 3.
    const Case cases[] = {
        {VXORIENTATION_0, VXORIENTATION_180, VXGRADIENTRECT_TOPTOBOTTOM, 255},
        {VXORIENTATION_0, VXORIENTATION_180, VXGRADIENTRECT_BOTTOMTOTOP | VXGRADIENTRECT_OPACITY, 128},
        {VXORIENTATION_0, VXORIENTATION_180, 0 | VXGRADIENTRECT_OPACITY, 200},
        {VXORIENTATION_90, VXORIENTATION_270, VXGRADIENTRECT_LEFTTORIGHT, 255},
        {VXORIENTATION_90, VXORIENTATION_270, VXGRADIENTRECT_RIGHTTOLEFT | VXGRADIENTRECT_OPACITY, 200},
        {VXORIENTATION_0, VXORIENTATION_90, VXGRADIENTRECT_TOPTOBOTTOM | VXGRADIENTRECT_DITHER, 255},
        {VXORIENTATION_0, VXORIENTATION_90, VXGRADIENTRECT_BOTTOMTOTOP | VXGRADIENTRECT_DITHER, 255},
        {VXORIENTATION_0, VXORIENTATION_90, VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_DITHER, 255},
        {VXORIENTATION_0, VXORIENTATION_90,
         VXGRADIENTRECT_RIGHTTOLEFT | VXGRADIENTRECT_DITHER | VXGRADIENTRECT_OPACITY, 128},
    };
    RECT rect = {1, 2, 8, 7};  // 7 x 5 on a 9 x 8 surface
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.second << " flags 0x" << std::hex << c.flags);
        std::mt19937 random(kSeed);
        const DWORD n = IsVertical(c.flags & 0xF0) ? 5 : 7;
        const RandomGradient gradient(&draw, n, random, false);
        _VXGRADIENTRECTFX fx = {c.opacity, 1};
        Picture pictures[2], before;
        for (int i = 0; i < 2; ++i) {
            Reopen(i == 0 ? c.first : c.second, false);
            CVexaSurface turned(&draw);
            ASSERT_EQ(turned.CreateSurface(0, 9, 8), VX_OK);
            // The same seed on both turns gives blended cases the same pixels underneath, and lets
            // before, kept from the second turn, serve for the first picture.
            std::mt19937 pixels(kSeed + 1);
            FillRandom(turned, pixels, false);
            before = Snapshot(turned);
            ASSERT_EQ(turned.GradientRect(&rect, const_cast<CVexaGradient*>(&gradient.gradient), c.flags, &fx), VX_OK);
            pictures[i] = Snapshot(turned);
        }
        EXPECT_NE(pictures[0], before);
        EXPECT_TRUE(SamePictures(pictures[0], pictures[1], 9));
    }
}

TEST_F(GradientRectCasesTest, RefusalsAndTheirOrder)
{
    const Picture before = Snapshot(surface);
    CVexaGradient gradient(&draw, 4, 0, 0xFFFFFF), empty(&draw);
    _VXGRADIENTRECTFX tooOpaque = {256, 0}, invisible = {0, 0};
    // The rectangles meant for the bounds check are 4 high, so they pass the length check for 4
    // entries first. wide is 2^32 - 1 columns across, which a 32-bit difference would turn into
    // -1.
    RECT inside = {0, 0, 3, 4}, outside = {6, 0, 9, 4}, wide = {INT_MIN, 0, INT_MAX, 4},
         farOut = {INT_MAX - 3, 0, INT_MAX, 4}, below = {0, INT_MAX - 4, 3, INT_MAX}, tooShort = {0, 0, 3, 3};
    const DWORD twoDirections = VXGRADIENTRECT_TOPTOBOTTOM | VXGRADIENTRECT_RIGHTTOLEFT;
    struct Case {
        RECT* rect;
        CVexaGradient* gradient;
        DWORD flags;
        _VXGRADIENTRECTFX* fx;
        HRESULT expected;
    };
    const Case cases[] = {
        {&inside, nullptr, 0, nullptr, E_INVALIDARG},
        {&inside, &empty, 0, nullptr, E_INVALIDARG},
        {&inside, &gradient, twoDirections, nullptr, E_INVALIDARG},
        {&inside, &gradient, VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_RIGHTTOLEFT, nullptr, E_INVALIDARG},
        {&tooShort, &gradient, 0, nullptr, E_INVALIDARG},
        {&inside, &gradient, VXGRADIENTRECT_LEFTTORIGHT, nullptr, E_INVALIDARG},  // width 3, not 4
        {&wide, &gradient, VXGRADIENTRECT_LEFTTORIGHT, nullptr, E_INVALIDARG},
        {&outside, &gradient, VXGRADIENTRECT_OPACITY, nullptr, VXERR_OUTOFBOUNDS},  // bounds before opacity
        {&farOut, &gradient, 0, nullptr, VXERR_OUTOFBOUNDS},
        {&below, &gradient, 0, nullptr, VXERR_OUTOFBOUNDS},
        {&inside, &gradient, VXGRADIENTRECT_OPACITY, nullptr, E_INVALIDARG},
        {&inside, &gradient, VXGRADIENTRECT_OPACITY, &tooOpaque, E_INVALIDARG},
        {&inside, &gradient, VXGRADIENTRECT_OPACITY | VXGRADIENTRECT_DITHER, &invisible, VX_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(surface.GradientRect(c.rect, c.gradient, c.flags, c.fx), c.expected)
            << c.rect->left << "," << c.rect->top << " flags 0x" << std::hex << c.flags;
        EXPECT_EQ(Snapshot(surface), before);
    }

    CVexaSurface uncreated(&draw);
    // The uncreated surface is reported even before the missing gradient.
    EXPECT_EQ(uncreated.GradientRect(nullptr, nullptr, 0, nullptr), VXERR_NOTINITIALIZED);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.GradientRect(&inside, nullptr, 0, nullptr), E_INVALIDARG) << "the gradient comes first";
    // A held buffer in turn is reported before the direction and the bounds.
    EXPECT_EQ(surface.GradientRect(&outside, &gradient, twoDirections, nullptr), VXERR_LOCKEDSURFACES);
    // A clip rectangle that leaves nothing comes before every other check.
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    RECT clip = {0, 0, 4, 4};
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // Columns 6 to 8 miss the clip rectangle, so the missing gradient, the direction mix and the
    // held buffer go unreported.
    EXPECT_EQ(surface.GradientRect(&outside, nullptr, twoDirections, nullptr), VX_OK);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(Snapshot(surface), before);

    // A dither request without a record dithers with strength 0.
    CVexaSurface copy(&draw);
    // Copied while the two should still match. The clipper set above does not cut inside, and the
    // opacity 0 in the record has no effect without its flag.
    ASSERT_EQ(copy.CreateSurface(&surface), VX_OK);
    _VXGRADIENTRECTFX strength0 = {0, 0};
    EXPECT_EQ(surface.GradientRect(&inside, &gradient, VXGRADIENTRECT_DITHER, nullptr), VX_OK);
    EXPECT_EQ(copy.GradientRect(&inside, &gradient, VXGRADIENTRECT_DITHER, &strength0), VX_OK);
    EXPECT_EQ(Snapshot(surface), Snapshot(copy));

    // Last, because the upright surface refuses to draw from here on.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(surface.GradientRect(&inside, &gradient, 0, nullptr), VXERR_UNSUPPORTED);
}

// Without bounds checks the caller answers for the rectangle, but one that
// would reach outside the memory is still refused.
TEST_F(GradientRectCasesTest, NoBoundsCheckStillStaysInsideTheMemory)
{
    CVexaSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK | VXSURFACE_CLEAR, 7, 4), VX_OK);
    CVexaGradient gradient(&draw, 4, 0x00FFFFFF, 0x00FFFFFF);
    // The rectangles are 4 high to fit the 4 entries. In 8-pixel rows pastTheEnd reaches index 4 *
    // 8 + 9 = 41 of a memory that ends at 31, and before starts at -1.
    RECT padding = {7, 0, 8, 4}, pastTheEnd = {6, 1, 10, 5}, before = {-1, 0, 0, 4};
    EXPECT_EQ(unchecked.GradientRect(&padding, &gradient, 0, nullptr), VX_OK) << "column 7 is row padding";
    // Column 7 is no logical pixel of a surface 7 wide, so it is read from memory directly.
    EXPECT_EQ(InfoOf(unchecked).pBuffer[7], 0xFFFF);
    EXPECT_EQ(unchecked.GradientRect(&pastTheEnd, &gradient, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.GradientRect(&before, &gradient, 0, nullptr), VXERR_OUTOFBOUNDS);
}

}  // namespace
