// The vector rows of the alpha blits at every kernel level against the
// scalar rows, in the same binary: every alpha value of each source kind,
// offset and stretched rows at every width and alignment with guard pixels,
// rows that share memory with their sources, and whole AlphaBltFast and
// AlphaBlt calls at each level against the scalar level on random cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "render/alpha_sources_fill.h"
#include "render/kernels/alpha_kernels.h"
#include "render/pixel_reference.h"
#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

class AlphaVectorLevelTest : public VectorLevelTest {};

VEXA_AT_EVERY_VECTOR_LEVEL(AlphaVectorLevelTest);

enum class Kind { kAlphaSurface, kRgba16, kRgba32 };
constexpr Kind kKinds[] = {Kind::kAlphaSurface, Kind::kRgba16, Kind::kRgba32};

const char* NameOf(Kind kind)
{
    return kind == Kind::kAlphaSurface ? "alpha surface" : kind == Kind::kRgba16 ? "RGBA16" : "RGBA32";
}

// How a row's alphas are spread: transparent, full and partial alphas mixed
// at random; a run of transparent elements long enough to cover whole
// registers; full alphas throughout.
enum class AlphaPattern { kMixed, kTransparentRun, kFull };
constexpr AlphaPattern kPatterns[] = {AlphaPattern::kMixed, AlphaPattern::kTransparentRun, AlphaPattern::kFull};

// The source elements of one kind over a row: `colour` holds the alpha
// surface's colours, `alpha` its alpha pixels or the RGBA elements (their
// 32-bit form in `rgba32`). Every bit is random where the rules ignore it
// (bit 15 of 5-5-5 colours and alphas, bits 8-15 of RGBA 32-bit elements).
struct RowSources {
    std::vector<WORD> colour, alpha;
    std::vector<uint32_t> rgba32;

    RowSources(Kind kind, size_t size, AlphaPattern pattern, std::mt19937& random)
        : colour(size), alpha(size), rgba32(size)
    {
        for (size_t i = 0; i < size; ++i) {
            const DWORD choice = pattern == AlphaPattern::kFull ? 1
                                 : pattern == AlphaPattern::kTransparentRun && i >= 3 && i < 3 + 35
                                     ? 0
                                     : random() % 3;
            const DWORD bits = random();
            colour[i] = WORD(random());
            switch (kind) {
            case Kind::kAlphaSurface:
                alpha[i] = WORD(choice == 0 ? 0 : choice == 1 ? 0xFFFF - (bits & 0x801F) : bits);
                break;
            case Kind::kRgba16:
                alpha[i] = WORD(choice == 0 ? bits & 0xFFF0 : choice == 1 ? bits | 0xF : bits);
                break;
            case Kind::kRgba32: {
                const DWORD full = bits % 2 ? 254 : 255;
                rgba32[i] = (bits & 0xFFFFFF00) | (choice == 0 ? 0 : choice == 1 ? full : random() & 0xFF);
                break;
            }
            }
        }
    }
};

// The sources of a kernel call: the alpha surface's colours and alphas, or
// the RGBA elements (16-bit ones in `alpha`).
struct SourceStarts {
    const WORD* colour;
    const WORD* alpha;
    const uint32_t* rgba32;
};

SourceStarts StartsOf(const RowSources& s, size_t colourOffset, size_t alphaOffset)
{
    return {s.colour.data() + colourOffset, s.alpha.data() + alphaOffset, s.rgba32.data() + alphaOffset};
}

// One kind's kernel at the active level; the offset kernels take a plane,
// the stretching kernels a mirrored plane and steps. Every source has the
// outer step sourceStep.
template <class Format>
void DrawOffset(Kind kind, const Plane<WORD>& destination, Extent extent, DWORD opacityValue, SourceStarts s,
                ptrdiff_t sourceStep)
{
    Opacity opacity;
    ASSERT_EQ(DecodeOpacity(opacityValue, opacity), VX_OK);
    switch (kind) {
    case Kind::kAlphaSurface:
        AlphaSurfaceOffsetKernel<Format>::Run(destination, extent, opacity, Plane<const WORD>{s.colour, sourceStep},
                                              Plane<const WORD>{s.alpha, sourceStep});
        break;
    case Kind::kRgba16:
        Rgba16OffsetKernel<Format>::Run(destination, extent, opacity, Plane<const WORD>{s.alpha, sourceStep});
        break;
    case Kind::kRgba32:
        Rgba32OffsetKernel<Format>::Run(destination, extent, opacity, Plane<const uint32_t>{s.rgba32, sourceStep});
        break;
    }
}

