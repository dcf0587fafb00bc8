/*
 * Tests BltFast at three levels. Random whole calls run against RefBltFast on snapshots, comparing
 * both the result code and the picture. The row kernels run directly on small arrays against a
 * per-pixel loop built on RefOpacity. Fixed cases on an 8 x 6 destination and a 4 x 3 source pin
 * down exact pixels, refusals and which check comes first. The expected picture has to be taken
 * before the real call draws, because both start from the same destination pixels.
 */
#include <gtest/gtest.h>

#include "render/kernels/blt_fast_kernel.h"
#include "render/blt_fast_reference.h"

namespace {

using namespace vexa;
using namespace vexa::test;

// Picked around the branches of RefOpacity: 255 replaces, 128 takes the half, and the others blend
// with weight opacity >> 3, so 1 and 7 give 0, 8 gives 1, 129 gives 16 and 254 gives 31. As
// dwOpacity, 0 ends the call without drawing; as effect strength it still draws the source.
const DWORD kOpacities[] = {0, 1, 7, 8, 100, 128, 129, 200, 254, 255};
// Both ends of the valid range, values inside it, and 181 as the first angle beyond it.
const LONG kHueAngles[] = {-180, -97, 0, 45, 180, 181};
// Sets with several effects check precedence: hue wins over colourise, then multiply, screen and
// overlay, so HUE | MULTIPLY | OVERLAY must draw as hue alone. VXBLTFAST_EFFECTOPACITY appears
// only beside an effect, since without one the call is refused.
const DWORD kFlagSets[] = {
    0,
    VXBLTFAST_KEYSRC,
    VXBLTFAST_OPACITY,
    VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
    VXBLTFAST_COLORFILL,
    VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY,
    VXBLTFAST_COLORFILL | VXBLTFAST_KEYSRC,
    VXBLTFAST_COLORFILL | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
    VXBLTFAST_MULTIPLY,
    VXBLTFAST_SCREEN | VXBLTFAST_KEYSRC,
    VXBLTFAST_OVERLAY | VXBLTFAST_OPACITY,
    VXBLTFAST_HUE | VXBLTFAST_EFFECTOPACITY,
    VXBLTFAST_COLORIZE | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY | VXBLTFAST_EFFECTOPACITY,
    VXBLTFAST_HUE | VXBLTFAST_MULTIPLY | VXBLTFAST_OVERLAY,
    VXBLTFAST_SCREEN | VXBLTFAST_OVERLAY | VXBLTFAST_COLORFILL,
    VXBLTFAST_COLORIZE | VXBLTFAST_MULTIPLY | VXBLTFAST_EFFECTOPACITY | VXBLTFAST_OPACITY,
    VXBLTFAST_HUE | VXBLTFAST_COLORIZE | VXBLTFAST_SCREEN | VXBLTFAST_KEYSRC,
};

// Adds nothing to DrawingTest; it gives these tests a suite name of their own.
class BltFastTest : public DrawingTest {};

// Random sprites at random positions, with and without clip rectangles, in
// every orientation and both formats, against the per-pixel reference. The
// case number and seed in a failure message replay the case.
TEST_F(BltFastTest, MatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 3000;
    int changedPictures = 0;
    // A failed ASSERT returns from the lambda, not from the test, so the test relies on the
    // returned flag to know whether the run was completed.
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG dw = 1 + random() % 40, dh = 1 + random() % 30;
        // One case in eight uses equal sizes, which independent random sizes would rarely give, so
        // that copies of a whole surface onto another of the same size are covered too.
        const bool sameSize = random() % 8 == 0;
        const LONG sw = sameSize ? dw : 1 + LONG(random() % 24), sh = sameSize ? dh : 1 + LONG(random() % 24);
        CVexaSurface destination(&draw), source(&draw);
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(source.CreateSurface(0, sw, sh), VX_OK);
        const COLORREF keyColor = random() & 0xFFFFFF;
        // SetColorKey takes the COLORREF, but the reference compares stored pixels, so it needs
        // the same colour in native form.
        const DWORD key = Native(keyColor);
        source.SetColorKey(keyColor);
        FillRandom(destination, random, format555);
        FillRandom(source, random, format555, key, 3);

        RECT clip = {0, 0, 0, 0};
        if (random() % 2) {
            // The edges may lie outside the surface or come out in the wrong order: with dw = 10,
            // left runs from -2 to 7 and right from 0 to 12.
            RECT wanted = {LONG(random() % dw) - 2, LONG(random() % dh) - 2, LONG(random() % (dw + 3)),
                           LONG(random() % (dh + 3))};
            ASSERT_EQ(destination.SetClipper(&wanted), VX_OK);
            // The reference gets the rectangle the surface reports back, not the one asked for, so
            // it need not model what SetClipper makes of odd input. An empty one means no clipping
            // to the reference.
            destination.GetClipper(&clip);
        }
        RECT sourceRect = {0, 0, sw, sh};
        const bool wholeSource = sameSize || random() % 3 == 0;
        if (!wholeSource) {
            sourceRect.left = LONG(random() % sw);
            sourceRect.top = LONG(random() % sh);
            // Keeps the rectangle at least one pixel wide and within the source: with sw = 10 and
            // left = 7 the width is 1 to 3, so right is 8 to 10.
            sourceRect.right = sourceRect.left + 1 + LONG(random() % (sw - sourceRect.left));
            sourceRect.bottom = sourceRect.top + 1 + LONG(random() % (sh - sourceRect.top));
            if (random() % 10 == 0) sourceRect.right += 2;  // reaches outside the source
        }
        // Runs from -6 to dw + 1, so sprites can hang over any edge or miss the destination
        // entirely.
        LONG x = LONG(random() % (dw + 8)) - 6, y = LONG(random() % (dh + 8)) - 6;
        // Without a clip rectangle, a sprite that is even partly outside is refused. Three such
        // cases in four are therefore moved inside, and the rest keep testing the refusal.
        if (IsEmptyRect(clip) && random() % 4 != 0) {
            // No clipper: mostly place the sprite where it fits.
            sourceRect.right = std::min(sourceRect.right, sourceRect.left + dw);
            sourceRect.bottom = std::min(sourceRect.bottom, sourceRect.top + dh);
            // The + 1 makes the last fitting position reachable and keeps the divisor above zero:
            // a sprite as wide as the destination gives % 1, hence x = 0. This relies on the width
            // having been cut to dw just above.
            x = LONG(random() % (dw - (sourceRect.right - sourceRect.left) + 1));
            y = LONG(random() % (dh - (sourceRect.bottom - sourceRect.top) + 1));
        }
        if (sameSize && random() % 2) x = y = 0;
        // A null rectangle stands for the whole source, so it may replace sourceRect only when the
        // two mean the same. The reference is given the explicit rectangle either way.
        const bool passWholeSource = sourceRect.left == 0 && sourceRect.top == 0 && sourceRect.right == sw &&
                                     sourceRect.bottom == sh && random() % 2;

        const DWORD flags = kFlagSets[random() % std::size(kFlagSets)];
        // The members are fill colour, opacity, hue angle, effect colour and effect strength.
        // Braced initialisers are evaluated left to right, so the random draws keep a fixed order
        // and a seed replays the same case.
        _VXBLTFASTFX fx = {DWORD(random() & 0xFFFFFF), kOpacities[random() % std::size(kOpacities)],
                           kHueAngles[random() % std::size(kHueAngles)], DWORD(random() & 0xFFFFFF),
                           kOpacities[random() % std::size(kOpacities)]};

        // Taken before BltFast runs: the reference draws into this copy, while the real call draws
        // on the surface.
        Picture expected = Snapshot(destination);
        const Picture before = expected;
        Picture sourcePixels = Snapshot(source);
        const HRESULT expectedResult =
            format555 ? RefBltFast<CVexaDisplay555>({&expected, dw, dh}, clip, {&sourcePixels, sw, sh}, sourceRect,
                                                    x, y, flags, &fx, key)
                      : RefBltFast<CVexaDisplay565>({&expected, dw, dh}, clip, {&sourcePixels, sw, sh}, sourceRect,
                                                    x, y, flags, &fx, key);
        ASSERT_EQ(destination.BltFast(x, y, &source, passWholeSource ? nullptr : &sourceRect, flags, &fx),
                  expectedResult)
            << "flags 0x" << std::hex << flags;
        // Also checked when the call was refused. The reference returns an error before it writes
        // a pixel, so a refused call must leave the destination as it was.
        ASSERT_TRUE(SamePictures(expected, Snapshot(destination), dw)) << "flags 0x" << std::hex << flags;
        changedPictures += expected != before;
    });
    if (!finished) return;
    // More than 1000 of the 3000 cases have to alter the picture; otherwise refusals and clipped
    // calls could make the comparison pass while testing little.
    EXPECT_GT(changedPictures, kCases / 3) << "the cases must mostly draw";
}

