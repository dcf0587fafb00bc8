// The vector rows of every kernel level against the scalar rows, in the same
// binary: the blend lanes exhaustively, every row form at every width and
// alignment, rows that overlap their source, and whole operations at each
// level against the scalar level on random cases. The effect rows are in
// simd_effects_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#if defined(__arm__) && !defined(__aarch64__)
#include <sys/auxv.h>
#endif

#include "render/pixel_reference.h"
#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

// The levels of this build's architecture, lowest first.
std::vector<DWORD> LevelsOfThisArchitecture()
{
#if defined(__x86_64__) || defined(__i386__)
    return {VXKERNEL_SCALAR, VXKERNEL_SSE2, VXKERNEL_AVX2};
#elif defined(__aarch64__) || defined(__arm__)
    return {VXKERNEL_SCALAR, VXKERNEL_NEON};
#else
    return {VXKERNEL_SCALAR};
#endif
}

// Drawing starts at the best level. The machine offers the levels of its
// architecture up to the best one, each of which can be forced and then
// draws from its own tables; a level of the other architecture, or no level
// at all, is refused and leaves the active level as it was.
TEST(KernelLevel, StartsAtTheBestLevelAndRefusesLevelsNotOffered)
{
    const DWORD best = DWORD(BestKernelLevel());
    EXPECT_EQ(VexaGetKernelLevel(), best);
    const std::vector<DWORD> family = LevelsOfThisArchitecture();
    const auto bestAt = std::find(family.begin(), family.end(), best);
    ASSERT_NE(bestAt, family.end()) << "the best level " << best << " is of another architecture";
    // Where the set is optional, the scalar kernels on a processor without it.
#if defined(__arm__) && !defined(__aarch64__)
    if ((getauxval(AT_HWCAP) & HWCAP_ARM_NEON) == 0) {
        EXPECT_EQ(best, VXKERNEL_SCALAR) << "NEON chosen on a processor without it";
    }
#elif defined(__i386__)
    if (!__builtin_cpu_supports("sse2")) {
        EXPECT_EQ(best, VXKERNEL_SCALAR) << "SSE2 chosen on a processor without it";
    }
#endif
    for (DWORD from : {VXKERNEL_SCALAR, best}) {
        for (DWORD level : {VXKERNEL_SCALAR, VXKERNEL_SSE2, VXKERNEL_AVX2, VXKERNEL_NEON, 4u, 0x80000000u, 0xFFFFFFFFu}) {
            const bool offered = std::find(family.begin(), bestAt + 1, level) != bestAt + 1;
            EXPECT_EQ(OffersKernelLevel(KernelLevel(level)), offered) << level;
            ASSERT_EQ(VexaSetKernelLevel(from), VX_OK);
            EXPECT_EQ(VexaSetKernelLevel(level), offered ? VX_OK : E_INVALIDARG) << level;
            EXPECT_EQ(VexaGetKernelLevel(), offered ? level : from) << level;
            const VectorKernels* kernels = ActiveVectorKernels();
            EXPECT_EQ(kernels == nullptr, VexaGetKernelLevel() == VXKERNEL_SCALAR) << level;
            if (kernels) {
                EXPECT_EQ(DWORD(kernels->level), VexaGetKernelLevel());
            }
        }
    }
    EXPECT_EQ(VexaSetKernelLevel(best), VX_OK);
}

// Gives the TEST_P bodies below their levels. Each body runs once per level and takes its rows
// from the fixture's kernels, so none of them names a level itself.
VEXA_AT_EVERY_VECTOR_LEVEL(VectorLevelTest);

// Builds the parameters for a direct row call. The key may be 0x10000, which no 16-bit pixel
// equals, for rows that test no key; the fill must fit in 16 bits, because it is not masked before
// it is doubled.
BltFastParams ParamsOf(DWORD key, DWORD fill, DWORD opacity)
{
    BltFastParams p{};
    p.key = key;
    p.fill = fill;
    p.opacity = opacity;
    // The pair holds the key in both halves of a DWORD. A key of 0x10000 loses its only set bit in
    // the shift and in the mask, leaving a pair of 0, which would match black pixels; here that
    // key goes only to rows of combination 0, which test none.
    p.keyPair = key << 16 | (key & 0xFFFF);
    p.fillPair = fill << 16 | fill;
    return p;
}