template <class Format>
void DrawStretch(Kind kind, const MirroredPlane<WORD>& destination, Extent extent, StretchSteps steps,
                 DWORD opacityValue, SourceStarts s, ptrdiff_t sourceStep)
{
    Opacity opacity;
    ASSERT_EQ(DecodeOpacity(opacityValue, opacity), VX_OK);
    switch (kind) {
    case Kind::kAlphaSurface:
        AlphaSurfaceStretchKernel<Format>::Run(destination, extent, steps, opacity,
                                               Plane<const WORD>{s.colour, sourceStep},
                                               Plane<const WORD>{s.alpha, sourceStep});
        break;
    case Kind::kRgba16:
        Rgba16StretchKernel<Format>::Run(destination, extent, steps, opacity, Plane<const WORD>{s.alpha, sourceStep});
        break;
    case Kind::kRgba32:
        Rgba32StretchKernel<Format>::Run(destination, extent, steps, opacity,
                                         Plane<const uint32_t>{s.rgba32, sourceStep});
        break;
    }
}

// Runs draw() on a copy of `memory` at the scalar level and at `level`; the
// two copies must be equal.
template <class Draw>
::testing::AssertionResult SameAtBothLevels(KernelLevel level, const std::vector<WORD>& memory, Draw draw)
{
    std::vector<WORD> scalar = memory, vector = memory;
    if (SetKernelLevel(KernelLevel::kScalar) != VX_OK) return ::testing::AssertionFailure() << "no scalar level";
    draw(scalar);
    if (SetKernelLevel(level) != VX_OK) return ::testing::AssertionFailure() << "no vector level";
    draw(vector);
    for (size_t i = 0; i < memory.size(); ++i)
        if (scalar[i] != vector[i])
            return ::testing::AssertionFailure() << "element " << i << ": scalar 0x" << std::hex << scalar[i]
                                                 << ", vector 0x" << vector[i];
    return ::testing::AssertionSuccess();
}

// Every 16-bit alpha pixel and RGBA 16-bit element, and every RGBA 32-bit
// alpha under every colour, in one long row per mode: the vector rows give
// the scalar rows' pixels.
template <class Format>
void CheckEveryAlphaValue(KernelLevel level)
{
    constexpr size_t kCount = 0x10000;
    std::mt19937 random(kSeed);
    RowSources s(Kind::kAlphaSurface, kCount, AlphaPattern::kMixed, random);
    std::vector<WORD> destination(kCount);
    for (size_t i = 0; i < kCount; ++i) {
        s.alpha[i] = WORD(i);
        s.rgba32[i] = DWORD(i) << 16 | (DWORD(i) * 167 & 0xFF);
        destination[i] = WORD(random());
    }
    for (Kind kind : kKinds)
        for (DWORD opacity : kOpacities)
            ASSERT_TRUE(SameAtBothLevels(level, destination, [&](std::vector<WORD>& d) {
                DrawOffset<Format>(kind, {d.data(), 0}, {LONG(kCount), 1}, opacity, StartsOf(s, 0, 0), 0);
            })) << NameOf(kind) << " opacity " << opacity;
}

