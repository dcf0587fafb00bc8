// The vector rows of the gradient and stretch kernels at every level against
// the scalar rows, in the same binary: every row form, combination and
// opacity class at widths 0 to 33 and a few longer ones, at both start
// alignments, forwards and mirrored, with guard pixels and tables and source
// rows exactly as long as they must be; stretch rows whose steps make them
// share source rows, apart from and over their source; then whole
// operations at each level against the scalar level on random cases in
// every orientation and both formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <type_traits>
#include <vector>

#include "render/clip.h"
#include "render/kernels/opacity_dispatch.h"
#include "render/kernels/stretch_kernel.h"
#include "render/pixel_reference.h"
#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

// How a run of random whole stretches is drawn: the flag sets it picks from,
// the largest destination and source, whether the destination rectangle is
// a whole or halved multiple of the source's size on each side (otherwise any
// size), whether one case in three has its own clip rectangle, and one case
// in how many copies from the destination itself.
struct RandomStretches {
    std::vector<DWORD> flagSets;
    LONG destinationWidth, destinationHeight;
    LONG sourceWidth, sourceHeight;
    bool scaledByFactors;
    bool randomClip;
    unsigned fromItselfOneIn;
};

class GeometryLevelTest : public VectorLevelTest {
protected:
    void ExpectStretchesMatchTheScalarLevel(const RandomStretches& run);
};

VEXA_AT_EVERY_VECTOR_LEVEL(GeometryLevelTest);

constexpr LONG kWidths[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,  18,
                            19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 47, 64, 100, 643};
constexpr LONG kGradientRows = 4;  // both row parities, twice
constexpr LONG kGuard = 3;

template <class Format, bool kAlongRows, bool kDither, OpacityMode kMode>
void CheckGradientForm(const FormatVectors& vectors, DWORD opacity, std::mt19937& random)
{
    constexpr DWORD kMask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;
    const GradientVectorsFn rowVectors =
        vectors.geometry.gradient[GradientFormIndex<kAlongRows, kDither>()][ModeColumn(kMode)];
    ASSERT_NE(rowVectors, nullptr);
    for (DWORD shift : {0u, 1u, 2u, 5u, 31u})
        for (LONG width : kWidths)
            for (LONG offset = 0; offset < 2; ++offset) {
                // An even stride keeps every row at the alignment of the first.
                const LONG stride = width + 2 * kGuard + 2;
                std::vector<WORD> expected(size_t(stride * kGradientRows + 2 * kGuard));
                for (WORD& pixel : expected) pixel = WORD(random());
                std::vector<WORD> actual = expected;
                std::vector<WORD> table(kAlongRows ? size_t(std::max<LONG>(width, 1)) : size_t(kGradientRows));
                for (WORD& entry : table) entry = WORD(random() & kMask);
                GradientParams params{table.data(), DWORD(table.size()), shift, opacity};
                const Extent extent{width, kGradientRows};
                GradientRows<Format, kAlongRows, kDither, kMode>::Run({expected.data() + kGuard + offset, stride},
                                                                      extent, params);
                params.rowVectors = rowVectors;
                GradientRows<Format, kAlongRows, kDither, kMode>::Run({actual.data() + kGuard + offset, stride},
                                                                      extent, params);
                ASSERT_EQ(actual, expected) << "along " << kAlongRows << " dither " << kDither << " opacity "
                                            << opacity << " shift " << shift << " width " << width << " offset "
                                            << offset;
            }
}

template <class Format>
void CheckGradientRowsOfFormat(const FormatVectors& vectors)
{
    std::mt19937 random(kSeed);
    for (DWORD opacity : kOpacities)
        WithDrawingMode(ModeOf(opacity), [&](auto kMode) {
            CheckGradientForm<Format, false, true, kMode()>(vectors, opacity, random);
            CheckGradientForm<Format, true, false, kMode()>(vectors, opacity, random);
            CheckGradientForm<Format, true, true, kMode()>(vectors, opacity, random);
        });
}

TEST_P(GeometryLevelTest, GradientRowsMatchTheScalarRowsAtEveryWidthAndAlignment)
{
    ASSERT_NO_FATAL_FAILURE(CheckGradientRowsOfFormat<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckGradientRowsOfFormat<CVexaDisplay565>(kernels->format565));
}

// Enlarging (exactly and not), one to one, shrinking, and the smallest step
// and one of 64 source pixels per pixel.
constexpr DWORD kStretchSteps[] = {0x0001, 0x8000, 0xAAAB, 0x10000, 0x12345, 0x18000, 0x20000, 0x55555, 0x400000};

