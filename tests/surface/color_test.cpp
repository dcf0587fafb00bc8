/*
 * Checks the conversion between 32-bit colours, red in the low byte, and 16-bit native pixels in
 * the 555 and 565 layouts. The format classes are compared with a slow reference that shifts and
 * masks one channel at a time, driven by a layout table. The surface tests then change the display
 * format held by the context and expect the same surface to follow it, with literal values as the
 * expectation. The colour macro is checked on its own against literals, without a surface.
 */
#include <gtest/gtest.h>

#include <VexaDraw.h>

#include "core/pixel_format.h"
#include "support/fixture.h"

namespace {

using vexa::test::OffscreenTest;

// Channel layout of a native format, for references written per channel.
struct Layout {
    // Blue has no shift because it starts at bit 0 in both layouts.
    int redShift, redBits, greenShift, greenBits, blueBits;
};
constexpr Layout k555 = {10, 5, 5, 5, 5};
constexpr Layout k565 = {11, 5, 5, 6, 5};

DWORD ReferenceToNative(const Layout& f, DWORD c)
{
    // Each channel is cut to its byte and loses its low bits, so the top byte of c has no effect.
    // Green 0x80 in 565 gives 0x80 >> 2 = 0x20, which lands at 0x0400.
    const DWORD r = (c & 0xFF) >> (8 - f.redBits), g = (c >> 8 & 0xFF) >> (8 - f.greenBits),
                b = (c >> 16 & 0xFF) >> (8 - f.blueBits);
    return r << f.redShift | g << f.greenShift | b;
}

DWORD ReferenceToColorref(const Layout& f, DWORD n)
{
    const DWORD r = n >> f.redShift & ((1u << f.redBits) - 1), g = n >> f.greenShift & ((1u << f.greenBits) - 1),
                b = n & ((1u << f.blueBits) - 1);
    // Channel bits go to the top of their byte and the low bits stay zero: 0xFFFF in 565 gives
    // 0x00F8FCF8, not full white.
    return r << (8 - f.redBits) | g << (16 - f.greenBits) | b << (24 - f.blueBits);
}

template <class Format>
void CheckAgainstReference(const Layout& layout)
{
    // The upper half of the range sets bit 15, which the 555 reference masks away. A failed ASSERT
    // leaves only this function, so the caller still goes on to the other format.
    for (DWORD n = 0; n < 0x10000; ++n) ASSERT_EQ(Format::ToColorref(n), ReferenceToColorref(layout, n)) << n;
    // Every channel value of every channel; the other channels are zero or
    // full so that neighbouring bits would show a leak.
    for (DWORD shift = 0; shift < 24; shift += 8)
        for (DWORD v = 0; v < 256; ++v)
            for (DWORD others : {0x000000u, 0xFFFFFFu, 0xFF000000u}) {
                const DWORD c = (others & ~(0xFFu << shift)) | v << shift;
                ASSERT_EQ(Format::FromColorref(c), ReferenceToNative(layout, c)) << std::hex << c;
            }
}

TEST(ColorConversion, MatchesThePerChannelReferenceInBothFormats)
{
    CheckAgainstReference<CVexaDisplay555>(k555);
    CheckAgainstReference<CVexaDisplay565>(k565);
}

TEST(ColorConversion, PackKeepsTheTopBits)
{
    // The step adds 7 to red, 3 to green and 1 to blue, plus carries, so about 250 samples vary
    // all three channels.
    for (DWORD c = 0; c < 0x1000000; c += 0x010307) {
        const DWORD r = c & 0xFF, g = c >> 8 & 0xFF, b = c >> 16;
        EXPECT_EQ(CVexaDisplay555::Pack(r, g, b), CVexaDisplay555::FromColorref(c));
        EXPECT_EQ(CVexaDisplay565::Pack(r, g, b), CVexaDisplay565::FromColorref(c));
    }
}

struct ConversionCase {
    bool format555;
    DWORD colorref;
    DWORD native;
};

class SurfaceColorTest : public OffscreenTest {};

TEST_F(SurfaceColorTest, ConvertsByTheContextFormat)
{
    const ConversionCase cases[] = {
        {false, 0x00FFFFFF, 0xFFFF}, {false, 0x000000FF, 0xF800}, {false, 0x00FF0000, 0x001F},
        {true, 0x00FFFFFF, 0x7FFF},  {true, 0x000000FF, 0x7C00},  {true, 0x00FF0000, 0x001F},
    };
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.colorref << (c.format555 ? " 555" : " 565"));
        // The surface was created before this change, so the expected values need the format to be
        // looked up on each call.
        Helper()->display.dwDisplayFormat = (c.format555 ? VXFORMAT_555 : VXFORMAT_565) | VXFORMAT_DIRECT;
        DWORD native = 0;
        EXPECT_EQ(surface.ColorrefToNative(c.colorref, &native), VX_OK);
        EXPECT_EQ(native, c.native);
    }
    DWORD colorref = 0;
    Helper()->display.dwDisplayFormat = VXFORMAT_565 | VXFORMAT_DIRECT;
    EXPECT_EQ(surface.NativeToColorref(0xFFFF, &colorref), VX_OK);
    EXPECT_EQ(colorref, 0x00F8FCF8u);
    UseFormat555();
    EXPECT_EQ(surface.NativeToColorref(0x7FFF, &colorref), VX_OK);
    EXPECT_EQ(colorref, 0x00F8F8F8u);
    // With neither the 555 nor the 565 flag set, the conversion has no layout to use and must
    // report that.
    Helper()->display.dwDisplayFormat = VXFORMAT_DIRECT;
    EXPECT_EQ(surface.ColorrefToNative(0, &colorref), VXERR_UNSUPPORTED);
}