// Every row form (pairs, source pairs, single pixels) at every width from 0
// to 33 and both start alignments of each surface, against the single-pixel
// definition; the pixels around the row stay untouched.
template <class Format, bool kKey, bool kFill, OpacityMode kMode>
void CheckRowsAtEveryAlignment(DWORD opacity)
{
    using Row = BltFastRow<Format, kKey, kFill, kMode>;
    std::mt19937 random(kSeed);
    // With element 0 on a 4-byte boundary, the offsets 0 and 1 start a row on and off a pixel-pair
    // boundary. The longest row ends at index 1 + 2 + 33 - 1 = 35, which leaves at least two
    // untouched pixels before a row and four after it.
    alignas(4) WORD destination[40], expected[40], source[40];
    BltFastParams params{};
    params.key = kKey ? 0x1234 : kNoColorKey;
    params.fill = 0x5A5A & (std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF);
    params.opacity = opacity;
    // Holds the key in both halves of a 32-bit word, so 0x1234 becomes 0x12341234 and two pixels
    // can be compared together. The mask keeps the upper bits of the key out of the other half.
    params.keyPair = params.key << 16 | (params.key & 0xFFFF);
    params.fillPair = params.fill << 16 | params.fill;
    for (int dOffset = 0; dOffset < 2; ++dOffset)
        for (int sOffset = 0; sOffset < 2; ++sOffset)
            for (LONG width = 0; width <= 33; ++width) {
                for (int i = 0; i < 40; ++i) {
                    destination[i] = expected[i] = WORD(random());
                    // About a third of the pixels equal the key, so pairs with none, one or both
                    // pixels keyed turn up. In forms without a key the same value has to be drawn
                    // like any other.
                    source[i] = random() % 3 == 0 ? WORD(0x1234) : WORD(random());
                }
                for (LONG i = 0; i < width; ++i) {
                    const DWORD s = source[sOffset + 2 + i];
                    if (kKey && s == params.key) continue;
                    WORD& d = expected[dOffset + 2 + i];
                    // The opacity argument has to suit kMode, because RefOpacity chooses its
                    // formula from the number alone: kHalf needs 128, and kBlend a value other
                    // than 128 and 255.
                    d = WORD(RefOpacity<Format>(d, kFill ? params.fill : s,
                                                kMode == OpacityMode::kOpaque ? std::nullopt
                                                                              : std::optional<DWORD>(opacity)));
                }
                Row::Row(destination + dOffset + 2, source + sOffset + 2, width, params);
                // Compares the whole array, not just the row, so a write before or behind it fails
                // as well. At width 0 nothing may change.
                for (int i = 0; i < 40; ++i)
                    ASSERT_EQ(destination[i], expected[i]) << "pixel " << i << " width " << width << " offsets "
                                                           << dOffset << "/" << sOffset;
            }
}

