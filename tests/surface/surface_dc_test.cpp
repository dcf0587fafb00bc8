/*
 * Tests the device context that a surface lends through GetDC and takes back through ReleaseDC.
 * The tests write pixels by logical coordinates, read or change them in the 16-bit bitmap behind
 * the context, and look at the surface again after the release, by which time changes must have
 * arrived. A lent context also locks its surface, so the other calls tried here are refused until
 * ReleaseDC, and VexaGetDCCount shows whether a context was left over. A failed GetDC must leave
 * neither a lock nor a context.
 */
#include <gtest/gtest.h>

#include "core/memory.h"
#include "platform/bitmap.h"
#include "platform/window_display_fixture.h"
#include "support/fixture.h"

namespace {

using namespace vexa::test;

const DWORD kOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

class SurfaceDCTest : public WindowDisplayTest {
protected:
    static VXDCBITMAP BitmapOf(HDC dc)
    {
        VXDCBITMAP bitmap{};
        EXPECT_TRUE(VexaGetDCBitmap(dc, &bitmap));
        return bitmap;
    }
    // Steps through bytes because lPitch counts bytes, and widens y before multiplying. With a
    // pitch of 12, pixel (1, 2) lies at byte 2 * 12 + 2 = 26. The result refers into the bitmap
    // itself, so use it only while the context is out; x and y are not checked.
    static WORD& BitmapPixel(const VXDCBITMAP& bitmap, LONG x, LONG y)
    {
        return *reinterpret_cast<WORD*>(static_cast<BYTE*>(bitmap.pBits) + ptrdiff_t(y) * bitmap.lPitch + 2 * x);
    }
    static std::vector<WORD> Numbered(size_t count, WORD first = 0x100)
    {
        std::vector<WORD> pixels(count);
        for (size_t i = 0; i < count; ++i) pixels[i] = WORD(first + i);
        return pixels;
    }
};

TEST_F(SurfaceDCTest, BitmapMasksAndWidths)
{
    struct Case {
        DWORD desktop;
        DWORD width, height;
        DWORD redMask, greenMask;
        // The width rounded up to an even count, 5 to 6 and 1 to 2, so that a row of 16-bit pixels
        // fills whole 4-byte units, as the rows of a Windows bitmap must.
        LONG bitmapWidth;
    };
    const Case cases[] = {
        {VXDESKTOP_555, 5, 3, 0x7C00, 0x03E0, 6},
        {VXDESKTOP_555, 4, 2, 0x7C00, 0x03E0, 4},
        {VXDESKTOP_565, 5, 3, 0xF800, 0x07E0, 6},
        {VXDESKTOP_32, 1, 1, 0xF800, 0x07E0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop << " " << c.width << "x" << c.height);
        display.CloseDisplay();
        Configure([&](VXHEADLESSCONFIG& config) { config.dwDesktopFormat = c.desktop; });
        window = MakeWindow(L"dc", RECT{0, 0, 100, 100});
        ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, c.width, c.height), VX_OK);
        const std::vector<WORD> picture = Numbered(c.width * c.height);
        WriteLogical(surface, picture);
        HDC dc = nullptr;
        ASSERT_EQ(surface.GetDC(&dc), VX_OK);
        const VXDCBITMAP bitmap = BitmapOf(dc);
        EXPECT_EQ(bitmap.lWidth, c.bitmapWidth);
        EXPECT_EQ(bitmap.lHeight, LONG(c.height));
        EXPECT_EQ(bitmap.lPitch, 2 * c.bitmapWidth) << "rows top-down, no padding";
        EXPECT_EQ(bitmap.dwBitCount, 16u);
        EXPECT_EQ(bitmap.dwRedMask, c.redMask);
        EXPECT_EQ(bitmap.dwGreenMask, c.greenMask);
        EXPECT_EQ(bitmap.dwBlueMask, 0x001Fu);
        // Stays within the surface's own width; the column added by the rounding has no expected
        // value.
        for (LONG y = 0; y < LONG(c.height); ++y)
            for (LONG x = 0; x < LONG(c.width); ++x) EXPECT_EQ(BitmapPixel(bitmap, x, y), picture[y * c.width + x]);
        ASSERT_EQ(surface.ReleaseDC(dc), VX_OK);
    }
}

