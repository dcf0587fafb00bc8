#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "render/alpha_blt_reference.h"

namespace {

using namespace vexa;
using namespace vexa::test;

LONG Below(std::mt19937& random, LONG n) { return LONG(random() % DWORD(n)); }

// Writes a logical picture into the cursor through GetBuffer, as an image
// loader does.
void Load(CVexaCursor& cursor, bool rgba16, const Elements& picture)
{
    ASSERT_EQ(cursor.CreateSurface(rgba16 ? VXSURFACE_RGBA16 : 0, picture.width, picture.height), VX_OK);
    VXBUFFERDESC desc;
    ASSERT_EQ(cursor.GetBuffer(&desc), VX_OK);
    for (LONG y = 0; y < picture.height; ++y)
        for (LONG x = 0; x < picture.width; ++x) {
            BYTE* at = static_cast<BYTE*>(desc.pBuffer) + ptrdiff_t(x) * desc.lXPitch + ptrdiff_t(y) * desc.lYPitch;
            if (rgba16)
                *reinterpret_cast<WORD*>(at) = WORD(picture.At(x, y));
            else
                *reinterpret_cast<uint32_t*>(at) = picture.At(x, y);
        }
    ASSERT_EQ(cursor.ReleaseBuffer(), VX_OK);
}

// Opaque 32-bit elements whose colour numbers their pixel from 1, row by row:
// a drawn pixel tells which picture pixel it came from.
Elements NumberedPicture(LONG width, LONG height)
{
    Elements picture{{}, width, height};
    for (DWORD n = 1; n <= DWORD(width * height); ++n) picture.values.push_back(n << 16 | 0xFF);
    return picture;
}

// Random elements with the alphas that skip, store and blend mixed in.
Elements RandomPicture(std::mt19937& random, LONG width, LONG height, bool rgba16, bool format555)
{
    Elements picture{{}, width, height};
    for (LONG i = 0; i < width * height; ++i) {
        const DWORD kind = random() % 3, value = random();
        if (rgba16)
            picture.values.push_back((value & 0xFFF0) | (kind == 0 ? 0 : kind == 1 ? 0xF : value & 0xF));
        else
            picture.values.push_back((value & (format555 ? 0x7FFF : 0xFFFF)) << 16 |
                                     (kind == 0 ? 0 : kind == 1 ? 0xFF : value >> 24));
    }
    return picture;
}

// Frame `frame` of a picture of `frames` frames: the width shared out
// equally, the remainder left over, and the full height.
RECT RefFrame(const Elements& picture, DWORD frames, DWORD frame)
{
    const LONG width = picture.width / LONG(frames);
    return {LONG(frame) * width, 0, LONG(frame + 1) * width, picture.height};
}

// The cursor drawn as AlphaBltFast draws the frame with its hot spot at the
// position: the frame's corner at position less hot spot.
HRESULT RefDrawCursor(bool format555, ReferenceSurface target, const RECT& clip, const Elements& picture, bool rgba16,
                      DWORD frames, DWORD frame, POINT position, POINT hotSpot)
{
    const LONG x = LONG(int64_t{position.x} - hotSpot.x), y = LONG(int64_t{position.y} - hotSpot.y);
    const RECT rect = RefFrame(picture, frames, frame);
    if (format555) return RefAlphaBltFastRgba<CVexaDisplay555>(target, clip, x, y, picture, rect, rgba16, {});
    return RefAlphaBltFastRgba<CVexaDisplay565>(target, clip, x, y, picture, rect, rgba16, {});
}

std::string CaseName(int c, DWORD orientation, bool format555)
{
    return "case " + std::to_string(c) + " seed " + std::to_string(kSeed + c) + " orientation " +
           std::to_string(orientation) + (format555 ? " 555" : " 565");
}

class CursorTest : public DrawingTest {
protected:
    void SetUp() override { OpenTurned(VXORIENTATION_0, false); }