TEST_P(AlphaVectorLevelTest, EveryAlphaValueMatchesTheScalarRows)
{
    ASSERT_NO_FATAL_FAILURE(CheckEveryAlphaValue<CVexaDisplay555>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(CheckEveryAlphaValue<CVexaDisplay565>(GetParam()));
}

std::vector<LONG> RowWidths()
{
    std::vector<LONG> widths(34);
    std::iota(widths.begin(), widths.end(), 0);
    widths.insert(widths.end(), {47, 64, 100});
    return widths;
}

constexpr size_t kGuard = 2;

// Offset rows at widths 0 to 33 and a few longer ones, the destination, the
// colours and the alphas each at both sides of a word (all three alignment
// classes of the scalar rows), two rows, guard pixels around the
// destination.
template <class Format>
void CheckOffsetRows(KernelLevel level)
{
    std::mt19937 random(kSeed);
    for (Kind kind : kKinds)
        for (DWORD opacity : kOpacities)
            for (AlphaPattern pattern : kPatterns)
                for (LONG width : RowWidths())
                    for (int offsets = 0; offsets < 8; ++offsets) {
                        const size_t dOffset = offsets & 1, cOffset = offsets >> 1 & 1, aOffset = offsets >> 2;
                        const ptrdiff_t step = ptrdiff_t(width) + 2 * kGuard + 2;
                        const RowSources s(kind, size_t(2 * step), pattern, random);
                        std::vector<WORD> memory(size_t(2 * step));
                        for (WORD& pixel : memory) pixel = WORD(random());
                        ASSERT_TRUE(SameAtBothLevels(level, memory, [&](std::vector<WORD>& d) {
                            DrawOffset<Format>(kind, {d.data() + kGuard + dOffset, step}, {width, 2}, opacity,
                                               StartsOf(s, kGuard + cOffset, kGuard + aOffset), step);
                        })) << NameOf(kind)
                            << " opacity " << opacity << " pattern " << int(pattern) << " width " << width
                            << " offsets " << dOffset << "/" << cOffset << "/" << aOffset;
                    }
}

TEST_P(AlphaVectorLevelTest, OffsetRowsMatchTheScalarRowsAtEveryWidthAndAlignment)
{
    ASSERT_NO_FATAL_FAILURE(CheckOffsetRows<CVexaDisplay555>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(CheckOffsetRows<CVexaDisplay565>(GetParam()));
}

// Stretched rows at the same widths, forwards and mirrored, at steps that
// shrink, repeat and enlarge (exact and inexact ratios), three rows of which
// the second repeats the first, guard pixels around the destination.
template <class Format>
void CheckStretchRows(KernelLevel level)
{
    const DWORD steps[] = {0x10000, 0x8000, 0x5555, 0x18000, 0x2A3C5, 0xFFFF, 0x40000};
    std::mt19937 random(kSeed);
    for (Kind kind : kKinds)
        for (DWORD opacity : kOpacities)
            for (AlphaPattern pattern : kPatterns)
                for (LONG width : RowWidths())
                    for (DWORD step : steps)
                        for (int form = 0; form < 4; ++form) {
                            const bool mirrored = form & 1;
                            const size_t dOffset = form >> 1;
                            const ptrdiff_t dStep = ptrdiff_t(width) + 2 * kGuard + 2;
                            const ptrdiff_t sStep = ptrdiff_t(uint64_t(width) * step >> 16) + 2;
                            const RowSources s(kind, size_t(2 * sStep), pattern, random);
                            std::vector<WORD> memory(size_t(3 * dStep));
                            for (WORD& pixel : memory) pixel = WORD(random());
                            ASSERT_TRUE(SameAtBothLevels(level, memory, [&](std::vector<WORD>& d) {
                                const Plane<WORD> plane{d.data() + kGuard + dOffset, dStep};
                                DrawStretch<Format>(kind, Mirrored(plane, {width, 3}, mirrored, false), {width, 3},
                                                    {step, 0x8000}, opacity, StartsOf(s, 0, 0), sStep);
                            })) << NameOf(kind)
                                << " opacity " << opacity << " pattern " << int(pattern) << " width " << width
                                << " step 0x" << std::hex << step << std::dec << " mirrored " << mirrored
                                << " offset " << dOffset;
                        }
}

TEST_P(AlphaVectorLevelTest, StretchRowsMatchTheScalarRowsAtEveryWidthStepAndDirection)
{
    ASSERT_NO_FATAL_FAILURE(CheckStretchRows<CVexaDisplay555>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(CheckStretchRows<CVexaDisplay565>(GetParam()));
}

// An alpha surface row drawn onto memory that also holds its colours or its
// alphas, the destination from 20 elements before to 20 after them: where
// the scalar row reads elements it has just written, the level's row must
// read the same.
TEST_P(AlphaVectorLevelTest, RowsSharingMemoryWithTheirSourcesMatchTheScalarRows)
{
    constexpr LONG kWidth = 60, kReach = 20;
    std::mt19937 random(kSeed);
    for (DWORD opacity : kOpacities)
        for (bool alphaShared : {false, true})
            for (bool stretched : {false, true})
                for (LONG shift = -kReach; shift <= kReach; ++shift) {
                    const RowSources s(Kind::kAlphaSurface, kWidth + 2 * kReach, AlphaPattern::kMixed, random);
                    const std::vector<WORD>& memory = alphaShared ? s.alpha : s.colour;
                    ASSERT_TRUE(SameAtBothLevels(GetParam(), memory, [&](std::vector<WORD>& d) {
                        SourceStarts starts = StartsOf(s, kReach, kReach);
                        (alphaShared ? starts.alpha : starts.colour) = d.data() + kReach;
                        WORD* at = d.data() + kReach + shift;
                        if (stretched)
                            DrawStretch<CVexaDisplay565>(Kind::kAlphaSurface, {at, 1, 0}, {kWidth, 1},
                                                         {0xC000, 0x10000}, opacity, starts, 0);
                        else
                            DrawOffset<CVexaDisplay565>(Kind::kAlphaSurface, {at, 0}, {kWidth, 1}, opacity, starts, 0);
                    })) << "opacity " << opacity << (alphaShared ? " alphas" : " colours") << " shared, "
                        << (stretched ? "stretched" : "offset") << ", destination " << shift
                        << " elements after them";
                }
}

LONG Below(std::mt19937& random, LONG n) { return LONG(random() % DWORD(n)); }

// A rectangle of a width x height surface.
RECT RandomRectIn(std::mt19937& random, LONG width, LONG height)
{
    RECT rect = {Below(random, width), Below(random, height), 0, 0};
    rect.right = rect.left + 1 + Below(random, width - rect.left);
    rect.bottom = rect.top + 1 + Below(random, height - rect.top);
    return rect;
}

// The flags and FX record of a random case: no opacity now and then, else
// an opacity of each mode (the row tests take every class, including those
// that leave the pixels as they were); mirrors for AlphaBlt.
struct CaseFx {
    DWORD flags;
    DWORD opacity;
};

CaseFx RandomFx(std::mt19937& random, bool mirrors)
{
    const DWORD opacities[] = {128, 200, 254, 255};
    CaseFx fx{0, opacities[random() % std::size(opacities)]};
    if (random() % 4 != 0) fx.flags |= VXALPHABLT_OPACITY;
    if (mirrors) fx.flags |= random() % 4 * VXALPHABLT_MIRRORLEFTRIGHT;
    return fx;
}

// Random sprites up to 100 pixels wide from each source kind, in every
// orientation and both formats, unscaled and stretched (mirrored now and
// then), clipped by the destination or by a smaller clip rectangle; now and
// then an alpha surface's colours are the destination itself.
TEST_P(AlphaVectorLevelTest, AlphaBltFastAndAlphaBltMatchTheScalarLevelOnRandomCases)
{
    constexpr int kCases = 1200;
    int changed = 0;
    for (int c = 0; c < kCases; ++c) {
        std::mt19937 random(kSeed + c);
        const DWORD orientation = kAllOrientations[c % 4];
        const bool format555 = c / 4 % 2 == 1;
        const Kind kind = kKinds[c / 8 % 3];
        const bool stretched = c / 24 % 2 == 1;
        SCOPED_TRACE(testing::Message() << "case " << c << " seed " << kSeed + c << " orientation " << orientation
                                        << (format555 ? " 555 " : " 565 ") << NameOf(kind)
                                        << (stretched ? " AlphaBlt" : " AlphaBltFast"));
        Reopen(orientation, format555, 128, 128);
        const LONG dw = 1 + Below(random, 100), dh = 1 + Below(random, 12);
        const LONG sw = 1 + Below(random, 100), sh = 1 + Below(random, 12);
        CVexaSurface destination(&draw), colours(&draw), alpha(&draw);
        CVexaRGBASurface rgba(&draw);
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        FillRandom(destination, random, format555);
        if (kind == Kind::kAlphaSurface) {
            ASSERT_EQ(colours.CreateSurface(0, sw, sh), VX_OK);
            ASSERT_EQ(alpha.CreateSurface(0, sw, sh), VX_OK);
            FillRandom(colours, random, format555);
            FillAlpha(alpha, random, format555);
        } else {
            ASSERT_EQ(rgba.CreateSurface(kind == Kind::kRgba16 ? VXSURFACE_RGBA16 : 0, sw, sh), VX_OK);
            FillRgba(rgba, random, format555);
        }
        const bool fromItself = kind == Kind::kAlphaSurface && random() % 5 == 0 && dw <= sw && dh <= sh;
        CVexaSurface& source = fromItself ? destination : colours;
        RECT clip = random() % 3 == 0 ? RandomRectIn(random, dw, dh) : RECT{0, 0, dw, dh};
        ASSERT_EQ(destination.SetClipper(&clip), VX_OK);
        RECT sourceRect = RandomRectIn(random, fromItself ? dw : sw, fromItself ? dh : sh);
        const CaseFx fx = RandomFx(random, stretched);
        bool drew;
        if (stretched) {
            RECT target = RandomRectIn(random, dw, dh);
            _VXALPHABLTFX alphaFx = {fx.opacity};
            drew = ExpectSameAsScalar(destination, GetParam(), [&] {
                return kind == Kind::kAlphaSurface
                           ? destination.AlphaBlt(&target, &source, &sourceRect, &alpha, &sourceRect, fx.flags,
                                                  &alphaFx)
                           : destination.AlphaBlt(&target, &rgba, &sourceRect, fx.flags, &alphaFx);
            });
        } else {
            const LONG x = Below(random, dw + 4) - 2, y = Below(random, dh + 2) - 1;
            _VXALPHABLTFASTFX alphaFx = {fx.opacity};
            drew = ExpectSameAsScalar(destination, GetParam(), [&] {
                return kind == Kind::kAlphaSurface
                           ? destination.AlphaBltFast(x, y, &source, &sourceRect, &alpha, &sourceRect, fx.flags,
                                                      &alphaFx)
                           : destination.AlphaBltFast(x, y, &rgba, &sourceRect, fx.flags, &alphaFx);
            });
        }
        changed += drew;
        if (HasFailure()) return;
    }
    EXPECT_GT(changed, kCases / 2) << "the cases must mostly draw";
}

}  // namespace