// The blend lanes for all 32 factors and the half lanes, on every source
// value over the sample destinations, against the per-channel reference.
template <class Format>
void CheckBlendLanesOnEverySource(const FormatVectors& vectors)
{
    const auto& layout = Layout<Format>::kChannels;
    std::vector<WORD> sources(0x10000), row(0x10000);
    std::iota(sources.begin(), sources.end(), WORD{0});
    for (DWORD d : SampleDestinations<Format>()) {
        for (int a = 0; a <= 32; ++a) {
            const bool half = a == 32;  // after the 32 factors, the half
            std::array<std::array<DWORD, 64>, 3> expected{};
            for (size_t c = 0; c < layout.size(); ++c)
                for (int sc = 0; sc <= layout[c].Max(); ++sc) {
                    const int dc = layout[c].Of(d);
                    expected[c][size_t(sc)] = DWORD(half ? RefHalfChannel(dc, sc) : RefBlendChannel(dc, sc, a))
                                              << layout[c].shift;
                }
            const OpacityMode mode = half ? OpacityMode::kHalf : OpacityMode::kBlend;
            std::fill(row.begin(), row.end(), WORD(d));
            const BltFastParams p = ParamsOf(kNoColorKey, 0, half ? 128 : DWORD(a) * 8 + 1);
            ASSERT_EQ(vectors.bltFast(CopyForm::kPlain, mode)(row.data(), sources.data(), 0x10000, p), 0x10000);
            for (DWORD s = 0; s < 0x10000; ++s) {
                const DWORD want =
                    expected[0][size_t(layout[0].Of(s))] | expected[1][size_t(layout[1].Of(s))] |
                    expected[2][size_t(layout[2].Of(s))];
                ASSERT_PIXEL(row[s], want, "d " << d << " s " << s << std::dec << (half ? " half" : " a ") << a);
            }
        }
    }
}

TEST_P(VectorLevelTest, BlendLanesMatchTheChannelReferenceOnEverySource)
{
    // An ASSERT inside the helper only returns from the helper. The wrapper ends the test as well,
    // so a failure in 555 is not followed by the 565 run.
    ASSERT_NO_FATAL_FAILURE(CheckBlendLanesOnEverySource<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckBlendLanesOnEverySource<CVexaDisplay565>(kernels->format565));
}

// The converse: every destination value under each sample source, for all
// 32 factors, through the BltFast row (a source row of that one pixel) and
// the fill row (that pixel as the colour), which share the blend lanes.
template <class Format>
void CheckBlendLanesOnEveryDestination(const FormatVectors& vectors)
{
    const auto& layout = Layout<Format>::kChannels;
    constexpr OpacityMode mode = OpacityMode::kBlend;
    std::vector<WORD> destinations(0x10000), sources(0x10000), blended(0x10000), filled(0x10000);
    std::iota(destinations.begin(), destinations.end(), WORD{0});
    for (DWORD s : SampleDestinations<Format>()) {
        std::fill(sources.begin(), sources.end(), WORD(s));
        for (int a = 0; a < 32; ++a) {
            std::array<std::array<DWORD, 64>, 3> expected{};
            for (size_t c = 0; c < layout.size(); ++c)
                for (int dc = 0; dc <= layout[c].Max(); ++dc)
                    expected[c][size_t(dc)] = DWORD(RefBlendChannel(dc, layout[c].Of(s), a)) << layout[c].shift;
            const DWORD opacity = DWORD(a) * 8 + 1;
            blended = filled = destinations;
            ASSERT_EQ(vectors.bltFast(CopyForm::kPlain, mode)(blended.data(), sources.data(), 0x10000, ParamsOf(kNoColorKey, 0, opacity)),
                      0x10000);
            ASSERT_EQ(vectors.fill[mode](filled.data(), 0x10000, s, opacity), 0x10000);
            for (DWORD d = 0; d < 0x10000; ++d) {
                const DWORD want = expected[0][size_t(layout[0].Of(d))] | expected[1][size_t(layout[1].Of(d))] |
                                   expected[2][size_t(layout[2].Of(d))];
                ASSERT_PIXEL(blended[d], want, "BltFast d " << d << " s " << s << std::dec << " a " << a);
                ASSERT_PIXEL(filled[d], want, "fill d " << d << " s " << s << std::dec << " a " << a);
            }
        }
    }
}