    // A back buffer of 64 x 48 logical pixels laid out for orientation.
    void OpenTurned(DWORD orientation, bool format555)
    {
        const bool quarterTurn = (orientation & (VXORIENTATION_90 | VXORIENTATION_270)) != 0;
        Reopen(orientation, format555, quarterTurn ? 48 : 64, quarterTurn ? 64 : 48);
        ASSERT_EQ(Target().GetWidth(), 64u);
        ASSERT_EQ(Target().GetHeight(), 48u);
    }

    CVexaSurface& Target() { return *display.GetBackBuffer(); }

    // A cursor of `frames` frames, each 4 x 2 pixels of a numbered picture
    // with `extra` columns left over, at (0, 0) without a hot spot.
    void MakeStrip(CVexaCursor& cursor, DWORD frames, DWORD duration, LONG extra = 0)
    {
        Load(cursor, false, NumberedPicture(LONG(frames) * 4 + extra, 2));
        ASSERT_EQ(cursor.CreateCursor(0, frames, duration), VX_OK);
        ASSERT_EQ(cursor.SetPosition(0, 0), VX_OK);
    }

    // Draws a strip cursor onto the target at (0, 0) and returns the frame
    // that landed there, read from its top-left pixel (-1: none).
    int DrawnFrame(CVexaCursor& cursor, HRESULT expected = VX_OK)
    {
        LogicalPixel(Target(), 0, 0) = 0;
        EXPECT_EQ(cursor.DrawCursor(&Target()), expected);
        const WORD first = LogicalPixel(Target(), 0, 0);
        return first == 0 ? -1 : int(first - 1) / 4;
    }
};

// Frame k of a fresh cursor is shown by draws k x duration to (k + 1) x
// duration - 1, then the frames start over.
TEST_F(CursorTest, FramesFollowOneAnotherAndWrapAround)
{
    struct Case {
        DWORD frames, duration;
    };
    for (const Case c : {Case{3, 2}, Case{1, 1}, Case{4, 1}, Case{2, 3}}) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames of " << c.duration << " draws");
        CVexaCursor cursor(&draw);
        MakeStrip(cursor, c.frames, c.duration, LONG(c.frames) - 1);
        for (DWORD k = 0; k < 3 * c.frames * c.duration + 1; ++k)
            ASSERT_EQ(DrawnFrame(cursor), int(k / c.duration % c.frames)) << "draw " << k;
    }

    CVexaCursor cursor(&draw);
    MakeStrip(cursor, 3, 2);
    std::vector<int> shown;
    for (int k = 0; k < 7; ++k) shown.push_back(DrawnFrame(cursor));
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));
}

TEST_F(CursorTest, FrameIndexAndLayoutChanges)
{
    CVexaCursor cursor(&draw);
    MakeStrip(cursor, 3, 2);
    EXPECT_EQ(DrawnFrame(cursor), 0);
    // The chosen frame is shown next, for its full duration.
    ASSERT_EQ(cursor.SetFrameIndex(2), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor), 2);
    EXPECT_EQ(DrawnFrame(cursor), 2);
    EXPECT_EQ(DrawnFrame(cursor), 0);
    // Refused changes leave the animation where it was.
    EXPECT_EQ(cursor.SetFrameIndex(3), E_INVALIDARG);
    EXPECT_EQ(cursor.CreateCursor(0, 0, 2), E_INVALIDARG);
    EXPECT_EQ(cursor.CreateCursor(0, 3, 0), E_INVALIDARG);
    EXPECT_EQ(DrawnFrame(cursor), 0);
    EXPECT_EQ(DrawnFrame(cursor), 1);
    // A new layout keeps the current frame and the draws counted so far; the
    // flags are kept whatever they hold.
    ASSERT_EQ(cursor.CreateCursor(0xFFFFFFFF, 3, 2), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor), 1);
    EXPECT_EQ(DrawnFrame(cursor), 2);

    // Before CreateCursor any index is taken; one that names no frame of the
    // layout given afterwards is refused until a frame is chosen.
    CVexaCursor early(&draw);
    ASSERT_EQ(early.SetFrameIndex(7), VX_OK);
    MakeStrip(early, 3, 1);
    EXPECT_EQ(DrawnFrame(early, VXERR_OUTOFBOUNDS), -1);
    ASSERT_EQ(early.SetFrameIndex(1), VX_OK);
    EXPECT_EQ(DrawnFrame(early), 1);
    EXPECT_EQ(DrawnFrame(early), 2);
    EXPECT_EQ(DrawnFrame(early), 0);
}

