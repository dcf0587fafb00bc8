// Plain per-channel references for the pixel arithmetic tests, written from the
// channel layout of each format without the library's masks or packed forms.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/pixel_format.h"

namespace vexa::test {

// Fixed seed of every random case; failure messages print it.
inline constexpr std::uint32_t kSeed = 20240611;

inline DWORD RandomWord(std::mt19937& rng) { return static_cast<DWORD>(rng()); }
inline DWORD RandomPixel(std::mt19937& rng) { return RandomWord(rng) & 0xFFFF; }

struct ChannelLayout {
    unsigned shift;
    unsigned bits;
    int Max() const { return (1 << bits) - 1; }
    int Of(DWORD pixel) const { return static_cast<int>(pixel >> shift) & Max(); }
};

template <class Format>
struct Layout;

template <>
struct Layout<CVexaDisplay555> {
    static constexpr std::array<ChannelLayout, 3> kChannels{{{10, 5}, {5, 5}, {0, 5}}};
    static constexpr bool kHasUnusedBit = true;
};

template <>
struct Layout<CVexaDisplay565> {
    static constexpr std::array<ChannelLayout, 3> kChannels{{{11, 5}, {5, 6}, {0, 5}}};
    static constexpr bool kHasUnusedBit = false;
};

// Channel values red, green, blue in their fields.
template <class Format>
DWORD MakePixel(int r, int g, int b)
{
    const auto& c = Layout<Format>::kChannels;
    return static_cast<DWORD>(r) << c[0].shift | static_cast<DWORD>(g) << c[1].shift |
           static_cast<DWORD>(b) << c[2].shift;
}

template <class Format>
DWORD White()
{
    const auto& c = Layout<Format>::kChannels;
    return MakePixel<Format>(c[0].Max(), c[1].Max(), c[2].Max());
}

// x / n rounded toward minus infinity.
inline int FloorDiv(int x, int n) { return x >= 0 ? x / n : -((-x + n - 1) / n); }

// One channel blended: d + floor((s - d) * a / 32).
inline int RefBlendChannel(int d, int s, int a) { return d + FloorDiv((s - d) * a, 32); }

// One channel halved: floor(s / 2) + floor(d / 2).
inline int RefHalfChannel(int d, int s) { return s / 2 + d / 2; }

// A pixel whose every channel is channelRef(d channel, s channel).
template <class Format, class ChannelRef>
DWORD PerChannel(DWORD d, DWORD s, ChannelRef channelRef)
{
    DWORD out = 0;
    for (const ChannelLayout& c : Layout<Format>::kChannels) {
        out |= static_cast<DWORD>(channelRef(c.Of(d), c.Of(s))) << c.shift;
    }
    return out;
}

template <class Format>
DWORD RefBlend(DWORD d, DWORD s, int a)
{
    return PerChannel<Format>(d, s, [a](int dc, int sc) { return RefBlendChannel(dc, sc, a); });
}

template <class Format>
DWORD RefHalf(DWORD d, DWORD s)
{
    return PerChannel<Format>(d, s, RefHalfChannel);
}

// Destinations for the exhaustive tests: every mix of the channel values 0, 1,
// half, max - 1 and max, black and white with the unused bit of 5-5-5 set, and
// random pixels (half of them with bit 15 set).
template <class Format>
std::vector<DWORD> SampleDestinations()
{
    std::vector<DWORD> pixels;
    const auto& c = Layout<Format>::kChannels;
    auto levels = [](const ChannelLayout& ch) {
        return std::array<int, 5>{0, 1, ch.Max() / 2, ch.Max() - 1, ch.Max()};
    };
    for (int r : levels(c[0])) {
        for (int g : levels(c[1])) {
            for (int b : levels(c[2])) {
                pixels.push_back(MakePixel<Format>(r, g, b));
            }
        }
    }
    if (Layout<Format>::kHasUnusedBit) {
        pixels.push_back(0x8000);
        pixels.push_back(0x8000 | White<Format>());
    }
    std::mt19937 rng(kSeed);
    for (int i = 0; i < 64; ++i) {
        pixels.push_back(RandomPixel(rng));
    }
    return pixels;
}

}  // namespace vexa::test

// Fails the test at the first wrong pixel; the exhaustive loops run millions
// of cases, too many for one assertion object each.
#define ASSERT_PIXEL(got, want, what)                                                                \
    do {                                                                                             \
        const DWORD gotPixel = (got), wantPixel = (want);                                            \
        if (gotPixel != wantPixel) {                                                                 \
            FAIL() << std::hex << what << ": got " << gotPixel << ", want " << wantPixel << std::dec \
                   << " (seed " << ::vexa::test::kSeed << ")";                                       \
        }                                                                                            \
    } while (0)
