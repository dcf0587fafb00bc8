// Windows of the SDL platform: the window-system operations the display
// relies on, windows the program made itself, and what a window shows when
// it is minimised, full screen or painted into.
#include "platform/sdl/sdl_fixture.h"

namespace {

using namespace vexa::test;

// A read-back colour as far as a 5-6-5 pixel holds it.
DWORD Native(DWORD rgb) { return rgb & 0xF8FCF8; }

class SdlWindowTest : public SdlTest {
protected:
    // Takes the picture only after the server has handled the window's pending requests; xwd is a
    // separate client and could otherwise read the state before the last flip.
    WindowImage Capture(HWND window)
    {
        SyncWithServer(window);
        std::string error;
        WindowImage image = CaptureWindow(XWindowOf(window), &error);
        // EXPECT, because ASSERT returns without a value and so cannot be used in a function that
        // returns the image.
        EXPECT_EQ(error, "");
        return image;
    }
};

TEST_F(SdlWindowTest, FindSizePlaceStyleAndMinimise)
{
    // The letter outside ASCII checks that a wide title survives the way through SDL, which keeps
    // titles in UTF-8.
    HWND window = MakeWindow(L"window test \u00e9", RECT{120, 80, 320, 230}, VXWS_CAPTION | VXWS_THICKFRAME);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(VexaFindWindow(L"window test \u00e9"), window);
    // A title has to match as a whole; a leading part of it finds nothing.
    EXPECT_EQ(VexaFindWindow(L"window test"), nullptr);

    // Without a window manager there is no frame: outer and client agree.
    RECT client, outer;
    ASSERT_TRUE(VexaGetClientRect(window, &client));
    ASSERT_TRUE(VexaGetWindowRect(window, &outer));
    EXPECT_EQ(client.right - client.left, 200);
    EXPECT_EQ(client.bottom - client.top, 150);
    EXPECT_EQ(client.left, outer.left);
    EXPECT_EQ(client.top, outer.top);
    DWORD style = 0, exStyle = 0;
    ASSERT_TRUE(VexaGetWindowStyle(window, &style, &exStyle));
    EXPECT_EQ(style, VXWS_CAPTION | VXWS_THICKFRAME);
    EXPECT_TRUE(SDL_GetWindowFlags(VexaGetSdlWindow(window)) & SDL_WINDOW_RESIZABLE);

    ASSERT_TRUE(VexaSetWindowMinimized(window, TRUE));
    ASSERT_TRUE(VexaGetClientRect(window, &client));
    // A minimised window reports a client width of 0; restoring it brings back 320 - 120 = 200
    // columns.
    EXPECT_EQ(client.right - client.left, 0);
    ASSERT_TRUE(VexaSetWindowMinimized(window, FALSE));
    ASSERT_TRUE(VexaGetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 200);

    ASSERT_TRUE(VexaDestroyWindow(window));
    windows.clear();
    EXPECT_FALSE(VexaGetClientRect(window, &client));
    EXPECT_EQ(VexaFindWindow(L"window test \u00e9"), nullptr);
}

TEST_F(SdlWindowTest, WrappedWindowsStayTheProgramsOwn)
{
    SDL_Window* own = SDL_CreateWindow("own window", 10, 10, 90, 70, SDL_WINDOW_SHOWN | SDL_WINDOW_BORDERLESS);
    ASSERT_NE(own, nullptr);
    HWND window = VexaWrapSdlWindow(own);
    ASSERT_NE(window, nullptr);
    // Wrapping the same SDL window again returns the existing handle, so the window does not end
    // up with two.
    EXPECT_EQ(VexaWrapSdlWindow(own), window);
    EXPECT_EQ(VexaGetSdlWindow(window), own);
    EXPECT_EQ(VexaFindWindow(L"own window"), window);
    DWORD style = 0;
    ASSERT_TRUE(VexaGetWindowStyle(window, &style, nullptr));
    // The style follows from SDL's flags: a borderless window is reported as VXWS_POPUP.
    EXPECT_EQ(style, VXWS_POPUP);

    // Forgetting the handle leaves the window alone.
    ASSERT_TRUE(VexaDestroyWindow(window));
    EXPECT_EQ(SDL_GetWindowFromID(SDL_GetWindowID(own)), own);
    window = VexaWrapSdlWindow(own);
    ASSERT_NE(window, nullptr);
    windows.push_back(window);
    // Destroyed by its program, it is no window any more.
    SDL_DestroyWindow(own);
    RECT client;
    // The library did not destroy this window, yet it has to notice that SDL no longer knows it:
    // the handle value is still in the test's hands but answers as if gone.
    EXPECT_FALSE(VexaGetClientRect(window, &client));
    EXPECT_EQ(VexaGetSdlWindow(window), nullptr);
}

TEST_F(SdlWindowTest, MinimisedWindowPresentsNothing)
{
    HWND window = MakeWindow(L"minimise test", RECT{40, 40, 140, 120});
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.OpenDisplay(0, window, 32, 24, 64, 48, 16, 0), VX_OK);
    CVexaSurface* back = display.GetBackBuffer();
    ASSERT_EQ(back->FillRect(nullptr, 0x000000FF, 0, nullptr), VX_OK);
    ASSERT_EQ(display.Flip(), VX_OK);
    // Red in the low byte of 0x000000FF becomes 0xF8 in the high byte of the captured 0x00RRGGBB
    // pixel.
    ASSERT_EQ(Native(Capture(window).At(10, 10)), 0xF80000u);