// A refused draw shows nothing and counts for nothing; a draw clipped away
// succeeds and counts.
TEST_F(CursorTest, OnlySuccessfulDrawsAdvance)
{
    CVexaCursor cursor(&draw);
    MakeStrip(cursor, 4, 1);
    EXPECT_EQ(DrawnFrame(cursor), 0);

    VXBUFFERDESC desc;
    ASSERT_EQ(Target().GetBuffer(&desc), VX_OK);
    EXPECT_EQ(cursor.DrawCursor(&Target()), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(Target().ReleaseBuffer(), VX_OK);
    ASSERT_EQ(cursor.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor, VXERR_LOCKEDSURFACES), -1);
    ASSERT_EQ(cursor.ReleaseBuffer(), VX_OK);
    ASSERT_EQ(cursor.SetPosition(62, 0), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor, VXERR_OUTOFBOUNDS), -1);
    EXPECT_EQ(cursor.DrawCursor(nullptr), E_INVALIDARG);
    ASSERT_EQ(cursor.SetPosition(0, 0), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor), 1);

    ASSERT_EQ(Target().SetClipper(nullptr), VX_OK);
    ASSERT_EQ(cursor.SetPosition(-100, 0), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor), -1);
    ASSERT_EQ(cursor.SetPosition(0, 0), VX_OK);
    EXPECT_EQ(DrawnFrame(cursor), 3);
}

// A 100-pixel picture of 3 frames: each frame is 33 pixels wide and starts
// at an odd or even column; column 99 is never shown. Every orientation,
// both formats and both layouts, at odd and even target columns.
TEST_F(CursorTest, ThirtyThreePixelFrames)
{
    int c = 0;
    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true})
            for (bool rgba16 : {false, true}) {
                SCOPED_TRACE(CaseName(c, orientation, format555) + (rgba16 ? " RGBA16" : " RGBA32"));
                OpenTurned(orientation, format555);
                std::mt19937 random(kSeed + c++);
                Elements picture = RandomPicture(random, 100, 5, rgba16, format555);
                for (LONG y = 0; y < 5; ++y) picture.values[size_t(y * 100 + 99)] = rgba16 ? 0xF0FF : 0x001F00FF;
                CVexaCursor cursor(&draw);
                Load(cursor, rgba16, picture);
                ASSERT_EQ(cursor.CreateCursor(0, 3, 1), VX_OK);
                for (LONG x : {0, 1, 30, 31})
                    for (DWORD frame = 0; frame < 3; ++frame) {
                        SCOPED_TRACE(testing::Message() << "frame " << frame << " at " << x);
                        FillRandom(Target(), random, format555);
                        Picture expected = Snapshot(Target());
                        ASSERT_EQ(RefDrawCursor(format555, {&expected, 64, 48}, {}, picture, rgba16, 3, frame,
                                                {x, 2}, {0, 0}),
                                  VX_OK);
                        ASSERT_EQ(cursor.SetPosition(x, 2), VX_OK);
                        ASSERT_EQ(cursor.DrawCursor(&Target()), VX_OK);
                        ASSERT_TRUE(SamePictures(expected, Snapshot(Target()), 64));
                    }
            }
}