// The row widths of the stretch rows: every width to 33 and a few longer.
constexpr LONG kStretchWidths[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                   18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 47, 64, 100};

template <class Format>
void CheckStretchRows(const FormatVectors& vectors)
{
    const WORD mask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;
    constexpr LONG kRows = 2;
    std::mt19937 random(kSeed);
    for (CopyForm form : kSourceForms)
        for (DWORD opacity : kOpacities) {
            const OpacityMode mode = ModeOf(opacity);
            const StretchRowsFn scalar = kStretchLoops<Format>(form, mode);
            const StretchVectorsFn rowVectors = vectors.geometry.stretch(form, mode);
            ASSERT_NE(rowVectors, nullptr);
            const CopyRule rule{form != CopyForm::kPlain ? kKey : kNoColorKey, 0x5A5Au & mask, opacity};
            for (KeyPattern pattern : kKeyPatterns)
                for (DWORD step : kStretchSteps)
                    for (LONG width : kStretchWidths)
                        for (LONG offset = 0; offset < 2; ++offset)
                            for (bool mirrored : {false, true}) {
                                // Source rows hold exactly the columns the row samples.
                                const LONG columns =
                                    width ? LONG((uint64_t(width - 1) * step >> 16) + 1) : 1;
                                std::vector<WORD> source(size_t(columns) * kRows);
                                for (size_t i = 0; i < source.size(); ++i)
                                    source[i] = SourcePixel(pattern, int(i % size_t(columns)), random, mask);
                                const LONG stride = width + 2 * kGuard + 2;
                                std::vector<WORD> expected(size_t(stride * kRows + 2 * kGuard));
                                for (WORD& pixel : expected) pixel = WORD(random());
                                std::vector<WORD> actual = expected;
                                const Extent extent{width, kRows};
                                auto plane = [&](std::vector<WORD>& pixels) {
                                    return Mirrored(Plane<WORD>{pixels.data() + kGuard + offset, stride}, extent,
                                                    mirrored, false);
                                };
                                const Plane<const WORD> sourcePlane{source.data(), columns};
                                const StretchSteps steps{step, 0x10000};
                                scalar(plane(expected), sourcePlane, extent, steps, rule, nullptr);
                                scalar(plane(actual), sourcePlane, extent, steps, rule, rowVectors);
                                ASSERT_EQ(actual, expected)
                                    << "form " << int(form) << " opacity " << opacity << " pattern "
                                    << int(pattern) << " step " << std::hex << step << std::dec << " width "
                                    << width << " offset " << offset << " mirrored " << mirrored;
                            }
        }
}

TEST_P(GeometryLevelTest, StretchRowsMatchTheScalarRowsAtEveryWidthStepAndAlignment)
{
    ASSERT_NO_FATAL_FAILURE(CheckStretchRows<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckStretchRows<CVexaDisplay565>(kernels->format565));
}

// The row steps that make destination rows share source rows: by exactly
// two and three, unevenly (rows taken twice or once), one to one and
// shrinking.
constexpr DWORD kRowSteps[] = {0x8000, 0x5555, 0xC000, 0x10000, 0x18000};

// Draws rows with the scalar loop alone and with the level's rows from the
// same memory and expects the same memory.
template <class MakePlanes>
::testing::AssertionResult SameStretchAsScalar(std::vector<WORD> memory, StretchRowsFn loop,
                                               StretchVectorsFn rowVectors, Extent extent, StretchSteps steps,
                                               const CopyRule& rule, MakePlanes planes)
{
    std::vector<WORD> expected = memory;
    const auto [scalarDestination, scalarSource] = planes(expected);
    loop(scalarDestination, scalarSource, extent, steps, rule, nullptr);
    const auto [destination, source] = planes(memory);
    loop(destination, source, extent, steps, rule, rowVectors);
    if (memory == expected) return ::testing::AssertionSuccess();
    const auto differs = std::mismatch(memory.begin(), memory.end(), expected.begin());
    return ::testing::AssertionFailure() << "first difference at element " << differs.first - memory.begin();
}

