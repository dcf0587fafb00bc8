/*
 * Checks the per-pixel kernels that draw a colour through alpha, taken from a separate alpha
 * surface or from 32-bit or 16-bit RGBA elements, against plain reference functions in 555 and
 * 565. Depending on alpha and opacity, a reference keeps the destination, stores the source or
 * blends by a factor worked out with ordinary integer division. The kernels take their opacity
 * mode as a template argument, so the sweeps over run-time opacities go through InDecodedMode to
 * pick one. Random pixels come from generators seeded with kSeed, so a failure repeats.
 */
#include <gtest/gtest.h>

#include "render/kernels/alpha_sources.h"
#include "tests/render/pixel_reference.h"

namespace vexa::test {
namespace {

// The alpha surface's factor as each format's text defines it: the green
// channel in 8 bits, the store limit and half the factor for opacity 128.
template <class Format>
struct AlphaSurfaceText;

// Green sits in bits 5-9, so Green8 moves it to bits 3-7. Green 29 gives 232, which blends by 232
// / 8 = 29, or by 14 at half opacity; green 30 gives 240, the limit, and stores.
template <>
struct AlphaSurfaceText<CVexaDisplay555> {
    static DWORD Green8(DWORD alpha) { return (alpha >> 2) & 0xF8; }
    static DWORD HalfFactor(DWORD alpha) { return ((alpha >> 3) & 0x7C) >> 3; }
    static constexpr DWORD kLimit = 240;
};

// Green has six bits here, so 60 gives 240 and blends by 30, while 61 gives 244 and is the first
// level that stores.
template <>
struct AlphaSurfaceText<CVexaDisplay565> {
    static DWORD Green8(DWORD alpha) { return (alpha >> 3) & 0xFC; }
    static DWORD HalfFactor(DWORD alpha) { return ((alpha >> 4) & 0x7E) >> 3; }
    static constexpr DWORD kLimit = 244;
};

// Opacity 255 stands for "no opacity" in the references below.
template <class F>
DWORD RefAlphaSurface(DWORD d, DWORD s, DWORD alpha, DWORD opacity)
{
    using Text = AlphaSurfaceText<F>;
    const DWORD g8 = Text::Green8(alpha);
    // The whole pixel is tested, not its green: an alpha pixel with only red or blue set goes on
    // and blends by 0.
    if (alpha == 0) return d;
    if (opacity == 255) return g8 >= Text::kLimit ? s : RefBlend<F>(d, s, static_cast<int>(g8 / 8));
    if (opacity == 128) return RefBlend<F>(d, s, static_cast<int>(Text::HalfFactor(alpha)));
    // The limit applies after scaling. Full green in 555 is 248: opacity 248 gives 240 and stores,
    // opacity 247 gives 239 and blends by 29.
    return g8 * opacity / 256 >= Text::kLimit ? s : RefBlend<F>(d, s, static_cast<int>(g8 * opacity / 2048));
}

template <class F>
DWORD RefRgba32(DWORD d, DWORD element, DWORD opacity)
{
    // Alpha is the low byte and the native colour the high word; bits 8-15 take no part.
    const DWORD alpha = element % 256, s = element / 65536;
    if (alpha == 0) return d;
    if (opacity == 255) return alpha >= 254 ? s : RefBlend<F>(d, s, static_cast<int>(alpha / 8));
    if (opacity == 128) return RefBlend<F>(d, s, static_cast<int>(alpha / 16));
    // There is no store on this path: even alpha 255 at opacity 254 blends, by 31.
    return RefBlend<F>(d, s, static_cast<int>(alpha * opacity / 2048));
}

// Each 4-bit channel as the top four bits of its native channel.
template <class F>
DWORD RefWiden(DWORD element)
{
    // The low bits are left zero, not filled by repetition, so nibble 15 becomes 30 in a five-bit
    // channel and 60 in six-bit green.
    const auto& c = Layout<F>::kChannels;
    return MakePixel<F>(static_cast<int>(element >> 12 & 0xF) << (c[0].bits - 4),
                        static_cast<int>(element >> 8 & 0xF) << (c[1].bits - 4),
                        static_cast<int>(element >> 4 & 0xF) << (c[2].bits - 4));
}

template <class F>
DWORD RefRgba16(DWORD d, DWORD element, DWORD opacity)
{
    const DWORD alpha = element % 16, s = RefWiden<F>(element);
    if (alpha == 0) return d;
    if (opacity == 255) return alpha == 15 ? s : RefBlend<F>(d, s, static_cast<int>(2 * alpha));
    if (opacity == 128) return RefBlend<F>(d, s, static_cast<int>(alpha));
    // The 4-bit alpha is scaled to 8 bits first and each division truncates: alpha 15 at opacity
    // 200 gives 240 * 200 / 256 = 187, then factor 23.
    return RefBlend<F>(d, s, static_cast<int>(alpha * 16 * opacity / 256 / 8));
}

// Calls rule.template operator()<mode>() for the mode opacity 1..255 decodes
// to, the way a kernel table picks its instantiation.
template <class Rule>
DWORD InDecodedMode(DWORD opacity, Rule rule)
{
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function
    // and this one returns a pixel.
    Opacity decoded;
    EXPECT_EQ(DecodeOpacity(opacity, decoded), VX_OK);
    switch (decoded.mode) {
    case OpacityMode::kHalf: return rule.template operator()<OpacityMode::kHalf>();
    case OpacityMode::kOpaque: return rule.template operator()<OpacityMode::kOpaque>();
    case OpacityMode::kInvisible:
    case OpacityMode::kBlend: break;
    }
    // kInvisible also ends up here, so callers keep to opacities from 1 upwards.
    return rule.template operator()<OpacityMode::kBlend>();
}

// The opacities whose behaviour changes: none, half, and the edges of the
// blend factors.
constexpr DWORD kOpacities[] = {255, 128, 1, 7, 8, 100, 127, 129, 200, 247, 248, 254};

template <class Format>
class AlphaSources : public ::testing::Test {};

using Formats = ::testing::Types<CVexaDisplay555, CVexaDisplay565>;
TYPED_TEST_SUITE(AlphaSources, Formats);

TYPED_TEST(AlphaSources, AlphaSurfaceMatchesReference)
{
    using F = TypeParam;
    std::mt19937 rng(kSeed);
    auto check = [&](DWORD alpha, DWORD opacity) {
        const DWORD d = RandomPixel(rng), s = RandomPixel(rng);
        const DWORD got = InDecodedMode(opacity, [&]<OpacityMode kMode>() {
            return BlendAlphaSurfacePixel<F, kMode>(d, s, alpha, opacity);
        });
        return std::pair{got, RefAlphaSurface<F>(d, s, alpha, opacity)};
    };
    for (DWORD opacity : kOpacities) {
        // All 65536 alpha pixels are tried, which includes those whose red and blue bits must not
        // change the factor.
        for (DWORD alpha = 0; alpha < 0x10000; ++alpha) {
            const auto [got, want] = check(alpha, opacity);
            ASSERT_PIXEL(got, want, "alpha " << alpha << " opacity " << opacity);
        }
    }
    // Every opacity with every green level, the other bits random.
    for (DWORD opacity = 1; opacity < 256; ++opacity) {
        for (int green = 0; green <= Layout<F>::kChannels[1].Max(); ++green) {
            const DWORD alpha = (RandomPixel(rng) & ~MakePixel<F>(0, Layout<F>::kChannels[1].Max(), 0)) |
                                MakePixel<F>(0, green, 0);
            const auto [got, want] = check(alpha, opacity);
            ASSERT_PIXEL(got, want, "alpha " << alpha << " opacity " << opacity);
        }
    }
}

TYPED_TEST(AlphaSources, Rgba32MatchesReference)
{
    using F = TypeParam;
    std::mt19937 rng(kSeed);
    for (DWORD opacity = 1; opacity < 256; ++opacity) {
        for (DWORD alpha = 0; alpha < 256; ++alpha) {
            for (int i = 0; i < 16; ++i) {
                const DWORD d = RandomPixel(rng);
                const DWORD element = (RandomWord(rng) & 0xFFFFFF00) | alpha;  // bits 8-15 are ignored
                const DWORD got = InDecodedMode(opacity, [&]<OpacityMode kMode>() {
                    return BlendRgba32Pixel<F, kMode>(d, element, opacity);
                });
                ASSERT_PIXEL(got, RefRgba32<F>(d, element, opacity),
                             "d " << d << " element " << element << std::dec << " opacity " << opacity);
            }
        }
    }
}

TYPED_TEST(AlphaSources, Rgba16WidensAndMatchesReference)
{
    using F = TypeParam;
    std::mt19937 rng(kSeed);
    // Widening is checked on its own first, so an error there is not reported as a wrong blend
    // below.
    for (DWORD element = 0; element < 0x10000; ++element) {
        ASSERT_PIXEL(F::FromRgba16(element), RefWiden<F>(element), "element " << element);
    }
    auto check = [&](DWORD element, DWORD opacity) {
        const DWORD d = RandomPixel(rng);
        const DWORD got = InDecodedMode(
            opacity, [&]<OpacityMode kMode>() { return BlendRgba16Pixel<F, kMode>(d, element, opacity); });
        return std::pair{got, RefRgba16<F>(d, element, opacity)};
    };
    for (DWORD opacity : kOpacities) {
        for (DWORD element = 0; element < 0x10000; ++element) {
            const auto [got, want] = check(element, opacity);
            ASSERT_PIXEL(got, want, "element " << element << std::dec << " opacity " << opacity);
        }
    }
    for (DWORD opacity = 1; opacity < 256; ++opacity) {
        for (DWORD alpha = 0; alpha < 16; ++alpha) {
            const DWORD element = (RandomPixel(rng) & 0xFFF0) | alpha;
            const auto [got, want] = check(element, opacity);
            ASSERT_PIXEL(got, want, "element " << element << std::dec << " opacity " << opacity);
        }
    }
}

TYPED_TEST(AlphaSources, OpaqueAlphaCopiesAndNearOpaqueBlends)
{
    using F = TypeParam;
    constexpr auto kNone = OpacityMode::kOpaque;
    const DWORD white = White<F>();
    for (DWORD s = 0; s < 0x10000; ++s) {
        // Flipping bits makes d differ from s for every s, so a kernel that skipped the write
        // would fail the store checks.
        const DWORD d = s ^ 0x5555;
        ASSERT_PIXEL((BlendRgba32Pixel<F, kNone>(d, s << 16 | 255, 255)), s, "s " << s);
        ASSERT_PIXEL((BlendRgba32Pixel<F, kNone>(d, s << 16 | 254, 255)), s, "s " << s);
        ASSERT_PIXEL((BlendRgba32Pixel<F, kNone>(d, s << 16 | 253, 255)), RefBlend<F>(d, s, 31), "s " << s);
        ASSERT_PIXEL((BlendAlphaSurfacePixel<F, kNone>(d, s, white, 255)), s, "s " << s);
    }
    // White over black at alpha 253 must fall short of white; this catches a store threshold set
    // too low, which equal colours could hide.
    EXPECT_NE((BlendRgba32Pixel<F, kNone>(0, white << 16 | 253, 255)), white);
}

TEST(AlphaSources, AlphaSurfaceGreen29BlendsBy29In555)
{
    using F = CVexaDisplay555;
    // 29 is the highest green that still blends in 555, one level below the store limit.
    const DWORD alpha = MakePixel<F>(0, 29, 0);
    for (DWORD s = 0; s < 0x10000; s += 7) {
        const DWORD d = ~s & 0xFFFF;
        ASSERT_PIXEL((BlendAlphaSurfacePixel<F, OpacityMode::kOpaque>(d, s, alpha, 255)), RefBlend<F>(d, s, 29),
                     "s " << s);
    }
}

TEST(AlphaSources, TransparentAlphaKeepsTheUnusedBitOf555)
{
    using F = CVexaDisplay555;
    // Bit 15 carries no colour in 555. A skip must leave it set, whereas a blend by 0 clears it,
    // so it tells the two apart.
    const DWORD d = 0x8000 | MakePixel<F>(3, 4, 5);
    EXPECT_EQ((BlendAlphaSurfacePixel<F, OpacityMode::kOpaque>(d, 0x7FFF, 0, 255)), d);
    EXPECT_EQ((BlendRgba32Pixel<F, OpacityMode::kHalf>(d, 0x7FFF0000, 128)), d);
    EXPECT_EQ((BlendRgba16Pixel<F, OpacityMode::kBlend>(d, 0xFFF0, 200)), d);
    // A non-zero alpha pixel without green blends by 0, which rewrites it.
    EXPECT_EQ((BlendAlphaSurfacePixel<F, OpacityMode::kOpaque>(d, 0x7FFF, 0x7C1F, 255)), d & 0x7FFF);
}

}  // namespace
}  // namespace vexa::test