    ASSERT_TRUE(VexaSetWindowMinimized(window, TRUE));
    ASSERT_EQ(back->FillRect(nullptr, 0x00FF0000, 0, nullptr), VX_OK);
    // Flipping while minimised succeeds, so a program's frame loop needs no special case; the blue
    // frame just does not reach the window.
    EXPECT_EQ(display.Flip(), VX_OK);
    ASSERT_TRUE(VexaSetWindowMinimized(window, FALSE));
    VexaPumpEvents(nullptr, nullptr);
    // The red frame from before is back after restoring. Blue here would mean that the flip while
    // minimised was presented after all.
    EXPECT_EQ(Native(Capture(window).At(10, 10)), 0xF80000u);

    // The back buffer still holds the blue fill, so an ordinary flip now shows it.
    ASSERT_EQ(display.Flip(), VX_OK);
    EXPECT_EQ(Native(Capture(window).At(10, 10)), 0x0000F8u);
}

// A surface's device context painted into the window lands unscaled at the
// client position, over what the display showed.
TEST_F(SdlWindowTest, PaintingIntoTheWindow)
{
    HWND window = MakeWindow(L"paint test", RECT{60, 60, 124, 108});
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.OpenDisplay(0, window, 64, 48, 0, 0, 16, 0), VX_OK);
    // A first flip puts the still black back buffer on the window, so each pixel outside the patch
    // can be compared with 0.
    ASSERT_EQ(display.Flip(), VX_OK);
    CVexaSurface patch(&draw);
    ASSERT_EQ(patch.CreateSurface(VXSURFACE_SYSTEMMEMORY, 8, 4), VX_OK);
    ASSERT_EQ(patch.FillRect(nullptr, 0x0000FF00, 0, nullptr), VX_OK);
    HDC dc = nullptr;
    ASSERT_EQ(patch.GetDC(&dc), VX_OK);
    EXPECT_EQ(PaintOntoHandle(window, dc, 5, 6, 8, 4), VX_OK);
    ASSERT_EQ(patch.ReleaseDC(dc), VX_OK);

    const WindowImage image = Capture(window);
    ASSERT_EQ(image.width, 64);
    for (LONG y = 0; y < 48; ++y)
        for (LONG x = 0; x < 64; ++x) {
            // The patch of 8 by 4 pixels at (5, 6) covers columns 5 to 12 and rows 6 to 9.
            // Checking the whole picture also catches a shifted or scaled copy.
            const bool inside = x >= 5 && x < 13 && y >= 6 && y < 10;
            EXPECT_EQ(Native(image.At(x, y)), inside ? 0x00FC00u : 0u) << x << ", " << y;
        }
}

