/*
 * Checks bitmaps and device contexts by copying known pixels and reading them back, from memory or
 * from the screen of a headless desktop. MemoryDC pairs a bitmap with a context and exposes its
 * pixels, so a test fills a source, calls BitBlt and compares each destination pixel with a value
 * worked out separately. Window tests make the window, take its context, paint, release the
 * context and then read the screen. The last test follows the handles themselves: their count, and
 * what remains usable after a release or deletion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/bitmap.h"
#include "platform/device_context.h"
#include "platform/headless_fixture.h"

namespace {

using namespace vexa::platform;
using vexa::test::HeadlessTest;

// A memory context holding a top-down 16-bit bitmap of width x height.
struct MemoryDC {
    MemoryDC(LONG width, LONG height, const PixelLayout& layout = kLayout565)
    {
        // The negative height puts the top row first in memory. Rows are padded to 4 bytes, so a
        // width of 5 takes (5 + 1) / 2 * 4 = 12 bytes.
        const BitmapDescription description = {width,           -height,           16, layout.redMask,
                                               layout.greenMask, layout.blueMask, DWORD((width + 1) / 2 * 4 * height)};
        bitmap = CreateDibSection(description, &bits);
        dc = CreateCompatibleDC(nullptr);
        // A constructor cannot use the ASSERT macros, which return from the function.
        EXPECT_TRUE(SelectBitmap(dc, bitmap));
        // Counted in pixels, not bytes, because At indexes WORDs: a width of 5 gives 6.
        pitch = (width + 1) / 2 * 2;
    }
    // The context goes first, while the bitmap selected into it still exists.
    ~MemoryDC()
    {
        DeleteDC(dc);
        DeleteBitmap(bitmap);
    }
    // A copy would delete the same two handles a second time.
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    // Coordinates are not checked; they must lie inside the bitmap.
    WORD& At(LONG x, LONG y) { return static_cast<WORD*>(bits)[y * pitch + x]; }

    HBITMAP bitmap;
    HDC dc;
    void* bits = nullptr;
    LONG pitch;
};

class DeviceContextTest : public HeadlessTest {};

TEST_F(DeviceContextTest, BitmapsAreSixteenBitWithWordRows)
{
    void* bits = nullptr;
    // Five pixels take 10 bytes, padded to 12, so three rows need 36 bytes: the 30 of the pixels
    // and 6 of padding.
    const BitmapDescription fine = {5, -3, 16, 0x7C00, 0x03E0, 0x001F, 5 * 3 * 2 + 6};
    HBITMAP bitmap = CreateDibSection(fine, &bits);
    ASSERT_NE(bitmap, nullptr);
    PixelView view;
    ASSERT_TRUE(ViewBitmap(bitmap, &view));
    EXPECT_EQ(view.pitch, 12) << "rows are whole 32-bit words";
    EXPECT_EQ(view.bits, bits);
    EXPECT_TRUE(SameLayout(view.format, kLayout555));
    DeleteBitmap(bitmap);
    EXPECT_EQ(DescribeBitmap(bitmap), nullptr);

    // The last three are refused for 32 bits a pixel, a width of 0 and a height of 0.
    const BitmapDescription refused[] = {
        {5, -3, 16, 0x7C00, 0x03E0, 0x001F, 5 * 3 * 2},  // the image size leaves out the row ends
        {4, -3, 32, 0xFF0000, 0xFF00, 0xFF, 4 * 3 * 4},
        {0, -3, 16, 0xF800, 0x07E0, 0x001F, 64},
        {4, 0, 16, 0xF800, 0x07E0, 0x001F, 64},
    };
    for (const BitmapDescription& d : refused) EXPECT_EQ(CreateDibSection(d, &bits), nullptr) << d.width;

    // A bottom-up bitmap is viewed from its top row.
    const BitmapDescription bottomUp = {2, 2, 16, 0xF800, 0x07E0, 0x001F, 8};
    // Rows are 4 bytes and the bottom one is stored first, so the top row starts at byte 4 and the
    // view steps back by 4 for each row down.
    bitmap = CreateDibSection(bottomUp, &bits);
    ASSERT_TRUE(ViewBitmap(bitmap, &view));
    EXPECT_EQ(view.bits, static_cast<BYTE*>(bits) + 4);
    EXPECT_EQ(view.pitch, -4);
    DeleteBitmap(bitmap);
}

// Copies between memory contexts are clipped on both sides; the pixels that
// land keep their offset from (x, y).
TEST_F(DeviceContextTest, CopiesBetweenMemoryContextsAreClipped)
{
    struct Case {
        LONG x, y, width, height, sourceX, sourceY;
        LONG changedLeft, changedTop, changedRight, changedBottom;  // destination pixels written
    };
    // At (-2, -1) the first two columns and first row are cut, leaving (0, 0) to (2, 2). A source
    // start of (-1, -2) instead moves the first written pixel to (1, 2). Empty, negative and fully
    // outside sizes write nothing, yet the copy must still succeed.
    const Case cases[] = {
        {0, 0, 4, 3, 0, 0, 0, 0, 4, 3},      {2, 1, 4, 3, 0, 0, 2, 1, 6, 4},
        {-2, -1, 4, 3, 0, 0, 0, 0, 2, 2},    {5, 3, 4, 3, 0, 0, 5, 3, 6, 4},
        {0, 0, 4, 3, -1, -2, 1, 2, 4, 3},    {0, 0, 4, 3, 3, 2, 0, 0, 1, 1},
        {0, 0, 0, 3, 0, 0, 0, 0, 0, 0},      {0, 0, -2, 3, 0, 0, 0, 0, 0, 0},
        {9, 0, 4, 3, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height << " from "
                                        << c.sourceX << "," << c.sourceY);
        MemoryDC source(4, 3), destination(6, 4);
        // Each source pixel has its own value and none is 0, so a wrong offset shows as clearly as
        // a missing pixel.
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 4; ++x) source.At(x, y) = WORD(0x100 + y * 4 + x);
        for (LONG y = 0; y < 4; ++y)
            for (LONG x = 0; x < 6; ++x) destination.At(x, y) = 0;
        ASSERT_TRUE(BitBlt(destination.dc, c.x, c.y, c.width, c.height, source.dc, c.sourceX, c.sourceY));
        for (LONG y = 0; y < 4; ++y)
            for (LONG x = 0; x < 6; ++x) {
                const bool changed = x >= c.changedLeft && x < c.changedRight && y >= c.changedTop && y < c.changedBottom;
                // Maps the destination back to its source: in the copy to (2, 1), pixel (3, 2)
                // comes from source (1, 1) and must hold 0x105.
                const WORD expected = changed ? WORD(0x100 + (y - c.y + c.sourceY) * 4 + (x - c.x + c.sourceX)) : 0;
                ASSERT_EQ(destination.At(x, y), expected) << x << ", " << y;
            }
    }
}

// The channel of a 16-bit pixel as an 8-bit value: its bits on top, zeros below.
struct Channels {
    DWORD r, g, b;
};
Channels Expand(DWORD p, bool from555)
{
    if (from555) return {(p >> 10 & 0x1F) << 3, (p >> 5 & 0x1F) << 3, (p & 0x1F) << 3};
    // Red needs no mask because p has at most 16 bits. 0xFFFF gives 0xF8, 0xFC, 0xF8.
    return {(p >> 11) << 3, (p >> 5 & 0x3F) << 2, (p & 0x1F) << 3};
}

// Gives the value the screen should read back, dropping the low bits a format cannot hold. White
// from 565 becomes 0xFFFF, 0x7FFF or 0xFF on the 16-bit and 8-bit desktops, and 0xF8FCF8 in the
// default case, which serves both 24 and 32 bits.
DWORD ScreenValue(Channels c, DWORD desktop)
{
    switch (desktop) {
    case VXDESKTOP_565: return (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3;
    case VXDESKTOP_555: return (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3;
    case VXDESKTOP_8: return (c.r >> 5) << 5 | (c.g >> 5) << 2 | c.b >> 6;
    default: return c.r << 16 | c.g << 8 | c.b;
    }
}

// Every 16-bit pixel value of both layouts painted into a window on each kind
// of desktop lands converted channel by channel.
TEST_F(DeviceContextTest, PaintingIntoAWindowConvertsEveryPixelValue)
{
    for (DWORD desktop : {VXDESKTOP_565, VXDESKTOP_555, VXDESKTOP_32, VXDESKTOP_24, VXDESKTOP_8})
        for (bool from555 : {false, true}) {
            SCOPED_TRACE(testing::Message() << "desktop " << desktop << (from555 ? " from 555" : " from 565"));
            // Restarts the desktop, so the window must be made after it.
            Configure([&](VXHEADLESSCONFIG& c) { c.dwDesktopFormat = desktop; });
            HWND window = MakeWindow(L"paint", RECT{100, 100, 400, 400});
            MemoryDC source(256, 256, from555 ? kLayout555 : kLayout565);
            // The 256 x 256 pixels hold each of the 65536 values once. For 555 the top bit is
            // masked off, so each 15-bit value appears twice.
            for (LONG i = 0; i < 65536; ++i) source.At(i % 256, i / 256) = WORD(from555 ? i & 0x7FFF : i);
            HDC target = GetWindowDC(window);
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(BitBlt(target, 10, 20, 256, 256, source.dc, 0, 0));
            ASSERT_TRUE(ReleaseDC(target));
            for (LONG i = 0; i < 65536; ++i) {
                const DWORD p = from555 ? i & 0x7FFF : i;
                // The window's corner at (100, 100) plus the paint offset (10, 20) gives (110,
                // 120). ASSERT stops at the first wrong pixel instead of reporting thousands.
                ASSERT_EQ(ScreenPixel(110 + i % 256, 120 + i / 256), ScreenValue(Expand(p, from555), desktop))
                    << std::hex << p;
            }
        }
}

TEST_F(DeviceContextTest, PaintingIsClippedToTheClientArea)
{
    HWND window = MakeWindow(L"clip", RECT{10, 10, 14, 13});
    MemoryDC source(8, 8);
    for (LONG y = 0; y < 8; ++y)
        for (LONG x = 0; x < 8; ++x) source.At(x, y) = 0xFFFF;
    HDC target = GetWindowDC(window);
    // The copy would cover screen x 8 to 16 and y 11 to 19. The client area leaves x 10 to 14 and
    // y 11 to 13, and its top row, y 10, stays blank.
    ASSERT_TRUE(BitBlt(target, -2, 1, 8, 8, source.dc, 0, 0));
    ReleaseDC(target);
    // Scans a margin around the window too, to catch paint that spills outside it.
    for (LONG y = 8; y < 16; ++y)
        for (LONG x = 8; x < 16; ++x) {
            const bool inside = x >= 10 && x < 14 && y >= 11 && y < 13;
            EXPECT_EQ(ScreenPixel(x, y), inside ? 0xFFFFu : 0u) << x << ", " << y;
        }
    VexaSetWindowMinimized(window, TRUE);
    target = GetWindowDC(window);
    // Painting still reports success. Pixel (10, 10) was left blank by the first copy, so any
    // paint landing now would show there.
    ASSERT_TRUE(BitBlt(target, 0, 0, 8, 8, source.dc, 0, 0));
    ReleaseDC(target);
    EXPECT_EQ(ScreenPixel(10, 10), 0u) << "a minimised window shows nothing";
}

TEST_F(DeviceContextTest, HandlesAreCheckedAndCounted)
{
    // Later counts are taken relative to this one, so contexts that already exist do not matter.
    const DWORD before = VexaGetDCCount();
    HWND window = MakeWindow(L"dc", RECT{0, 0, 4, 4});
    EXPECT_EQ(GetWindowDC(nullptr), nullptr);
    HDC windowDC = GetWindowDC(window);
    HDC screenDC = GetScreenDC();
    HDC memoryDC = CreateCompatibleDC(screenDC);
    ASSERT_NE(memoryDC, nullptr);
    EXPECT_EQ(VexaGetDCCount(), before + 3);
    // A refused call must leave the context alive: the matching calls further down still succeed.
    EXPECT_FALSE(DeleteDC(windowDC)) << "window contexts are released, not deleted";
    EXPECT_FALSE(ReleaseDC(memoryDC));
    EXPECT_TRUE(ReleaseDC(windowDC));
    EXPECT_TRUE(ReleaseDC(screenDC));
    EXPECT_FALSE(ReleaseDC(screenDC));

    VXDCBITMAP bitmap;
    EXPECT_FALSE(VexaGetDCBitmap(memoryDC, &bitmap)) << "no bitmap selected yet";
    MemoryDC other(2, 2);
    // The bitmap is now selected into two contexts, its own and this one, which the deletion below
    // has to clear both.
    ASSERT_TRUE(SelectBitmap(memoryDC, other.bitmap));
    ASSERT_TRUE(VexaGetDCBitmap(memoryDC, &bitmap));
    EXPECT_EQ(bitmap.pBits, other.bits);
    EXPECT_EQ(bitmap.lWidth, 2);
    EXPECT_EQ(bitmap.lHeight, 2);
    EXPECT_EQ(bitmap.lPitch, 4);
    EXPECT_EQ(bitmap.dwBitCount, 16u);
    EXPECT_EQ(bitmap.dwRedMask, 0xF800u);
    // A deleted bitmap leaves every context that held it.
    DeleteBitmap(other.bitmap);
    EXPECT_FALSE(VexaGetDCBitmap(memoryDC, &bitmap));
    EXPECT_FALSE(VexaGetDCBitmap(other.dc, &bitmap));
    // Keeps the helper's destructor from passing on a handle that has already been deleted.
    other.bitmap = nullptr;
    EXPECT_FALSE(BitBlt(other.dc, 0, 0, 1, 1, memoryDC, 0, 0));
    EXPECT_TRUE(DeleteDC(memoryDC));
    EXPECT_FALSE(DeleteDC(memoryDC));
    EXPECT_FALSE(BitBlt(other.dc, 0, 0, 1, 1, memoryDC, 0, 0)) << "a deleted context";

    // Each injected failure makes the next request return null, and it must not raise the count
    // checked below.
    VexaInjectResult(VXOP_CREATEDC, E_FAIL, 0, 1);
    EXPECT_EQ(CreateCompatibleDC(nullptr), nullptr);
    VexaInjectResult(VXOP_GETDC, E_FAIL, 0, 1);
    EXPECT_EQ(GetWindowDC(window), nullptr);
    EXPECT_EQ(VexaGetDCCount(), before + 1) << "only the helper's context is left";
}

}  // namespace