TEST_P(VectorLevelTest, BlendLanesMatchTheChannelReferenceOnEveryDestination)
{
    ASSERT_NO_FATAL_FAILURE(CheckBlendLanesOnEveryDestination<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckBlendLanesOnEveryDestination<CVexaDisplay565>(kernels->format565));
}

// In groups of 16 pixels, 47 is two groups and 15 over, 64 is four with nothing over, and 100 is
// six and 4 over; in groups of 8 the remainders are 7, 0 and 4.
constexpr LONG kLongWidths[] = {47, 64, 100};

// Widths 0 to 33 and a few longer ones, at both start alignments of each
// row, with guard pixels on both sides: the level's row (vector part, then
// scalar row) leaves the same memory as the scalar row alone.
template <class Format>
void CheckBltFastRows(const FormatVectors& vectors)
{
    const WORD mask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;
    std::vector<LONG> widths(34);
    std::iota(widths.begin(), widths.end(), 0);
    widths.insert(widths.end(), std::begin(kLongWidths), std::end(kLongWidths));
    std::mt19937 random(kSeed);
    for (CopyForm form : kSourceForms)
        for (DWORD opacity : kOpacities) {
            const OpacityMode mode = ModeOf(opacity);
            const BltFastRowFn scalar = kBltFastRows<Format>(form, mode);
            const BltFastParams p = ParamsOf(form != CopyForm::kPlain ? kKey : kNoColorKey, 0x5A5A & mask, opacity);
            for (KeyPattern pattern : kKeyPatterns)
                for (LONG width : widths)
                    for (int dOffset = 0; dOffset < 2; ++dOffset)
                        for (int sOffset = 0; sOffset < 2; ++sOffset) {
                            const size_t size = size_t(width) + 6;
                            std::vector<WORD> source(size), expected(size), actual(size);
                            for (size_t i = 0; i < size; ++i) {
                                source[i] = SourcePixel(pattern, int(i) - 2 - sOffset, random, mask);
                                expected[i] = actual[i] = WORD(random());
                            }
                            scalar(expected.data() + 2 + dOffset, source.data() + 2 + sOffset, width, p);
                            DrawBltFastRow(scalar, vectors.bltFast(form, mode), actual.data() + 2 + dOffset,
                                           source.data() + 2 + sOffset, width, p);
                            ASSERT_EQ(actual, expected)
                                << "form " << int(form) << " opacity " << opacity << " pattern "
                                << int(pattern) << " width " << width << " offsets " << dOffset << "/" << sOffset;
                        }
        }
}

TEST_P(VectorLevelTest, BltFastRowsMatchTheScalarRowsAtEveryWidthAndAlignment)
{
    ASSERT_NO_FATAL_FAILURE(CheckBltFastRows<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckBltFastRows<CVexaDisplay565>(kernels->format565));
}

// A row drawn onto its own memory, the destination from 20 pixels before to
// 20 pixels after the source: where the scalar row reads pixels it has just
// written, the level's row must read the same.
TEST_P(VectorLevelTest, RowsOverlappingTheirSourceMatchTheScalarRows)
{
    constexpr LONG kWidth = 60, kReach = 20;
    std::mt19937 random(kSeed);
    for (CopyForm form : kSourceForms)
        for (DWORD opacity : kOpacities) {
            const OpacityMode mode = ModeOf(opacity);
            const BltFastRowFn scalar = kBltFastRows<CVexaDisplay565>(form, mode);
            const BltFastParams p = ParamsOf(form != CopyForm::kPlain ? kKey : kNoColorKey, 0x5A5A, opacity);
            for (LONG shift = -kReach; shift <= kReach; ++shift) {
                std::vector<WORD> expected(kWidth + 2 * kReach);
                for (size_t i = 0; i < expected.size(); ++i)
                    expected[i] = SourcePixel(KeyPattern::kScattered, int(i), random, 0xFFFF);
                std::vector<WORD> actual = expected;
                scalar(expected.data() + kReach + shift, expected.data() + kReach, kWidth, p);
                DrawBltFastRow(scalar, kernels->format565.bltFast(form, mode), actual.data() + kReach + shift,
                               actual.data() + kReach, kWidth, p);
                ASSERT_EQ(actual, expected) << "form " << int(form) << " opacity " << opacity
                                            << " destination " << shift << " pixels after the source";
            }
        }
}

