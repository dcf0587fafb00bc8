/*
 * Checks how a surface whose pixels carry alpha, 32 or 16 bits each, is created, recreated,
 * copied, locked and freed, by what its calls return and what its internal record then holds. The
 * fixture opens a display before each test, since creating and locking need one. Helpers read the
 * record and raw memory directly, padding included, while the painting helpers go through
 * GetBuffer and ReleaseBuffer and so follow the surface's pitches. Most tests are tables whose
 * rows each start from a new surface. Memory layout follows the display's orientation at creation,
 * so a test that turns the display does so before creating the surface, or expects calls on an
 * older one to be refused.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/access.h"
#include "core/memory.h"

namespace {

// A context with an open 5-6-5 offscreen display.
class RgbaSurfaceTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can take an open
    // display for granted.
    void SetUp() override { ASSERT_EQ(display.CreateOffscreenDisplay(0, 320, 240), VX_OK); }

    // Declared before the display, which is built with its address, and so destroyed after it.
    // Surfaces local to a test body are gone before either.
    CVexaDraw draw;
    CVexaDisplay display{&draw};
};

// A reference, not a copy: what it shows changes with the next call on the surface. Tests that
// compare before and after copy the record or the bytes first.
const VexaSurfaceInfo& InfoOf(CVexaRGBASurface& surface) { return VexaAccess::Info(&surface); }

const BYTE* MemoryOf(CVexaRGBASurface& surface) { return reinterpret_cast<const BYTE*>(InfoOf(surface).pBuffer); }

// Every byte of the memory, the padding of odd sizes included.
std::vector<BYTE> BytesOf(CVexaRGBASurface& surface)
{
    // Needs no lock, so it also works where GetBuffer would refuse. The bytes come in memory
    // order, whatever the orientation.
    return std::vector<BYTE>(MemoryOf(surface), MemoryOf(surface) + InfoOf(surface).dwBufferSize);
}

// Fills the memory with non-zero bytes that differ from their neighbours.
void Scribble(CVexaRGBASurface& surface)
{
    // The record is const but the memory its pointer leads to is not, so this writes without
    // locking and leaves the lock flag alone.
    BYTE* memory = reinterpret_cast<BYTE*>(InfoOf(surface).pBuffer);
    // The set top bit keeps each byte non-zero. The 32 bytes of a 3 x 2 surface become 0x80 to
    // 0x9F, all different; the values repeat after 128 bytes.
    for (DWORD i = 0; i < InfoOf(surface).dwBufferSize; ++i) memory[i] = BYTE(0x80 | i);
}

bool IsZero(const std::vector<BYTE>& bytes)
{
    for (BYTE b : bytes)
        if (b != 0) return false;
    return true;
}

// Logical pixel (x, y) of memory handed out by GetBuffer.
template <class Pixel>
Pixel& PixelAt(const VXBUFFERDESC& desc, LONG x, LONG y)
{
    // Pitches are in bytes and may be negative, so the sum is done on a byte pointer with signed
    // offsets. Turned by 90 degrees, a 3 x 2 surface of 32-bit pixels starts at byte 16 with
    // pitches -8 and 4: pixel (2, 1) lies at 16 - 16 + 4 = byte 4.
    return *reinterpret_cast<Pixel*>(static_cast<BYTE*>(desc.pBuffer) + ptrdiff_t(x) * desc.lXPitch +
                                     ptrdiff_t(y) * desc.lYPitch);
}

// A value of its own for every logical position, in both halves of a 32-bit
// pixel.
DWORD PatternAt(LONG x, LONG y) { return 0xC3A50000u + DWORD(y) * 0x100 + DWORD(x) + 1; }

// For 16-bit pixels the cast keeps the low half of the pattern: (2, 1) gives 0xC3A50103, stored as
// 0x0103. Position lives in that half, so pixels stay distinct at both depths. Padding is not
// written.
template <class Pixel>
void PaintBuffer(const VXBUFFERDESC& desc)
{
    for (LONG y = 0; y < LONG(desc.dwHeight); ++y)
        for (LONG x = 0; x < LONG(desc.dwWidth); ++x) PixelAt<Pixel>(desc, x, y) = Pixel(PatternAt(x, y));
}

// Uses EXPECT, so a wrong layout reports each misplaced pixel with its coordinates instead of
// stopping at the first.
template <class Pixel>
void ExpectPattern(const VXBUFFERDESC& desc)
{
    for (LONG y = 0; y < LONG(desc.dwHeight); ++y)
        for (LONG x = 0; x < LONG(desc.dwWidth); ++x)
            EXPECT_EQ(PixelAt<Pixel>(desc, x, y), Pixel(PatternAt(x, y))) << x << "," << y;
}

// Takes the lock itself, so the surface must be unlocked on entry, and picks the pixel type from
// the format GetBuffer reports. A failed ASSERT leaves only this helper, not the calling test.
void Paint(CVexaRGBASurface& surface)
{
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    if (desc.dwPixelFormat == VXPIXELFORMAT_4444)
        PaintBuffer<WORD>(desc);
    else
        PaintBuffer<DWORD>(desc);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
}

// Counterpart of Paint for a whole surface. The calls with an explicit pixel type below pick the
// template above, not this overload.
void ExpectPattern(CVexaRGBASurface& surface)
{
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    if (desc.dwPixelFormat == VXPIXELFORMAT_4444)
        ExpectPattern<WORD>(desc);
    else
        ExpectPattern<DWORD>(desc);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
}

// The stored flags differ from the requested ones when no depth is named: 32 bits is then chosen
// and recorded.
TEST_F(RgbaSurfaceTest, CreationChoosesTheDepthAndSizesTheMemory)
{
    struct Case {
        DWORD flags, width, height;
        DWORD storedFlags, bufferSize;
    };
    // Both sides are rounded up to even before the size is taken. 1 x 1 becomes 2 x 2, which is 16
    // bytes at 32 bits; 5 x 3 becomes 6 x 4, which is 48 bytes at 16 bits.
    const Case cases[] = {
        {0, 3, 2, VXSURFACE_RGBA32, 32},  // 4 x 2 pixels of 4 bytes
        {VXSURFACE_RGBA16, 3, 2, VXSURFACE_RGBA16, 16},
        {VXSURFACE_CLEAR | VXSURFACE_SYSTEMMEMORY | VXSURFACE_RGBA32, 1, 1, 0x121, 16},
        {VXSURFACE_CLEAR | VXSURFACE_RGBA16, 5, 3, 0x11, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << std::dec << c.width << "x" << c.height);
        CVexaRGBASurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(c.flags, c.width, c.height), VX_OK);
        const VexaSurfaceInfo& info = InfoOf(surface);
        EXPECT_EQ(info.dwFlags, c.storedFlags);
        EXPECT_EQ(info.dwBufferSize, c.bufferSize);
        EXPECT_EQ(surface.GetWidth(), c.width);
        EXPECT_EQ(surface.GetHeight(), c.height);
        EXPECT_EQ(info.dwOrientation, VXORIENTATION_0);
        // An RGBA surface has no colour key, clip rectangle or video memory.
        EXPECT_EQ(info.crColorKey, 0u);
        // The OR of the four edges is zero only when each of them is zero.
        EXPECT_EQ(info.rcClip.left | info.rcClip.top | info.rcClip.right | info.rcClip.bottom, 0);
        EXPECT_EQ(info.dwOpenCount, 0u);
        EXPECT_EQ(info.pVideoSurface, nullptr);
        if (c.flags & VXSURFACE_CLEAR) {
            EXPECT_TRUE(IsZero(BytesOf(surface)));
        }
    }
}

// A refusal must come before anything is released or changed, so one surface serves every row and
// is compared with its first state each time.
TEST_F(RgbaSurfaceTest, RefusesBadFlagsAndSizesAndStaysAsItWas)
{
    struct Case {
        DWORD flags, width, height;
        HRESULT expected;
    };
    // Sides of 65535 are invalid arguments, while 65534 passes that check and fails on memory. For
    // 65534 x 16385 the padded size is 65534 * 16386 * 4 = 4295360496 bytes; 32 bits would keep
    // just 393200 of it, small enough to allocate.
    const Case cases[] = {
        {VXSURFACE_RGBA16 | VXSURFACE_RGBA32, 3, 2, E_INVALIDARG},
        {VXSURFACE_VIDEOMEMORY, 3, 2, E_INVALIDARG},
        {VXSURFACE_LOADALPHA, 3, 2, E_INVALIDARG},
        {VXSURFACE_NOBOUNDSCHECK, 3, 2, E_INVALIDARG},
        {VXSURFACE_LOCKED, 3, 2, E_INVALIDARG},
        {0x10000, 3, 2, E_INVALIDARG},
        {0, 65535, 2, E_INVALIDARG},
        {0, 2, 65535, E_INVALIDARG},
        {0, 0xFFFFFFFF, 0xFFFFFFFF, E_INVALIDARG},
        {0, 0, 5, E_INVALIDARG},
        {0, 5, 0, E_INVALIDARG},
        {0, 32768, 16384, E_OUTOFMEMORY},  // 2^31 bytes of 32-bit pixels: more than a LONG can index
        {VXSURFACE_RGBA16, 65534, 65534, E_OUTOFMEMORY},
        // 2^32 bytes and a few hundred KiB, which is all a product in 32 bits keeps.
        {0, 65534, 16385, E_OUTOFMEMORY},
        {VXSURFACE_RGBA16, 65534, 32769, E_OUTOFMEMORY},
    };
    CVexaRGBASurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 3, 2), VX_OK);
    Scribble(surface);
    // A copy by value, because InfoOf follows the live record.
    const VexaSurfaceInfo before = InfoOf(surface);
    const std::vector<BYTE> memory = BytesOf(surface);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << std::dec << c.width << "x" << c.height);
        EXPECT_EQ(surface.CreateSurface(c.flags, c.width, c.height), c.expected);
        // Comparing the raw record catches a change in any field, the buffer pointer and flags
        // among them.
        EXPECT_EQ(std::memcmp(&InfoOf(surface), &before, sizeof before), 0);
        EXPECT_EQ(BytesOf(surface), memory);
    }
}

// Unlike a refused argument, a failed allocation does not preserve the old surface: its memory is
// already gone by then.
TEST_F(RgbaSurfaceTest, RecreationKeepsTheMemoryOnlyForTheSameShapeAndDepth)
{
    // The allocation is made to fail: a call that keeps the memory succeeds
    // all the same, any other frees the surface and reports the failure.
    struct Case {
        DWORD flags, width, height;
        HRESULT expected;
        bool keepsMemory;
        LONG yStep;
    };
    // The same sides in either order keep the memory, as 3 x 2 and 2 x 3 both take 32 bytes. 4 x 2
    // also pads to 4 x 2 pixels but is not matched, so the sides are compared before padding. Zero
    // for both sides frees the surface and succeeds, whereas a single zero side is an invalid
    // argument.
    const Case cases[] = {
        {0, 3, 2, VX_OK, true, 4},
        {VXSURFACE_SYSTEMMEMORY | VXSURFACE_RGBA32, 3, 2, VX_OK, true, 4},
        {VXSURFACE_CLEAR, 3, 2, VX_OK, true, 4},
        {0, 2, 3, VX_OK, true, 2},
        {VXSURFACE_CLEAR | VXSURFACE_RGBA32, 2, 3, VX_OK, true, 2},
        {VXSURFACE_RGBA16, 3, 2, E_OUTOFMEMORY, false, 0},
        {VXSURFACE_RGBA16, 2, 3, E_OUTOFMEMORY, false, 0},
        {0, 4, 2, E_OUTOFMEMORY, false, 0},  // as many bytes, another shape
        {0, 0, 0, VX_OK, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << std::dec << c.width << "x" << c.height);
        CVexaRGBASurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, 3, 2), VX_OK);
        Scribble(surface);
        const BYTE* memory = MemoryOf(surface);
        const std::vector<BYTE> pixels = BytesOf(surface);

        vexa::testing::FailAllocation(1);
        const HRESULT hr = surface.CreateSurface(c.flags, c.width, c.height);
        // Rows that keep the memory never use up the armed failure. Left in place, it could hit
        // the next row's first CreateSurface, which has to succeed.
        vexa::testing::ClearAllocationFailure();

        EXPECT_EQ(hr, c.expected);
        const VexaSurfaceInfo& info = InfoOf(surface);
        if (c.keepsMemory) {
            EXPECT_EQ(MemoryOf(surface), memory);
            // The new call's flags replace the old ones, with the default depth filled in.
            EXPECT_EQ(info.dwFlags, c.flags | VXSURFACE_RGBA32);
            EXPECT_EQ(info.dwBufferSize, 32u);
            EXPECT_EQ(surface.GetWidth(), c.width);
            EXPECT_EQ(surface.GetHeight(), c.height);
            // The step is the padded row length in pixels: 4 for a width of 3, 2 for a width of 2.
            // It proves that kept memory is laid out anew for swapped sides.
            EXPECT_EQ(info.lYStep, c.yStep);
            if (c.flags & VXSURFACE_CLEAR) {
                EXPECT_TRUE(IsZero(BytesOf(surface)));
            } else {
                EXPECT_EQ(BytesOf(surface), pixels);
            }
        } else {
            EXPECT_EQ(info.pBuffer, nullptr);
            EXPECT_EQ(info.dwFlags, 0u);
            EXPECT_EQ(info.dwBufferSize, 0u);
            EXPECT_EQ(surface.GetWidth(), 0u);
            EXPECT_EQ(surface.GetHeight(), 0u);
            EXPECT_EQ(info.dwOrientation, VXORIENTATION_0);
        }
    }
}

TEST_F(RgbaSurfaceTest, BufferStepsCountPixelsOfTheSurfaceSize)
{
    // A 3 x 2 surface lies in rows of 4 pixels, or of 2 when turned by a quarter.
    struct Layout {
        DWORD orientation;
        LONG xStep, yStep;
        DWORD origin;
    };
    // Origin is the pixel index of logical (0, 0). At 90 degrees the index is 4 - 2x + y, so (2,
    // 0) is pixel 0 and (0, 1) is pixel 5; at 180 degrees it is 6 - x - 4y, so (2, 1) is pixel 0.
    // No logical pixel falls outside the 8 allocated.
    const Layout layouts[] = {
        {VXORIENTATION_0, 1, 4, 0},
        {VXORIENTATION_90, -2, 1, 4},
        {VXORIENTATION_270, 2, -1, 1},
        {VXORIENTATION_180, -1, -4, 6},
    };
    struct Depth {
        DWORD flag;
        LONG pixelBytes;
        DWORD pixelFormat;
    };
    const Depth depths[] = {{VXSURFACE_RGBA32, 4, VXPIXELFORMAT_565A8}, {VXSURFACE_RGBA16, 2, VXPIXELFORMAT_4444}};
    for (const Layout& layout : layouts) {
        // Must precede CreateSurface, which fixes the steps for the current orientation.
        ASSERT_EQ(display.SetDisplayMode(layout.orientation), VX_OK);
        for (const Depth& depth : depths) {
            SCOPED_TRACE(testing::Message() << "orientation " << layout.orientation << ", depth " << depth.flag);
            CVexaRGBASurface surface(&draw);
            ASSERT_EQ(surface.CreateSurface(depth.flag, 3, 2), VX_OK);
            VXBUFFERDESC desc;
            ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
            EXPECT_EQ(desc.dwWidth, 3u);
            EXPECT_EQ(desc.dwHeight, 2u);
            EXPECT_EQ(desc.lXPitch, layout.xStep * depth.pixelBytes);
            EXPECT_EQ(desc.lYPitch, layout.yStep * depth.pixelBytes);
            EXPECT_EQ(desc.pBuffer, MemoryOf(surface) + layout.origin * depth.pixelBytes);
            EXPECT_EQ(desc.dwPixelFormat, depth.pixelFormat);
            EXPECT_EQ(surface.ReleaseBuffer(), VX_OK);
        }
    }
}

TEST_F(RgbaSurfaceTest, PixelFormatFollowsTheContextFormat)
{
    struct Case {
        DWORD formatWord, depth, pixelFormat;
    };
    // Only 32-bit surfaces follow the context's 5-6-5 or 5-5-5 word; 16-bit ones are 4-4-4-4 under
    // both.
    const Case cases[] = {
        {VXFORMAT_565 | VXFORMAT_DIRECT, VXSURFACE_RGBA32, VXPIXELFORMAT_565A8},
        {VXFORMAT_555 | VXFORMAT_DIRECT, VXSURFACE_RGBA32, VXPIXELFORMAT_555A8},
        {VXFORMAT_565 | VXFORMAT_DIRECT, VXSURFACE_RGBA16, VXPIXELFORMAT_4444},
        {VXFORMAT_555 | VXFORMAT_DIRECT, VXSURFACE_RGBA16, VXPIXELFORMAT_4444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.formatWord << " " << c.depth);
        // Only window displays give 5-5-5; the code follows the context's format word.
        VexaAccess::Helper(&draw)->display.dwDisplayFormat = c.formatWord;
        CVexaRGBASurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(c.depth, 2, 2), VX_OK);
        VXBUFFERDESC desc;
        ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
        EXPECT_EQ(desc.dwPixelFormat, c.pixelFormat);
    }
}

TEST_F(RgbaSurfaceTest, CopyReproducesEveryPixel)
{
    // Turned by a quarter, so that the copy must keep the layout of the source.
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_270), VX_OK);
    const DWORD depths[][2] = {{VXSURFACE_RGBA32, VXSURFACE_RGBA16}, {VXSURFACE_RGBA16, VXSURFACE_RGBA32}};
    for (const auto& [depth, otherDepth] : depths) {
        SCOPED_TRACE(testing::Message() << "depth " << depth);
        CVexaRGBASurface source(&draw);
        CVexaRGBASurface copy(&draw);
        ASSERT_EQ(source.CreateSurface(depth | VXSURFACE_CLEAR, 5, 3), VX_OK);
        Paint(source);
        // The target starts with another depth and size, so the copy has to replace both along
        // with the pixels.
        ASSERT_EQ(copy.CreateSurface(otherDepth, 2, 2), VX_OK);

        ASSERT_EQ(copy.CreateSurface(&source), VX_OK);
        // The clear flag is taken over with the rest, yet the copied pixels must survive it.
        EXPECT_EQ(InfoOf(copy).dwFlags, depth | VXSURFACE_CLEAR);
        EXPECT_EQ(copy.GetWidth(), 5u);
        EXPECT_EQ(copy.GetHeight(), 3u);
        EXPECT_NE(MemoryOf(copy), MemoryOf(source));
        // Raw bytes can match only because the copy has the same layout. The source was cleared
        // before painting, so its padding is defined too.
        EXPECT_EQ(BytesOf(copy), BytesOf(source));
        ExpectPattern(copy);
        ExpectPattern(source);
    }
}

// The stored flags include the clear flag. Recreating the surface from its own record in the usual
// way would wipe the pixels before they were copied.
TEST_F(RgbaSurfaceTest, CopyOntoItselfKeepsThePixels)
{
    CVexaRGBASurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 3, 2), VX_OK);
    Paint(surface);
    const BYTE* memory = MemoryOf(surface);
    ASSERT_EQ(surface.CreateSurface(&surface), VX_OK);
    EXPECT_EQ(MemoryOf(surface), memory);
    ExpectPattern(surface);
}

TEST_F(RgbaSurfaceTest, LockingAndTheOrderOfChecks)
{
    CVexaRGBASurface surface(&draw);
    CVexaRGBASurface empty(&draw);
    VXBUFFERDESC desc;
    // Several errors apply in many of these calls, and the result shows which check runs first.
    // Here a missing surface outranks the null argument.
    EXPECT_EQ(empty.GetBuffer(nullptr), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.ReleaseBuffer(), VXERR_NOTINITIALIZED);
    EXPECT_EQ(empty.CreateSurface(nullptr), E_INVALIDARG);
    EXPECT_EQ(empty.CreateSurface(&empty), VXERR_NOTINITIALIZED);
    EXPECT_EQ(surface.CreateSurface(&empty), VXERR_NOTINITIALIZED);

    ASSERT_EQ(surface.CreateSurface(0, 3, 2), VX_OK);
    EXPECT_EQ(surface.GetBuffer(nullptr), E_INVALIDARG);
    EXPECT_EQ(surface.ReleaseBuffer(), VXERR_NOTLOCKED);
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // The lock is one more bit beside the creation flags, and ReleaseBuffer takes away just that
    // bit.
    EXPECT_EQ(InfoOf(surface).dwFlags, VXSURFACE_RGBA32 | VXSURFACE_LOCKED);
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_LOCKEDSURFACES);
    // A null argument is reported ahead of the lock.
    EXPECT_EQ(surface.GetBuffer(nullptr), E_INVALIDARG);
    // The flags are invalid as well, but the lock is found first.
    EXPECT_EQ(surface.CreateSurface(VXSURFACE_RGBA16 | VXSURFACE_RGBA32, 3, 2), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.FreeSurface(), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(empty.CreateSurface(&surface), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(InfoOf(empty).pBuffer, nullptr);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(InfoOf(surface).dwFlags, VXSURFACE_RGBA32);
    EXPECT_EQ(surface.ReleaseBuffer(), VXERR_NOTLOCKED);

    ASSERT_EQ(surface.FreeSurface(), VX_OK);
    EXPECT_EQ(InfoOf(surface).pBuffer, nullptr);
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_NOTINITIALIZED);
}

// Release has to work without a display, or a surface locked when the display closed could never
// be unlocked.
TEST_F(RgbaSurfaceTest, WithoutADisplayOnlyReleaseWorks)
{
    CVexaRGBASurface surface(&draw);
    CVexaRGBASurface empty(&draw);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.CreateSurface(0, 3, 2), VX_OK);
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    ASSERT_EQ(display.CloseDisplay(), VX_OK);

    // Three errors apply: no display, a locked surface and bad flags. CreateSurface looks for the
    // display first, whereas GetBuffer and the copy below report the lock first.
    EXPECT_EQ(surface.CreateSurface(VXSURFACE_RGBA16 | VXSURFACE_RGBA32, 3, 2), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(empty.CreateSurface(&surface), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_UNSUPPORTED);
    EXPECT_EQ(empty.CreateSurface(&surface), VXERR_UNSUPPORTED);
    EXPECT_EQ(surface.FreeSurface(), VXERR_UNSUPPORTED);
    // The memory is still there; destroying the surface frees it.
    EXPECT_NE(InfoOf(surface).pBuffer, nullptr);
    EXPECT_EQ(surface.GetWidth(), 3u);
}

// GetBuffer and copying refuse a surface laid out for another orientation, even though its memory
// is intact.
TEST_F(RgbaSurfaceTest, OrientationChangeNeedsRecreation)
{
    CVexaRGBASurface surface(&draw);
    CVexaRGBASurface copy(&draw);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.CreateSurface(0, 3, 2), VX_OK);
    Scribble(surface);
    const BYTE* memory = MemoryOf(surface);
    const std::vector<BYTE> pixels = BytesOf(surface);

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(surface.GetBuffer(&desc), VXERR_UNSUPPORTED);
    EXPECT_EQ(copy.CreateSurface(&surface), VXERR_UNSUPPORTED);

    // Recreating at the same size lays the same memory out for the new turn.
    ASSERT_EQ(surface.CreateSurface(0, 3, 2), VX_OK);
    EXPECT_EQ(MemoryOf(surface), memory);
    EXPECT_EQ(BytesOf(surface), pixels);
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // Rows are now 2 pixels long: x steps back by 2 * 4 bytes, y forward by 4, and the origin is
    // pixel 4, at byte 16. The bytes were not moved, so the old picture is not turned with the
    // layout and has to be drawn again.
    EXPECT_EQ(desc.lXPitch, -8);
    EXPECT_EQ(desc.lYPitch, 4);
    EXPECT_EQ(desc.pBuffer, memory + 16);
}

}  // namespace