// Position (0, 0) with hot spot (5, 5) puts the frame's corner at (-5, -5):
// a clipper shows the part inside it, a target without one refuses the draw.
// Turned back buffers show the same logical picture.
TEST_F(CursorTest, HotSpotOffsetsTheFrame)
{
    const Elements picture = NumberedPicture(20, 8);
    Picture expected(64 * 48, 0);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 5; ++x) expected[size_t(y * 64 + x)] = WORD(picture.At(x + 5, y + 5) >> 16);

    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true}) {
            SCOPED_TRACE(CaseName(0, orientation, format555));
            OpenTurned(orientation, format555);
            RECT all = {0, 0, 64, 48};
            ASSERT_EQ(Target().FillRect(&all, 0, 0, nullptr), VX_OK);
            CVexaCursor cursor(&draw);
            Load(cursor, false, picture);
            ASSERT_EQ(cursor.CreateCursor(0, 2, 1), VX_OK);
            ASSERT_EQ(cursor.SetPosition(0, 0), VX_OK);
            ASSERT_EQ(cursor.SetHotSpot(5, 5), VX_OK);

            EXPECT_EQ(cursor.DrawCursor(&Target()), VXERR_OUTOFBOUNDS);
            EXPECT_EQ(Snapshot(Target()), Picture(64 * 48, 0));
            ASSERT_EQ(Target().SetClipper(nullptr), VX_OK);
            EXPECT_EQ(cursor.DrawCursor(&Target()), VX_OK);
            EXPECT_TRUE(SamePictures(expected, Snapshot(Target()), 64));
        }
}

// Positions and hot spots anywhere in the 32-bit range: the frame lands at
// their difference where that fits, and lies beyond every target where it
// does not (clipped away with a clipper, refused without), without overflow.
TEST_F(CursorTest, ExtremePositionsAndHotSpots)
{
    const LONG values[] = {INT32_MIN, INT32_MIN + 3, -65536, -2, 0, 3, 40, 65535, INT32_MAX - 1, INT32_MAX};
    const Elements picture = NumberedPicture(12, 6);
    CVexaCursor cursor(&draw);
    Load(cursor, false, picture);
    ASSERT_EQ(cursor.CreateCursor(0, 2, 1), VX_OK);
    int drawn = 0;
    for (bool clipped : {false, true}) {
        RECT clip = clipped ? RECT{0, 0, 64, 48} : RECT{0, 0, 0, 0};
        ASSERT_EQ(Target().SetClipper(&clip), VX_OK);
        for (bool vertical : {false, true})
            for (LONG position : values)
                for (LONG hotSpot : values) {
                    SCOPED_TRACE(testing::Message() << (vertical ? "y " : "x ") << position << " - " << hotSpot
                                                    << (clipped ? " clipped" : ""));
                    const POINT at = vertical ? POINT{2, position} : POINT{position, 2};
                    const POINT hot = vertical ? POINT{0, hotSpot} : POINT{hotSpot, 0};
                    ASSERT_EQ(cursor.SetFrameIndex(1), VX_OK);
                    ASSERT_EQ(cursor.SetPosition(at.x, at.y), VX_OK);
                    ASSERT_EQ(cursor.SetHotSpot(hot.x, hot.y), VX_OK);
                    RECT all = {0, 0, 64, 48};
                    ASSERT_EQ(Target().FillRect(&all, 0, 0, nullptr), VX_OK);
                    Picture expected = Snapshot(Target());
                    const int64_t corner = int64_t{position} - hotSpot;
                    HRESULT want = clipped ? VX_OK : VXERR_OUTOFBOUNDS;
                    if (corner >= INT32_MIN && corner <= INT32_MAX)
                        want = RefDrawCursor(false, {&expected, 64, 48}, clip, picture, false, 2, 1, at, hot);
                    ASSERT_EQ(cursor.DrawCursor(&Target()), want);
                    ASSERT_TRUE(SamePictures(expected, Snapshot(Target()), 64));
                    drawn += expected != Picture(64 * 48, 0);
                }
    }
    EXPECT_GT(drawn, 20) << "some cases must draw";
}