TEST_F(SdlWindowTest, FullscreenShowsTheFlippedPicture)
{
    // Without a window manager nothing resizes the window to the screen, so
    // it starts out as large as the screen, as a manager would make it.
    HWND window = MakeWindow(L"full-screen test", RECT{0, 0, 1024, 768}, 0);
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.OpenDisplay(VXDISPLAY_FULLSCREEN | VXDISPLAY_VSYNC, window, 320, 240, 0, 0, 16, 0), VX_OK);
    DWORD status = 0;
    ASSERT_EQ(display.GetHWStatus(&status), VX_OK);
    EXPECT_EQ(status, VXHWSTATUS_VIDEOMEMORY | VXHWSTATUS_VSYNC);
    // No video memory: the queries fail as on hardware without any.
    DWORD total = 0;
    EXPECT_EQ(display.GetAvailableVidMem(0, &total, nullptr), VXERR_NOVIDEOHW);

    CVexaSurface* back = display.GetBackBuffer();
    RECT left = {0, 0, 160, 240};
    RECT right = {160, 0, 320, 240};
    ASSERT_EQ(back->FillRect(&left, 0x000000FF, 0, nullptr), VX_OK);
    ASSERT_EQ(back->FillRect(&right, 0x0000FF00, 0, nullptr), VX_OK);
    ASSERT_EQ(display.Flip(), VX_OK);

    // The picture fills the screen, scaled: its left half red, its right
    // half green.
    const WindowImage image = Capture(window);
    ASSERT_EQ(image.width, 1024);
    // Scaling from 320 to 1024 columns is a factor of 3.2, so the colours meet at 160 * 3.2 = 512.
    // The samples at columns 256 and 768 lie far from that edge.
    EXPECT_EQ(Native(image.At(image.width / 4, image.height / 2)), 0xF80000u);
    EXPECT_EQ(Native(image.At(image.width * 3 / 4, image.height / 2)), 0x00FC00u);
    display.CloseDisplay();
}

