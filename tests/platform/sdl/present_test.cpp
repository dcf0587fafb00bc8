// A windowed display shows its back buffer in the window: read back from the
// X server, every client pixel is the back-buffer pixel that the orientation
// and the scale put there.
#include <random>

#include "platform/sdl/sdl_fixture.h"

namespace {

using namespace vexa::test;

struct PresentCase {
    const char* name;
    DWORD format;       // VXDESKTOP_...
    DWORD orientation;  // VXORIENTATION_...
    LONG scale;         // client size = mode size times this
};

// The logical pixel shown at physical pixel (px, py) of a mode W x H, from
// the device mapping of each orientation; W x H is the physical size.
POINT LogicalAt(DWORD orientation, LONG px, LONG py, LONG modeWidth, LONG modeHeight)
{
    switch (orientation) {
    case VXORIENTATION_90: return POINT{modeHeight - 1 - py, px};   // device (y, W' - 1 - x), W' = H
    case VXORIENTATION_270: return POINT{py, modeWidth - 1 - px};   // device (H' - 1 - y, x), H' = W
    case VXORIENTATION_180: return POINT{modeWidth - 1 - px, modeHeight - 1 - py};
    default: return POINT{px, py};
    }
}

// The 8-bit channels of a read-back pixel cut to the native format's widths.
WORD ToNative(DWORD rgb, DWORD format)
{
    const DWORD r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    if (format == VXDESKTOP_555) return WORD((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return WORD((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

class PresentTest : public SdlTest, public ::testing::WithParamInterface<PresentCase> {
protected:
    DWORD PixelFormat() const override { return GetParam().format; }
};

TEST_P(PresentTest, WindowShowsTheBackBuffer)
{
    constexpr LONG kModeWidth = 64, kModeHeight = 48;
    const PresentCase& c = GetParam();
    const LONG clientWidth = kModeWidth * c.scale, clientHeight = kModeHeight * c.scale;
    HWND window = MakeWindow(L"present test", RECT{50, 40, 250, 200});
    ASSERT_NE(window, nullptr);

    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.SetDisplayMode(c.orientation), VX_OK);
    ASSERT_EQ(display.OpenDisplay(0, window, kModeWidth, kModeHeight, clientWidth, clientHeight, 16, 0), VX_OK);
    RECT client;
    ASSERT_TRUE(VexaGetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, clientWidth);
    EXPECT_EQ(client.bottom - client.top, clientHeight);

    // Random logical pixels, kept to the native format's bits.
    CVexaSurface* back = display.GetBackBuffer();
    std::mt19937 random(0x5D1u + c.orientation * 7 + DWORD(c.scale));
    const WORD valueMask = c.format == VXDESKTOP_555 ? 0x7FFF : 0xFFFF;
    VXBUFFERDESC desc;
    ASSERT_EQ(back->GetBuffer(&desc), VX_OK);
    const LONG logicalWidth = LONG(desc.dwWidth), logicalHeight = LONG(desc.dwHeight);
    std::vector<WORD> logical(size_t(logicalWidth) * size_t(logicalHeight));
    BYTE* origin = static_cast<BYTE*>(desc.pBuffer);
    for (LONG y = 0; y < logicalHeight; ++y)
        for (LONG x = 0; x < logicalWidth; ++x) {
            const WORD pixel = WORD(random() & valueMask);
            logical[size_t(y) * size_t(logicalWidth) + size_t(x)] = pixel;
            *reinterpret_cast<WORD*>(origin + ptrdiff_t(y) * desc.lYPitch + ptrdiff_t(x) * desc.lXPitch) = pixel;
        }
    ASSERT_EQ(back->ReleaseBuffer(), VX_OK);

    ASSERT_EQ(display.Flip(), VX_OK);
    SyncWithServer(window);
    std::string error;
    const WindowImage image = CaptureWindow(XWindowOf(window), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(image.width, clientWidth);
    ASSERT_EQ(image.height, clientHeight);

    LONG wrong = 0;
    for (LONG cy = 0; cy < clientHeight; ++cy)
        for (LONG cx = 0; cx < clientWidth; ++cx) {
            const POINT at = LogicalAt(c.orientation, cx / c.scale, cy / c.scale, kModeWidth, kModeHeight);
            const WORD expected = logical[size_t(at.y) * size_t(logicalWidth) + size_t(at.x)];
            const WORD shown = ToNative(image.At(cx, cy), c.format);
            if (shown != expected && ++wrong <= 5)
                ADD_FAILURE() << "client (" << cx << ", " << cy << "): shown " << std::hex << shown << ", expected "
                              << expected << " from logical (" << std::dec << at.x << ", " << at.y << ")";
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PresentTest,
                         ::testing::Values(PresentCase{"Upright565", VXDESKTOP_565, VXORIENTATION_0, 1},
                                           PresentCase{"Upright555", VXDESKTOP_555, VXORIENTATION_0, 1},
                                           PresentCase{"ScaledTwice565", VXDESKTOP_565, VXORIENTATION_0, 2},
                                           PresentCase{"ScaledTwice555", VXDESKTOP_555, VXORIENTATION_0, 2},
                                           PresentCase{"QuarterTurn", VXDESKTOP_565, VXORIENTATION_90, 1},
                                           PresentCase{"QuarterTurnScaled", VXDESKTOP_565, VXORIENTATION_90, 2},
                                           PresentCase{"ThreeQuarterTurn", VXDESKTOP_555, VXORIENTATION_270, 1},
                                           PresentCase{"HalfTurn", VXDESKTOP_565, VXORIENTATION_180, 1}),
                         [](const ::testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

}  // namespace
