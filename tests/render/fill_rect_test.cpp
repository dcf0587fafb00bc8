/*
 * Checks CVexaSurface::FillRect and the FillRow kernels against a slow reference that paints pixel
 * by pixel. The random test snapshots a surface, lets RefFillRect paint the snapshot while the
 * real call paints the surface, then compares result codes and whole pictures. CheckFillRows does
 * the same for a single row in a plain array, without a surface. The fixed cases pin down what
 * random input rarely shows: row padding, the opacity limits, the order of refusals and rectangles
 * that reach outside the memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "render/blt_fast_reference.h"
#include "render/kernels/fill_kernel.h"
#include "render/rect_reference.h"

namespace {

using namespace vexa;
using namespace vexa::test;

const DWORD kOpacities[] = {0, 1, 7, 128, 200, 255};

// A plain per-pixel FillRect on logical coordinates.
template <class Format>
HRESULT RefFillRect(ReferenceSurface destination, const RECT& clip, const RECT& rect, COLORREF color, DWORD flags,
                    const _VXFILLRECTFX* fx)
{
    // The checks run in the order the surface must report them: an empty clip result is success,
    // then bounds, then opacity. So a rectangle outside the surface with a bad opacity gives
    // VXERR_OUTOFBOUNDS.
    const std::optional<RECT> area = RefClip(rect, clip);
    if (!area) return VX_OK;
    if (!RefInside(*area, destination.width, destination.height)) return VXERR_OUTOFBOUNDS;
    std::optional<DWORD> opacity;
    if (flags & VXFILLRECT_OPACITY) {
        if (!fx || fx->dwOpacity > 255) return E_INVALIDARG;
        if (fx->dwOpacity == 0) return VX_OK;
        opacity = fx->dwOpacity;
    }
    for (LONG y = area->top; y < area->bottom; ++y)
        for (LONG x = area->left; x < area->right; ++x) {
            WORD& d = destination.At(x, y);
            d = WORD(RefOpacity<Format>(d, Format::FromColorref(color), opacity));
        }
    return VX_OK;
}

// Mostly a rectangle inside the surface; otherwise edges anywhere near it, in
// any order, now and then at the ends of the 32-bit range.
RECT RandomRect(std::mt19937& random, LONG width, LONG height)
{
    if (random() % 4 != 0) {
        // With width 10 and left 7, right is 8 plus 0 to 2, so the rectangle has at least one
        // column and does not pass the surface's edge.
        const LONG left = LONG(random() % width), top = LONG(random() % height);
        return {left, top, left + 1 + LONG(random() % (width - left)), top + 1 + LONG(random() % (height - top))};
    }
    // An edge is -4 to size + 3; about one in twenty is INT_MIN or INT_MAX instead, where a 32-bit
    // width would overflow.
    auto edge = [&](LONG size) {
        if (random() % 20 == 0) return random() % 2 ? LONG(INT_MIN) : LONG(INT_MAX);
        return LONG(random() % (size + 8)) - 4;
    };
    return {edge(width), edge(height), edge(width), edge(height)};
}

class FillRectTest : public DrawingTest {};

TEST_F(FillRectTest, MatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 2000;
    int changedPictures = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + random() % 40, h = 1 + random() % 30;
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        FillRandom(surface, random, format555);
        // Zeros stand for no clip rectangle.
        RECT clip = {0, 0, 0, 0};
        if (random() % 3 == 0) {
            // The wanted rectangle can stick out of the surface, be empty or have its edges
            // reversed. Reading it back hands the reference the rectangle the surface really
            // keeps.
            RECT wanted = {LONG(random() % w) - 2, LONG(random() % h) - 2, LONG(random() % (w + 3)),
                           LONG(random() % (h + 3))};
            ASSERT_EQ(surface.SetClipper(&wanted), VX_OK);
            surface.GetClipper(&clip);
        }
        const bool whole = random() % 8 == 0;
        const RECT rect = whole ? RECT{0, 0, w, h} : RandomRect(random, w, h);
        const DWORD flagSets[] = {0, VXFILLRECT_OPACITY, 0x2};
        const DWORD flags = flagSets[random() % std::size(flagSets)];
        _VXFILLRECTFX fx = {random() % 30 == 0 ? 256u : kOpacities[random() % std::size(kOpacities)]};
        const _VXFILLRECTFX* passedFx = random() % 20 == 0 ? nullptr : &fx;
        const COLORREF color = random() & 0xFFFFFF;

        Picture expected = Snapshot(surface);
        const Picture before = expected;
        const HRESULT expectedResult =
            format555 ? RefFillRect<CVexaDisplay555>({&expected, w, h}, clip, rect, color, flags, passedFx)
                      : RefFillRect<CVexaDisplay565>({&expected, w, h}, clip, rect, color, flags, passedFx);
        ASSERT_EQ(surface.FillRect(whole ? nullptr : const_cast<RECT*>(&rect), color, flags,
                                   const_cast<_VXFILLRECTFX*>(passedFx)),
                  expectedResult)
            << "flags " << flags << " opacity " << fx.dwOpacity;
        // Compares the whole picture, so a stray write beside the rectangle or after a refusal
        // also fails.
        ASSERT_TRUE(SamePictures(expected, Snapshot(surface), w));
        changedPictures += expected != before;
    });
    // An ASSERT leaves just the lambda, so the outcome is carried out here; after an early stop
    // the count would mean nothing.
    if (!finished) return;
    EXPECT_GT(changedPictures, kCases / 2) << "the cases must mostly draw";
}

// Every row width from 0 to 33 at both start alignments, in each opacity
// mode, against the single-pixel definition; the pixels around the row stay
// untouched.
template <class Format, OpacityMode kMode>
void CheckFillRows(DWORD opacity)
{
    std::mt19937 random(kSeed);
    // The row starts at index 2 or 3, which the alignment puts on a 4-byte boundary or 2 bytes
    // past one. The longest ends at index 3 + 32 = 35, so pixels remain on both sides to catch
    // stray writes.
    alignas(4) WORD row[40], expected[40];
    // A native pixel value, since the kernel takes the colour already converted. 0x5A5A has bit 15
    // clear, so both masks leave it unchanged.
    const DWORD color = 0x5A5A & (std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF);
    const std::optional<DWORD> reference = kMode == OpacityMode::kOpaque ? std::nullopt : std::optional(opacity);
    for (int offset = 0; offset < 2; ++offset)
        for (LONG width = 0; width <= 33; ++width) {
            for (int i = 0; i < 40; ++i) row[i] = expected[i] = WORD(random());
            for (LONG i = 0; i < width; ++i) {
                WORD& d = expected[offset + 2 + i];
                d = WORD(RefOpacity<Format>(d, color, reference));
            }
            FillRow<Format, kMode>::Row(row + offset + 2, width, color, opacity);
            for (int i = 0; i < 40; ++i)
                ASSERT_EQ(row[i], expected[i]) << "pixel " << i << " width " << width << " offset " << offset;
        }
}

TEST(FillRows, EveryModeMatchesSinglePixelsAtEveryAlignment)
{
    // The opacity has to suit the mode: 255 and 128 belong to the two special modes, 77 and 201
    // are ordinary blends.
    CheckFillRows<CVexaDisplay555, OpacityMode::kOpaque>(255);
    CheckFillRows<CVexaDisplay555, OpacityMode::kHalf>(128);
    CheckFillRows<CVexaDisplay555, OpacityMode::kBlend>(77);
    CheckFillRows<CVexaDisplay565, OpacityMode::kOpaque>(255);
    CheckFillRows<CVexaDisplay565, OpacityMode::kHalf>(128);
    CheckFillRows<CVexaDisplay565, OpacityMode::kBlend>(201);
}

class FillRectCasesTest : public DrawingTest {
protected:
    void SetUp() override
    {
        // Reopen comes before CreateSurface, because a surface is refused once the display is
        // turned away from the orientation it was created under.
        Reopen(VXORIENTATION_0, false);
        ASSERT_EQ(surface.CreateSurface(0, 8, 6), VX_OK);
        std::mt19937 random(kSeed);
        FillRandom(surface, random, false);
    }
    CVexaSurface surface{&draw};
};

// A flags-free fill of a whole surface covers its memory in one run, the
// column that rounds an odd row up to an even length included; a fill that
// goes row by row leaves that column alone.
TEST_F(FillRectCasesTest, WholeSurfaceFillCoversThePaddingColumn)
{
    for (DWORD orientation : kAllOrientations) {
        SCOPED_TRACE(orientation);
        Reopen(orientation, false);
        CVexaSurface odd(&draw);
        // Both sides are odd, so padding exists whichever way the memory rows run: 8 * 5 = 40 or 6
        // * 7 = 42 pixels against 35 visible ones. Clearing keeps white out of the padding before
        // the count.
        ASSERT_EQ(odd.CreateSurface(VXSURFACE_CLEAR, 7, 5), VX_OK);
        const VexaSurfaceInfo& info = InfoOf(odd);
        const size_t elements = info.dwBufferSize / sizeof(WORD);
        ASSERT_GT(elements, 7u * 5u);

        // Opacity 255 paints the same colour, but the flag sends the fill row by row.
        _VXFILLRECTFX opaque = {255};
        ASSERT_EQ(odd.FillRect(nullptr, 0x00FFFFFF, VXFILLRECT_OPACITY, &opaque), VX_OK);
        EXPECT_EQ(std::count(info.pBuffer, info.pBuffer + elements, 0xFFFF), 7 * 5) << "rows only";

        ASSERT_EQ(odd.FillRect(nullptr, 0x00123456, 0, nullptr), VX_OK);
        const WORD native = WORD(CVexaDisplay565::FromColorref(0x00123456));
        EXPECT_EQ(size_t(std::count(info.pBuffer, info.pBuffer + elements, native)), elements);
    }
}

TEST_F(FillRectCasesTest, OpacityExtremes)
{
    const Picture before = Snapshot(surface);
    RECT rect = {1, 1, 7, 5};
    _VXFILLRECTFX fx = {0};
    EXPECT_EQ(surface.FillRect(&rect, 0x00FF00FF, VXFILLRECT_OPACITY, &fx), VX_OK);
    EXPECT_EQ(Snapshot(surface), before);

    // Copied while both hold the same random pixels, so the full pictures can be compared after
    // the two fills.
    CVexaSurface plain(&draw);
    ASSERT_EQ(plain.CreateSurface(&surface), VX_OK);
    fx.dwOpacity = 255;
    EXPECT_EQ(surface.FillRect(&rect, 0x00FF00FF, VXFILLRECT_OPACITY, &fx), VX_OK);
    EXPECT_EQ(plain.FillRect(&rect, 0x00FF00FF, 0, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(surface), Snapshot(plain));
    EXPECT_NE(Snapshot(surface), before);
}

TEST_F(FillRectCasesTest, RefusalsAndTheirOrder)
{
    const Picture before = Snapshot(surface);
    _VXFILLRECTFX tooOpaque = {256};
    RECT inside = {0, 0, 4, 4}, outside = {6, 0, 9, 2}, empty = {3, 3, 3, 5}, reversed = {4, 4, 2, 2};
    RECT huge = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    struct Case {
        RECT* rect;
        DWORD flags;
        _VXFILLRECTFX* fx;
        HRESULT expected;
    };
    const Case cases[] = {
        {&inside, VXFILLRECT_OPACITY, nullptr, E_INVALIDARG},
        {&inside, VXFILLRECT_OPACITY, &tooOpaque, E_INVALIDARG},
        {&outside, VXFILLRECT_OPACITY, nullptr, VXERR_OUTOFBOUNDS},  // bounds come before the opacity
        {&empty, 0, nullptr, VXERR_OUTOFBOUNDS},
        {&reversed, 0, nullptr, VXERR_OUTOFBOUNDS},  // only clipping normalises
        {&huge, 0, nullptr, VXERR_OUTOFBOUNDS},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(surface.FillRect(c.rect, 0x00FFFFFF, c.flags, c.fx), c.expected)
            << c.rect->left << "," << c.rect->top << " flags " << c.flags;
        EXPECT_EQ(Snapshot(surface), before);
    }

    // The uncreated surface is reported before the missing opacity record; further down, a held
    // buffer is reported before bounds and opacity.
    CVexaSurface uncreated(&draw);
    EXPECT_EQ(uncreated.FillRect(nullptr, 0, VXFILLRECT_OPACITY, nullptr), VXERR_NOTINITIALIZED);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.FillRect(&outside, 0, VXFILLRECT_OPACITY, nullptr), VXERR_LOCKEDSURFACES);
    // A clip rectangle that leaves nothing comes before every other check.
    RECT clip = {0, 0, 4, 4};
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // Columns 6 to 8 do not meet the clip rectangle's 0 to 3, so success comes back despite the
    // held buffer and the missing record.
    EXPECT_EQ(surface.FillRect(&outside, 0, VXFILLRECT_OPACITY, nullptr), VX_OK);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(Snapshot(surface), before);

    // With a clip rectangle any edges are cut to it.
    EXPECT_EQ(surface.FillRect(&huge, 0x00FFFFFF, 0, nullptr), VX_OK);
    // The picture is stored row by row, 8 pixels to a row: pixel (5, 2) is before[21].
    for (LONG y = 0; y < 6; ++y)
        for (LONG x = 0; x < 8; ++x)
            EXPECT_EQ(LogicalPixel(surface, x, y), x < 4 && y < 4 ? 0xFFFF : before[size_t(y) * 8 + x]);

    // Kept for the end, since the surface was created upright and refuses to draw once the display
    // is turned.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(surface.FillRect(nullptr, 0, 0, nullptr), VXERR_UNSUPPORTED);
}

// Without bounds checks the caller answers for the rectangle, but one that
// would reach outside the memory is still refused.
TEST_F(FillRectCasesTest, NoBoundsCheckStillStaysInsideTheMemory)
{
    CVexaSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK | VXSURFACE_CLEAR, 7, 4), VX_OK);
    // Rows take 8 pixels, so the memory holds 32. The padding column ends at index 31; pastTheEnd
    // reaches 3 * 8 + 8 = 32, below starts at 32 and before at -1.
    RECT padding = {7, 0, 8, 4}, pastTheEnd = {0, 3, 9, 4}, below = {0, 4, 1, 5}, before = {-1, 0, 1, 1};
    EXPECT_EQ(unchecked.FillRect(&padding, 0x00FFFFFF, 0, nullptr), VX_OK) << "column 7 is row padding";
    EXPECT_EQ(unchecked.FillRect(&pastTheEnd, 0, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.FillRect(&below, 0, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.FillRect(&before, 0, 0, nullptr), VXERR_OUTOFBOUNDS);
}

}  // namespace
