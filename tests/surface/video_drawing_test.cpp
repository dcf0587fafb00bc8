/*
 * Draws on video surfaces in four orientations and compares the pixels with an expectation made
 * another way. BltFast cases go through RunBltFastCase, fills are repeated by hand in a plain
 * array, and stretched or mirrored Blts are repeated on system-memory surfaces. Each round closes
 * the display, sets the orientation and opens full screen again before it makes its surfaces, so
 * that display and surfaces agree on the orientation. Generators are seeded from kSeed and the
 * round.
 */
#include <gtest/gtest.h>

#include "platform/random_blt_case.h"
#include "render/pixel_reference.h"
#include "support/fixture.h"

namespace {

using namespace vexa::test;

const DWORD kOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

// Plain and keyed copies and plain fills go to the blitter; everything else
// runs in software on the mapped surfaces. Both give the reference's pixels,
// in every orientation and both formats, with padded platform rows.
TEST_F(WindowDisplayTest, VideoSurfacesDrawLikeTheReference)
{
    // By the rule above, the first three sets take the blitter and the last four the software
    // path.
    const DWORD flagSets[] = {0,
                              VXBLTFAST_KEYSRC,
                              VXBLTFAST_COLORFILL,
                              VXBLTFAST_OPACITY,
                              VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
                              VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL,
                              VXBLTFAST_MULTIPLY | VXBLTFAST_KEYSRC};
    constexpr int kCases = 800;
    int changed = 0;
    for (int c = 0; c < kCases; ++c) {
        // A generator for each case keeps its draws independent of the cases before it.
        std::mt19937 random(kSeed + c);
        const DWORD orientation = kOrientations[c % 4];
        // Orientation and format together repeat every eight cases: case 13 has orientation index
        // 1 (90 degrees) and 13 / 4 % 2 = 1, so 555.
        const bool format555 = c / 4 % 2 == 1;
        SCOPED_TRACE(testing::Message() << "case " << c << " seed " << kSeed + c << " orientation " << orientation
                                        << (format555 ? " 555" : " 565"));
        // The format changes only at multiples of four, so only there is the desktop configured
        // again and the window remade. The padding runs through 0, 2 and 4 bytes (cases 0, 4, 8),
        // and within 24 cases each format meets each padding.
        if (c % 8 == 0 || c % 8 == 4) {
            display.CloseDisplay();
            Configure([&](VXHEADLESSCONFIG& config) {
                config.dwDesktopFormat = format555 ? VXDESKTOP_555 : VXDESKTOP_565;
                config.dwPitchPadding = DWORD(c % 3) * 2;
            });
            window = MakeWindow(L"video drawing", RECT{0, 0, 64, 48});
        }
        display.CloseDisplay();
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(OpenFullscreen(40, 30), VX_OK);

        CVexaSurface ownDestination(&draw), source(&draw);
        const bool ontoBackBuffer = random() % 4 == 0;
        // When the back buffer is the target, ownDestination is never created and stays unused.
        CVexaSurface& destination = ontoBackBuffer ? *Back() : ownDestination;
        if (!ontoBackBuffer) {
            ASSERT_EQ(ownDestination.CreateSurface(0, 1 + random() % 30, 1 + random() % 20), VX_OK);
        }
        ASSERT_EQ(source.CreateSurface(0, 1 + random() % 20, 1 + random() % 20), VX_OK);
        const DWORD flags = flagSets[random() % std::size(flagSets)];
        changed += RunBltFastCase(random, destination, source, flags, format555, random() % 3 == 0);
    }
    // At least 267 of the 800 cases must count as changed; otherwise the test could pass on copies
    // that were clipped away or refused.
    EXPECT_GT(changed, kCases / 3) << "the cases must mostly draw";
}

TEST_F(WindowDisplayTest, VideoFillsDrawLikeTheReference)
{
    for (DWORD orientation : kOrientations) {
        SCOPED_TRACE(orientation);
        display.CloseDisplay();
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(OpenFullscreen(40, 30), VX_OK);
        std::mt19937 random(kSeed + orientation);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, 9, 7), VX_OK);
        for (int c = 0; c < 40; ++c) {
            // One WORD for each pixel of the 9 x 7 surface, row by row in logical order.
            std::vector<WORD> expected(63);
            for (WORD& p : expected) p = WORD(random());
            WriteLogical(surface, expected);
            // The corners stay within the surface, but right may be at or below left, which gives
            // an empty rectangle. Every round sets or removes the clipper, so none is carried
            // over.
            RECT clip = {LONG(random() % 9), LONG(random() % 7), LONG(random() % 10), LONG(random() % 8)};
            ASSERT_EQ(surface.SetClipper(random() % 2 ? &clip : nullptr), VX_OK);
            // The expectation uses the clip rectangle the surface reports, and relies on an empty
            // one when no clipper is set.
            surface.GetClipper(&clip);
            // Left and top start at -2, and right and bottom reach 11 and 9, so rectangles may be
            // reversed or leave the surface. The cast comes before the subtraction because
            // random() is unsigned.
            RECT rect = {LONG(random() % 12) - 2, LONG(random() % 10) - 2, LONG(random() % 12), LONG(random() % 10)};
            const COLORREF color = random() & 0xFFFFFF;
            // The rectangle normalised and cut to the clip rectangle; without
            // one, taken as it is and refused when it holds no pixel or
            // leaves the surface.
            RECT visible = rect;
            HRESULT result = VX_OK;
            // Rectangle {7, -1, 2, 5} with clip {1, 1, 6, 6} becomes {2, 1, 6, 5}, 16 pixels;
            // without a clipper it is refused as empty. A rectangle clipped to nothing still
            // expects VX_OK.
            if (!vexa::IsEmptyRect(clip)) {
                visible = RECT{std::max(std::min(rect.left, rect.right), clip.left),
                               std::max(std::min(rect.top, rect.bottom), clip.top),
                               std::min(std::max(rect.left, rect.right), clip.right),
                               std::min(std::max(rect.top, rect.bottom), clip.bottom)};
            } else if (vexa::IsEmptyRect(visible) || visible.left < 0 || visible.top < 0 || visible.right > 9 ||
                       visible.bottom > 7) {
                result = VXERR_OUTOFBOUNDS;
            }
            // A refused fill leaves expected as it was, so the comparison below also proves that
            // the failure wrote nothing.
            for (LONG y = visible.top; result == VX_OK && y < visible.bottom; ++y)
                for (LONG x = visible.left; x < visible.right; ++x)
                    expected[size_t(y * 9 + x)] = WORD(CVexaDisplay565::FromColorref(color));
            EXPECT_EQ(surface.FillRect(&rect, color, 0, nullptr), result)
                << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << " clip " << clip.left
                << "," << clip.top << "," << clip.right << "," << clip.bottom;
            ASSERT_TRUE(SamePictures(expected, ReadLogical(surface), 9)) << "case " << c;
        }
    }
}

}  // namespace