template <class Format>
void CheckAllRowForms()
{
    // The blend opacities 77, 201 and 3 give the weights 9, 25 and 0. Fill is paired with the key
    // here, as the source then still decides which pixels are filled.
    CheckRowsAtEveryAlignment<Format, false, false, OpacityMode::kOpaque>(255);
    CheckRowsAtEveryAlignment<Format, false, false, OpacityMode::kHalf>(128);
    CheckRowsAtEveryAlignment<Format, false, false, OpacityMode::kBlend>(77);
    CheckRowsAtEveryAlignment<Format, true, false, OpacityMode::kOpaque>(255);
    CheckRowsAtEveryAlignment<Format, true, false, OpacityMode::kHalf>(128);
    CheckRowsAtEveryAlignment<Format, true, false, OpacityMode::kBlend>(201);
    CheckRowsAtEveryAlignment<Format, true, true, OpacityMode::kOpaque>(255);
    CheckRowsAtEveryAlignment<Format, true, true, OpacityMode::kHalf>(128);
    CheckRowsAtEveryAlignment<Format, true, true, OpacityMode::kBlend>(3);
}

TEST(BltFastRows, EveryFormMatchesSinglePixelsAtEveryAlignment)
{
    CheckAllRowForms<CVexaDisplay555>();
    CheckAllRowForms<CVexaDisplay565>();
}