// On a full-screen display the back buffer is the device's own surface, so
// copies within it go through the device: mirrored, keyed and stretched.
TEST_F(SdlWindowTest, FullscreenBackBufferCopiesGoThroughTheDevice)
{
    constexpr LONG kWidth = 64, kHeight = 48;
    // The pattern's other values run up to 64 * 48 = 3072, far below this one, so no ordinary
    // pixel is taken for the key.
    constexpr WORD kKeyPixel = 0xF81F;  // magenta in 5-6-5
    HWND window = MakeWindow(L"full-screen copies", RECT{0, 0, 1024, 768}, 0);
    ASSERT_NE(window, nullptr);
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    ASSERT_EQ(display.OpenDisplay(VXDISPLAY_FULLSCREEN, window, kWidth, kHeight, 0, 0, 16, 0), VX_OK);
    CVexaSurface* back = display.GetBackBuffer();
    ASSERT_EQ(back->SetColorKey(0x00FF00FF), VX_OK);

    // Distinct pixels, every seventh one the key.
    auto original = [](LONG x, LONG y) { return (x + y * kWidth) % 7 == 0 ? kKeyPixel : WORD(1 + x + y * kWidth); };
    // Copies the back buffer out pixel by pixel, stepping by both byte pitches, since a row may
    // take more than its 128 bytes of pixels.
    auto readAll = [&] {
        std::vector<WORD> pixels(size_t(kWidth * kHeight));
        VXBUFFERDESC desc;
        EXPECT_EQ(back->GetBuffer(&desc), VX_OK);
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x)
                pixels[size_t(y * kWidth + x)] = *reinterpret_cast<const WORD*>(
                    static_cast<const BYTE*>(desc.pBuffer) + y * desc.lYPitch + x * desc.lXPitch);
        EXPECT_EQ(back->ReleaseBuffer(), VX_OK);
        return pixels;
    };
    struct Case {
        const char* name;
        RECT destination, source;
        DWORD flags;
    };
    // In the second case source and destination overlap in columns 30 to 39 and rows 20 to 27. The
    // expected pixels still come from the untouched pattern, so the copy has to act as if the
    // source had been read before anything was written.
    const Case cases[] = {
        {"mirrored and keyed", {0, 0, 32, 24}, {32, 24, 64, 48}, VXBLT_MIRRORLEFTRIGHT | VXBLT_KEYSRC},
        {"upside down", {8, 4, 40, 28}, {30, 20, 62, 44}, VXBLT_MIRRORUPDOWN},
        {"stretched twice", {0, 0, 32, 24}, {40, 30, 56, 42}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VXBUFFERDESC desc;
        // Each case starts from a fresh pattern, because the one before changed the same buffer.
        ASSERT_EQ(back->GetBuffer(&desc), VX_OK);
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x)
                *reinterpret_cast<WORD*>(static_cast<BYTE*>(desc.pBuffer) + y * desc.lYPitch + x * desc.lXPitch) =
                    original(x, y);
        ASSERT_EQ(back->ReleaseBuffer(), VX_OK);
        RECT destination = c.destination, source = c.source;
        ASSERT_EQ(back->Blt(&destination, back, &source, c.flags, nullptr), VX_OK);

        const std::vector<WORD> shown = readAll();
        const LONG dw = c.destination.right - c.destination.left, dh = c.destination.bottom - c.destination.top;
        const LONG sw = c.source.right - c.source.left, sh = c.source.bottom - c.source.top;
        LONG wrong = 0;
        for (LONG y = 0; y < kHeight; ++y)
            for (LONG x = 0; x < kWidth; ++x) {
                // Pixels outside the destination, and keyed ones whose source is the key, keep
                // this value.
                WORD expected = original(x, y);
                const LONG u = x - c.destination.left, v = y - c.destination.top;
                if (u >= 0 && u < dw && v >= 0 && v < dh) {
                    // Scaling rounds down: in the stretched case u = 5 gives 5 * 16 / 32 = 2,
                    // source column 42. Mirroring turns the offset around afterwards: in the first
                    // case u = 0 becomes 31, source column 63.
                    LONG su = u * sw / dw, sv = v * sh / dh;
                    if (c.flags & VXBLT_MIRRORLEFTRIGHT) su = sw - 1 - su;
                    if (c.flags & VXBLT_MIRRORUPDOWN) sv = sh - 1 - sv;
                    const WORD from = original(c.source.left + su, c.source.top + sv);
                    if (!(c.flags & VXBLT_KEYSRC) || from != kKeyPixel) expected = from;
                }
                // Every mismatch is counted but only the first three are printed; the && keeps
                // matching pixels from raising the count.
                if (shown[size_t(y * kWidth + x)] != expected && ++wrong <= 3)
                    ADD_FAILURE() << "(" << x << ", " << y << "): " << shown[size_t(y * kWidth + x)] << ", expected "
                                  << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// With message boxes turned off a failure is still recorded, with the
// library's caption and text.
TEST_F(SdlWindowTest, FailuresAreRecordedAsMessages)
{
    HWND window = MakeWindow(L"message test", RECT{10, 10, 74, 58});
    ASSERT_NE(window, nullptr);
    // Messages may have been recorded before, so the test counts from here. The old count is also
    // the index of the next message.
    const DWORD before = VexaGetMessageCount();
    CVexaDraw draw;
    CVexaDisplay display(&draw);
    // Only the fifth argument is out of proportion; it has to make the open fail with this code
    // and leave exactly one message.
    EXPECT_EQ(display.OpenDisplay(0, window, 64, 48, 1u << 25, 48, 16, 0), E_OUTOFMEMORY);
    ASSERT_EQ(VexaGetMessageCount(), before + 1);
    VXMESSAGE message;
    ASSERT_TRUE(VexaGetMessage(before, &message));
    EXPECT_EQ(message.hOwner, window);
    EXPECT_EQ(message.dwStyle, VXMB_ICONERROR);
    EXPECT_STREQ(message.szCaption, "VexaDraw");
    EXPECT_STREQ(message.szText, "Could not initialize main window.");
}

}  // namespace
