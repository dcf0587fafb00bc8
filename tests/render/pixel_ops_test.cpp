/*
 * Checks the 16-bit pixel arithmetic for 5-5-5 and 5-6-5 in layers. The single-pixel blend and
 * half are compared with per-channel integer references for every source, and the pair forms are
 * then compared with two single results, so the pair checks lean on the single ones. Opacity
 * decoding is checked by itself, and its mode and value are also run through the opacity forms
 * against the same references. Random inputs come from generators seeded with kSeed inside the
 * tests, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

#include "render/kernels/pixel_ops.h"
#include "tests/render/pixel_reference.h"

namespace vexa::test {
namespace {

template <class Format>
class PixelOps : public ::testing::Test {};

using Formats = ::testing::Types<CVexaDisplay555, CVexaDisplay565>;
TYPED_TEST_SUITE(PixelOps, Formats);

// A pair word keeps its first pixel in bits 0-15 and its second in bits 16-31.
DWORD Low(DWORD pair) { return pair & 0xFFFF; }
DWORD High(DWORD pair) { return pair >> 16; }
// first must fit in 16 bits, or its upper bits would be ORed into the second pixel. Join(0x1234,
// 0xABCD) gives 0xABCD1234.
DWORD Join(DWORD first, DWORD second) { return second << 16 | first; }

// For one destination the reference of every source splits into a table per
// channel; the source loop then looks the expected pixel up.
template <class F, class ChannelRef, class UnderTest>
void ExpectEverySource(DWORD d, ChannelRef channelRef, UnderTest underTest, DWORD a)
{
    const auto& layout = Layout<F>::kChannels;
    // 64 entries cover the 6-bit green of 5-6-5; 5-bit channels fill only the first 32.
    std::array<std::array<DWORD, 64>, 3> expected{};
    for (std::size_t i = 0; i < layout.size(); ++i) {
        for (int sc = 0; sc <= layout[i].Max(); ++sc) {
            // Entries are stored already shifted, so the three lookups can simply be ORed,
            // provided channelRef stays within 0..Max(). For 5-6-5 green with d 0, factor 31 and
            // sc 63, floor(63 * 31 / 32) = 61 is stored as 61 << 5 = 0x7A0.
            expected[i][sc] = static_cast<DWORD>(channelRef(layout[i].Of(d), sc)) << layout[i].shift;
        }
    }
    for (DWORD s = 0; s < 0x10000; ++s) {
        // In 5-5-5 no channel covers bit 15, so s and s | 0x8000 expect the same pixel, with bit
        // 15 clear.
        const DWORD want = expected[0][layout[0].Of(s)] | expected[1][layout[1].Of(s)] | expected[2][layout[2].Of(s)];
        // A mismatch returns from this helper only; the caller's ASSERT_NO_FATAL_FAILURE is what
        // ends the test.
        ASSERT_PIXEL(underTest(d, s, a), want, "d " << d << " s " << s << std::dec << " a " << a);
    }
}

TYPED_TEST(PixelOps, BlendAndHalfMatchChannelReferenceForEverySource)
{
    using F = TypeParam;
    for (DWORD d : SampleDestinations<F>()) {
        // Half takes no factor, so the 0 serves only the failure message.
        ASSERT_NO_FATAL_FAILURE(ExpectEverySource<F>(
            d, RefHalfChannel, [](DWORD dp, DWORD sp, DWORD) { return Half<F>(dp, sp); }, 0));
        for (DWORD a = 0; a < 32; ++a) {
            ASSERT_NO_FATAL_FAILURE(ExpectEverySource<F>(
                d, [a](int dc, int sc) { return RefBlendChannel(dc, sc, static_cast<int>(a)); },
                [](DWORD dp, DWORD sp, DWORD factor) { return Blend<F>(dp, sp, factor); }, a));
        }
    }
}

// Every 16-bit value appears as the first and as the second pixel of both
// words, next to random partners.
TYPED_TEST(PixelOps, PairFormsEqualTwoSingleResults)
{
    using F = TypeParam;
    std::mt19937 rng(kSeed);
    for (DWORD value = 0; value < 0x10000; ++value) {
        // Braced lists evaluate left to right, so the random draws have a fixed order and the
        // printed seed reproduces the same words.
        const std::pair<DWORD, DWORD> words[] = {
            {Join(RandomPixel(rng), value), Join(value, RandomPixel(rng))},
            {Join(value, RandomPixel(rng)), Join(RandomPixel(rng), value)},
            {RandomWord(rng), RandomWord(rng)},
        };
        for (auto [dPair, sPair] : words) {
            // With unrelated pixels in the two halves, a carry or borrow crossing bit 16 shows up
            // as a difference from the single results.
            ASSERT_EQ(HalfPair<F>(dPair, sPair),
                      Join(Half<F>(Low(dPair), Low(sPair)), Half<F>(High(dPair), High(sPair))))
                << std::hex << "d " << dPair << " s " << sPair << std::dec << " seed " << kSeed;
            for (DWORD a = 0; a < 32; ++a) {
                ASSERT_EQ(BlendPair<F>(dPair, sPair, a),
                          Join(Blend<F>(Low(dPair), Low(sPair), a), Blend<F>(High(dPair), High(sPair), a)))
                    << std::hex << "d " << dPair << " s " << sPair << std::dec << " a " << a << " seed " << kSeed;
            }
        }
    }
}

// The single and the pair result of a decoded opacity, chosen at run time the
// way a kernel table chooses its instantiation.
template <class F>
std::pair<DWORD, DWORD> ApplyDecoded(const Opacity& opacity, DWORD d, DWORD s, DWORD dPair, DWORD sPair)
{
    // The mode is a template parameter, so the switch below has to turn the run-time mode into a
    // constant. The lambda has no argument to deduce it from, hence the explicit operator() calls.
    auto apply = [&]<OpacityMode kMode>() {
        return std::pair{ApplyOpacity<F, kMode>(d, s, opacity.value),
                         ApplyOpacityPair<F, kMode>(dPair, sPair, opacity.value)};
    };
    switch (opacity.mode) {
    case OpacityMode::kInvisible: return apply.template operator()<OpacityMode::kInvisible>();
    case OpacityMode::kHalf: return apply.template operator()<OpacityMode::kHalf>();
    case OpacityMode::kOpaque: return apply.template operator()<OpacityMode::kOpaque>();
    case OpacityMode::kBlend: break;
    }
    return apply.template operator()<OpacityMode::kBlend>();
}

TYPED_TEST(PixelOps, EveryOpacityDrawsItsReferencePixel)
{
    using F = TypeParam;
    std::mt19937 rng(kSeed);
    for (DWORD value = 0; value < 256; ++value) {
        Opacity opacity;
        ASSERT_EQ(DecodeOpacity(value, opacity), VX_OK);
        for (int i = 0; i < 256; ++i) {
            const DWORD dPair = RandomWord(rng), sPair = RandomWord(rng);
            const DWORD d = Low(dPair), s = Low(sPair);
            // 128 expects the half rather than a blend by 128 >> 3 = 16: two channels of 17 give 8
            // + 8 = 16 halved but 17 blended. 0 and 255 expect d and s bit for bit, including bit
            // 15 of 5-5-5, which the two references clear.
            const DWORD want = value == 0     ? d
                               : value == 128 ? RefHalf<F>(d, s)
                               : value == 255 ? s
                                              : RefBlend<F>(d, s, static_cast<int>(value >> 3));
            const auto [single, pair] = ApplyDecoded<F>(opacity, d, s, dPair, sPair);
            ASSERT_EQ(single, want) << std::hex << "d " << d << " s " << s << std::dec << " opacity " << value;
            // Only the single result is used here, so the pair arguments are dummies.
            const DWORD second = ApplyDecoded<F>(opacity, High(dPair), High(sPair), 0, 0).first;
            ASSERT_EQ(pair, Join(single, second))
                << std::hex << "d " << dPair << " s " << sPair << std::dec << " opacity " << value << " seed " << kSeed;
        }
    }
}

TEST(Opacity, DecodesOnceIntoItsMode)
{
    // The cases sit on and beside the special values 0, 128 and 255; 7 is the last value whose
    // factor, value >> 3, is 0.
    const std::pair<DWORD, OpacityMode> cases[] = {
        {0, OpacityMode::kInvisible}, {1, OpacityMode::kBlend},   {7, OpacityMode::kBlend},
        {127, OpacityMode::kBlend},   {128, OpacityMode::kHalf},  {129, OpacityMode::kBlend},
        {254, OpacityMode::kBlend},   {255, OpacityMode::kOpaque},
    };
    for (auto [value, mode] : cases) {
        Opacity opacity;
        ASSERT_EQ(DecodeOpacity(value, opacity), VX_OK) << value;
        EXPECT_EQ(opacity.mode, mode) << value;
        // The value stays on the 0-255 scale; decoding does not reduce it to a 0-31 factor.
        EXPECT_EQ(opacity.value, value);
    }
    // A rejected value must leave the output untouched. It starts as kHalf, not the default
    // kOpaque, so a reset would be noticed too. Cutting 256 to its low byte would make it a valid
    // 0.
    for (DWORD tooHigh : {256u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
        Opacity opacity{OpacityMode::kHalf, 128};
        EXPECT_EQ(DecodeOpacity(tooHigh, opacity), E_INVALIDARG) << tooHigh;
        EXPECT_EQ(opacity.mode, OpacityMode::kHalf);
        EXPECT_EQ(opacity.value, 128u);
    }
    const Opacity absent;
    EXPECT_EQ(absent.mode, OpacityMode::kOpaque);
}

// An effect strength decodes as an opacity, but 0 is a blend by 0 rather than
// a reason to skip the pixel.
TEST(Opacity, EffectStrengthZeroIsABlend)
{
    for (DWORD value = 0; value < 256; ++value) {
        Opacity strength, opacity;
        ASSERT_EQ(DecodeEffectStrength(value, strength), VX_OK);
        ASSERT_EQ(DecodeOpacity(value, opacity), VX_OK);
        EXPECT_EQ(strength.mode, value == 0 ? OpacityMode::kBlend : opacity.mode) << value;
        EXPECT_EQ(strength.value, value);
    }
    Opacity kept{OpacityMode::kHalf, 128};
    EXPECT_EQ(DecodeEffectStrength(256, kept), E_INVALIDARG);
    EXPECT_EQ(kept.mode, OpacityMode::kHalf);
}

TEST(PixelOps, WorkedExamples)
{
    // Factor 31 stops one step short of white in 5-bit channels, two in 6-bit.
    EXPECT_EQ(Blend<CVexaDisplay555>(0, 0x7FFF, 31), MakePixel<CVexaDisplay555>(30, 30, 30));
    EXPECT_EQ(Blend<CVexaDisplay565>(0, 0xFFFF, 31), MakePixel<CVexaDisplay565>(30, 61, 30));

    // Half of two equal pixels with odd channels is one step darker, unlike
    // Blend by 16.
    const DWORD odd555 = MakePixel<CVexaDisplay555>(17, 5, 31);
    // Each side is halved before adding, so both lose their low bit: 17 gives 8 + 8 = 16, 5 gives
    // 2 + 2 = 4 and 31 gives 15 + 15 = 30. Blend scales s - d, which is 0 for equal pixels, so it
    // changes nothing.
    EXPECT_EQ(Half<CVexaDisplay555>(odd555, odd555), MakePixel<CVexaDisplay555>(16, 4, 30));
    EXPECT_EQ(Blend<CVexaDisplay555>(odd555, odd555, 16), odd555);
    const DWORD odd565 = MakePixel<CVexaDisplay565>(17, 33, 31);
    EXPECT_EQ(Half<CVexaDisplay565>(odd565, odd565), MakePixel<CVexaDisplay565>(16, 32, 30));

    // Opacity 1..7 blends by 0: the colour stays but the pixel is rewritten,
    // which drops the unused bit of a 5-5-5 destination.
    for (DWORD value = 1; value < 8; ++value) {
        Opacity opacity;
        ASSERT_EQ(DecodeOpacity(value, opacity), VX_OK);
        ASSERT_EQ(opacity.mode, OpacityMode::kBlend);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((ApplyOpacity<CVexaDisplay555, OpacityMode::kBlend>(0x8000 | odd555, 0x7FFF, value)), odd555);
        EXPECT_EQ((ApplyOpacity<CVexaDisplay565, OpacityMode::kBlend>(odd565, 0xFFFF, value)), odd565);
    }
    EXPECT_EQ(Half<CVexaDisplay555>(0xFFFF, 0xFFFF) & 0x8000, 0u);
    // 0x80008000 selects bit 15 of both pixels in the pair.
    EXPECT_EQ(HalfPair<CVexaDisplay555>(0xFFFFFFFF, 0xFFFFFFFF) & 0x80008000, 0u);
    EXPECT_EQ(BlendPair<CVexaDisplay555>(0xFFFFFFFF, 0xFFFFFFFF, 31) & 0x80008000, 0u);
}

}  // namespace
}  // namespace vexa::test