class BltFastCasesTest : public TwoSurfacesTest {
protected:
    // The fixed coordinates in the tests below depend on these sizes: an 8 x 6 destination and a 4
    // x 3 source.
    void SetUp() override { MakeSurfaces(8, 6, 4, 3); }
};

TEST_F(BltFastCasesTest, OpacityExtremes)
{
    const Picture before = Snapshot(destination);
    _VXBLTFASTFX fx = {};
    fx.dwOpacity = 0;
    EXPECT_EQ(destination.BltFast(1, 1, &source, nullptr, VXBLTFAST_OPACITY, &fx), VX_OK);
    EXPECT_EQ(Snapshot(destination), before);

    CVexaSurface plain(&draw);
    // Made before the draw at 255, so that both surfaces start from the same picture and can be
    // compared afterwards.
    ASSERT_EQ(plain.CreateSurface(&destination), VX_OK);
    fx.dwOpacity = 255;
    EXPECT_EQ(destination.BltFast(1, 1, &source, nullptr, VXBLTFAST_OPACITY, &fx), VX_OK);
    EXPECT_EQ(plain.BltFast(1, 1, &source, nullptr, 0, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(destination), Snapshot(plain));

    // 128 is the exact half, one step below blend(d, s, 16) where both low bits are set.
    LogicalPixel(destination, 0, 0) = 0x0821;
    // In 5-6-5 this value has 1 in each channel. Halving both pixels before adding them gives 0 +
    // 0, hence the 0x0000 expected below.
    LogicalPixel(source, 0, 0) = 0x0821;
    fx.dwOpacity = 128;
    RECT one = {0, 0, 1, 1};
    EXPECT_EQ(destination.BltFast(0, 0, &source, &one, VXBLTFAST_OPACITY, &fx), VX_OK);
    EXPECT_EQ(LogicalPixel(destination, 0, 0), 0x0000);
}

TEST_F(BltFastCasesTest, ColorFillUsesTheSourceOnlyForTheKey)
{
    // A COLORREF keeps red in its low byte, so 0x000000FF is pure red, 0xF800 in 5-6-5. The source
    // only supplies the size here: 4 x 3 at (2, 1) covers columns 2 to 5 and rows 1 to 3.
    _VXBLTFASTFX fx = {0x000000FF, 0, 0, 0, 0};
    EXPECT_EQ(destination.BltFast(2, 1, &source, nullptr, VXBLTFAST_COLORFILL, &fx), VX_OK);
    for (LONG y = 1; y < 4; ++y)
        for (LONG x = 2; x < 6; ++x) EXPECT_EQ(LogicalPixel(destination, x, y), 0xF800);

    source.SetColorKey(0x00FF00FF);
    // The key 0x00FF00FF is 0xF81F in 5-6-5, so the odd columns of row 0 are keyed. Source column
    // 0 lands on (2, 1) and turns blue; column 1 lands on (3, 1) and keeps the red of the first
    // fill.
    for (LONG x = 0; x < 4; ++x) LogicalPixel(source, x, 0) = x % 2 ? 0xF81F : 0x1111;
    fx.dwFillColor = 0x00FF0000;
    EXPECT_EQ(destination.BltFast(2, 1, &source, nullptr, VXBLTFAST_COLORFILL | VXBLTFAST_KEYSRC, &fx), VX_OK);
    EXPECT_EQ(LogicalPixel(destination, 2, 1), 0x001F);
    EXPECT_EQ(LogicalPixel(destination, 3, 1), 0xF800) << "keyed pixel kept";

    // With an effect the fill colour is ignored.
    fx.dwEffectColor = 0x00FFFFFF;
    // The fill colour is still blue, so a fill applied by mistake would show as 0x001F instead of
    // the source multiplied by white.
    LogicalPixel(source, 0, 0) = 0x1234;
    EXPECT_EQ(destination.BltFast(0, 0, &source, nullptr, VXBLTFAST_COLORFILL | VXBLTFAST_MULTIPLY, &fx), VX_OK);
    EXPECT_EQ(LogicalPixel(destination, 0, 0),
              PackRgb8<CVexaDisplay565>(MultiplyEffect(0xFFFFFF)(ExpandToRgb8<CVexaDisplay565>(0x1234))));
}

// In 5-5-5, Blend(s, E, 0) drops the unused top bit of the source: every
// effect at strength 0 draws the source's colours without it, over the
// whole width of the vector rows and their tails.
TEST_F(BltFastCasesTest, EffectStrengthZeroDropsTheUnusedBit)
{
    Reopen(VXORIENTATION_0, true);
    CVexaSurface top(&draw), drawn(&draw);
    // 37 is no multiple of 4, 8 or 16, so a loop taking that many pixels at a time leaves a tail.
    ASSERT_EQ(top.CreateSurface(0, 37, 1), VX_OK);
    ASSERT_EQ(drawn.CreateSurface(0, 37, 1), VX_OK);
    // Sets the unused top bit in every pixel and varies the other 15: column 0 is 0x9234 and has
    // to be drawn as 0x1234.
    for (LONG x = 0; x < 37; ++x) LogicalPixel(top, x, 0) = WORD(0x8000 | ((0x0C63 * x + 0x1234) & 0x7FFF));
    _VXBLTFASTFX fx = {0, 0, 90, 0x00336699, 0};
    for (DWORD effect : {VXBLTFAST_MULTIPLY, VXBLTFAST_SCREEN, VXBLTFAST_OVERLAY, VXBLTFAST_HUE, VXBLTFAST_COLORIZE}) {
        ASSERT_EQ(drawn.BltFast(0, 0, &top, nullptr, effect | VXBLTFAST_EFFECTOPACITY, &fx), VX_OK);
        for (LONG x = 0; x < 37; ++x)
            EXPECT_EQ(LogicalPixel(drawn, x, 0), LogicalPixel(top, x, 0) & 0x7FFF) << "effect " << effect << " x " << x;
    }
}

TEST_F(BltFastCasesTest, EffectEdges)
{
    _VXBLTFASTFX fx = {};
    // Gives twelve different pixels, none of them black, from 0x0842 at (0, 0) to 0x3884 at (3,
    // 2).
    for (LONG x = 0; x < 4; ++x)
        for (LONG y = 0; y < 3; ++y) LogicalPixel(source, x, y) = WORD(0x1000 * x + 0x21 * y + 0x0842);

    // Strength 0 mixes nothing of the effect in, Blend(s, E, 0): the source's
    // colours exactly.
    fx.dwEffectColor = 0x00336699;
    // Unlike dwOpacity 0, which draws nothing, strength 0 still draws the source. In 5-6-5 there
    // is no unused bit to lose, so the pixels match exactly.
    fx.dwEffectOpacity = 0;
    ASSERT_EQ(destination.BltFast(0, 0, &source, nullptr, VXBLTFAST_SCREEN | VXBLTFAST_EFFECTOPACITY, &fx), VX_OK);
    for (LONG x = 0; x < 4; ++x)
        for (LONG y = 0; y < 3; ++y) EXPECT_EQ(LogicalPixel(destination, x, y), LogicalPixel(source, x, y));

    // A hue angle outside -180..180 turns every pixel grey.
    fx.lHueAngle = 181;
    // Without VXBLTFAST_EFFECTOPACITY the strength of 0 left in fx does not count, and the effect
    // applies in full.
    ASSERT_EQ(destination.BltFast(0, 0, &source, nullptr, VXBLTFAST_HUE, &fx), VX_OK);
    for (LONG x = 0; x < 4; ++x) {
        const Rgb8 c = ExpandToRgb8<CVexaDisplay565>(LogicalPixel(destination, x, 1));
        // Green has six bits in 5-6-5 but red and blue have five, so only the top five bits of the
        // expanded channels can be compared for grey.
        EXPECT_EQ(c.r >> 3, c.b >> 3);
        EXPECT_EQ(c.r >> 3, c.g >> 3);
    }

    // Colourise with black: luminance 0 stays black, everything else is lighter.
    LogicalPixel(source, 0, 0) = 0;
    fx.dwEffectColor = 0;
    ASSERT_EQ(destination.BltFast(0, 0, &source, nullptr, VXBLTFAST_COLORIZE, &fx), VX_OK);
    EXPECT_EQ(LogicalPixel(destination, 0, 0), 0);
    // Pixel (3, 2) still holds 0x3884 from the pattern above; only (0, 0) was set to black.
    EXPECT_NE(LogicalPixel(destination, 3, 2), 0);
}

TEST_F(BltFastCasesTest, RefusalsAndTheirOrder)
{
    _VXBLTFASTFX fx = {};
    // One above the largest opacity, 255. The cases below point at this same fx, so they see its
    // current values.
    fx.dwOpacity = 256;
    const Picture before = Snapshot(destination);
    struct Case {
        DWORD flags;
        _VXBLTFASTFX* fx;
        HRESULT expected;
    };
    const Case cases[] = {
        {VXBLTFAST_COLORFILL, nullptr, E_INVALIDARG},
        {VXBLTFAST_OPACITY, nullptr, E_INVALIDARG},
        {VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL, nullptr, E_INVALIDARG},
        {VXBLTFAST_MULTIPLY, nullptr, E_INVALIDARG},
        {VXBLTFAST_OPACITY, &fx, E_INVALIDARG},
        {VXBLTFAST_EFFECTOPACITY, &fx, E_INVALIDARG},  // no effect asked for
        {0x80, &fx, E_INVALIDARG},
        {VXBLTFAST_HUE | VXBLTFAST_OPACITY, &fx, E_INVALIDARG},
        {VXBLTFAST_HUE | VXBLTFAST_EFFECTOPACITY, &fx, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        // The strength is out of range too, so that HUE | EFFECTOPACITY, which does not ask for
        // dwOpacity, has a bad value of its own to be refused for.
        fx.dwEffectOpacity = 256;
        EXPECT_EQ(destination.BltFast(0, 0, &source, nullptr, c.flags, c.fx), c.expected) << std::hex << c.flags;
        EXPECT_EQ(Snapshot(destination), before);
    }
    EXPECT_EQ(destination.BltFast(0, 0, nullptr, nullptr, 0, nullptr), E_INVALIDARG);

    CVexaSurface empty(&draw);
    EXPECT_EQ(destination.BltFast(0, 0, &empty, nullptr, 0, nullptr), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.BltFast(0, 0, &source, nullptr, 0, nullptr), VXERR_NOTINITIALIZED);
    VXBUFFERDESC desc;
    ASSERT_EQ(source.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(destination.BltFast(0, 0, &source, nullptr, 0, nullptr), VXERR_LOCKEDSURFACES);
    // The buffer has to be released before the bounds checks below, which would otherwise meet the
    // locked source.
    ASSERT_EQ(source.ReleaseBuffer(), VX_OK);
    RECT outside = {2, 2, 6, 4};
    EXPECT_EQ(destination.BltFast(0, 0, &source, &outside, 0, nullptr), VXERR_OUTOFBOUNDS);
    // Columns 6 to 9 pass the right edge at 8. The two calls after this one use positions near the
    // ends of the LONG range, where careless edge arithmetic would overflow; INT32_MIN cannot even
    // be negated.
    EXPECT_EQ(destination.BltFast(6, 0, &source, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(destination.BltFast(2147483600, 0, &source, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(destination.BltFast(INT32_MIN, INT32_MIN, &source, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(Snapshot(destination), before);

    // Fully clipped calls succeed whatever the surfaces' state.
    RECT clip = {0, 0, 4, 4};
    ASSERT_EQ(destination.SetClipper(&clip), VX_OK);
    EXPECT_EQ(destination.BltFast(2147483600, 0, &source, nullptr, 0, nullptr), VX_OK);
    EXPECT_EQ(destination.BltFast(-2147483647, -5, &source, nullptr, 0, nullptr), VX_OK);
    // Column 4 is the first one outside, as the right edge is exclusive. The uninitialised source,
    // refused earlier with VXERR_NOTINITIALIZED, goes unreported because clipping ends the call
    // first.
    EXPECT_EQ(destination.BltFast(4, 0, &empty, nullptr, 0, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(destination), before);

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    // The surfaces were made before the orientation changed. Position (0, 0) lies inside the clip
    // rectangle, so the call is not ended early by clipping and gets as far as this refusal.
    EXPECT_EQ(destination.BltFast(0, 0, &source, nullptr, 0, nullptr), VXERR_UNSUPPORTED);
}

// Without bounds checks the caller answers for the rectangles, but one that
// would reach outside the memory is still refused.
TEST_F(BltFastCasesTest, NoBoundsCheckStillStaysInsideTheMemory)
{
    CVexaSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK | VXSURFACE_CLEAR, 7, 4), VX_OK);
    EXPECT_EQ(unchecked.BltFast(4, 0, &source, nullptr, 0, nullptr), VX_OK) << "column 7 is row padding";
    // With the padding a row is 8 elements long, so the memory holds 32. The sprite's last pixel,
    // column 8 of row 3, would be element 3 * 8 + 8 = 32, one past the end.
    EXPECT_EQ(unchecked.BltFast(5, 1, &source, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS) << "past the last element";
    // Rows 2 to 4 are needed, but the memory ends with row 3.
    EXPECT_EQ(unchecked.BltFast(0, 2, &source, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.BltFast(-1, 0, &source, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
}

TEST_F(BltFastCasesTest, WholeBackBufferCopy)
{
    CVexaSurface* back = display.GetBackBuffer();
    CVexaSurface picture(&draw);
    // Sized from the back buffer, so the copy covers it completely and the two snapshots can be
    // compared whole.
    ASSERT_EQ(picture.CreateSurface(0, back->GetWidth(), back->GetHeight()), VX_OK);
    std::mt19937 random(kSeed);
    FillRandom(picture, random, false);
    ASSERT_EQ(back->BltFast(0, 0, &picture, nullptr, 0, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(*back), Snapshot(picture));
}

}  // namespace

// A plain copy onto the surface it comes from, moved along its own rows,
// gives the picture of the same copy from an untouched twin of the surface,
// as a memmove of each row would: narrow rectangles (the block copies), wide
// ones (the span copies), and a whole surface onto itself, on the upright
// and half-turned layouts (where logical rows are memory rows) in both
// formats. Keyed and translucent rows, and moves across rows, walk memory
// forwards and make no such promise.
TEST_F(BltFastTest, PlainCopyAlongItsOwnRowsReadsTheSourceFirst)
{
    const bool finished = ForEachRandomCase(16, [&](int, std::mt19937& random, bool format555) {
        DWORD orientation = 0;
        ASSERT_EQ(display.GetDisplayMode(&orientation), VX_OK);
        // Skips the quarter-turned layouts, where a logical row is not a memory row. The return
        // ends just this case.
        if (orientation != VXORIENTATION_0 && orientation != VXORIENTATION_180) return;
        CVexaSurface surface(&draw), twin(&draw), expected(&draw);
        ASSERT_EQ(surface.CreateSurface(0, 64, 24), VX_OK);
        FillRandom(surface, random, format555);
        for (LONG dx : {1, -1, 3, -5, 9, 0})
            for (LONG width : {1, 5, 8, 15, 16, 17, 31, 40}) {
                // Both copies are made anew for each move, because surface keeps the result of the
                // moves before it.
                ASSERT_EQ(twin.CreateSurface(&surface), VX_OK);
                ASSERT_EQ(expected.CreateSurface(&surface), VX_OK);
                // Columns 6 to 45 at most, moved by -5 to 9, stay within 1 to 54 of the 64, so no
                // move is refused.
                RECT rect = {6, 6, 6 + width, 16};
                ASSERT_EQ(expected.BltFast(rect.left + dx, rect.top, &twin, &rect, 0, nullptr), VX_OK);
                // Source and destination share memory here. Moved by 1, a simple forward copy
                // would overwrite column 7 before reading it and smear column 6 along the row.
                ASSERT_EQ(surface.BltFast(rect.left + dx, rect.top, &surface, &rect, 0, nullptr), VX_OK);
                ASSERT_TRUE(SamePictures(Snapshot(expected), Snapshot(surface), 64))
                    << "moved by " << dx << ", width " << width;
            }
        CVexaSurface narrow(&draw);
        ASSERT_EQ(narrow.CreateSurface(0, 8, 8), VX_OK);
        FillRandom(narrow, random, format555);
        const Picture before = Snapshot(narrow);
        // A null rectangle at (0, 0) puts each pixel onto itself, so the picture must not change.
        ASSERT_EQ(narrow.BltFast(0, 0, &narrow, nullptr, 0, nullptr), VX_OK);
        ASSERT_EQ(Snapshot(narrow), before) << "a whole narrow surface onto itself";
    });
    if (!finished) return;
}
