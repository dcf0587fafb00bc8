// The effect rows of every kernel level against the scalar rows, in the same
// binary: every source value through each effect, keyed and not, at every
// strength and drawing mode, then every width and alignment with guard
// pixels; the hue rotation at every angle that turns and at angles outside
// that range, the colourise ramp at colours that reach both ends of its
// steps.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "render/kernels/opacity_dispatch.h"
#include "render/pixel_reference.h"
#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

class EffectLevelTest : public VectorLevelTest {};

VEXA_AT_EVERY_VECTOR_LEVEL(EffectLevelTest);

template <class Format>
constexpr WORD kPixelMask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;

// One effect of one call: the effect, the colour of its params and a name
// for the messages.
template <class Effect>
struct EffectCase {
    Effect effect;
    COLORREF color;
    std::string name;
};

// The params of a row of the case, as BltFast builds them.
template <class Effect>
EffectRowParams ParamsOf(const EffectCase<Effect>& c, bool keyed, DWORD strength, DWORD opacity)
{
    return WithEffectConstants(EffectRowParams{keyed ? kKey : kNoColorKey, strength, opacity, Rgb8FromColorref(c.color)},
                               c.effect);
}

// The effect alone, at full strength and opacity without a key: the level's
// row over every source value gives EffectPixel of each.
template <class Format, class Effect>
void CheckEffectOnEverySource(const FormatVectors& vectors, const EffectCase<Effect>& c)
{
    const EffectVectorsFn row = EffectVectorsOf<Effect>(&vectors, false, OpacityMode::kOpaque, OpacityMode::kOpaque);
    ASSERT_NE(row, nullptr);
    std::vector<WORD> source(0x10000), drawn(0x10000, 0);
    std::iota(source.begin(), source.end(), WORD{0});
    const EffectRowParams p = ParamsOf(c, false, 255, 255);
    ASSERT_EQ(row(drawn.data(), source.data(), 0x10000, p), 0x10000) << c.name;
    for (DWORD s = 0; s < 0x10000; ++s)
        ASSERT_PIXEL(drawn[s], (EffectPixel<Format, OpacityMode::kOpaque>(s, c.effect, 255)), c.name << " s " << s);
}

// Keyed and not, at every strength class and drawing mode: the level's rows
// over every source value onto random destinations, then at every width
// from 0 to 40 at both alignments of each row with guard pixels, leave the
// memory of the scalar rows.
template <class Format, class Effect>
void CheckEffectRows(const FormatVectors& vectors, const EffectCase<Effect>& c)
{
    constexpr WORD kMask = kPixelMask<Format>;
    std::mt19937 random(kSeed);
    for (DWORD strength : {0u, 100u, 128u, 255u})
        for (DWORD opacity : {100u, 128u, 255u})
            for (bool keyed : {false, true}) {
                const EffectRowParams p = ParamsOf(c, keyed, strength, opacity);
                Opacity strengthMode, opacityMode;
                ASSERT_EQ(DecodeEffectStrength(strength, strengthMode), VX_OK);
                ASSERT_EQ(DecodeOpacity(opacity, opacityMode), VX_OK);
                WithBool(keyed, [&](auto kKeyed) {
                    WithDrawingMode(strengthMode.mode, [&](auto kStrength) {
                        WithDrawingMode(opacityMode.mode, [&](auto kMode) {
                            const EffectVectorsFn rowVectors =
                                EffectVectorsOf<Effect>(&vectors, kKeyed(), kStrength(), kMode());
                            ASSERT_NE(rowVectors, nullptr);
                            auto draw = [&](std::vector<WORD>& d, const std::vector<WORD>& s, size_t dOffset,
                                            size_t sOffset, LONG width, EffectVectorsFn with) {
                                EffectRows<Format, Effect, kKeyed(), kStrength(), kMode()>(
                                    {d.data() + dOffset, 0}, {s.data() + sOffset, 0}, {width, 1}, c.effect, p, with);
                            };
                            const std::string what = c.name + " strength " + std::to_string(strength) + " opacity " +
                                                     std::to_string(opacity) + " keyed " + std::to_string(keyed);
                            std::vector<WORD> source(0x10000), expected(0x10000);
                            for (size_t i = 0; i < source.size(); ++i) {
                                source[i] = WORD(i);
                                expected[i] = WORD(random() & kMask);
                            }
                            std::vector<WORD> actual = expected;
                            draw(expected, source, 0, 0, 0x10000, nullptr);
                            draw(actual, source, 0, 0, 0x10000, rowVectors);
                            ASSERT_TRUE(actual == expected) << "every source, " << what;
                            for (LONG width = 0; width <= 40; ++width)
                                for (size_t dOffset : {2u, 3u})
                                    for (size_t sOffset : {2u, 3u}) {
                                        std::vector<WORD> row(size_t(width) + 6), pixels(size_t(width) + 6);
                                        for (size_t i = 0; i < row.size(); ++i) {
                                            row[i] = WORD(random());
                                            pixels[i] = SourcePixel(KeyPattern::kScattered, int(i), random, kMask);
                                        }
                                        std::vector<WORD> scalar = row;
                                        draw(scalar, pixels, dOffset, sOffset, width, nullptr);
                                        draw(row, pixels, dOffset, sOffset, width, rowVectors);
                                        ASSERT_TRUE(row == scalar) << "width " << width << " offsets " << dOffset
                                                                   << "/" << sOffset << ", " << what;
                                    }
                        });
                    });
                });
                if (testing::Test::HasFatalFailure()) return;
            }
}