// Rectangles of rows at the row steps, every combination and opacity class,
// every width, forwards and mirrored along either axis, from a source apart
// from the destination: where rows share a source row the level's rows may
// copy the row before, and must still give the scalar rows' pixels.
template <class Format>
void CheckRowsSharingSourceRows(const FormatVectors& vectors)
{
    const WORD mask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;
    constexpr LONG kRows = 5;
    std::mt19937 random(kSeed);
    for (CopyForm form : kSourceForms)
        for (DWORD opacity : kOpacities) {
            const OpacityMode mode = ModeOf(opacity);
            const CopyRule rule{form != CopyForm::kPlain ? kKey : kNoColorKey, 0x5A5Au & mask, opacity};
            for (DWORD rowStep : kRowSteps)
                for (DWORD step : {0x8000u, 0xAAABu, 0x10000u})
                    for (LONG width : kStretchWidths)
                        for (LONG offset = 0; offset < 2; ++offset)
                            for (int mirrors = 0; mirrors < 4; ++mirrors) {
                                const LONG columns = width ? LONG((uint64_t(width - 1) * step >> 16) + 1) : 1;
                                const LONG sourceRows = LONG((uint64_t(kRows - 1) * rowStep >> 16) + 1);
                                const LONG stride = width + 2 * kGuard + 2;
                                // The destination's rows, then the source's.
                                const size_t sourceAt = size_t(stride * kRows + 2 * kGuard);
                                std::vector<WORD> memory(sourceAt + size_t(columns * sourceRows));
                                for (size_t i = 0; i < memory.size(); ++i)
                                    memory[i] = SourcePixel(KeyPattern::kScattered, int(i), random, mask);
                                const Extent extent{width, kRows};
                                ASSERT_TRUE(SameStretchAsScalar(
                                    memory, kStretchLoops<Format>(form, mode),
                                    vectors.geometry.stretch(form, mode), extent, StretchSteps{step, rowStep},
                                    rule,
                                    [&](std::vector<WORD>& pixels) {
                                        return std::pair{Mirrored(Plane<WORD>{pixels.data() + kGuard + offset, stride},
                                                                  extent, mirrors & 1, mirrors & 2),
                                                         Plane<const WORD>{pixels.data() + sourceAt, columns}};
                                    }))
                                    << "form " << int(form) << " opacity " << opacity << " row step "
                                    << std::hex << rowStep << " step " << step << std::dec << " width " << width
                                    << " offset " << offset << " mirrors " << mirrors;
                            }
        }
}

TEST_P(GeometryLevelTest, StretchRowsSharingSourceRowsMatchTheScalarRows)
{
    ASSERT_NO_FATAL_FAILURE(CheckRowsSharingSourceRows<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckRowsSharingSourceRows<CVexaDisplay565>(kernels->format565));
}

// Rows sharing source rows stretched onto the memory of the source, the
// destination from more than two rows before to more than two rows after
// it, its rows as far apart as the source's or overlapping one another,
// forwards and mirrored: a row may stand for the row before only where
// neither writes the samples they share and the two lie apart.
TEST_P(GeometryLevelTest, StretchRowsSharingSourceRowsOverlappingTheSourceMatchTheScalarRows)
{
    constexpr LONG kWidth = 24, kStride = 32, kRows = 6, kReach = 2 * kStride + kWidth;
    constexpr LONG kMargin = kReach + kWidth;
    std::mt19937 random(kSeed);
    for (CopyForm form : kSourceForms)
        for (DWORD opacity : {128u, 200u, 255u}) {
            const OpacityMode mode = ModeOf(opacity);
            const CopyRule rule{form != CopyForm::kPlain ? kKey : kNoColorKey, 0x5A5A, opacity};
            for (DWORD rowStep : {0x8000u, 0x5555u})
                for (DWORD step : {0x8000u, 0x10000u})
                    for (LONG destinationStride : {kStride, LONG{5}})
                        for (int mirrors = 0; mirrors < 4; ++mirrors)
                            for (LONG shift = -kReach; shift <= kReach; ++shift) {
                                std::vector<WORD> memory(size_t(2 * kMargin + kStride * kRows));
                                for (size_t i = 0; i < memory.size(); ++i)
                                    memory[i] = SourcePixel(KeyPattern::kScattered, int(i), random, 0xFFFF);
                                const Extent extent{kWidth, kRows};
                                ASSERT_TRUE(SameStretchAsScalar(
                                    memory, kStretchLoops<CVexaDisplay565>(form, mode),
                                    kernels->format565.geometry.stretch(form, mode), extent,
                                    StretchSteps{step, rowStep}, rule,
                                    [&](std::vector<WORD>& pixels) {
                                        WORD* source = pixels.data() + kMargin;
                                        return std::pair{Mirrored(Plane<WORD>{source + shift, destinationStride},
                                                                  extent, mirrors & 1, mirrors & 2),
                                                         Plane<const WORD>{source, kStride}};
                                    }))
                                    << "form " << int(form) << " opacity " << opacity << " row step "
                                    << std::hex << rowStep << " step " << step << std::dec << " destination stride "
                                    << destinationStride << " mirrors " << mirrors << " destination " << shift
                                    << " after the source";
                            }
        }
}

