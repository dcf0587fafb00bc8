/*
 * Checks the pixel effects against plain integer formulas, the Ref functions, over pairs of byte
 * values or over 16-bit source pixels in the 555 and 565 layouts. On the reference side a pixel
 * goes through RefExpand, one formula and RefPack; on the tested side EffectPixel does the whole
 * trip. The hue comparison takes its sine and cosine from the effect itself, so a separate test
 * pins those to worked values. Further tests cover mixing by strength and a few results that can
 * be stated without the formulas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "render/kernels/effects.h"
#include "tests/render/pixel_reference.h"

namespace vexa::test {
namespace {

// Signed, so the differences in RefHue can go below zero instead of wrapping as DWORD would.
struct Channels {
    int r, g, b;
};

// Each native channel in the top bits of a byte.
template <class F>
Channels RefExpand(DWORD pixel)
{
    const auto& c = Layout<F>::kChannels;
    // The vacated low bits stay zero: a full 5-bit channel becomes 31 << 3 = 248, not 255.
    return {c[0].Of(pixel) << (8 - c[0].bits), c[1].Of(pixel) << (8 - c[1].bits), c[2].Of(pixel) << (8 - c[2].bits)};
}

// The top bits of each 8-bit channel.
template <class F>
DWORD RefPack(Channels v)
{
    const auto& c = Layout<F>::kChannels;
    return MakePixel<F>(v.r >> (8 - c[0].bits), v.g >> (8 - c[1].bits), v.b >> (8 - c[2].bits));
}

Channels ColorChannels(COLORREF color)
{
    // Red sits in the low byte: 0x30A0F0 gives r 240, g 160, b 48.
    return {static_cast<int>(color % 256), static_cast<int>(color / 256 % 256), static_cast<int>(color / 65536 % 256)};
}

// Dividing by 256, not 255, makes 255 with 255 give 254, so a white k lowers a nonzero channel by
// one.
int RefMultiply(int c, int k) { return c * k / 256; }
int RefScreen(int c, int k) { return 255 - (255 - c) * (255 - k) / 256; }
// The halves meet at 128 with a small jump: for k = 255, c = 127 gives 253 and c = 128 gives 255.
int RefOverlay(int c, int k) { return c < 128 ? c * k / 128 : 255 - (255 - c) * (255 - k) / 128; }
// The weights add up to 255, so a grey of level n above 0 has luminance n - 1: white gives 254,
// and levels 0 and 1 both give 0.
int RefLuminance(Channels v) { return (76 * v.r + 150 * v.g + 29 * v.b) / 256; }

// Rotates two colour differences, u and w, by an angle given as sine and cosine times 256. The
// weights in each difference cancel out, so a grey has u = w = 0 and stays grey at any angle.
Channels RefHue(Channels v, int sine, int cosine)
{
    auto channel = [](int x) { return std::clamp(x, 0, 255); };
    const int y = RefLuminance(v);
    const int u = FloorDiv(228 * v.b - 77 * v.r - 151 * v.g, 256);
    const int w = FloorDiv(179 * v.r - 151 * v.g - 28 * v.b, 256);
    const int u2 = FloorDiv(cosine * u - sine * w, 256);
    const int w2 = FloorDiv(sine * u + cosine * w, 256);
    return {channel(y + w2), channel(y + FloorDiv(-49 * u2 - 131 * w2, 256)), channel(y + u2)};
}

Channels RefColorize(Channels v, COLORREF color)
{
    const Channels k = ColorChannels(color);
    // Keeps both divisors below above zero: black's luminance 0 becomes 1, and white's 254 leaves
    // 255 - 254 = 1.
    const int kY = std::clamp(RefLuminance(k), 1, 254);
    const int y = RefLuminance(v);
    if (y < kY) {
        // The division comes first and its truncation is part of the expected result. For kTint kY
        // is 170 and the step 385, so y = 85 gives m = 32725 and red 119; multiplying first would
        // give 120.
        const int m = 65536 / kY * y;
        return {k.r * m / 65536, k.g * m / 65536, k.b * m / 65536};
    }
    // At y == kY m is 0 and the colour itself comes out; above that the channels climb toward 255.
    const int m = (y - kY) * (65536 / (255 - kY));
    return {k.r + (255 - k.r) * m / 65536, k.g + (255 - k.g) * m / 65536, k.b + (255 - k.b) * m / 65536};
}

// A colour whose three channels differ, so a channel mixed up shows.
constexpr COLORREF kTint = 0x30A0F0;

TEST(Effects, ChannelFormulasForEveryPairOfBytes)
{
    for (DWORD c = 0; c < 256; ++c) {
        for (DWORD k = 0; k < 256; ++k) {
            const int ci = static_cast<int>(c), ki = static_cast<int>(k);
            ASSERT_EQ(MultiplyChannel(c, k), static_cast<DWORD>(RefMultiply(ci, ki))) << c << " " << k;
            ASSERT_EQ(ScreenChannel(c, k), static_cast<DWORD>(RefScreen(ci, ki))) << c << " " << k;
            ASSERT_EQ(OverlayChannel(c, k), static_cast<DWORD>(RefOverlay(ci, ki))) << c << " " << k;
        }
    }
}

template <class Format>
class EffectPixels : public ::testing::Test {};

using Formats = ::testing::Types<CVexaDisplay555, CVexaDisplay565>;
TYPED_TEST_SUITE(EffectPixels, Formats);

TYPED_TEST(EffectPixels, ExpandAndPackKeepTheTopBits)
{
    using F = TypeParam;
    for (DWORD p = 0; p < 0x10000; ++p) {
        const Rgb8 wide = ExpandToRgb8<F>(p);
        const Channels want = RefExpand<F>(p);
        ASSERT_EQ(static_cast<int>(wide.r), want.r) << std::hex << p;
        ASSERT_EQ(static_cast<int>(wide.g), want.g) << std::hex << p;
        ASSERT_EQ(static_cast<int>(wide.b), want.b) << std::hex << p;
    }
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const Rgb8 wide{static_cast<DWORD>(r), static_cast<DWORD>(g), static_cast<DWORD>(b)};
                ASSERT_PIXEL(PackRgb8<F>(wide), RefPack<F>({r, g, b}), "r " << r << " g " << g << " b " << b);
            }
        }
    }
}

// Every source pixel through an effect, unmixed, against the reference chain.
template <class F, class Effect, class Reference>
void ExpectEffectOnEverySource(const Effect& effect, Reference reference)
{
    for (DWORD s = 0; s < 0x10000; ++s) {
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro argument.
        ASSERT_PIXEL((EffectPixel<F, OpacityMode::kOpaque>(s, effect, 255)), RefPack<F>(reference(RefExpand<F>(s))),
                     "s " << s);
    }
}

TYPED_TEST(EffectPixels, ChannelEffectsOnEverySource)
{
    using F = TypeParam;
    const Channels k = ColorChannels(kTint);
    // channelRef is captured by value because it is a parameter of this lambda and is gone by the
    // time the returned one runs.
    auto each = [&](int (*channelRef)(int, int)) {
        return [&k, channelRef](Channels v) {
            return Channels{channelRef(v.r, k.r), channelRef(v.g, k.g), channelRef(v.b, k.b)};
        };
    };
    ASSERT_NO_FATAL_FAILURE(ExpectEffectOnEverySource<F>(MultiplyEffect(kTint), each(RefMultiply)));
    ASSERT_NO_FATAL_FAILURE(ExpectEffectOnEverySource<F>(ScreenEffect(kTint), each(RefScreen)));
    ASSERT_NO_FATAL_FAILURE(ExpectEffectOnEverySource<F>(OverlayEffect(kTint), each(RefOverlay)));
}

TYPED_TEST(EffectPixels, HueRotationOnEverySource)
{
    using F = TypeParam;
    // Includes both ends of the -180..180 range, the first angles beyond them and the extremes of
    // LONG.
    for (LONG degrees : {-180, -135, -90, -30, -1, 0, 1, 45, 90, 150, 180, 181, -181, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(degrees);
        const HueEffect hue(degrees);
        ASSERT_NO_FATAL_FAILURE(
            ExpectEffectOnEverySource<F>(hue, [&](Channels v) { return RefHue(v, hue.Sine(), hue.Cosine()); }));
    }
}

TYPED_TEST(EffectPixels, ColorizeOnEverySource)
{
    using F = TypeParam;
    // Black and 0x010101 both have luminance 0 and reach the lower clamp in RefColorize; white
    // sits exactly on the upper bound.
    for (COLORREF color : {0x000000u, 0x010101u, 0xFFFFFFu, 0x0000FFu, 0x00FF00u, 0xFF0000u, 0x808080u, kTint}) {
        SCOPED_TRACE(color);
        ASSERT_NO_FATAL_FAILURE(
            ExpectEffectOnEverySource<F>(ColorizeEffect(color), [&](Channels v) { return RefColorize(v, color); }));
    }
}

// Strength 255 gives the effect, 128 the 50 % blend of both, anything else,
// 0 included, blends source toward effect by v >> 3: strength 0 gives the
// source with 5-5-5 bit 15 dropped.
TYPED_TEST(EffectPixels, StrengthMixesTheEffectOntoTheSource)
{
    using F = TypeParam;
    const MultiplyEffect effect(kTint);
    for (DWORD strength = 0; strength < 256; ++strength) {
        Opacity decoded;
        ASSERT_EQ(DecodeEffectStrength(strength, decoded), VX_OK);
        ASSERT_NE(decoded.mode, OpacityMode::kInvisible);
        // Turns the run-time mode into a template argument. kInvisible was ruled out above, so
        // only kBlend reaches the last return.
        auto mixed = [&](DWORD s) {
            switch (decoded.mode) {
            case OpacityMode::kHalf: return EffectPixel<F, OpacityMode::kHalf>(s, effect, strength);
            case OpacityMode::kOpaque: return EffectPixel<F, OpacityMode::kOpaque>(s, effect, strength);
            case OpacityMode::kInvisible:
            case OpacityMode::kBlend: break;
            }
            return EffectPixel<F, OpacityMode::kBlend>(s, effect, strength);
        };
        // Starting at strength shifts the sample each round; as the strengths cover all remainders
        // of 61, every source value is tested at some strength.
        for (DWORD s = strength; s < 0x10000; s += 61) {
            const DWORD e = EffectPixel<F, OpacityMode::kOpaque>(s, effect, 255);
            // The shift leaves 32 weights, so strengths 1 to 7 act like 0, and 200 blends with
            // weight 25.
            const DWORD want = strength == 128 ? RefHalf<F>(s, e)
                               : strength == 255 ? e
                                                 : RefBlend<F>(s, e, static_cast<int>(strength >> 3));
            ASSERT_PIXEL(mixed(s), want, "s " << s << std::dec << " strength " << strength);
        }
    }
}

TEST(Effects, HueAngleTurnsIntoTruncatedSineAndCosine)
{
    struct Case {
        LONG degrees;
        LONG sine;
        LONG cosine;
    };
    // sin 30 degrees is a hair below 0.5 in double precision: 127, not 128.
    const Case cases[] = {{0, 0, 256},      {30, 127, 221},  {-30, -127, 221}, {45, 181, 181},
                          {90, 256, 0},     {-90, -256, 0},  {150, 127, -221}, {180, 0, -256},
                          {-180, 0, -256},  {181, 0, 0},     {-181, 0, 0},     {INT_MAX, 0, 0},
                          {INT_MIN, 0, 0}};
    // Truncation goes toward zero: 256 * cos 150 is about -221.7 and gives -221, not -222.
    for (const Case& c : cases) {
        const HueEffect hue(c.degrees);
        EXPECT_EQ(hue.Sine(), c.sine) << c.degrees;
        EXPECT_EQ(hue.Cosine(), c.cosine) << c.degrees;
    }
}

TYPED_TEST(EffectPixels, HueWorkedExamples)
{
    using F = TypeParam;
    const HueEffect none(0), grey(181);
    for (DWORD s = 0; s < 0x10000; ++s) {
        // Angle 0 changes no channel by more than one step.
        const DWORD same = EffectPixel<F, OpacityMode::kOpaque>(s, none, 255);
        for (const ChannelLayout& c : Layout<F>::kChannels) {
            ASSERT_LE(std::abs(c.Of(same) - c.Of(s)), 1) << std::hex << s;
        }
        // An angle outside -180..180 leaves only the luminance.
        const Rgb8 wide = ExpandToRgb8<F>(s);
        const DWORD y = Luminance(wide);
        ASSERT_EQ(grey(wide), (Rgb8{y, y, y})) << std::hex << s;
    }
}

TEST(Effects, ColorizeWithBlackRampsGreysUpWithLuminance)
{
    const ColorizeEffect black(0x000000);
    DWORD previous = 0;
    for (DWORD level = 0; level < 256; ++level) {
        const Rgb8 source{level, level, level};
        const Rgb8 out = black(source);
        ASSERT_EQ(out.r, out.g) << level;
        ASSERT_EQ(out.r, out.b) << level;
        ASSERT_GE(out.r, previous) << level;
        // Holds for level 1 as well as 0, since the weights round its luminance down to 0.
        if (Luminance(source) == 0) {
            ASSERT_EQ(out.r, 0u) << level;
        }
        previous = out.r;
    }
    // By RefColorize, level 255 has luminance 254 and m = 253 * 258 = 65274, which ends the ramp
    // at 253, just short of white.
    EXPECT_GE(previous, 250u);
}

TEST(Effects, ColorizeGivesTheColourItselfAtItsLuminance)
{
    const Rgb8 tint = Rgb8FromColorref(kTint);
    // The tint's own luminance equals kY, so the ramp adds nothing and no rounding creeps in.
    EXPECT_EQ(ColorizeEffect(kTint)(tint), tint);
    EXPECT_EQ(ColorizeEffect(kTint)(Rgb8{}), Rgb8{});
}

}  // namespace
}  // namespace vexa::test