std::string ColorName(COLORREF color)
{
    char name[16];
    std::snprintf(name, sizeof name, "colour %06X", unsigned(color));
    return name;
}

// Black, white, the pure channels and greys, colours whose luminance is the
// smallest and largest kY (i1 or i2 of 65536), a tint whose channels differ,
// and a few random ones.
std::vector<COLORREF> EffectColors()
{
    std::vector<COLORREF> colors = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x7F7F7F,
                                    0x010101, 0x000004, 0xFEFEFE, 0xFFFFFE, 0x30A0F0, 0x8040C0};
    std::mt19937 random(kSeed);
    for (int i = 0; i < 4; ++i) colors.push_back(random() & 0xFFFFFF);
    return colors;
}

template <class Format, class Effect>
void CheckColorEffectRows(const FormatVectors& vectors, const std::vector<COLORREF>& colors)
{
    for (COLORREF color : colors)
        ASSERT_NO_FATAL_FAILURE((CheckEffectRows<Format, Effect>(vectors, {Effect(color), color, ColorName(color)})));
}

TEST_P(EffectLevelTest, ChannelEffectRowsMatchTheScalarRows)
{
    std::mt19937 random(kSeed);
    const std::vector<COLORREF> colors = {0x000000, 0xFFFFFF, 0x8040C0, COLORREF(random() & 0xFFFFFF)};
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay555, MultiplyEffect>(kernels->format555, colors)));
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay555, ScreenEffect>(kernels->format555, colors)));
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay555, OverlayEffect>(kernels->format555, colors)));
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay565, MultiplyEffect>(kernels->format565, colors)));
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay565, ScreenEffect>(kernels->format565, colors)));
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay565, OverlayEffect>(kernels->format565, colors)));
}

TEST_P(EffectLevelTest, ColorizeRowsMatchTheScalarRows)
{
    const std::vector<COLORREF> colors = EffectColors();
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay555, ColorizeEffect>(kernels->format555, colors)));
    ASSERT_NO_FATAL_FAILURE((CheckColorEffectRows<CVexaDisplay565, ColorizeEffect>(kernels->format565, colors)));
}

// Every grey gives every kY from 1 to 254 (kY of grey g is g - 1, raised to
// 1), and the colourise ramp over every source value at each.
TEST_P(EffectLevelTest, ColorizeAtEveryColorLuminanceOnEverySource)
{
    for (DWORD grey = 0; grey < 256; ++grey) {
        const COLORREF color = grey * 0x010101;
        const EffectCase<ColorizeEffect> c{ColorizeEffect(color), color, ColorName(color)};
        ASSERT_NO_FATAL_FAILURE((CheckEffectOnEverySource<CVexaDisplay555>(kernels->format555, c)));
        ASSERT_NO_FATAL_FAILURE((CheckEffectOnEverySource<CVexaDisplay565>(kernels->format565, c)));
    }
}

EffectCase<HueEffect> HueCase(LONG degrees)
{
    return {HueEffect(degrees), 0x30A0F0, "angle " + std::to_string(degrees)};
}

// The sextants' edges and their neighbours, both ends of the range that
// turns, and angles outside it, which turn the picture grey.
constexpr LONG kHueAngles[] = {0,    1,    59,   60,   61,   119,  120,  179,   180,   181,
                               240,  300,  359,  360,  361,  720,  -1,   -59,   -60,   -61,
                               -120, -179, -180, -181, -360, -361, -720, 9000, -9000,
                               std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::min()};

TEST_P(EffectLevelTest, HueRowsMatchTheScalarRows)
{
    for (LONG degrees : kHueAngles) {
        ASSERT_NO_FATAL_FAILURE((CheckEffectRows<CVexaDisplay555>(kernels->format555, HueCase(degrees))));
        ASSERT_NO_FATAL_FAILURE((CheckEffectRows<CVexaDisplay565>(kernels->format565, HueCase(degrees))));
    }
}

// Every angle from -180 to 180, each with its own sine and cosine, over
// every source value: the sums of products stay within their lanes at all of
// them.
TEST_P(EffectLevelTest, HueAtEveryAngleOnEverySource)
{
    for (LONG degrees = -180; degrees <= 180; ++degrees) {
        ASSERT_NO_FATAL_FAILURE((CheckEffectOnEverySource<CVexaDisplay555>(kernels->format555, HueCase(degrees))));
        ASSERT_NO_FATAL_FAILURE((CheckEffectOnEverySource<CVexaDisplay565>(kernels->format565, HueCase(degrees))));
    }
}

}  // namespace