// A row stretched onto its own memory, the destination from 20 pixels
// before to 20 pixels after the source, forwards and mirrored: where the
// scalar row samples pixels it has just written, the level's row must too.
TEST_P(GeometryLevelTest, StretchRowsOverlappingTheirSourceMatchTheScalarRows)
{
    constexpr LONG kWidth = 60, kReach = 40;
    std::mt19937 random(kSeed);
    for (CopyForm form : kSourceForms)
        for (DWORD opacity : {128u, 200u, 255u}) {
            const OpacityMode mode = ModeOf(opacity);
            const StretchRowsFn scalar = kStretchLoops<CVexaDisplay565>(form, mode);
            const StretchVectorsFn rowVectors = kernels->format565.geometry.stretch(form, mode);
            const CopyRule rule{form != CopyForm::kPlain ? kKey : kNoColorKey, 0x5A5A, opacity};
            for (DWORD step : {0x8000u, 0x10000u, 0x18000u})
                for (bool mirrored : {false, true})
                    for (LONG shift = -kReach / 2; shift <= kReach / 2; ++shift) {
                        std::vector<WORD> expected(size_t(kWidth * 2 + 2 * kReach));
                        for (size_t i = 0; i < expected.size(); ++i)
                            expected[i] = SourcePixel(KeyPattern::kScattered, int(i), random, 0xFFFF);
                        std::vector<WORD> actual = expected;
                        const Extent extent{kWidth, 1};
                        auto draw = [&](std::vector<WORD>& pixels, StretchVectorsFn with) {
                            WORD* source = pixels.data() + kReach;
                            scalar(Mirrored(Plane<WORD>{source + shift, 0}, extent, mirrored, false),
                                   Plane<const WORD>{source, 0}, extent, StretchSteps{step, 0x10000}, rule, with);
                        };
                        draw(expected, nullptr);
                        draw(actual, rowVectors);
                        ASSERT_EQ(actual, expected) << "form " << int(form) << " opacity " << opacity
                                                    << " step " << std::hex << step << std::dec << " mirrored "
                                                    << mirrored << " destination " << shift << " after the source";
                    }
        }
}

void GeometryLevelTest::ExpectStretchesMatchTheScalarLevel(const RandomStretches& run)
{
    // The factors a side of a scaled rectangle is multiplied by: 2, 3, 3 / 2,
    // 1 and 1 / 2.
    struct Scale {
        LONG times, per;
    };
    constexpr Scale kScales[] = {{2, 1}, {3, 1}, {3, 2}, {1, 1}, {1, 2}};
    constexpr int kCases = 800;
    int changed = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG dw = (run.scaledByFactors ? 8 : 1) + LONG(random() % run.destinationWidth);
        const LONG dh = (run.scaledByFactors ? 2 : 1) + LONG(random() % run.destinationHeight);
        const LONG sw = 1 + LONG(random() % run.sourceWidth), sh = 1 + LONG(random() % run.sourceHeight);
        CVexaSurface destination(&draw), sprite(&draw);
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(sprite.CreateSurface(0, sw, sh), VX_OK);
        RECT clip = {0, 0, dw, dh};
        if (run.randomClip && random() % 3 == 0)
            clip = {LONG(random() % dw), LONG(random() % dh), dw - LONG(random() % dw), dh - LONG(random() % dh)};
        if (IsEmptyRect(clip)) clip = {0, 0, dw, dh};
        ASSERT_EQ(destination.SetClipper(&clip), VX_OK);
        const COLORREF keyColor = random() & 0xFFFFFF;
        FillRandom(destination, random, format555, Native(keyColor), 4);
        FillRandom(sprite, random, format555, Native(keyColor), 3);
        const bool fromItself = random() % run.fromItselfOneIn == 0;
        CVexaSurface& source = fromItself ? destination : sprite;
        source.SetColorKey(keyColor);
        const LONG width = fromItself ? dw : sw, height = fromItself ? dh : sh;
        RECT from = {LONG(random() % width), LONG(random() % height), 0, 0};
        from.right = from.left + 1 + LONG(random() % (width - from.left));
        from.bottom = from.top + 1 + LONG(random() % (height - from.top));
        RECT to;
        if (run.scaledByFactors) {
            const Scale across = kScales[random() % std::size(kScales)];
            const Scale down = kScales[random() % std::size(kScales)];
            to = {LONG(random() % dw) - 4, LONG(random() % dh) - 2, 0, 0};
            to.right = to.left + std::max(LONG{1}, LONG(RectWidth(from) * across.times / across.per));
            to.bottom = to.top + std::max(LONG{1}, LONG(RectHeight(from) * down.times / down.per));
        } else {
            to = {LONG(random() % dw) - 8, LONG(random() % dh) - 2, 0, 0};
            to.right = to.left + 1 + LONG(random() % 120);
            to.bottom = to.top + 1 + LONG(random() % 14);
        }
        DWORD flags = run.flagSets[random() % run.flagSets.size()];
        if (random() % 3 != 0) flags |= VXBLT_MIRRORLEFTRIGHT;
        if (random() % 3 == 0) flags |= VXBLT_MIRRORUPDOWN;
        _VXBLTFX fx{};
        fx.dwFillColor = random() & 0xFFFFFF;
        fx.dwOpacity = kOpacities[random() % std::size(kOpacities)];
        changed += ExpectSameAsScalar(destination, GetParam(),
                                      [&] { return destination.Blt(&to, &source, &from, flags, &fx); });
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    if (!finished) return;
    EXPECT_GT(changed, kCases / 2) << "the cases must mostly draw";
}