template <class Format>
void CheckFillRows(const FormatVectors& vectors)
{
    std::mt19937 random(kSeed);
    for (DWORD opacity : kOpacities) {
        const OpacityMode mode = ModeOf(opacity);
        for (LONG width = 0; width <= 100; ++width)
            for (int offset = 0; offset < 2; ++offset) {
                std::vector<WORD> expected(size_t(width) + 6);
                for (WORD& pixel : expected) pixel = WORD(random());
                std::vector<WORD> actual = expected;
                const DWORD color = random() & (std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF);
                kFillRows<Format>[mode](expected.data() + 2 + offset, width, color, opacity);
                DrawFillRow(kFillRows<Format>[mode], vectors.fill[mode], actual.data() + 2 + offset, width,
                            color, opacity);
                ASSERT_EQ(actual, expected) << "opacity " << opacity << " width " << width << " offset " << offset;
            }
    }
}

TEST_P(VectorLevelTest, FillRowsAndSpansMatchTheScalarOnesAtEveryWidthAndAlignment)
{
    ASSERT_NO_FATAL_FAILURE(CheckFillRows<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckFillRows<CVexaDisplay565>(kernels->format565));
    std::mt19937 random(kSeed);
    // Spans past four whole registers at every start within a register.
    for (size_t count = 0; count <= 200; ++count)
        for (int offset = 0; offset < 16; ++offset) {
            std::vector<WORD> expected(count + 20);
            for (WORD& pixel : expected) pixel = WORD(random());
            std::vector<WORD> actual = expected;
            const WORD color = WORD(random());
            FillSpan(expected.data() + 2 + offset, count, color);
            FillSpanWith(kernels->fillSpan, actual.data() + 2 + offset, count, color);
            ASSERT_EQ(actual, expected) << "count " << count << " offset " << offset;
        }
    // Spans long enough for the string store, from each start within a
    // register and a quad word.
    for (size_t count : {kStringFillPixels - 1, kStringFillPixels, kStringFillPixels + 37})
        for (int offset = 0; offset < 16; ++offset) {
            std::vector<WORD> expected(count + 20, WORD(random()));
            std::vector<WORD> actual = expected;
            const WORD color = WORD(random());
            FillSpan(expected.data() + 2 + offset, count, color);
            FillSpanWith(kernels->fillSpan, actual.data() + 2 + offset, count, color);
            ASSERT_EQ(actual, expected) << "count " << count << " offset " << offset;
        }
}

// A span copy leaves exactly the source pixels of the span and nothing
// around it: widths 0 to 100 and a few long ones at every pair of start
// alignments, and runs in the same memory from 40 pixels before to 40 after
// their source, which must read as a copy of the source before the call.
TEST_P(VectorLevelTest, SpanCopiesMatchAPlainCopyAtEveryWidthAndAlignment)
{
    std::mt19937 random(kSeed);
    std::vector<size_t> counts(101);
    std::iota(counts.begin(), counts.end(), 0);
    // 255 and 256 lie on either side of a whole number of registers; 1031 is 1024 and 7 more, a
    // long run with a tail.
    counts.insert(counts.end(), {255, 256, 1031});
    for (size_t count : counts)
        for (size_t dOffset : {2u, 3u})
            for (size_t sOffset : {2u, 3u}) {
                std::vector<WORD> source(count + 6), actual(count + 6);
                for (WORD& pixel : source) pixel = WORD(random());
                for (WORD& pixel : actual) pixel = WORD(random());
                std::vector<WORD> expected = actual;
                for (size_t i = 0; i < count; ++i) expected[dOffset + i] = source[sOffset + i];
                CopySpanWith(kernels->copySpan, actual.data() + dOffset, source.data() + sOffset, count);
                ASSERT_EQ(actual, expected) << "count " << count << " offsets " << dOffset << "/" << sOffset;
            }
    constexpr int kReach = 40;
    for (size_t count : {7u, 8u, 16u, 33u, 100u})
        for (int shift = -kReach; shift <= kReach; ++shift) {
            // The source starts at 40, so shift -40 writes from index 0 and shift 40 ends at 80 +
            // count, with two guard pixels left. A count of 7 is clear of its source at most
            // shifts, while a count of 100 overlaps it at all of them.
            std::vector<WORD> actual(count + 2 * kReach + 2);
            for (WORD& pixel : actual) pixel = WORD(random());
            std::vector<WORD> expected = actual;
            // The expected result reads from an untouched copy. Reading from expected itself at
            // shift 1 would find pixel 41 already replaced by pixel 40 and carry that first pixel
            // along the whole run. Unlike the BltFast rows above, a span copy must not show such
            // an effect.
            const std::vector<WORD> before = actual;
            for (size_t i = 0; i < count; ++i) expected[size_t(kReach + shift) + i] = before[size_t(kReach) + i];
            CopySpanWith(kernels->copySpan, actual.data() + kReach + shift, actual.data() + kReach, count);
            ASSERT_EQ(actual, expected) << "count " << count << " destination " << shift << " after the source";
        }
}

