/*
 * Tests surfaces kept in video memory, which exist only while a full-screen display is open. Such
 * a surface has a record pointing to a platform surface; software access maps its memory for a
 * while, and the layout then follows the pitch of the locked memory. Colour key and clip rectangle
 * are passed on to the platform so that its blitter obeys them. The tests watch the mapped bit and
 * the platform's counters, and they use injected failures, small memory budgets, closed displays
 * and lost memory to see what a surface still holds afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/memory.h"
#include "platform/window_display_fixture.h"
#include "support/fixture.h"
#include "surface/video_memory.h"

namespace {

using namespace vexa::test;

const DWORD kOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

class VideoSurfaceTest : public WindowDisplayTest {
protected:
    void SetUp() override
    {
        WindowDisplayTest::SetUp();
        // Full-screen, because a windowed display offers no video memory. If this fails, the test
        // body is not run.
        ASSERT_EQ(OpenFullscreen(64, 48), VX_OK);
    }

    // A fresh desktop changed by edit, and a full-screen display on it laid
    // out for orientation.
    template <class Edit>
    void Reopen(DWORD orientation, Edit&& edit)
    {
        // The display is closed before its desktop is replaced, and the orientation is set before
        // the new one opens, so surfaces made afterwards get the right layout from the start.
        display.CloseDisplay();
        Configure(edit);
        window = MakeWindow(L"video", RECT{0, 0, 100, 100});
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(OpenFullscreen(64, 48), VX_OK);
    }

    static DWORD Flags(CVexaSurface& surface)
    {
        DWORD flags = 0;
        surface.GetSurfaceFlags(&flags);
        return flags;
    }
    // Null for a surface in system memory, so callers that follow the pointer need a video
    // surface.
    static const VexaVideoSurface* Record(CVexaSurface& surface) { return InfoOf(surface).pVideoSurface; }

    // The platform surface's pixels, row by row, as the device holds them.
    static std::vector<WORD> Physical(CVexaSurface& surface)
    {
        // Locks the platform surface directly, past the surface's own mapping; the tests call it
        // while the surface is unmapped. The pitch is halved to count pixels, and padding at the
        // end of a row is left out, so the result holds exactly width * height entries.
        vexa::platform::VideoSurface* platform = Record(surface)->pPlatformSurface;
        vexa::platform::LockedMemory memory;
        std::vector<WORD> pixels;
        EXPECT_EQ(platform->Lock(vexa::platform::LockAccess::kReadWrite, &memory), VX_OK);
        for (DWORD y = 0; y < memory.height; ++y)
            for (DWORD x = 0; x < memory.width; ++x)
                pixels.push_back(static_cast<const WORD*>(memory.bits)[y * (memory.pitch / 2) + x]);
        platform->Unlock();
        return pixels;
    }
};

TEST_F(VideoSurfaceTest, VideoMemoryWhileFullscreen)
{
    struct Case {
        DWORD flags;
        DWORD stored;
    };
    // With no kind named the surface records only that it is in video memory, not which sort.
    // Flags that were named are stored as given.
    const Case cases[] = {
        {0, VXSURFACE_VIDEOMEMORY},
        {VXSURFACE_CLEAR | VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM,
         VXSURFACE_CLEAR | VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM},
        {VXSURFACE_VIDEOMEMORY | VXSURFACE_NONLOCALVIDMEM, VXSURFACE_VIDEOMEMORY | VXSURFACE_NONLOCALVIDMEM},
        {VXSURFACE_SYSTEMMEMORY, VXSURFACE_SYSTEMMEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(c.flags, 5, 3), VX_OK);
        EXPECT_EQ(Flags(surface), c.stored);
        const VexaSurfaceInfo& info = InfoOf(surface);
        // For an unmapped video surface a non-null pBuffer only marks it as created and does not
        // mean that its pixels can be reached.
        EXPECT_NE(info.pBuffer, nullptr) << "created";
        // Ties the surface to this opening of the display, so that one left over from an earlier
        // opening can be told apart.
        EXPECT_EQ(info.dwOpenCount, Helper()->dwOpenCount);
        if (!(c.stored & VXSURFACE_VIDEOMEMORY)) {
            EXPECT_EQ(info.pVideoSurface, nullptr);
            continue;
        }
        ASSERT_NE(Record(surface), nullptr);
        EXPECT_TRUE(Record(surface)->bOwnsSurface);
        EXPECT_FALSE(Record(surface)->bLocked) << "unmapped between operations";
        EXPECT_EQ(Record(surface)->description.width, 5u);
        EXPECT_EQ(Record(surface)->description.height, 3u);
        // With no sort named and room in both, local memory is expected.
        const DWORD kind = c.stored & VXSURFACE_NONLOCALVIDMEM ? vexa::platform::caps::kNonLocalVideoMemory
                                                                : vexa::platform::caps::kLocalVideoMemory;
        EXPECT_NE(Record(surface)->description.caps & kind, 0u);
    }
    // The surfaces of the loop were destroyed at the end of their turns and must have given back
    // their platform surfaces.
    EXPECT_EQ(Counters().dwSurfaces, 2u) << "the flip chain only";

    display.CloseDisplay();
    ASSERT_EQ(OpenWindowed(64, 48), VX_OK);
    CVexaSurface surface(&draw);
    // Windowed, a request that names video memory is refused, whereas one that leaves the choice
    // open gets system memory.
    EXPECT_EQ(surface.CreateSurface(VXSURFACE_VIDEOMEMORY, 5, 3), E_INVALIDARG);
    ASSERT_EQ(surface.CreateSurface(0, 5, 3), VX_OK);
    EXPECT_EQ(Flags(surface), VXSURFACE_SYSTEMMEMORY);
}

// The layout of a mapped surface comes from the pitch of the locked memory,
// not from the surface's width.
TEST_F(VideoSurfaceTest, MappingLaysTheSurfaceOutForTheLockedPitch)
{
    for (DWORD orientation : kOrientations) {
        SCOPED_TRACE(orientation);
        Reopen(orientation, [](VXHEADLESSCONFIG& c) { c.dwPitchPadding = 6; });
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_VIDEOMEMORY, 5, 3), VX_OK);
        ASSERT_EQ(surface.LockVideoSurface(), VX_OK);
        const VexaSurfaceInfo& info = InfoOf(surface);
        // True for the two orientations that swap width and height.
        const bool turned = orientation & 6;
        // The bytes of a row plus 6 of padding, rounded up to a multiple of 4 by integer division
        // and then halved to pixels. Upright that is 5 * 2 + 6 = 16 bytes or 8 pixels, turned 3 *
        // 2 + 6 = 12 bytes or 6 pixels. The buffer is then 8 * 2 * 3 = 48 or 6 * 2 * 5 = 60 bytes.
        const LONG rowPixels = LONG(((turned ? 3 : 5) * 2 + 6 + 3) / 4 * 4 / 2);
        EXPECT_EQ(info.dwBufferSize, DWORD(rowPixels * 2 * (turned ? 5 : 3)));
        EXPECT_EQ(info.dwOrientation, orientation);
        // Logical (x, y) lies where the turn puts it in rows of rowPixels.
        std::vector<WORD> picture(15);
        for (size_t i = 0; i < 15; ++i) picture[i] = WORD(0x100 + i);
        ASSERT_EQ(surface.UnlockVideoSurface(), VX_OK);
        WriteLogical(surface, picture);
        const std::vector<WORD> physical = Physical(surface);
        const LONG physicalWidth = turned ? 3 : 5;
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 5; ++x) {
                POINT p = {x, y};
                // At 90 degrees the logical row becomes the column and the picture's right edge
                // becomes the top row. Logical (4, 0) therefore lands at physical (0, 0), where
                // 0x104 is expected.
                if (orientation == VXORIENTATION_90) p = {y, 4 - x};
                if (orientation == VXORIENTATION_270) p = {2 - y, x};
                if (orientation == VXORIENTATION_180) p = {4 - x, 2 - y};
                EXPECT_EQ(physical[size_t(p.y * physicalWidth + p.x)], picture[size_t(y * 5 + x)]) << x << ", " << y;
            }
    }
}

TEST_F(VideoSurfaceTest, LockAndUnlockVideoSurface)
{
    CVexaSurface video(&draw), system(&draw), empty(&draw);
    ASSERT_EQ(video.CreateSurface(0, 4, 4), VX_OK);
    ASSERT_EQ(system.CreateSurface(VXSURFACE_SYSTEMMEMORY, 4, 4), VX_OK);
    EXPECT_EQ(empty.LockVideoSurface(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.UnlockVideoSurface(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(system.LockVideoSurface(), VXERR_NOTVIDEOSURFACE);
    EXPECT_EQ(system.UnlockVideoSurface(), VXERR_NOTVIDEOSURFACE);

    // Ending a mapping that does not exist counts as success, so callers need not check first.
    EXPECT_EQ(video.UnlockVideoSurface(), VX_OK) << "not mapped";
    const DWORD locks = Counters().dwLocks;
    EXPECT_EQ(video.LockVideoSurface(), VX_OK);
    EXPECT_EQ(video.LockVideoSurface(), VX_OK);
    // The second call finds the surface mapped and does not lock the platform surface again.
    // Mappings are not counted either: the single UnlockVideoSurface below ends both calls.
    EXPECT_EQ(Counters().dwLocks, locks + 1);
    EXPECT_NE(Flags(video) & VXSURFACE_MAPPED, 0u);
    // Operations find it mapped and leave it so.
    EXPECT_EQ(video.FillRect(nullptr, 0x00FFFFFF, VXFILLRECT_OPACITY, nullptr), E_INVALIDARG);
    _VXFILLRECTFX half = {128};
    EXPECT_EQ(video.FillRect(nullptr, 0x00FFFFFF, VXFILLRECT_OPACITY, &half), VX_OK);
    // The half-transparent fill works on the mapping already there, so the lock count does not
    // move.
    EXPECT_EQ(Counters().dwLocks, locks + 1);
    EXPECT_NE(Flags(video) & VXSURFACE_MAPPED, 0u);
    EXPECT_EQ(video.UnlockVideoSurface(), VX_OK);
    EXPECT_EQ(Flags(video) & VXSURFACE_MAPPED, 0u);

    CVexaSurface copy(&draw);
    ASSERT_EQ(video.LockVideoSurface(), VX_OK);
    // Copying passes the source's flags to creation, which refuses state bits; the source has to
    // be unmapped first.
    EXPECT_EQ(copy.CreateSurface(&video), E_INVALIDARG) << "the mapped bit is a state bit";
    ASSERT_EQ(video.UnlockVideoSurface(), VX_OK);
    ASSERT_EQ(copy.CreateSurface(&video), VX_OK);
    EXPECT_EQ(ReadLogical(copy), ReadLogical(video));

    VXBUFFERDESC desc;
    ASSERT_EQ(video.GetBuffer(&desc), VX_OK);
    // While GetBuffer holds the surface the mapping belongs to that lock, so neither call may
    // touch it. ReleaseBuffer ends both together.
    EXPECT_EQ(video.LockVideoSurface(), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(video.UnlockVideoSurface(), VXERR_LOCKEDSURFACES);
    EXPECT_NE(Flags(video) & VXSURFACE_MAPPED, 0u) << "GetBuffer leaves it mapped";
    ASSERT_EQ(video.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(Flags(video), VXSURFACE_VIDEOMEMORY) << "ReleaseBuffer unmaps it";

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    // Mapping depends on the layout and is refused after a turn, but unmapping must stay possible
    // so that a mapping can be ended after the display has changed.
    EXPECT_EQ(video.LockVideoSurface(), VXERR_UNSUPPORTED);
    EXPECT_EQ(video.UnlockVideoSurface(), VX_OK) << "needs neither the display nor the orientation";

    VexaInjectResult(VXOP_LOCK, E_FAIL, 0, 1);
    // Back to the surface's own orientation, since otherwise the call would be refused before it
    // reached the injected lock failure.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_0), VX_OK);
    EXPECT_EQ(video.LockVideoSurface(), VXERR_VIDEOOPERATION);
    EXPECT_EQ(Flags(video) & VXSURFACE_MAPPED, 0u);
}

// A key set on the surface reaches the platform surface, before and after
// the surface is made, so keyed copies on the blitter skip it.
TEST_F(VideoSurfaceTest, ColourKeyReachesThePlatform)
{
    CVexaSurface source(&draw), destination(&draw);
    // Colour keys have red in the lowest byte, so this one matches the 16-bit pixel 0xF800. It is
    // set before there is any platform surface and must be passed on when that is made.
    source.SetColorKey(0x000000FF);
    ASSERT_EQ(source.CreateSurface(0, 4, 1), VX_OK);
    ASSERT_EQ(destination.CreateSurface(VXSURFACE_CLEAR, 4, 1), VX_OK);
    WriteLogical(source, {0xF800, 0x1234, 0xF800, 0x001F});
    ASSERT_EQ(destination.BltFast(0, 0, &source, nullptr, VXBLTFAST_KEYSRC, nullptr), VX_OK);
    // The two red pixels were skipped, so the zeros of the cleared destination show through.
    EXPECT_EQ(ReadLogical(destination), (std::vector<WORD>{0, 0x1234, 0, 0x001F}));
    // The key is now blue, 0x001F. The red pixels are copied this time, and the last pixel keeps
    // the value that the first copy put there.
    source.SetColorKey(0x00FF0000);
    ASSERT_EQ(destination.BltFast(0, 0, &source, nullptr, VXBLTFAST_KEYSRC, nullptr), VX_OK);
    EXPECT_EQ(ReadLogical(destination), (std::vector<WORD>{0xF800, 0x1234, 0xF800, 0x001F}));
}

// The clip rectangle reaches the platform surface in its own coordinates: a
// fill of the whole platform surface then touches only that rectangle.
TEST_F(VideoSurfaceTest, ClipRectanglesAreTurnedForThePlatform)
{
    struct Case {
        DWORD orientation;
        RECT physical;
    };
    // The logical clip covers x 0 to 3 and y 0 to 1 of a 10 x 6 surface. At 90 degrees column = y
    // and row = 9 - x, which gives columns 0 to 1 and rows 6 to 9, or {0, 6, 2, 10} with right and
    // bottom exclusive. At 270 degrees column = 5 - y and row = x, which gives {4, 0, 6, 4}.
    const Case cases[] = {
        {VXORIENTATION_0, {0, 0, 4, 2}},
        {VXORIENTATION_90, {0, 6, 2, 10}},
        {VXORIENTATION_270, {4, 0, 6, 4}},
        {VXORIENTATION_180, {6, 4, 10, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        Reopen(c.orientation, [](VXHEADLESSCONFIG&) {});
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 10, 6), VX_OK);
        RECT clip = {0, 0, 4, 2};
        ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
        // Filled on the platform surface itself and without a rectangle, so only the platform's
        // clipper can hold the fill back.
        ASSERT_EQ(Record(surface)->pPlatformSurface->ColorFill(nullptr, 0x7777), VX_OK);
        const std::vector<WORD> physical = Physical(surface);
        const LONG width = (c.orientation & 6) ? 6 : 10;
        for (LONG y = 0; y < LONG(physical.size()) / width; ++y)
            for (LONG x = 0; x < width; ++x) {
                const bool inside =
                    x >= c.physical.left && x < c.physical.right && y >= c.physical.top && y < c.physical.bottom;
                ASSERT_EQ(physical[size_t(y * width + x)], inside ? 0x7777 : 0) << x << ", " << y;
            }
        // An empty rectangle takes the clipper away again.
        RECT outside = {-20, -20, -10, -10};
        ASSERT_EQ(surface.SetClipper(&outside), VX_OK);
        ASSERT_EQ(Record(surface)->pPlatformSurface->ColorFill(nullptr, 0x7777), VX_OK);
        for (WORD pixel : Physical(surface)) ASSERT_EQ(pixel, 0x7777);
    }
}

TEST_F(VideoSurfaceTest, ClipRectangleFailuresKeepTheOldOne)
{
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 10, 6), VX_OK);
    RECT first = {1, 1, 3, 3}, second = {2, 2, 5, 5};
    ASSERT_EQ(surface.SetClipper(&first), VX_OK);
    struct Case {
        DWORD operation;  // 0: the region's memory cannot be had
        HRESULT result;
    };
    // Each entry breaks one step of building the new clipper. Whichever step fails, the surface
    // must go on reporting the first rectangle.
    const Case cases[] = {
        {VXOP_CREATECLIPPER, VXERR_VIDEOOPERATION},
        {VXOP_SETCLIPPER, VXERR_VIDEOOPERATION},
        {VXOP_SETCLIPLIST, VXERR_VIDEOOPERATION},
        {0, E_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        if (c.operation)
            VexaInjectResult(c.operation, E_FAIL, 0, 1);
        else
            vexa::testing::FailAllocation(2);  // the clipper, then the region
        EXPECT_EQ(surface.SetClipper(&second), c.result);
        vexa::testing::ClearAllocationFailure();
        RECT kept;
        ASSERT_EQ(surface.GetClipper(&kept), VX_OK);
        EXPECT_EQ(kept.left, 1);
        EXPECT_EQ(kept.right, 3);
    }
    // With no failure pending the same rectangle is accepted, so the failed attempts did not block
    // later ones.
    ASSERT_EQ(surface.SetClipper(&second), VX_OK);
}

TEST_F(VideoSurfaceTest, RunningOutOfVideoMemory)
{
    // Room for one 40 x 40 surface (3200 bytes) in each kind of memory.
    Reopen(VXORIENTATION_0, [](VXHEADLESSCONFIG& c) {
        // A second surface of 3200 bytes would bring the total to 6400, over the limit of 4000, so
        // each kind of memory is full after one.
        c.dwLocalVideoMemory = 4000;
        c.dwNonLocalVideoMemory = 4000;
    });
    CVexaSurface local(&draw), nonLocal(&draw), named(&draw), chosen(&draw);
    ASSERT_EQ(local.CreateSurface(VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM, 40, 40), VX_OK);
    EXPECT_EQ(Helper()->hrLastSurfaceError, VX_OK);

    named.SetColorKey(0x00123456);
    // Local memory was asked for by name, so the free non-local memory is not used instead.
    EXPECT_EQ(named.CreateSurface(VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM, 40, 40), E_OUTOFMEMORY);
    EXPECT_EQ(Helper()->hrLastSurfaceError, E_OUTOFMEMORY);
    // The failed creation leaves an empty surface with no half-built record behind.
    EXPECT_EQ(InfoOf(named).pBuffer, nullptr);
    EXPECT_EQ(InfoOf(named).pVideoSurface, nullptr);
    DWORD key = 0;
    named.GetColorKey(&key);
    EXPECT_EQ(key, 0x00123456u) << "the key survives";

    // Only video memory in general is named here, so the search moves on to non-local memory when
    // local is full.
    ASSERT_EQ(nonLocal.CreateSurface(VXSURFACE_VIDEOMEMORY, 40, 40), VX_OK) << "any video memory will do";
    EXPECT_NE(Record(nonLocal)->description.caps & vexa::platform::caps::kNonLocalVideoMemory, 0u);
    Helper()->hrLastSurfaceError = VX_OK;
    EXPECT_EQ(named.CreateSurface(VXSURFACE_VIDEOMEMORY, 40, 40), E_OUTOFMEMORY) << "named, so no fallback";

    // Without a named kind the surface falls back to system memory.
    ASSERT_EQ(chosen.CreateSurface(VXSURFACE_CLEAR, 40, 40), VX_OK);
    EXPECT_EQ(Flags(chosen), VXSURFACE_CLEAR | VXSURFACE_SYSTEMMEMORY);
    // Falling back to system memory makes the call succeed but does not clear the recorded video
    // memory error, so this field cannot be used to tell whether creation worked.
    EXPECT_EQ(Helper()->hrLastSurfaceError, E_OUTOFMEMORY);
    for (WORD pixel : ReadLogical(chosen)) ASSERT_EQ(pixel, 0);

    // Freed memory can be had again.
    ASSERT_EQ(local.FreeSurface(), VX_OK);
    ASSERT_EQ(named.CreateSurface(VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM, 40, 40), VX_OK);
}

TEST_F(VideoSurfaceTest, RecreatingKeepsOrRemakesThePlatformSurface)
{
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 6, 4), VX_OK);
    const vexa::platform::VideoSurface* first = Record(surface)->pPlatformSurface;
    WriteLogical(surface, std::vector<WORD>(24, 0x5555));

    // The same size and kind: the same platform surface, cleared on request.
    ASSERT_EQ(surface.LockVideoSurface(), VX_OK);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 6, 4), VX_OK);
    EXPECT_EQ(Record(surface)->pPlatformSurface, first);
    EXPECT_EQ(Flags(surface), VXSURFACE_CLEAR | VXSURFACE_VIDEOMEMORY);
    EXPECT_FALSE(Record(surface)->bLocked) << "the old mapping was ended first";
    for (WORD pixel : ReadLogical(surface)) ASSERT_EQ(pixel, 0);
    EXPECT_EQ(surface.LockVideoSurface(), VX_OK);
    ASSERT_EQ(surface.UnlockVideoSurface(), VX_OK);

    // Another size, or a surface from before the display was reopened: a new one.
    ASSERT_EQ(surface.CreateSurface(0, 4, 6), VX_OK);
    EXPECT_EQ(surface.GetWidth(), 4u);
    // Two for the flip chain and one for this surface.
    EXPECT_EQ(Counters().dwSurfaces, 3u) << "the old platform surface is released";
    display.CloseDisplay();
    ASSERT_EQ(OpenFullscreen(64, 48), VX_OK);
    // The size is unchanged, yet the platform surface went with the old display, so the surface
    // must notice the new opening and make another.
    ASSERT_EQ(surface.CreateSurface(0, 4, 6), VX_OK);
    EXPECT_NE(Record(surface)->pPlatformSurface, nullptr);
    EXPECT_EQ(InfoOf(surface).dwOpenCount, Helper()->dwOpenCount);
    for (WORD pixel : ReadLogical(surface)) ASSERT_EQ(pixel, 0);
}

// A video surface that outlives its display keeps its record, but not the
// platform surface, which went with the display; it can be freed or made
// again without touching what is gone.
TEST_F(VideoSurfaceTest, OutlivingTheDisplay)
{
    // Held by pointer so that it can be destroyed at a chosen moment, while the second display is
    // open.
    auto mapped = std::make_unique<CVexaSurface>(&draw);
    CVexaSurface unmapped(&draw), target(&draw);
    ASSERT_EQ(mapped->CreateSurface(0, 8, 8), VX_OK);
    ASSERT_EQ(unmapped.CreateSurface(0, 8, 8), VX_OK);
    ASSERT_EQ(mapped->LockVideoSurface(), VX_OK);
    display.CloseDisplay();
    // Closing releases the platform surfaces of the application's surfaces along with the flip
    // chain, even the one that is mapped.
    EXPECT_EQ(Counters().dwSurfaces, 0u);
    ASSERT_NE(Record(*mapped), nullptr);
    EXPECT_EQ(Record(*mapped)->pPlatformSurface, nullptr);
    EXPECT_EQ(Flags(*mapped) & VXSURFACE_MAPPED, 0u) << "its memory is gone";

    ASSERT_EQ(OpenFullscreen(64, 48), VX_OK);
    ASSERT_EQ(target.CreateSurface(VXSURFACE_SYSTEMMEMORY, 8, 8), VX_OK);
    // The target is in system memory, so the source would have to be mapped, and with no platform
    // surface that fails like any other mapping. Between two video surfaces the blitter is used
    // instead, and it reports the absence differently further down.
    EXPECT_EQ(target.BltFast(0, 0, mapped.get(), nullptr, 0, nullptr), VXERR_VIDEOOPERATION);
    EXPECT_EQ(mapped->LockVideoSurface(), VXERR_VIDEOOPERATION);
    CVexaSurface fresh(&draw);
    ASSERT_EQ(fresh.CreateSurface(0, 8, 8), VX_OK);
    EXPECT_EQ(fresh.BltFast(0, 0, &unmapped, nullptr, 0, nullptr), VXERR_NOTINITIALIZED) << "no blitter surface";
    EXPECT_EQ(unmapped.CreateSurface(0, 8, 8), VX_OK) << "made anew for the new display";
    EXPECT_NE(Record(unmapped)->pPlatformSurface, nullptr);
    mapped.reset();
    // Two for the flip chain, one for fresh and one for unmapped. The target is in system memory
    // and does not count, and destroying mapped must take nothing off because it no longer owned a
    // platform surface.
    EXPECT_EQ(Counters().dwSurfaces, 4u);
}

// Lost memory met by the blitter paths is reported and remembered; software
// access to lost memory fails as a failed mapping does.
TEST_F(VideoSurfaceTest, LostSurfacesInBlitsAndFills)
{
    CVexaSurface a(&draw), b(&draw);
    ASSERT_EQ(a.CreateSurface(0, 8, 8), VX_OK);
    ASSERT_EQ(b.CreateSurface(0, 8, 8), VX_OK);
    VexaLoseVideoSurfaces();
    {
        // Lives in its own block so that it collects only the lines written by the call below.
        DebugLines lines;
        EXPECT_EQ(a.BltFast(0, 0, &b, nullptr, 0, nullptr), VXERR_SURFACELOST);
        EXPECT_EQ(lines.text, "Lost Surface - Blt()\n");
    }
    EXPECT_TRUE(Helper()->bSurfacesLost);
    // Reset by hand so that the next lost operation has to set it again; otherwise the check after
    // the fill would pass on the strength of the first copy.
    Helper()->bSurfacesLost = FALSE;
    {
        DebugLines lines;
        EXPECT_EQ(a.FillRect(nullptr, 0x00FFFFFF, 0, nullptr), VXERR_SURFACELOST);
        EXPECT_EQ(lines.text, "Lost Surface - FillRect()\n");
    }
    EXPECT_EQ(display.SurfacesAreLost(), VXERR_SURFACELOST);
    _VXBLTFASTFX fx = {0, 100, 0, 0, 0};
    // A copy with opacity is done in software, so it fails when the memory is mapped and reports
    // that instead of VXERR_SURFACELOST.
    EXPECT_EQ(a.BltFast(0, 0, &b, nullptr, VXBLTFAST_OPACITY, &fx), VXERR_VIDEOOPERATION);

    Helper()->bSurfacesLost = FALSE;
    {
        DebugLines lines;
        // Mirroring stays on the blitter path, so the loss is reported and remembered just as for
        // a plain copy.
        EXPECT_EQ(a.Blt(nullptr, &b, nullptr, VXBLT_MIRRORLEFTRIGHT, nullptr), VXERR_SURFACELOST);
        EXPECT_EQ(lines.text, "Lost Surface - Blt()\n");
    }
    EXPECT_TRUE(Helper()->bSurfacesLost);

    ASSERT_EQ(display.RestoreAllVideoSurfaces(), VX_OK);
    EXPECT_EQ(display.SurfacesAreLost(), VX_OK);
    // The contents are undefined until the application draws them again.
    ASSERT_EQ(b.FillRect(nullptr, 0x000000FF, 0, nullptr), VX_OK);
    ASSERT_EQ(a.BltFast(0, 0, &b, nullptr, 0, nullptr), VX_OK);
    for (WORD pixel : ReadLogical(a)) ASSERT_EQ(pixel, 0xF800);

    // Platform errors other than lost memory become VXERR_VIDEOOPERATION and must leave the lost
    // flag unset, or an application would restore its surfaces for no reason.
    VexaInjectResult(VXOP_BLT, E_FAIL, 0, 1);
    EXPECT_EQ(a.BltFast(0, 0, &b, nullptr, 0, nullptr), VXERR_VIDEOOPERATION);
    VexaInjectResult(VXOP_COLORFILL, E_FAIL, 0, 1);
    EXPECT_EQ(a.FillRect(nullptr, 0, 0, nullptr), VXERR_VIDEOOPERATION);
    EXPECT_FALSE(Helper()->bSurfacesLost);
}

}  // namespace