// Random stretches, enlarging and shrinking, with every combination of key,
// fill, opacity and mirrors, partly outside the clip rectangle, some from the
// destination itself.
TEST_P(GeometryLevelTest, StretchBltMatchesTheScalarLevelOnRandomCases)
{
    ExpectStretchesMatchTheScalarLevel({.flagSets = {0, VXBLT_KEYSRC, VXBLT_OPACITY,
                                                            VXBLT_KEYSRC | VXBLT_OPACITY,
                                                            VXBLT_KEYSRC | VXBLT_COLORFILL,
                                                            VXBLT_KEYSRC | VXBLT_COLORFILL | VXBLT_OPACITY},
                                               .destinationWidth = 100,
                                               .destinationHeight = 12,
                                               .sourceWidth = 90,
                                               .sourceHeight = 12,
                                               .scaledByFactors = false,
                                               .randomClip = false,
                                               .fromItselfOneIn = 5});
}

// Random stretches whose steps repeat rows: each side of the rectangle is the
// source's times 2 or 3, times 3 / 2, the same or halved, as often plain
// opaque copies as keyed, filled and translucent ones, mirrored, partly
// clipped, and one time in three from an overlapping part of the destination
// itself.
TEST_P(GeometryLevelTest, StretchBltSharingSourceRowsMatchesTheScalarLevelOnRandomCases)
{
    ExpectStretchesMatchTheScalarLevel({.flagSets = {0, 0, VXBLT_OPACITY, VXBLT_KEYSRC,
                                                            VXBLT_KEYSRC | VXBLT_OPACITY,
                                                            VXBLT_KEYSRC | VXBLT_COLORFILL},
                                               .destinationWidth = 120,
                                               .destinationHeight = 40,
                                               .sourceWidth = 60,
                                               .sourceHeight = 20,
                                               .scaledByFactors = true,
                                               .randomClip = true,
                                               .fromItselfOneIn = 3});
}

// Random lines, mostly along one axis (the axis that is a memory row in the
// orientation runs through the vector fill rows), plain, translucent and
// antialiased, partly outside the clip rectangle.
TEST_P(GeometryLevelTest, DrawLineMatchesTheScalarLevelOnRandomCases)
{
    const DWORD flagSets[] = {0, VXLINE_OPACITY, VXLINE_ANTIALIAS, VXLINE_OPACITY | VXLINE_ANTIALIAS};
    constexpr int kCases = 400;
    int changed = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG w = 1 + LONG(random() % 100), h = 1 + LONG(random() % 40);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, w, h), VX_OK);
        RECT clip = {0, 0, w, h};
        ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
        FillRandom(surface, random, format555);
        LONG x1 = LONG(random() % (w + 6)) - 3, y1 = LONG(random() % (h + 6)) - 3;
        LONG x2 = LONG(random() % (w + 6)) - 3, y2 = LONG(random() % (h + 6)) - 3;
        if (random() % 3 != 0) (random() % 2 ? y2 : x2) = random() % 2 ? y1 : x1;
        if (random() % 2) y2 = y1;
        const DWORD flags = flagSets[random() % std::size(flagSets)];
        _VXLINEFX fx = {kOpacities[random() % std::size(kOpacities)]};
        const COLORREF color = random() & 0xFFFFFF;
        changed += ExpectSameAsScalar(surface, GetParam(),
                                      [&] { return surface.DrawLine(x1, y1, x2, y2, color, flags, &fx); });
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    if (!finished) return;
    EXPECT_GT(changed, kCases / 2) << "the cases must mostly draw";
}

}  // namespace