namespace {

using namespace vexa::test;

// Plain, keyed and mirrored Blts between video surfaces go to the blitter;
// where the stretch ratio is exact its pixels are those of the software path
// on system-memory twins.
TEST_F(WindowDisplayTest, VideoBltsMatchTheSoftwarePath)
{
    const DWORD flagSets[] = {0, VXBLT_KEYSRC, VXBLT_MIRRORLEFTRIGHT, VXBLT_KEYSRC | VXBLT_MIRRORUPDOWN,
                              VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN};
    for (DWORD orientation : kOrientations)
        for (LONG scale : {1, 2})
            for (DWORD flags : flagSets) {
                SCOPED_TRACE(testing::Message() << orientation << " x" << scale << " flags " << flags);
                display.CloseDisplay();
                ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
                ASSERT_EQ(OpenFullscreen(40, 30), VX_OK);
                CVexaSurface videoTarget(&draw), videoSource(&draw), target(&draw), source(&draw);
                // Naming the memory kind rules out a quiet fallback to system memory, which would
                // compare the software path with itself.
                ASSERT_EQ(videoTarget.CreateSurface(VXSURFACE_VIDEOMEMORY, 20, 16), VX_OK);
                ASSERT_EQ(videoSource.CreateSurface(VXSURFACE_VIDEOMEMORY, 7, 5), VX_OK);
                ASSERT_EQ(target.CreateSurface(VXSURFACE_SYSTEMMEMORY, 20, 16), VX_OK);
                ASSERT_EQ(source.CreateSurface(VXSURFACE_SYSTEMMEMORY, 7, 5), VX_OK);
                std::mt19937 random(kSeed + orientation + flags);
                std::vector<WORD> picture(35), background(320);
                // About a quarter of the pixels get 0xF81F, the 565 form of the key 0x00FF00FF set
                // below, so keyed copies have something to skip.
                for (WORD& p : picture) p = random() % 4 == 0 ? WORD(0xF81F) : WORD(random());
                for (WORD& p : background) p = WORD(random());
                WriteLogical(videoSource, picture);
                WriteLogical(source, picture);
                WriteLogical(videoTarget, background);
                WriteLogical(target, background);
                for (CVexaSurface* s : {&videoSource, &source}) s->SetColorKey(0x00FF00FF);
                // Scale 2 gives {3, 2, 17, 12}, two by two pixels for each source pixel. Both
                // scales leave a border of background, which the full comparison checks too.
                RECT destination = {3, 2, 3 + 7 * scale, 2 + 5 * scale};
                ASSERT_EQ(videoTarget.Blt(&destination, &videoSource, nullptr, flags, nullptr), VX_OK);
                ASSERT_EQ(target.Blt(&destination, &source, nullptr, flags, nullptr), VX_OK);
                EXPECT_EQ(ReadLogical(videoTarget), ReadLogical(target));
            }
}

}  // namespace
