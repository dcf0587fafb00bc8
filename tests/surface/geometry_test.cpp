/*
 * Checks how a surface's origin and steps place logical pixel (x, y) at element origin + x * xStep
 * + y * yStep. Exact values are pinned for a small surface, then a sweep over sizes shows that
 * pixels neither overlap nor leave the block. The later tests cover display pitches with negative
 * signs and video memory, whose row length is given by the caller.
 */
#include <gtest/gtest.h>

#include <set>

#include "surface/geometry.h"

namespace {

struct GeometryCase {
    DWORD orientation;
    DWORD origin;
    LONG xStep, yStep;
};

// Lays out a surface against a helper that needs no open display. The default pitches are both
// positive, which adds no turn; info starts zeroed, so the results come from the size, orientation
// and pitches alone.
VexaSurfaceInfo Laid(DWORD width, DWORD height, DWORD orientation, LONG xPitch = 2, LONG yPitch = 8)
{
    CVexaSurfaceHelper helper;
    helper.dwOrientation = orientation;
    helper.display.lDisplayXPitch = xPitch;
    helper.display.lDisplayYPitch = yPitch;
    VexaSurfaceInfo info{};
    info.dwWidth = width;
    info.dwHeight = height;
    VexaComputeGeometry(&info, &helper);
    return info;
}

TEST(Geometry, ThreeByTwoInEveryOrientation)
{
    // Width 3 is rounded up to rows of 4 elements. A quarter turn has rows of 2, the height: at 90
    // pixel (2, 1) is at 4 - 2 * 2 + 1 = 1, the right end of the first device row.
    const GeometryCase cases[] = {
        {VXORIENTATION_0, 0, 1, 4},
        {VXORIENTATION_90, 4, -2, 1},
        {VXORIENTATION_270, 1, 2, -1},
        {VXORIENTATION_180, 6, -1, -4},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.orientation);
        const VexaSurfaceInfo info = Laid(3, 2, c.orientation);
        EXPECT_EQ(info.dwOrigin, c.origin);
        EXPECT_EQ(info.lXStep, c.xStep);
        EXPECT_EQ(info.lYStep, c.yStep);
        EXPECT_EQ(info.dwOrientation, c.orientation);
    }
}

// Each logical pixel has its own element inside the even(w) x even(h) block,
// in every orientation, for odd and even sizes.
TEST(Geometry, LayoutsAreOneToOneInsideTheMemory)
{
    for (DWORD orientation : {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180})
        for (DWORD width : {1u, 2u, 5u, 8u})
            for (DWORD height : {1u, 3u, 4u}) {
                SCOPED_TRACE(testing::Message() << orientation << " " << width << "x" << height);
                const VexaSurfaceInfo info = Laid(width, height, orientation);
                const int64_t elements = int64_t(VexaEven(width)) * VexaEven(height);
                std::set<int64_t> seen;
                for (LONG y = 0; y < LONG(height); ++y)
                    for (LONG x = 0; x < LONG(width); ++x) {
                        // Steps can be negative, so the sum is made in signed 64 bits; a layout
                        // that runs below zero then fails the check instead of wrapping.
                        const int64_t index = int64_t(info.dwOrigin) + int64_t(x) * info.lXStep + int64_t(y) * info.lYStep;
                        ASSERT_GE(index, 0);
                        ASSERT_LT(index, elements);
                        seen.insert(index);
                    }
                // A set drops duplicates, so a smaller count means two pixels share an element.
                EXPECT_EQ(seen.size(), size_t(width * height));
            }
}

// The display's own memory order adds a turn to the orientation's.
TEST(Geometry, DisplayPitchSignsAddATurn)
{
    const VexaSurfaceInfo upright = Laid(3, 2, VXORIENTATION_0);
    const VexaSurfaceInfo halfTurned = Laid(3, 2, VXORIENTATION_180);
    const VexaSurfaceInfo quarterCcw = Laid(3, 2, VXORIENTATION_90);
    const VexaSurfaceInfo quarterCw = Laid(3, 2, VXORIENTATION_270);
    auto same = [](const VexaSurfaceInfo& a, const VexaSurfaceInfo& b) {
        // The orientation field is left out because layouts requested in different orientations
        // are compared.
        return a.dwOrigin == b.dwOrigin && a.lXStep == b.lXStep && a.lYStep == b.lYStep;
    };
    // Turns add up: two negative pitches make a half turn, which cancels the 180 asked for.
    EXPECT_TRUE(same(Laid(3, 2, VXORIENTATION_180, -2, -8), upright));
    EXPECT_TRUE(same(Laid(3, 2, VXORIENTATION_0, -2, -8), halfTurned));
    EXPECT_TRUE(same(Laid(3, 2, VXORIENTATION_0, 2, -8), quarterCw));
    EXPECT_TRUE(same(Laid(3, 2, VXORIENTATION_0, -2, 8), quarterCcw));
    // A negative y pitch alone acts as 270, and 90 more completes the circle.
    EXPECT_TRUE(same(Laid(3, 2, VXORIENTATION_90, 2, -8), upright));
}

TEST(Geometry, VideoLayoutUsesTheLockedRowLength)
{
    CVexaSurfaceHelper helper;
    // The row length 10 counts elements and replaces the rounded size even in quarter turns: at 90
    // the origin is two rows down, 2 * 10 = 20.
    const GeometryCase cases[] = {
        {VXORIENTATION_0, 0, 1, 10},
        {VXORIENTATION_90, 20, -10, 1},
        {VXORIENTATION_270, 1, 10, -1},
        {VXORIENTATION_180, 12, -1, -10},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.orientation);
        helper.dwOrientation = c.orientation;
        VexaSurfaceInfo info{};
        info.dwWidth = 3;
        info.dwHeight = 2;
        VexaComputeVideoGeometry(&info, &helper, 10);
        EXPECT_EQ(info.dwOrigin, c.origin);
        EXPECT_EQ(info.lXStep, c.xStep);
        EXPECT_EQ(info.lYStep, c.yStep);
    }
}

}  // namespace
