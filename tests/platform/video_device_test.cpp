/*
 * Drives the platform's video device on the headless desktop through surfaces, blits, flips,
 * losses and forced failures, and judges the outcome from pixels, counters and memory figures. The
 * fixture opens a window and a device before a test body runs; Write fills a surface through a
 * lock, the call under test acts on it, and Read locks it again for the comparison. An open device
 * blocks a change of the headless settings, so tests that need other settings run Close, Configure
 * and Open in that order. Tests release the surfaces they make, except where the device's own
 * release is the subject.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless_fixture.h"
#include "platform/platform.h"

namespace {

using namespace vexa::platform;
using vexa::test::HeadlessTest;

// The window and the device are members because a test that reconfigures the desktop has to
// replace both in the middle of its run.
class VideoDeviceTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        Open();
    }
    // Undoes SetUp in reverse, so the device is gone before the desktop under it is torn down.
    void TearDown() override
    {
        Close();
        HeadlessTest::TearDown();
    }

    // Makes a new window along with the device, since reconfiguring the desktop destroys the
    // earlier one. A failed assertion in here leaves Open only, not the test that called it.
    void Open()
    {
        window = MakeWindow(L"device", RECT{0, 0, 100, 100});
        ASSERT_EQ(Current().CreateVideoDevice(&device), VX_OK);
    }
    void Close()
    {
        // The check and the reset below let Close run twice: a test may close the device itself,
        // and TearDown then closes it again.
        if (device) device->Release();
        device = nullptr;
    }

    // Hands the caller a reference to release. The check is an EXPECT because ASSERT needs a
    // function that returns nothing.
    VideoSurface* Make(DWORD width, DWORD height, DWORD caps = caps::kOffscreenPlain)
    {
        VideoSurface* surface = nullptr;
        EXPECT_EQ(device->CreateSurface(caps, width, height, 0, &surface), VX_OK);
        return surface;
    }

    // Returns the pixels row by row without the padding, so pixel (x, y) ends up at y * width + x.
    // The lock is given up before returning, since a locked surface refuses fills, flips and
    // further locks.
    static std::vector<DWORD> Read(VideoSurface* surface)
    {
        LockedMemory memory;
        std::vector<DWORD> pixels;
        EXPECT_EQ(surface->Lock(LockAccess::kReadWrite, &memory), VX_OK);
        // The pitch counts bytes and a pixel takes two, so half the pitch is the step between
        // rows. With a pitch of 12 and a width of 5, row 1 starts at WORD 6, not 5.
        for (DWORD y = 0; y < memory.height; ++y)
            for (DWORD x = 0; x < memory.width; ++x)
                pixels.push_back(static_cast<const WORD*>(memory.bits)[y * (memory.pitch / 2) + x]);
        EXPECT_EQ(surface->Unlock(), VX_OK);
        return pixels;
    }

    // Takes the pixels in the order Read returns them and needs width * height of them, as the
    // loop indexes the vector by the surface's size. Values are cut to their low 16 bits.
    static void Write(VideoSurface* surface, const std::vector<DWORD>& pixels)
    {
        LockedMemory memory;
        ASSERT_EQ(surface->Lock(LockAccess::kWriteOnly, &memory), VX_OK);
        for (DWORD y = 0; y < memory.height; ++y)
            for (DWORD x = 0; x < memory.width; ++x)
                static_cast<WORD*>(memory.bits)[y * (memory.pitch / 2) + x] = WORD(pixels[y * memory.width + x]);
        ASSERT_EQ(surface->Unlock(), VX_OK);
    }

    HWND window = nullptr;
    // The reference the fixture owns; null while the device is closed.
    VideoDevice* device = nullptr;
};

// The cases share one device and build on each other: surfaces stay alive until the end, so the
// free figures of a row include what earlier rows took. Reordering the rows changes the expected
// numbers.
TEST_F(VideoDeviceTest, VideoMemoryRunsOutPerKind)
{
    // The fixture's device has to go before the desktop accepts new memory sizes; Open then makes
    // another one under them.
    Close();
    Configure([](VXHEADLESSCONFIG& c) {
        c.dwLocalVideoMemory = 1000;
        c.dwNonLocalVideoMemory = 600;
    });
    Open();
    struct Case {
        DWORD caps;
        DWORD width, height;  // rows of 2 x width bytes
        bool made;
        DWORD localFree, nonLocalFree;
    };
    const DWORD video = caps::kOffscreenPlain | caps::kVideoMemory;
    // The first surface takes 200 * 4 = 800 of the 1000 local bytes, which leaves too little for
    // one of 300. Two surfaces of 300 bytes then use up the 600 non-local bytes, after which even
    // a single pixel is refused when non-local memory is demanded.
    const Case cases[] = {
        {video, 100, 4, true, 200, 600},                               // local first
        {video | caps::kLocalVideoMemory, 50, 3, false, 200, 600},     // 300 bytes: no local room
        {video, 50, 3, true, 200, 300},                                // any kind: non-local takes it
        {video | caps::kNonLocalVideoMemory, 50, 3, true, 200, 0},
        {video | caps::kNonLocalVideoMemory, 1, 1, false, 200, 0},
        {caps::kOffscreenPlain, 200, 200, true, 200, 0},  // no memory asked for: not video memory
    };
    std::vector<VideoSurface*> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.caps << std::dec << " " << c.width << "x" << c.height);
        VideoSurface* surface = nullptr;
        EXPECT_EQ(SUCCEEDED(device->CreateSurface(c.caps, c.width, c.height, 0, &surface)), c.made);
        // Kept alive so that its memory stays taken during the following cases.
        if (surface) made.push_back(surface);
        DWORD total = 0, free = 0;
        // Naming a kind along with kVideoMemory asks about that pool alone, while kVideoMemory by
        // itself gives the sum of both: 200 + 600 = 800 free after the first case.
        ASSERT_EQ(device->GetAvailableVideoMemory(caps::kVideoMemory | caps::kLocalVideoMemory, &total, &free), VX_OK);
        EXPECT_EQ(total, 1000u);
        EXPECT_EQ(free, c.localFree);
        ASSERT_EQ(device->GetAvailableVideoMemory(caps::kVideoMemory | caps::kNonLocalVideoMemory, &total, &free),
                  VX_OK);
        EXPECT_EQ(total, 600u);
        EXPECT_EQ(free, c.nonLocalFree);
        ASSERT_EQ(device->GetAvailableVideoMemory(caps::kVideoMemory, &total, &free), VX_OK);
        EXPECT_EQ(total, 1600u);
        EXPECT_EQ(free, c.localFree + c.nonLocalFree);
    }
    // 800 + 300 + 300 bytes. The 200x200 surface asked for no video memory and is not counted.
    EXPECT_EQ(Counters().dwVideoMemoryUsed, 1400u);
    HardwareCaps hardware;
    ASSERT_EQ(device->GetCaps(&hardware), VX_OK);
    EXPECT_EQ(hardware.totalVideoMemory, 1600u);
    EXPECT_EQ(hardware.freeVideoMemory, 200u);
    EXPECT_EQ(hardware.surfaceCaps, VXCAPS_BACKBUFFER | VXCAPS_FLIP | VXCAPS_SYSTEMMEMORY | VXCAPS_VIDEOMEMORY);
    for (VideoSurface* surface : made) surface->Release();
    EXPECT_EQ(Counters().dwVideoMemoryUsed, 0u);
    EXPECT_EQ(Counters().dwSurfaces, 0u);
    EXPECT_EQ(device->GetAvailableVideoMemory(0, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(VideoDeviceTest, RowsArePaddedAsConfigured)
{
    for (DWORD padding : {0u, 2u, 6u, 13u}) {
        SCOPED_TRACE(padding);
        Close();
        Configure([&](VXHEADLESSCONFIG& c) { c.dwPitchPadding = padding; });
        Open();
        VideoSurface* surface = Make(5, 3);
        LockedMemory memory;
        ASSERT_EQ(surface->Lock(LockAccess::kReadWrite, &memory), VX_OK);
        // Five pixels take 10 bytes; the padding is added and the sum rounded up to a multiple of
        // 4, so paddings of 0, 2, 6 and 13 give pitches of 12, 12, 16 and 24.
        EXPECT_EQ(memory.pitch, LONG((10 + padding + 3) / 4 * 4));
        EXPECT_EQ(memory.width, 5u);
        EXPECT_EQ(memory.height, 3u);
        EXPECT_EQ(memory.bitCount, 16u);
        // Locks do not nest: after this refusal a single Unlock ends the first lock, and another
        // one is an error.
        EXPECT_NE(surface->Lock(LockAccess::kReadWrite, &memory), VX_OK) << "locked twice";
        ASSERT_EQ(surface->Unlock(), VX_OK);
        EXPECT_NE(surface->Unlock(), VX_OK) << "unlocked twice";
        std::vector<DWORD> pixels(15);
        // Fifteen different values, the last being 0x1111 * 15 = 0xFFFF, so they fit 16 bits and a
        // pixel read from the wrong place shows up.
        for (DWORD i = 0; i < 15; ++i) pixels[i] = 0x1111 * (i + 1);
        Write(surface, pixels);
        EXPECT_EQ(Read(surface), pixels);
        surface->Release();
    }
}

// Copies between 16-bit surfaces, each case on a source whose pixel i is
// 0x100 + i and a destination whose pixels are all 0.
TEST_F(VideoDeviceTest, BlitsStretchMirrorKeyAndClip)
{
    // The sizes are those of the whole surfaces, while the rectangles pick the parts a blit reads
    // and writes. Right and bottom edges are excluded.
    struct Case {
        const char* name;
        DWORD sw, sh, dw, dh;
        RECT sourceRect, destinationRect;
        bool key, mirrorLeftRight, mirrorUpDown;
        std::vector<RECT> clipList;  // empty: no clipper
        std::vector<DWORD> expected;
    };
    // Stretching picks source column x * source width / destination width, rounded down, without
    // blending: halving 4 columns takes 0 and 2, hence 0x100 and 0x102. In the sub-rectangle case,
    // source pixel (1, 1) of a 3-wide surface is number 1 * 3 + 1 = 4, so 0x104 starts the
    // destination's second row. The last clip rectangle runs to column 9 of a 4-wide surface and
    // is cut at the edge, not refused.
    const Case cases[] = {
        {"copy", 3, 1, 4, 1, {0, 0, 3, 1}, {1, 0, 4, 1}, false, false, false, {}, {0, 0x100, 0x101, 0x102}},
        {"twice as wide", 2, 1, 4, 1, {0, 0, 2, 1}, {0, 0, 4, 1}, false, false, false, {},
         {0x100, 0x100, 0x101, 0x101}},
        {"half as wide", 4, 1, 2, 1, {0, 0, 4, 1}, {0, 0, 2, 1}, false, false, false, {}, {0x100, 0x102}},
        {"twice as tall", 1, 2, 1, 4, {0, 0, 1, 2}, {0, 0, 1, 4}, false, false, false, {},
         {0x100, 0x100, 0x101, 0x101}},
        {"left-right", 3, 1, 3, 1, {0, 0, 3, 1}, {0, 0, 3, 1}, false, true, false, {}, {0x102, 0x101, 0x100}},
        {"up-down", 1, 3, 1, 3, {0, 0, 1, 3}, {0, 0, 1, 3}, false, false, true, {}, {0x102, 0x101, 0x100}},
        {"keyed", 4, 1, 4, 1, {0, 0, 4, 1}, {0, 0, 4, 1}, true, false, false, {}, {0x100, 0, 0, 0x103}},
        {"clipped", 4, 1, 4, 1, {0, 0, 4, 1}, {0, 0, 4, 1}, false, false, false, {{1, 0, 2, 1}, {3, 0, 9, 1}},
         {0, 0x101, 0, 0x103}},
        {"sub-rectangle", 3, 2, 2, 2, {1, 1, 3, 2}, {0, 1, 2, 2}, false, false, false, {}, {0, 0, 0x104, 0x105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoSurface* source = Make(c.sw, c.sh);
        // Not written to before the blit: a new surface holds zeros, and pixels that are keyed
        // out, clipped or outside the rectangle are expected to keep them.
        VideoSurface* destination = Make(c.dw, c.dh);
        std::vector<DWORD> pixels(c.sw * c.sh);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = DWORD(0x100 + i);
        Write(source, pixels);
        // The key is an inclusive range. It is set in all the cases but works only when the
        // request asks for it, so the plain copy still moves 0x101 and 0x102.
        ASSERT_EQ(source->SetColorKey(0x101, 0x102), VX_OK);
        VideoClipper* clipper = nullptr;
        if (!c.clipList.empty()) {
            ASSERT_EQ(device->CreateClipper(&clipper), VX_OK);
            // A clip list is one block of memory, the header followed directly by its rectangles,
            // so it is put together in a byte buffer.
            std::vector<BYTE> region(sizeof(RegionHeader) + c.clipList.size() * sizeof(RECT));
            const RegionHeader header = {32, kRegionRectangles, DWORD(c.clipList.size()),
                                         DWORD(c.clipList.size() * sizeof(RECT)), {0, 0, 0, 0}};
            std::memcpy(region.data(), &header, sizeof header);
            std::memcpy(region.data() + sizeof header, c.clipList.data(), c.clipList.size() * sizeof(RECT));
            ASSERT_EQ(clipper->SetClipList(reinterpret_cast<const RegionHeader*>(region.data())), VX_OK);
            ASSERT_EQ(destination->SetClipper(clipper), VX_OK);
            clipper->Release();  // the surface keeps it
        }
        const BlitRequest request = {&c.destinationRect, source, &c.sourceRect, c.key, c.mirrorLeftRight,
                                     c.mirrorUpDown};
        ASSERT_EQ(destination->Blt(request), VX_OK);
        EXPECT_EQ(Read(destination), c.expected);
        source->Release();
        destination->Release();
    }
}

// A fill refuses a rectangle that leaves the surface or has no area instead of trimming it, and a
// blit refuses a source rectangle that reaches outside.
TEST_F(VideoDeviceTest, FillsAndRefusals)
{
    VideoSurface* surface = Make(4, 2);
    RECT right = {2, 0, 4, 2};
    ASSERT_EQ(surface->ColorFill(&right, 0xABCD), VX_OK);
    EXPECT_EQ(Read(surface), (std::vector<DWORD>{0, 0, 0xABCD, 0xABCD, 0, 0, 0xABCD, 0xABCD}));
    // One column too far for a surface 4 wide.
    RECT outside = {3, 0, 5, 2};
    EXPECT_NE(surface->ColorFill(&outside, 1), VX_OK);
    // Left equals right, so it covers no pixel although it lies inside the surface.
    RECT empty = {1, 1, 1, 2};
    EXPECT_NE(surface->ColorFill(&empty, 1), VX_OK);
    const BlitRequest fromOutside = {nullptr, surface, &outside, false, false, false};
    EXPECT_NE(surface->Blt(fromOutside), VX_OK);
    LockedMemory memory;
    ASSERT_EQ(surface->Lock(LockAccess::kReadWrite, &memory), VX_OK);
    // A null rectangle stands for the whole surface, so the lock is the only reason left for this
    // refusal.
    EXPECT_NE(surface->ColorFill(nullptr, 1), VX_OK) << "locked";
    ASSERT_EQ(surface->Unlock(), VX_OK);
    surface->Release();
}

// Follows the order the device demands: exclusive cooperation first, then the display mode and the
// flip chain. The early attempts check that neither works without the first step.
TEST_F(VideoDeviceTest, FlipChainShowsTheBackSurfaceOnTheScreen)
{
    VideoSurface* primary = nullptr;
    EXPECT_NE(device->CreateSurface(caps::kPrimary | caps::kFlip | caps::kComplex, 0, 0, 1, &primary), VX_OK)
        << "a flip chain needs exclusive mode";
    EXPECT_NE(device->SetDisplayMode(32, 16, 16, 0), VX_OK) << "a mode needs exclusive mode";
    ASSERT_EQ(device->SetCooperation(window, true), VX_OK);
    EXPECT_NE(device->SetDisplayMode(32, 16, 16, 75), VX_OK) << "the monitor runs at 60 Hz";
    EXPECT_NE(device->SetDisplayMode(32, 16, 32, 60), VX_OK);
    ASSERT_EQ(device->SetDisplayMode(32, 16, 16, 60), VX_OK);
    DWORD width = 0, height = 0;
    ASSERT_TRUE(VexaGetScreenSize(&width, &height));
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(height, 16u);

    // The size is given as 0 by 0 because the chain takes it from the display mode; the 1 asks for
    // one back surface.
    ASSERT_EQ(device->CreateSurface(caps::kPrimary | caps::kFlip | caps::kComplex, 0, 0, 1, &primary), VX_OK);
    VideoSurface* second = nullptr;
    EXPECT_NE(device->CreateSurface(caps::kPrimary, 0, 0, 0, &second), VX_OK) << "one primary at a time";
    VideoSurface* back = nullptr;
    // Gives out a reference of its own, which is released separately from the primary's.
    ASSERT_EQ(primary->GetAttachedBack(&back), VX_OK);
    SurfaceDescription description;
    ASSERT_EQ(back->Describe(&description), VX_OK);
    EXPECT_EQ(description.width, 32u);
    EXPECT_TRUE(SameLayout(description.format, kLayout565));

    std::vector<DWORD> picture(32 * 16);
    // The largest value is 511 * 37 = 18907, so the mask cuts nothing and no two pixels are alike;
    // a shifted or repeated row would fail the comparison.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = DWORD(i * 37 & 0xFFFF);
    Write(back, picture);
    ASSERT_EQ(primary->Flip(false), VX_OK);
    EXPECT_EQ(Counters().dwFlips, 1u);
    for (LONG y = 0; y < 16; ++y)
        for (LONG x = 0; x < 32; ++x) ASSERT_EQ(ScreenPixel(x, y), picture[y * 32 + x]);
    // The flip exchanges contents instead of copying them, so the same back pointer now reads the
    // zeros of the front, which nothing had been drawn on.
    EXPECT_EQ(Read(back), std::vector<DWORD>(32 * 16, 0)) << "the back surface holds the old front";

    LockedMemory memory;
    // A lock on the back surface alone is enough to stop a flip asked of the primary.
    ASSERT_EQ(back->Lock(LockAccess::kReadWrite, &memory), VX_OK);
    EXPECT_NE(primary->Flip(false), VX_OK) << "a locked chain cannot flip";
    ASSERT_EQ(back->Unlock(), VX_OK);

    back->Release();
    primary->Release();
    // Leaving exclusive mode also undoes SetDisplayMode, taking the screen from 32 pixels wide
    // back to 640.
    ASSERT_EQ(device->SetCooperation(nullptr, false), VX_OK);
    ASSERT_TRUE(VexaGetScreenSize(&width, &height));
    EXPECT_EQ(width, 640u) << "normal cooperation gives the desktop its mode back";
}

// The loss strikes both surfaces, though neither asked for video memory. Restoring makes a surface
// usable again but does not bring its pixels back.
TEST_F(VideoDeviceTest, LostSurfacesUntilRestored)
{
    VideoSurface* a = Make(2, 1);
    VideoSurface* b = Make(2, 1);
    Write(a, {1, 2});
    VexaLoseVideoSurfaces();
    LockedMemory memory;
    const BlitRequest copy = {nullptr, a, nullptr, false, false, false};
    EXPECT_EQ(a->IsLost(), kSurfaceLost);
    EXPECT_EQ(a->Lock(LockAccess::kReadWrite, &memory), kSurfaceLost);
    EXPECT_EQ(b->Blt(copy), kSurfaceLost);
    EXPECT_EQ(b->ColorFill(nullptr, 0), kSurfaceLost);
    // Restoring only the destination separates the two checks a blit makes: the next one can fail
    // only because of its source.
    ASSERT_EQ(b->Restore(), VX_OK);
    EXPECT_EQ(b->Blt(copy), kSurfaceLost) << "the source is still lost";
    ASSERT_EQ(device->RestoreAllSurfaces(), VX_OK);
    EXPECT_EQ(a->IsLost(), VX_OK);
    // The 1 and 2 written before the loss are gone; the headless platform fills restored memory
    // with 0xCDCD, so old contents cannot pass for a restored picture.
    EXPECT_EQ(Read(a), (std::vector<DWORD>{0xCDCD, 0xCDCD})) << "restored memory is undefined";
    EXPECT_EQ(b->Blt(copy), VX_OK);
    a->Release();
    b->Release();
}

// An injection names an operation, the result to return, how many calls to let pass first and how
// many to fail after them.
TEST_F(VideoDeviceTest, InjectedResultsComeFirstAndRunOut)
{
    VideoSurface* surface = Make(2, 1);
    // No call passes first and two fail, so the third fill is the first one that writes 7.
    VexaInjectResult(VXOP_COLORFILL, kStillDrawing, 0, 2);
    EXPECT_EQ(surface->ColorFill(nullptr, 7), kStillDrawing);
    EXPECT_EQ(surface->ColorFill(nullptr, 7), kStillDrawing);
    EXPECT_EQ(Read(surface), (std::vector<DWORD>{0, 0})) << "an injected failure does nothing";
    EXPECT_EQ(surface->ColorFill(nullptr, 7), VX_OK);
    VexaInjectResult(VXOP_LOCK, E_FAIL, 0, 5);
    // Replaces the injection before it, and a count of 0 cancels the failures: the lock inside
    // Read succeeds although five failures had been asked for.
    VexaInjectResult(VXOP_LOCK, E_FAIL, 0, 0);
    EXPECT_EQ(Read(surface), (std::vector<DWORD>{7, 7}));
    // Calls to let through first, then the failures.
    VexaInjectResult(VXOP_COLORFILL, E_FAIL, 2, 1);
    EXPECT_EQ(surface->ColorFill(nullptr, 1), VX_OK);
    EXPECT_EQ(surface->ColorFill(nullptr, 2), VX_OK);
    // The two calls to let through are spent, so this one takes the single failure and the next
    // fill works again.
    EXPECT_EQ(surface->ColorFill(nullptr, 3), E_FAIL);
    EXPECT_EQ(surface->ColorFill(nullptr, 4), VX_OK);
    EXPECT_EQ(Read(surface), (std::vector<DWORD>{4, 4}));
    surface->Release();
}

// Releasing the device takes every surface and clipper with it, whoever
// still holds them, and gives the desktop its own mode back.
TEST_F(VideoDeviceTest, ReleasingTheDeviceDestroysWhatItMade)
{
    VideoDevice* second = nullptr;
    EXPECT_NE(Current().CreateVideoDevice(&second), VX_OK) << "one device at a time";
    EXPECT_EQ(VexaConfigureHeadless(nullptr), VXERR_DISPLAYOPEN);
    ASSERT_EQ(device->SetCooperation(window, true), VX_OK);
    ASSERT_EQ(device->SetDisplayMode(64, 32, 16, 0), VX_OK);
    VideoSurface* primary = nullptr;
    ASSERT_EQ(device->CreateSurface(caps::kPrimary | caps::kFlip | caps::kComplex, 0, 0, 1, &primary), VX_OK);
    Make(8, 8, caps::kOffscreenPlain | caps::kVideoMemory);
    VideoClipper* clipper = nullptr;
    ASSERT_EQ(device->CreateClipper(&clipper), VX_OK);
    ASSERT_EQ(clipper->SetWindow(window), VX_OK);
    ASSERT_EQ(primary->SetClipper(clipper), VX_OK);
    // The primary, its attached back surface and the 8x8 surface, whose pointer was not kept.
    EXPECT_EQ(Counters().dwSurfaces, 3u);
    // The test releases neither the primary nor the clipper itself; both pointers are dead after
    // this call and must not be used. Close also clears the device pointer, so TearDown does not
    // release it again.
    Close();
    EXPECT_EQ(Counters().dwSurfaces, 0u);
    EXPECT_EQ(Counters().dwVideoMemoryUsed, 0u);
    DWORD width = 0;
    ASSERT_TRUE(VexaGetScreenSize(&width, nullptr));
    EXPECT_EQ(width, 640u);
    EXPECT_TRUE(Current().HasVideoDevice() == false);
}

}  // namespace