// Drawing into the device context of a turned surface lands at the same
// logical coordinates, whatever the surface's memory layout.
TEST_F(SurfaceDCTest, DrawingIntoATurnedSurfacesContext)
{
    for (DWORD orientation : kOrientations) {
        SCOPED_TRACE(orientation);
        display.CloseDisplay();
        // Set before opening, so that the surface below is created in the layout for this
        // orientation.
        ASSERT_EQ(display.SetDisplayMode(orientation), VX_OK);
        ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, 5, 3), VX_OK);
        WriteLogical(surface, Numbered(15));
        HDC dc = nullptr;
        ASSERT_EQ(surface.GetDC(&dc), VX_OK);
        const VXDCBITMAP bitmap = BitmapOf(dc);
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 5; ++x) {
                // Read before it is overwritten: pixel (4, 2) holds 0x100 + 14 = 0x10E and becomes
                // 0x224. The new values lie in another range, so a write that never reached the
                // surface cannot pass for one that did.
                ASSERT_EQ(BitmapPixel(bitmap, x, y), 0x100 + y * 5 + x);
                BitmapPixel(bitmap, x, y) = WORD(0x200 + y * 16 + x);
            }
        ASSERT_EQ(surface.ReleaseDC(dc), VX_OK);
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 5; ++x) EXPECT_EQ(LogicalPixel(surface, x, y), 0x200 + y * 16 + x) << x << ", " << y;
    }
}

TEST_F(SurfaceDCTest, EveryKindOfSurface)
{
    const DWORD contexts = VexaGetDCCount();
    // An ASSERT that fails in here leaves only the lambda, and the test goes on with the next
    // surface. The surface must be at least 2 x 2 for pixel (1, 1) to exist.
    auto roundTrip = [&](CVexaSurface& surface, const char* kind) {
        SCOPED_TRACE(kind);
        WriteLogical(surface, Numbered(surface.GetWidth() * surface.GetHeight(), 0x300));
        HDC dc = nullptr;
        ASSERT_EQ(surface.GetDC(&dc), VX_OK);
        EXPECT_EQ(VexaGetDCCount(), contexts + 1);
        DWORD flags = 0;
        surface.GetSurfaceFlags(&flags);
        EXPECT_NE(flags & VXSURFACE_LOCKED, 0u);
        BitmapPixel(BitmapOf(dc), 1, 1) = 0x7ABC;
        ASSERT_EQ(surface.ReleaseDC(dc), VX_OK);
        EXPECT_EQ(VexaGetDCCount(), contexts);
        const std::vector<WORD> pixels = ReadLogical(surface);
        // Logical (1, 1) is entry width + 1 of the row-by-row list, which is 7 in a surface 6
        // wide. Pixel 0 shows that the untouched part was carried over, not wiped.
        EXPECT_EQ(pixels[surface.GetWidth() + 1], 0x7ABC);
        EXPECT_EQ(pixels[0], 0x300);
    };

    ASSERT_EQ(OpenFullscreen(16, 8), VX_OK);
    CVexaSurface video(&draw), system(&draw);
    ASSERT_EQ(video.CreateSurface(VXSURFACE_VIDEOMEMORY, 6, 4), VX_OK);
    ASSERT_EQ(system.CreateSurface(VXSURFACE_SYSTEMMEMORY, 6, 4), VX_OK);
    roundTrip(video, "video memory");
    DWORD flags = 0;
    video.GetSurfaceFlags(&flags);
    // Compares the whole value, so neither the locked nor the mapped bit may remain.
    EXPECT_EQ(flags, VXSURFACE_VIDEOMEMORY) << "unmapped again";
    roundTrip(system, "system memory");
    roundTrip(*Back(), "full-screen back buffer");
    roundTrip(display, "full-screen front buffer");
    display.CloseDisplay();

    ASSERT_EQ(OpenWindowed(16, 8), VX_OK);
    roundTrip(*Back(), "windowed back buffer");
    display.CloseDisplay();

    // The offscreen display lends its own bitmap.
    ASSERT_EQ(display.CreateOffscreenDisplay(0, 16, 8), VX_OK);
    HDC dc = nullptr;
    ASSERT_EQ(Back()->GetDC(&dc), VX_OK);
    // Equal addresses mean that drawing goes straight into the display's bitmap, with no copy to
    // write back.
    EXPECT_EQ(BitmapOf(dc).pBits, vexa::platform::BitmapBits(Helper()->hDisplayDIB));
    EXPECT_EQ(Back()->ReleaseBuffer(), VXERR_DCOUTSTANDING);
    ASSERT_EQ(Back()->ReleaseDC(dc), VX_OK);
    roundTrip(*Back(), "offscreen back buffer");
}