// Random sprites, many wider than a register, with scattered keys and runs
// of keys, in every orientation and both formats; now and then a sprite is
// taken from the destination itself, overlapping where it is drawn.
TEST_P(VectorLevelTest, BltFastMatchesTheScalarLevelOnRandomCases)
{
    const DWORD flagSets[] = {
        0,
        VXBLTFAST_KEYSRC,
        VXBLTFAST_OPACITY,
        VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
        VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL,
        VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY,
        VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY,
        VXBLTFAST_MULTIPLY,
        VXBLTFAST_SCREEN | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
        VXBLTFAST_OVERLAY | VXBLTFAST_EFFECTOPACITY,
        VXBLTFAST_MULTIPLY | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY | VXBLTFAST_EFFECTOPACITY,
        VXBLTFAST_HUE | VXBLTFAST_KEYSRC,
        VXBLTFAST_HUE | VXBLTFAST_OPACITY | VXBLTFAST_EFFECTOPACITY,
        VXBLTFAST_COLORIZE | VXBLTFAST_OPACITY,
        VXBLTFAST_COLORIZE | VXBLTFAST_KEYSRC | VXBLTFAST_EFFECTOPACITY,
    };
    constexpr int kCases = 1200;
    int changed = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG dw = 1 + LONG(random() % 100), dh = 1 + LONG(random() % 12);
        const LONG sw = 1 + LONG(random() % 90), sh = 1 + LONG(random() % 12);
        CVexaSurface destination(&draw), sprite(&draw);
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(sprite.CreateSurface(0, sw, sh), VX_OK);
        const COLORREF keyColor = random() & 0xFFFFFF;
        const DWORD key = Native(keyColor);
        FillRandom(destination, random, format555, key, 4);
        FillRandom(sprite, random, format555, key, 3);
        // About one row in three gets a run of 16 to 39 key pixels, cut off at the sprite's right
        // edge. Long runs give the vector rows whole groups with nothing to draw, which scattered
        // keys seldom do.
        for (LONG y = 0; y < sh; ++y)
            if (random() % 3 == 0)
                for (LONG x = LONG(random() % sw), end = std::min(sw, x + 16 + LONG(random() % 24)); x < end; ++x)
                    LogicalPixel(sprite, x, y) = WORD(key);
        // In about one case in five the destination is its own source. The rectangle is then
        // bounded by the destination's size, and the colour key is set on that same surface.
        const bool fromItself = random() % 5 == 0;
        CVexaSurface& source = fromItself ? destination : sprite;
        source.SetColorKey(keyColor);
        const LONG width = LONG(fromItself ? dw : sw), height = LONG(fromItself ? dh : sh);
        RECT rect = {LONG(random() % width), LONG(random() % height), 0, 0};
        // The rectangle is never empty and stays inside the source: with width 10 and left 7, the
        // remainder is 0 to 2 and right is 8 to 10.
        rect.right = rect.left + 1 + LONG(random() % (width - rect.left));
        rect.bottom = rect.top + 1 + LONG(random() % (height - rect.top));
        // A sprite may be larger than the destination, so the rectangle is cut to fit before a
        // position is drawn. With dw = 5 and a rectangle 9 wide, it becomes 5 wide, the modulus
        // for x is 1 and x is 0; uncut, the modulus would be -3.
        rect.right = std::min(rect.right, rect.left + dw);
        rect.bottom = std::min(rect.bottom, rect.top + dh);
        const LONG x = LONG(random() % (dw - (rect.right - rect.left) + 1));
        const LONG y = LONG(random() % (dh - (rect.bottom - rect.top) + 1));
        const DWORD flags = flagSets[random() % std::size(flagSets)];
        // Values in braces are evaluated from left to right, so the random draws keep a fixed
        // order and a case can be repeated from its seed. The third value ranges from -180 to 180,
        // both included.
        _VXBLTFASTFX fx = {DWORD(random() & 0xFFFFFF), kOpacities[random() % std::size(kOpacities)],
                           LONG(random() % 361) - 180, DWORD(random() & 0xFFFFFF),
                           random() % 4 == 0 ? 0 : kOpacities[random() % std::size(kOpacities)]};
        // Everything random is drawn before the lambda, which draws nothing itself, so running it
        // at another level does not disturb the sequence.
        changed += ExpectSameAsScalar(destination, GetParam(), [&] {
            return destination.BltFast(x, y, &source, &rect, flags, &fx);
        });
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    // After an early stop the count covers only some of the cases, and the check below would add a
    // second, misleading failure.
    if (!finished) return;
    // Two levels that both draw nothing agree as well, so the comparison proves little unless
    // pixels change. More than 900 of the 1200 cases must do so.
    EXPECT_GT(changed, kCases * 3 / 4) << "the cases must mostly draw";
}