TEST_F(SurfaceColorTest, ChecksComeInOrder)
{
    CVexaSurface empty(&draw);
    DWORD out = 0;
    // This surface is also uncreated, so E_INVALIDARG shows that the pointer is checked before the
    // surface state.
    EXPECT_EQ(empty.ColorrefToNative(0, nullptr), E_INVALIDARG);
    EXPECT_EQ(empty.NativeToColorref(0, &out), VXERR_NOTINITIALIZED);
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(0, 4, 4), VX_OK);
    display.CloseDisplay();
    EXPECT_EQ(surface.ColorrefToNative(0, &out), VXERR_UNSUPPORTED);
    // The display is closed by now, yet the null pointer still decides the result.
    EXPECT_EQ(surface.NativeToColorref(0, nullptr), E_INVALIDARG);
}

}  // namespace

namespace {

// VXRGB against the layout written out: red in the low byte, then green, then
// blue, top byte zero; each channel is tried at every value with the others
// full, so a channel in the wrong place or a leak into a neighbour shows.
TEST(ColorrefMacro, PlacesEachChannelInItsByte)
{
    static_assert(VXRGB(0x12, 0x34, 0x56) == 0x00563412u, "usable in constant expressions");
    for (DWORD v = 0; v < 256; ++v) {
        ASSERT_EQ(VXRGB(v, 255, 255), 0x00FFFF00u | v);
        ASSERT_EQ(VXRGB(255, v, 255), 0x00FF00FFu | v << 8);
        ASSERT_EQ(VXRGB(255, 255, v), 0x0000FFFFu | v << 16);
    }
}

TEST(ColorrefMacro, TakesTheLowByteOfEachArgumentOnce)
{
    // 0x1FF and -1 both reduce to 0xFF and 0x100 to 0, with no carry into the next byte.
    EXPECT_EQ(VXRGB(0x1FF, -1, 0x100), 0x0000FFFFu);
    int r = 0x10, g = 0x20, b = 0x30;
    EXPECT_EQ(VXRGB(r++, g++, b++), 0x00302010u);
    // One increment each gives 0x11 + 0x21 + 0x31 = 0x63; an argument evaluated twice would raise
    // the sum.
    EXPECT_EQ(r + g + b, 0x63);
}

}  // namespace
