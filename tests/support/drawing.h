// Shared pieces of the drawing tests: a context whose display can be reopened
// in any orientation and either format, surfaces filled from a seed, and
// snapshots of logical pixels.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "render/kernels/pixel_format.h"
#include "support/fixture.h"

namespace vexa::test {

constexpr DWORD kAllOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

class DrawingTest : public ::testing::Test {
protected:
    // Opens a fresh offscreen display laid out for orientation; with format555
    // the context's arithmetic is switched to 5-5-5.
    void Reopen(DWORD orientation, bool format555, DWORD width = 64, DWORD height = 48)
    {
        display.CloseDisplay();
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(display.CreateOffscreenDisplay(0, width, height), VX_OK);
        if (format555) VexaAccess::Helper(&draw)->display.dwDisplayFormat = VXFORMAT_555 | VXFORMAT_DIRECT;
    }
    bool Is555() { return (VexaAccess::Helper(&draw)->display.dwDisplayFormat & VXFORMAT_555) != 0; }
    DWORD Native(COLORREF c) { return Is555() ? CVexaDisplay555::FromColorref(c) : CVexaDisplay565::FromColorref(c); }

    CVexaDraw draw;
    CVexaDisplay display{&draw};
};

using Picture = std::vector<WORD>;

inline Picture Snapshot(CVexaSurface& surface)
{
    Picture picture;
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) picture.push_back(LogicalPixel(surface, x, y));
    return picture;
}

// Random pixels, each equal to `special` with probability 1 / specialEvery
// (0: never); 5-5-5 pictures keep bit 15 clear, as the format's pixels do.
inline void FillRandom(CVexaSurface& surface, std::mt19937& random, bool format555, DWORD special = 0,
                       unsigned specialEvery = 0)
{
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) {
            DWORD value = random() & (format555 ? 0x7FFF : 0xFFFF);
            if (specialEvery && random() % specialEvery == 0) value = special;
            LogicalPixel(surface, x, y) = WORD(value);
        }
}

inline ::testing::AssertionResult SamePictures(const Picture& expected, const Picture& actual, DWORD width)
{
    if (expected.size() != actual.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != actual[i])
            return ::testing::AssertionFailure() << "first difference at (" << i % width << ", " << i / width
                                                 << "): expected 0x" << std::hex << expected[i] << ", got 0x"
                                                 << actual[i];
    return ::testing::AssertionSuccess();
}

}  // namespace vexa::test