TEST_P(VectorLevelTest, FillRectMatchesTheScalarLevelOnRandomCases)
{
    constexpr int kCases = 400;
    int changed = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + LONG(random() % 100), h = 1 + LONG(random() % 12);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        FillRandom(surface, random, format555);
        // About one case in four fills with a null rectangle. The random rectangle is drawn
        // anyway, so the later draws do not depend on this choice.
        const bool whole = random() % 4 == 0;
        RECT rect = {LONG(random() % w), LONG(random() % h), 0, 0};
        rect.right = rect.left + 1 + LONG(random() % (w - rect.left));
        rect.bottom = rect.top + 1 + LONG(random() % (h - rect.top));
        // Three cases in four ask for opacity; the rest pass no flags, although fx is filled in
        // for both.
        const DWORD flags = random() % 4 == 0 ? 0 : VXFILLRECT_OPACITY;
        _VXFILLRECTFX fx = {kOpacities[random() % std::size(kOpacities)]};
        const COLORREF color = random() & 0xFFFFFF;
        changed += ExpectSameAsScalar(surface, GetParam(), [&] {
            return surface.FillRect(whole ? nullptr : &rect, color, flags, &fx);
        });
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    if (!finished) return;
    EXPECT_GT(changed, kCases * 3 / 4) << "the cases must mostly draw";
}

// Gradients in every direction, plain and dithered, at every opacity class:
// rows of one colour go through the vector fill rows.
TEST_P(VectorLevelTest, GradientRectMatchesTheScalarLevelOnRandomCases)
{
    const DWORD directions[] = {VXGRADIENTRECT_TOPTOBOTTOM, VXGRADIENTRECT_BOTTOMTOTOP, VXGRADIENTRECT_LEFTTORIGHT,
                                VXGRADIENTRECT_RIGHTTOLEFT};
    constexpr int kCases = 200;
    int changed = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + LONG(random() % 100), h = 1 + LONG(random() % 12);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        FillRandom(surface, random, format555);
        const DWORD direction = directions[random() % std::size(directions)];
        const bool vertical = direction == VXGRADIENTRECT_TOPTOBOTTOM || direction == VXGRADIENTRECT_BOTTOMTOTOP;
        // The gradient's length follows its direction, h for the vertical ones and w for the
        // horizontal ones, to suit the call below, which passes no rectangle.
        CVexaGradient gradient(&draw, DWORD(vertical ? h : w), random() & 0xFFFFFF, random() & 0xFFFFFF);
        // Dithering is on in about a third of the cases and opacity in half, drawn independently,
        // so all four pairings can occur with each direction.
        const DWORD flags = direction | (random() % 3 == 0 ? VXGRADIENTRECT_DITHER : 0) |
                            (random() % 2 ? VXGRADIENTRECT_OPACITY : 0);
        _VXGRADIENTRECTFX fx = {kOpacities[random() % std::size(kOpacities)], DWORD(random() % 4)};
        changed += ExpectSameAsScalar(surface, GetParam(),
                                      [&] { return surface.GradientRect(nullptr, &gradient, flags, &fx); });
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    if (!finished) return;
    EXPECT_GT(changed, kCases * 3 / 4) << "the cases must mostly draw";
}

}  // namespace
