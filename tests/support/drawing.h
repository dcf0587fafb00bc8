// Shared pieces of the drawing tests: a context whose display can be reopened
// in any orientation and either format, surfaces filled from a seed, and
// snapshots of logical pixels.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/pixel_format.h"
#include "render/pixel_reference.h"
#include "support/fixture.h"

namespace vexa::test {

// How DrawingTest::ForEachRandomCase runs: the label put before each case's
// name, the display's size, and whether a failure that lets a test go on
// still ends the run.
struct RandomCaseOptions {
    const char* label = "";
    DWORD width = 64;
    DWORD height = 48;
    bool stopAtAnyFailure = false;
};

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
    // The orientation random case c is drawn in.
    static DWORD CaseOrientation(int c) { return kAllOrientations[c % 4]; }

    // Runs body(c, random, format555) for the cases 0 .. cases - 1. Case c draws
    // from the seed kSeed + c on a display reopened in orientation
    // CaseOrientation(c), in 5-5-5 for every second group of four, so that
    // each orientation meets both formats. Failures name the case, its seed,
    // orientation and format. The run stops where the test would have ended:
    // at a fatal failure, or at any failure where the options say so; it
    // returns whether every case ran, so that the caller's closing checks are
    // made only then.
    template <class Body>
    [[nodiscard]] bool ForEachRandomCase(int cases, Body body, const RandomCaseOptions& options = {})
    {
        for (int c = 0; c < cases; ++c) {
            std::mt19937 random(kSeed + c);
            const DWORD orientation = CaseOrientation(c);
            const bool format555 = c / 4 % 2 == 1;
            SCOPED_TRACE(::testing::Message() << options.label << (*options.label ? " " : "") << "case " << c
                                              << " seed " << kSeed + c << " orientation " << orientation
                                              << (format555 ? " 555" : " 565"));
            Reopen(orientation, format555, options.width, options.height);
            body(c, random, format555);
            if (options.stopAtAnyFailure ? HasFailure() : HasFatalFailure()) return false;
        }
        return true;
    }
    bool Is555() { return (VexaAccess::Helper(&draw)->display.dwDisplayFormat & VXFORMAT_555) != 0; }
    DWORD Native(COLORREF c) { return Is555() ? CVexaDisplay555::FromColorref(c) : CVexaDisplay565::FromColorref(c); }

    CVexaDraw draw;
    CVexaDisplay display{&draw};
};

// A destination and a source of fixed-seed random pixels, upright and in
// 5-6-5, for the cases of one operation.
class TwoSurfacesTest : public DrawingTest {
protected:
    void MakeSurfaces(DWORD destinationWidth, DWORD destinationHeight, DWORD sourceWidth, DWORD sourceHeight);

    CVexaSurface destination{&draw}, source{&draw};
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

inline void TwoSurfacesTest::MakeSurfaces(DWORD destinationWidth, DWORD destinationHeight, DWORD sourceWidth,
                                          DWORD sourceHeight)
{
    Reopen(VXORIENTATION_0, false);
    ASSERT_EQ(destination.CreateSurface(0, destinationWidth, destinationHeight), VX_OK);
    ASSERT_EQ(source.CreateSurface(0, sourceWidth, sourceHeight), VX_OK);
    std::mt19937 random(kSeed);
    FillRandom(destination, random, false);
    FillRandom(source, random, false);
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