// Random pictures, frame layouts, hot spots, positions and clippers on the
// back buffer in every orientation and both formats, against the reference.
TEST_F(CursorTest, DrawingMatchesTheReference)
{
    constexpr int kCasesPerDisplay = 60;
    int c = 0, drawn = 0;
    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true}) {
            OpenTurned(orientation, format555);
            for (int k = 0; k < kCasesPerDisplay; ++k, ++c) {
                SCOPED_TRACE(CaseName(c, orientation, format555));
                std::mt19937 random(kSeed + c);
                const bool rgba16 = k % 2 == 1;
                const DWORD frames = 1 + random() % 4;
                const LONG frameWidth = 1 + Below(random, 35), height = 1 + Below(random, 20);
                const Elements picture =
                    RandomPicture(random, LONG(frames) * frameWidth + Below(random, LONG(frames)), height, rgba16,
                                  format555);
                CVexaCursor cursor(&draw);
                Load(cursor, rgba16, picture);
                ASSERT_EQ(cursor.CreateCursor(0, frames, 1), VX_OK);
                const DWORD frame = random() % frames;
                ASSERT_EQ(cursor.SetFrameIndex(frame), VX_OK);
                RECT clip = {0, 0, 0, 0};
                if (random() % 2)
                    clip = {Below(random, 20), Below(random, 20), 40 + Below(random, 30), 30 + Below(random, 20)};
                ASSERT_EQ(Target().SetClipper(&clip), VX_OK);
                ASSERT_EQ(Target().GetClipper(&clip), VX_OK);
                // The frame's corner: mostly where the whole frame fits when
                // nothing clips it, mostly overlapping the clip rectangle
                // otherwise, now and then anywhere around the target.
                POINT corner = {Below(random, 64 + frameWidth) - frameWidth, Below(random, 48 + height) - height};
                if (IsEmptyRect(clip) && random() % 8 != 0)
                    corner = {Below(random, 64 - frameWidth + 1), Below(random, 48 - height + 1)};
                const POINT hot = {Below(random, frameWidth + 8) - 4, Below(random, height + 8) - 4};
                POINT at = {corner.x + hot.x, corner.y + hot.y};
                if (at.x == VXCURSOR_NOPOSITION) at.x = 0;
                if (at.y == VXCURSOR_NOPOSITION) at.y = 0;
                ASSERT_EQ(cursor.SetPosition(at.x, at.y), VX_OK);
                ASSERT_EQ(cursor.SetHotSpot(hot.x, hot.y), VX_OK);
                FillRandom(Target(), random, format555);
                Picture expected = Snapshot(Target());
                const Picture before = expected;
                const HRESULT want = RefDrawCursor(format555, {&expected, 64, 48}, clip, picture, rgba16, frames,
                                                   frame, at, hot);
                SCOPED_TRACE(testing::Message() << frames << " frames of " << frameWidth << " x " << height
                                                << " frame " << frame << " at " << at.x << ", " << at.y
                                                << " hot spot " << hot.x << ", " << hot.y);
                ASSERT_EQ(cursor.DrawCursor(&Target()), want);
                ASSERT_TRUE(SamePictures(expected, Snapshot(Target()), 64));
                drawn += expected != before;
            }
        }
    EXPECT_GT(drawn, c / 2) << "the cases must mostly draw";
}