TEST_F(SurfaceDCTest, RefusalsInOrder)
{
    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    CVexaSurface surface(&draw), empty(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    HDC dc = nullptr;
    EXPECT_EQ(surface.GetDC(nullptr), E_INVALIDARG);
    EXPECT_EQ(empty.GetDC(&dc), VXERR_NOTINITIALIZED);
    EXPECT_EQ(surface.ReleaseDC(nullptr), E_INVALIDARG);
    // The value need not be a real handle: the surface has no context out, and the missing lock
    // decides the answer.
    EXPECT_EQ(surface.ReleaseDC(reinterpret_cast<HDC>(&surface)), VXERR_NOTLOCKED);

    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // The locks of GetBuffer and GetDC exclude each other, and each is ended only by its own
    // release call: ReleaseDC does not undo GetBuffer, nor ReleaseBuffer GetDC.
    EXPECT_EQ(surface.GetDC(&dc), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.ReleaseDC(reinterpret_cast<HDC>(&surface)), VXERR_NOTLOCKED) << "locked by GetBuffer";
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);

    ASSERT_EQ(surface.GetDC(&dc), VX_OK);
    EXPECT_EQ(surface.ReleaseBuffer(), VXERR_DCOUTSTANDING);
    EXPECT_EQ(surface.GetDC(&dc), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.FillRect(nullptr, 0, 0, nullptr), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(surface.CreateSurface(0, 4, 4), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseDC(dc), VX_OK);

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    // The surface still has the layout of the old orientation, so it is refused. With no display
    // open the answer is the same.
    EXPECT_EQ(surface.GetDC(&dc), VXERR_UNSUPPORTED);
    display.CloseDisplay();
    EXPECT_EQ(surface.GetDC(&dc), VXERR_UNSUPPORTED);
}

TEST_F(SurfaceDCTest, FailuresLeaveNothingBehind)
{
    ASSERT_EQ(OpenWindowed(32, 16), VX_OK);
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    const DWORD contexts = VexaGetDCCount();
    HDC dc = nullptr;
    VexaInjectResult(VXOP_CREATEDC, E_FAIL, 0, 1);
    // A failure of the platform is reported as VXERR_GETDCFAILED, whereas running out of memory
    // keeps its own code.
    EXPECT_EQ(surface.GetDC(&dc), VXERR_GETDCFAILED);
    vexa::testing::FailAllocation(1);
    EXPECT_EQ(surface.GetDC(&dc), E_OUTOFMEMORY);
    vexa::testing::ClearAllocationFailure();
    EXPECT_EQ(VexaGetDCCount(), contexts);
    EXPECT_EQ(VexaAccess::DCBitmap(&surface), nullptr);
    DWORD flags = 0;
    surface.GetSurfaceFlags(&flags);
    EXPECT_EQ(flags & VXSURFACE_LOCKED, 0u);

    // Freeing a surface whose context is still out deletes the context.
    ASSERT_EQ(surface.GetDC(&dc), VX_OK);
    // From here on the handle in dc is dead and must not be given to ReleaseDC.
    VexaAccess::FreeResources(&surface);
    EXPECT_EQ(VexaGetDCCount(), contexts);
}

}  // namespace
