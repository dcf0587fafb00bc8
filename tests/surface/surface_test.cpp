/*
 * Checks how a surface arranges its 16-bit pixels in memory and which calls it refuses, on an
 * offscreen display where surfaces end up in system memory. The tests create a surface, inspect
 * its record through InfoOf and reach pixels by logical position, so the same expectations hold
 * for turned layouts. Two pieces of state decide most refusals: the lock held between GetBuffer
 * and ReleaseBuffer, and the orientation a surface was created for, which must match that of the
 * open display. A refused creation must leave the surface as it was.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/fixture.h"

namespace {

using vexa::test::InfoOf;
using vexa::test::LogicalPixel;
using vexa::test::OffscreenTest;

class SurfaceTest : public OffscreenTest {
protected:
    // Writes a pattern that differs at every logical position.
    static void Paint(CVexaSurface& surface)
    {
        // The added 1 keeps even pixel (0, 0) from being zero, so painted memory cannot be
        // mistaken for cleared memory. Pixel (2, 1) gets 0x103. The values stay distinct only up
        // to a width of 256, where one row ends at 0x100 and the next begins at 0x101.
        for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) LogicalPixel(surface, x, y) = WORD(0x100 * y + x + 1);
    }
    CVexaSurface surface{&draw};
};

TEST_F(SurfaceTest, CreationLaysOutEvenSizedMemory)
{
    ASSERT_EQ(surface.CreateSurface(0x100, 3, 2), VX_OK);
    // A row of 3 pixels is rounded up to 4, so the buffer takes 4 * 2 pixels of 2 bytes, 16 in
    // all. The steps and the origin count pixels, not bytes: logical (x, y) lies at dwOrigin + x *
    // lXStep + y * lYStep.
    EXPECT_EQ(InfoOf(surface).dwBufferSize, 16u);
    EXPECT_EQ(InfoOf(surface).lXStep, 1);
    EXPECT_EQ(InfoOf(surface).lYStep, 4);
    EXPECT_EQ(InfoOf(surface).dwOrigin, 0u);
    EXPECT_EQ(InfoOf(surface).dwOrientation, VXORIENTATION_0);

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    CVexaSurface turned(&draw);
    ASSERT_EQ(turned.CreateSurface(0x100, 3, 2), VX_OK);
    // Turned by 90 degrees, the 3 x 2 picture is stored as three rows of two. Logical (0, 0)
    // starts at index 4, moving right goes back a row to 2 and then 0, and moving down adds 1, so
    // (2, 1) is at index 1.
    EXPECT_EQ(InfoOf(turned).lXStep, -2);
    EXPECT_EQ(InfoOf(turned).lYStep, 1);
    EXPECT_EQ(InfoOf(turned).dwOrigin, 4u);
}

TEST_F(SurfaceTest, MemoryKindIsChosenWhenNoneIsNamed)
{
    ASSERT_EQ(surface.CreateSurface(0, 5, 5), VX_OK);
    DWORD flags = 0;
    ASSERT_EQ(surface.GetSurfaceFlags(&flags), VX_OK);
    EXPECT_EQ(flags, VXSURFACE_SYSTEMMEMORY);
    EXPECT_EQ(surface.GetSurfaceFlags(nullptr), E_INVALIDARG);
}

TEST_F(SurfaceTest, RefusesBadFlagsAndSizesAndStaysAsItWas)
{
    struct Case {
        DWORD flags, width, height;
        HRESULT expected;
    };
    // A side of 65535 is refused as an argument, while 65534 passes that check and can fail only
    // on the total size. Sides are rounded up to even before they are multiplied: 32769 counts as
    // 32770, and 65534 * 32770 * 2 is what exceeds 2^32. A side of 0xFFFFFFFF would wrap to 0 in
    // that rounding, so it has to be caught earlier. One zero side is an error, unlike 0 x 0,
    // which frees the surface.
    const Case cases[] = {
        {VXSURFACE_LOCKED, 3, 2, E_INVALIDARG},
        {VXSURFACE_SYSTEMMEMORY | VXSURFACE_VIDEOMEMORY, 3, 2, E_INVALIDARG},
        {VXSURFACE_LOCALVIDMEM, 3, 2, E_INVALIDARG},
        {VXSURFACE_NONLOCALVIDMEM | VXSURFACE_SYSTEMMEMORY, 3, 2, E_INVALIDARG},
        {VXSURFACE_VIDEOMEMORY | VXSURFACE_LOCALVIDMEM | VXSURFACE_NONLOCALVIDMEM, 3, 2, E_INVALIDARG},
        {VXSURFACE_VIDEOMEMORY, 3, 2, E_INVALIDARG},  // no full-screen display: no video memory
        {VXSURFACE_RGBA32, 3, 2, E_INVALIDARG},
        {0x10000, 3, 2, E_INVALIDARG},
        {0, 65535, 2, E_INVALIDARG},
        {0, 2, 65535, E_INVALIDARG},
        {0, 0xFFFFFFFF, 0xFFFFFFFF, E_INVALIDARG},
        {0, 0, 5, E_INVALIDARG},
        {0, 5, 0, E_INVALIDARG},
        {0, 65534, 65534, E_OUTOFMEMORY},  // more than a LONG can index
        {0, 65534, 16386, E_OUTOFMEMORY},  // 2^31 bytes and a little more
        // 2^32 bytes and 128 KiB: a product in 32 bits would leave only the 128 KiB.
        {0, 65534, 32769, E_OUTOFMEMORY},
        {0, 32769, 65534, E_OUTOFMEMORY},
    };
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 7, 5), VX_OK);
    // A copy of the whole record, so the comparison also catches a changed buffer pointer, clip
    // rectangle or flag.
    const VexaSurfaceInfo before = InfoOf(surface);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << std::dec << c.width << "x" << c.height);
        EXPECT_EQ(surface.CreateSurface(c.flags, c.width, c.height), c.expected);
        EXPECT_EQ(std::memcmp(&InfoOf(surface), &before, sizeof before), 0);
    }
}

TEST_F(SurfaceTest, ChecksComeInOrder)
{
    // The invalid flag 0x10000 is passed on purpose: a call with two faults shows which check
    // comes first. A held lock and a closed display both win over bad flags, and a closed display
    // also wins over the rule that the front surface cannot be created.
    CVexaSurface* back = display.GetBackBuffer();
    EXPECT_EQ(display.CreateSurface(0, 4, 4), VXERR_INVALIDSURFACE);
    EXPECT_EQ(display.FreeSurface(), VXERR_INVALIDSURFACE);
    VXBUFFERDESC desc;
    ASSERT_EQ(back->GetBuffer(&desc), VX_OK);
    EXPECT_EQ(back->CreateSurface(0x10000, 4, 4), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(back->ReleaseBuffer(), VX_OK);
    display.CloseDisplay();
    EXPECT_EQ(display.CreateSurface(0x10000, 4, 4), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.CreateSurface(0x10000, 4, 4), VXERR_UNSUPPORTED);
}

TEST_F(SurfaceTest, RecreationInPlaceKeepsTheMemory)
{
    RECT clip = {1, 1, 2, 2};

    ASSERT_EQ(surface.CreateSurface(0x100, 2, 3), VX_OK);
    const WORD* memory = InfoOf(surface).pBuffer;
    Paint(surface);
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    ASSERT_EQ(surface.CreateSurface(0x101, 3, 2), VX_OK);
    // With both sides rounded up to even, 2 x 3 and 3 x 2 each need 8 pixels, so the block can be
    // used again. The new shape drops the old clip rectangle, and the added bit 0x001 has the
    // whole block zeroed, including the padding.
    EXPECT_EQ(InfoOf(surface).pBuffer, memory);
    EXPECT_EQ(surface.GetWidth(), 3u);
    EXPECT_EQ(surface.GetHeight(), 2u);
    EXPECT_EQ(InfoOf(surface).lYStep, 4);
    const RECT cleared = InfoOf(surface).rcClip;
    // The combined value is zero only if the four sides are all zero; a negative side would leave
    // bits set.
    EXPECT_EQ(cleared.left | cleared.top | cleared.right | cleared.bottom, 0);
    for (DWORD i = 0; i < 8; ++i) EXPECT_EQ(memory[i], 0) << i;

    Paint(surface);
    ASSERT_EQ(surface.SetClipper(&clip), VX_OK);
    ASSERT_EQ(surface.CreateSurface(0x100, 3, 2), VX_OK);
    EXPECT_EQ(InfoOf(surface).pBuffer, memory);
    // Creating with an unchanged size keeps the clip rectangle as well.
    EXPECT_EQ(InfoOf(surface).rcClip.right, 2);
    EXPECT_EQ(LogicalPixel(surface, 2, 1), 0x103) << "no clear flag: the pixels stay";
}

TEST_F(SurfaceTest, FreeingKeepsTheColorKey)
{
    ASSERT_EQ(surface.SetColorKey(0x00FF00FF), VX_OK);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    // A size of 0 x 0 releases the memory and counts as success.
    ASSERT_EQ(surface.CreateSurface(0, 0, 0), VX_OK);
    EXPECT_EQ(surface.GetWidth(), 0u);
    EXPECT_EQ(InfoOf(surface).pBuffer, nullptr);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    ASSERT_EQ(surface.FreeSurface(), VX_OK);
    DWORD key = 0;
    ASSERT_EQ(surface.GetColorKey(&key), VX_OK);
    EXPECT_EQ(key, 0x00FF00FFu);
    EXPECT_EQ(InfoOf(surface).dwOrientation, VXORIENTATION_0);
    EXPECT_EQ(surface.GetColorKey(nullptr), E_INVALIDARG);
}

TEST_F(SurfaceTest, ClipperIsOrderedAndClamped)
{
    struct Case {
        RECT in, stored;
    };
    // The sides are put in order first and limited afterwards: 12 and 3 become 3 and 12, then 3
    // and 10. The left and top are only raised to 0 and the right and bottom only lowered to the
    // size, so a rectangle wholly outside keeps its -10 and ends up empty.
    const Case cases[] = {
        {{12, -5, 3, 20}, {3, 0, 10, 10}},
        {{-20, -20, -10, -10}, {0, 0, -10, -10}},
        {{2, 3, 4, 5}, {2, 3, 4, 5}},
        {{INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}, {0, 0, 10, 10}},
    };
    ASSERT_EQ(surface.CreateSurface(0, 10, 10), VX_OK);
    RECT got;
    ASSERT_EQ(surface.SetClipper(nullptr), VX_OK);
    ASSERT_EQ(surface.GetClipper(&got), VX_OK);
    // A null rectangle stands for the whole surface.
    EXPECT_EQ(got.right, 10);
    EXPECT_EQ(got.bottom, 10);
    for (const Case& c : cases) {
        RECT in = c.in;
        ASSERT_EQ(surface.SetClipper(&in), VX_OK);
        ASSERT_EQ(surface.GetClipper(&got), VX_OK);
        EXPECT_EQ(std::memcmp(&got, &c.stored, sizeof got), 0)
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
    }
    EXPECT_EQ(surface.GetClipper(nullptr), E_INVALIDARG);
    CVexaSurface empty(&draw);
    EXPECT_EQ(empty.SetClipper(nullptr), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.GetClipper(&got), VXERR_NOTINITIALIZED);
}

TEST_F(SurfaceTest, LockRules)
{
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    VXBUFFERDESC desc;
    RECT rect;
    EXPECT_EQ(surface.ReleaseBuffer(), VXERR_NOTLOCKED);
    EXPECT_EQ(surface.GetBuffer(nullptr), E_INVALIDARG);
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // The lock does not nest: a second GetBuffer fails, and one ReleaseBuffer is enough to end it.
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.SetClipper(nullptr), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.GetClipper(&rect), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.CreateSurface(0, 4, 4), VXERR_LOCKEDSURFACES);
    CVexaSurface copy(&draw);
    EXPECT_EQ(copy.CreateSurface(&surface), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(surface.ReleaseBuffer(), VXERR_NOTLOCKED);
    CVexaSurface empty(&draw);
    // Being empty is noticed before the null argument is.
    EXPECT_EQ(empty.GetBuffer(nullptr), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.ReleaseBuffer(), VXERR_NOTINITIALIZED);
}

// The description reaches every logical pixel, whatever the layout.
TEST_F(SurfaceTest, BufferDescriptionAddressesLogicalPixels)
{
    for (DWORD orientation : {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180}) {
        SCOPED_TRACE(orientation);
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        CVexaSurface s(&draw);
        ASSERT_EQ(s.CreateSurface(0, 5, 3), VX_OK);
        Paint(s);
        VXBUFFERDESC desc;
        ASSERT_EQ(s.GetBuffer(&desc), VX_OK);
        EXPECT_EQ(desc.dwPixelFormat, VXPIXELFORMAT_565);
        // The pitches count bytes and the steps count pixels, hence the factor 2. Either can be
        // negative, since pBuffer is the address of logical (0, 0) and not the lowest one: steps
        // of -2 and 1 give pitches of -4 and 2.
        EXPECT_EQ(desc.lXPitch, 2 * InfoOf(s).lXStep);
        EXPECT_EQ(desc.lYPitch, 2 * InfoOf(s).lYStep);
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 5; ++x) {
                const BYTE* at = static_cast<BYTE*>(desc.pBuffer) + x * desc.lXPitch + y * desc.lYPitch;
                EXPECT_EQ(*reinterpret_cast<const WORD*>(at), WORD(0x100 * y + x + 1));
            }
        ASSERT_EQ(s.ReleaseBuffer(), VX_OK);
    }
    UseFormat555();
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_0), VX_OK);
    ASSERT_EQ(surface.CreateSurface(0, 2, 2), VX_OK);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(desc.dwPixelFormat, VXPIXELFORMAT_555);
}

TEST_F(SurfaceTest, OrientationChangeNeedsRecreation)
{
    ASSERT_EQ(surface.CreateSurface(0, 6, 4), VX_OK);
    const WORD* memory = InfoOf(surface).pBuffer;
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_270), VX_OK);
    VXBUFFERDESC desc;
    RECT rect;
    // The surface keeps the layout it was created with, so calls that depend on the layout are
    // refused until it is created again.
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.SetClipper(nullptr), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.GetClipper(&rect), VXERR_UNSUPPORTED);
    CVexaSurface copy(&draw);
    EXPECT_EQ(copy.CreateSurface(&surface), VXERR_UNSUPPORTED);
    ASSERT_EQ(surface.CreateSurface(0, 6, 4), VX_OK);
    // Turning 6 x 4 into 4 x 6 needs the same 24 pixels, so the memory stays.
    EXPECT_EQ(InfoOf(surface).pBuffer, memory);
    EXPECT_EQ(surface.GetBuffer(&desc), VX_OK);
}

TEST_F(SurfaceTest, CopyReproducesEveryLogicalPixel)
{
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_NOBOUNDSCHECK, 7, 3), VX_OK);
    Paint(surface);
    surface.SetColorKey(0x123456);
    CVexaSurface copy(&draw);
    ASSERT_EQ(copy.CreateSurface(&surface), VX_OK);
    DWORD flags = 0;
    copy.GetSurfaceFlags(&flags);
    EXPECT_EQ(flags, VXSURFACE_NOBOUNDSCHECK | VXSURFACE_SYSTEMMEMORY);
    for (LONG y = 0; y < 3; ++y)
        for (LONG x = 0; x < 7; ++x) EXPECT_EQ(LogicalPixel(copy, x, y), LogicalPixel(surface, x, y));
    DWORD key = 0;
    copy.GetColorKey(&key);
    EXPECT_EQ(key, 0u) << "the copy keeps its own key";
}

TEST_F(SurfaceTest, CopyOntoItselfKeepsThePixels)
{
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 4, 3), VX_OK);
    Paint(surface);
    // The surface's own flags include the clear flag, which must not wipe the pixels before they
    // have been copied.
    ASSERT_EQ(surface.CreateSurface(&surface), VX_OK);
    EXPECT_EQ(LogicalPixel(surface, 3, 2), 0x204);
}

TEST_F(SurfaceTest, CopyRefusals)
{
    CVexaSurface copy(&draw);
    CVexaSurface empty(&draw);
    EXPECT_EQ(copy.CreateSurface(nullptr), E_INVALIDARG);
    EXPECT_EQ(copy.CreateSurface(&empty), VXERR_NOTINITIALIZED);
    // The back buffer carries a state bit, which creation refuses.
    EXPECT_EQ(copy.CreateSurface(display.GetBackBuffer()), E_INVALIDARG);
    ASSERT_EQ(surface.CreateSurface(0, 3, 3), VX_OK);
    display.CloseDisplay();
    EXPECT_EQ(copy.CreateSurface(&surface), VXERR_UNSUPPORTED);
}

}  // namespace