TEST_F(CursorTest, RefusalsAndTheirOrder)
{
    // A picture laid out upright, then everything else turned by a quarter.
    CVexaCursor turned(&draw);
    Load(turned, false, NumberedPicture(8, 2));
    OpenTurned(VXORIENTATION_90, false);

    auto make = [&](CVexaCursor& cursor, LONG width, DWORD frames) {
        if (width) Load(cursor, false, NumberedPicture(width, 2));
        if (frames) {
            ASSERT_EQ(cursor.CreateCursor(0, frames, 1), VX_OK);
        }
        ASSERT_EQ(cursor.SetPosition(0, 0), VX_OK);
    };
    ASSERT_EQ(turned.CreateCursor(0, 2, 1), VX_OK);
    ASSERT_EQ(turned.SetPosition(0, 0), VX_OK);
    CVexaCursor fresh(&draw), noFrames(&draw), ready(&draw), unplacedX(&draw), unplacedY(&draw);
    CVexaCursor noPicture(&draw), narrow(&draw), pastLast(&draw), locked(&draw), offside(&draw), unplaced(&draw);
    Load(fresh, false, NumberedPicture(8, 2));
    Load(unplaced, false, NumberedPicture(8, 2));
    ASSERT_EQ(unplaced.CreateCursor(0, 2, 1), VX_OK);
    make(noFrames, 8, 0);
    make(ready, 8, 2);
    make(unplacedX, 8, 2);
    ASSERT_EQ(unplacedX.SetPosition(VXCURSOR_NOPOSITION, 3), VX_OK);
    make(unplacedY, 8, 2);
    ASSERT_EQ(unplacedY.SetPosition(3, VXCURSOR_NOPOSITION), VX_OK);
    make(noPicture, 0, 2);
    make(narrow, 2, 3);
    ASSERT_EQ(pastLast.SetFrameIndex(5), VX_OK);
    make(pastLast, 8, 2);
    make(locked, 8, 2);
    make(offside, 8, 2);
    ASSERT_EQ(offside.SetPosition(62, 0), VX_OK);
    VXBUFFERDESC desc;
    ASSERT_EQ(locked.GetBuffer(&desc), VX_OK);

    CVexaSurface& target = Target();
    CVexaSurface uncreated(&draw), lockedTarget(&draw), clipped(&draw);
    ASSERT_EQ(lockedTarget.CreateSurface(0, 8, 6), VX_OK);
    ASSERT_EQ(lockedTarget.GetBuffer(&desc), VX_OK);
    ASSERT_EQ(clipped.CreateSurface(0, 8, 6), VX_OK);
    ASSERT_EQ(clipped.SetClipper(nullptr), VX_OK);

    struct Case {
        const char* name;
        HRESULT expected;
        std::function<HRESULT()> call;
    };
    const Case cases[] = {
        {"null target first", E_INVALIDARG, [&] { return fresh.DrawCursor(nullptr); }},
        {"no frames before no position", VXERR_NOTINITIALIZED, [&] { return fresh.DrawCursor(&target); }},
        {"no frames", VXERR_NOTINITIALIZED, [&] { return noFrames.DrawCursor(&target); }},
        {"before SetPosition, clipped target", VXERR_OUTOFBOUNDS, [&] { return unplaced.DrawCursor(&clipped); }},
        {"no x position", VXERR_OUTOFBOUNDS, [&] { return unplacedX.DrawCursor(&target); }},
        {"no y position, clipped target", VXERR_OUTOFBOUNDS, [&] { return unplacedY.DrawCursor(&clipped); }},
        {"no picture before the target", VXERR_NOTINITIALIZED, [&] { return noPicture.DrawCursor(&uncreated); }},
        {"no picture, clipped target", VXERR_NOTINITIALIZED, [&] { return noPicture.DrawCursor(&clipped); }},
        {"picture narrower than its frames", VXERR_OUTOFBOUNDS, [&] { return narrow.DrawCursor(&target); }},
        {"narrower, clipped target", VXERR_OUTOFBOUNDS, [&] { return narrow.DrawCursor(&clipped); }},
        {"index past the last frame", VXERR_OUTOFBOUNDS, [&] { return pastLast.DrawCursor(&clipped); }},
        {"target uncreated", VXERR_NOTINITIALIZED, [&] { return ready.DrawCursor(&uncreated); }},
        {"target locked, picture turned", VXERR_LOCKEDSURFACES, [&] { return turned.DrawCursor(&lockedTarget); }},
        {"picture locked", VXERR_LOCKEDSURFACES, [&] { return locked.DrawCursor(&target); }},
        {"picture turned", VXERR_UNSUPPORTED, [&] { return turned.DrawCursor(&target); }},
        {"frame off a target without clipper", VXERR_OUTOFBOUNDS, [&] { return offside.DrawCursor(&target); }},
        {"frame clipped away", VX_OK, [&] { return offside.DrawCursor(&clipped); }},
    };
    const Picture before = Snapshot(target), clippedBefore = Snapshot(clipped);
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_EQ(Snapshot(target), before) << c.name;
        EXPECT_EQ(Snapshot(clipped), clippedBefore) << c.name;
    }
    EXPECT_EQ(ready.DrawCursor(&target), VX_OK);
    EXPECT_NE(Snapshot(target), before);
}

}  // namespace
