// Opens an offscreen display and draws a small scene into its back buffer:
// a sky, a ground strip, colour-keyed sprites, a translucent panel and tinted
// copies through the colour effects. It reports each step and a checksum of
// the picture.
#include <VexaDraw.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Draws a scene with the C++ classes, then plays a short animation over a kept copy of it, prints
// a checksum and saves the last frame. PaintSprite and PaintCursor write pixels directly between
// GetBuffer and ReleaseBuffer; the rest goes through drawing calls on the back buffer. The objects
// are locals of main, so a return at any step releases them in reverse order, and the context,
// declared first, outlives those built on it.
constexpr DWORD kWidth = 320;
constexpr DWORD kHeight = 240;

// Returns the program's exit code, so main can report and leave in one statement.
int Fail(const char* what, HRESULT hr)
{
    std::fprintf(stderr, "demo: %s failed with %s: %s\n", what, VexaResultName(hr), VexaResultText(hr));
    return 1;
}

// Both pitches are byte steps taken from the description, so no layout is assumed. The coordinates
// are made signed to match the LONG pitches; unsigned ones would wrap if a pitch were negative.
WORD* Pixel(const VXBUFFERDESC& desc, DWORD x, DWORD y)
{
    return reinterpret_cast<WORD*>(static_cast<uint8_t*>(desc.pBuffer) + LONG(x) * desc.lXPitch +
                                   LONG(y) * desc.lYPitch);
}

// A 32 x 32 sprite: a yellow disc with a dark rim on magenta, the colour key.
HRESULT PaintSprite(CVexaSurface& sprite)
{
    RECT all = {0, 0, 32, 32};
    if (HRESULT hr = sprite.FillRect(&all, 0x00FF00FF, 0, nullptr); FAILED(hr)) return hr;
    DWORD rim = 0, disc = 0;
    sprite.ColorrefToNative(0x00004080, &rim);
    sprite.ColorrefToNative(0x0000E0FF, &disc);
    VXBUFFERDESC art;
    if (HRESULT hr = sprite.GetBuffer(&art); FAILED(hr)) return hr;
    for (DWORD y = 0; y < 32; ++y)
        for (DWORD x = 0; x < 32; ++x) {
            // Squared distances from (16, 16) avoid a square root. Below 144 is disc, 144 to 195
            // is rim, and from 196 the key colour stays. In column 16, row 5 gives 121 and is
            // disc, row 4 gives 144 and is rim, row 2 gives 196 and stays magenta.
            const int dx = int(x) - 16, dy = int(y) - 16, r2 = dx * dx + dy * dy;
            if (r2 < 14 * 14) *Pixel(art, x, y) = WORD(r2 < 12 * 12 ? disc : rim);
        }
    return sprite.ReleaseBuffer();
}

// An arrow pointer in two frames side by side (white, then yellow) with a
// half-transparent dark edge. The colour half of an RGBA pixel is a native
// pixel, converted through any surface of the context.
HRESULT PaintCursor(CVexaCursor& cursor, CVexaSurface& converter)
{
    DWORD white = 0, yellow = 0, edge = 0;
    converter.ColorrefToNative(0x00FFFFFF, &white);
    converter.ColorrefToNative(0x0000FFFF, &yellow);
    converter.ColorrefToNative(0x00202020, &edge);
    // The surface is 32 x 16 to hold two 16 x 16 frames, the second starting at x 16.
    if (HRESULT hr = cursor.CreateSurface(VXSURFACE_RGBA32 | VXSURFACE_CLEAR, 32, 16); FAILED(hr)) return hr;
    VXBUFFERDESC desc;
    if (HRESULT hr = cursor.GetBuffer(&desc); FAILED(hr)) return hr;
    // Each row is y / 2 + 2 pixels wide: 2 in row 0 and 8 in row 13, so the arrow stays inside its
    // 16-pixel frame.
    for (DWORD frame = 0; frame < 2; ++frame)
        for (DWORD y = 0; y < 14; ++y)
            for (DWORD x = 0; x <= y / 2 + 1; ++x) {
                auto* pixel = reinterpret_cast<DWORD*>(static_cast<uint8_t*>(desc.pBuffer) +
                                                       LONG(frame * 16 + x) * desc.lXPitch + LONG(y) * desc.lYPitch);
                // The edge is the left column, the slanted side and the bottom row. A pixel holds
                // its colour in the high 16 bits and its opacity in the low ones, 128 for the edge
                // and 255 inside.
                const bool border = x == 0 || x == y / 2 + 1 || y == 13;
                *pixel = border ? edge << 16 | 128 : (frame ? yellow : white) << 16 | 255;
            }
    if (HRESULT hr = cursor.ReleaseBuffer(); FAILED(hr)) return hr;
    return cursor.CreateCursor(0, 2, 4);
}

// Xor followed by multiply, in the manner of FNV-1a but with a whole pixel per step, makes the
// result depend on pixel order as well as values. The unsigned product wraps by design. A buffer
// that cannot be had gives 0.
uint32_t Checksum(CVexaSurface& surface)
{
    uint32_t checksum = 2166136261u;
    VXBUFFERDESC desc;
    if (FAILED(surface.GetBuffer(&desc))) return 0;
    for (DWORD y = 0; y < desc.dwHeight; ++y)
        for (DWORD x = 0; x < desc.dwWidth; ++x) checksum = (checksum ^ *Pixel(desc, x, y)) * 16777619u;
    surface.ReleaseBuffer();
    return checksum;
}

}  // namespace

int main()
{
    CVexaDraw draw;
    // A constructor returns no result, so the context is asked whether it came up before anything
    // is built on it.
    if (!draw.IsInitialized()) return Fail("creating the context", E_OUTOFMEMORY);
    CVexaDisplay display(&draw);
    if (HRESULT hr = display.CreateOffscreenDisplay(0, kWidth, kHeight); FAILED(hr))
        return Fail("opening the offscreen display", hr);
    CVexaSurface* back = display.GetBackBuffer();
    std::printf("opened a %ux%u offscreen display\n", back->GetWidth(), back->GetHeight());

    // A dithered sky that brightens toward the horizon, then the ground.
    CVexaGradient sky(&draw, 180, 0x00A05020, 0x00F0D0A0);
    RECT skyRect = {0, 0, LONG(kWidth), 180};
    _VXGRADIENTRECTFX skyFx = {255, 2};
    if (HRESULT hr = back->GradientRect(&skyRect, &sky, VXGRADIENTRECT_TOPTOBOTTOM | VXGRADIENTRECT_DITHER, &skyFx);
        FAILED(hr))
        return Fail("drawing the sky", hr);
    // This gradient runs left to right, so it needs one colour per column, 320 in all, where the
    // sky needed one per row.
    CVexaGradient soil(&draw, kWidth, 0x00206030, 0x00108050);
    RECT ground = {0, 180, LONG(kWidth), LONG(kHeight)};
    if (HRESULT hr = back->GradientRect(&ground, &soil, VXGRADIENTRECT_LEFTTORIGHT, nullptr); FAILED(hr))
        return Fail("drawing the ground", hr);
    std::printf("drew a dithered %u-row sky gradient and a %u-column ground gradient\n", sky.GetNumPixels(),
                soil.GetNumPixels());

    CVexaSurface sprite(&draw);
    // The key is the colour PaintSprite fills the square with, so keyed draws leave out everything
    // around the disc.
    sprite.SetColorKey(0x00FF00FF);
    if (HRESULT hr = sprite.CreateSurface(0, 32, 32); FAILED(hr)) return Fail("creating the sprite", hr);
    if (HRESULT hr = PaintSprite(sprite); FAILED(hr)) return Fail("painting the sprite", hr);

    // The sprites start at x 20 to 260 in steps of 60 and cover rows 140 to 171, all above the
    // ground at row 180.
    for (LONG i = 0; i < 5; ++i)
        if (HRESULT hr = back->BltFast(20 + i * 60, 140, &sprite, nullptr, VXBLTFAST_KEYSRC, nullptr); FAILED(hr))
            return Fail("drawing a keyed sprite", hr);
    std::printf("drew 5 colour-keyed sprites\n");

    _VXFILLRECTFX panelFx = {128};
    RECT panel = {10, 10, 310, 60};
    back->FillRect(&panel, 0x00000000, VXFILLRECT_OPACITY, &panelFx);
    // Starting from zero leaves the fields not set below at a known value.
    _VXBLTFASTFX fx = {};
    const struct {
        DWORD flags;
        const char* name;
    } effects[] = {
        {VXBLTFAST_MULTIPLY, "multiply"}, {VXBLTFAST_SCREEN, "screen"},  {VXBLTFAST_OVERLAY, "overlay"},
        {VXBLTFAST_HUE, "hue"},           {VXBLTFAST_COLORIZE, "colourise"},
    };
    fx.dwEffectColor = 0x00FF8040;
    fx.lHueAngle = 120;
    fx.dwOpacity = 200;
    // Steps of 58 put the sprites at x 30 to 262. The last ends at 293 and the rows run from 19 to
    // 50, inside the panel.
    for (LONG i = 0; i < 5; ++i) {
        const DWORD flags = effects[i].flags | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY;
        if (HRESULT hr = back->BltFast(30 + i * 58, 19, &sprite, nullptr, flags, &fx); FAILED(hr))
            return Fail(effects[i].name, hr);
        std::printf("drew the sprite through the %s effect at opacity 200 on a translucent panel\n", effects[i].name);
    }

    CVexaBitmapFont* font = display.GetSystemFontBorder();
    if (HRESULT hr = back->DrawText(LONG(kWidth) / 2, 200, L"VEXADRAW DEMO", font, VXDRAWTEXT_CENTER, nullptr, 0,
                                    nullptr);
        FAILED(hr))
        return Fail("drawing text", hr);
    DWORD textWidth = 0;
    font->GetStringWidth(L"VEXADRAW DEMO", &textWidth);
    std::printf("wrote a %u-pixel-wide caption in the bordered system font\n", textWidth);

    // A short animation paced by the frame timer: the scene is kept in a
    // surface of its own, a sprite slides across it and the cursor follows.
    CVexaSurface scene(&draw);
    if (HRESULT hr = scene.CreateSurface(0, kWidth, kHeight); FAILED(hr)) return Fail("keeping the scene", hr);
    // The copy is taken after the caption is drawn, so each animation frame starts from the
    // complete picture.
    scene.BltFast(0, 0, back, nullptr, 0, nullptr);
    CVexaCursor cursor(&draw);
    // The sprite is passed only to convert colours to native pixels; nothing is drawn on it.
    if (HRESULT hr = PaintCursor(cursor, sprite); FAILED(hr)) return Fail("making the cursor", hr);
    CVexaTimer timer(&draw);
    if (HRESULT hr = timer.StartTimer(60); FAILED(hr)) return Fail("starting the timer", hr);
    constexpr LONG kFrames = 24;
    for (LONG frame = 0; frame < kFrames; ++frame) {
        // Putting the kept scene back first erases the previous frame's sprite and cursor. The
        // cursor is drawn last and so lies on top.
        back->BltFast(0, 0, &scene, nullptr, 0, nullptr);
        // In the last frame, number 23, the sprite starts at x 263 and ends at 294, still inside
        // the 320 columns.
        back->BltFast(10 + frame * 11, 100, &sprite, nullptr, VXBLTFAST_KEYSRC, nullptr);
        cursor.SetPosition(20 + frame * 10, 120 + frame);
        if (HRESULT hr = cursor.DrawCursor(back); FAILED(hr)) return Fail("drawing the cursor", hr);
        timer.UpdateTimer();
    }
    std::printf("ran %d frames paced at 60 per second: a sliding sprite and a two-frame cursor\n", int(kFrames));

    // The checksum covers the last animation frame, cursor included, which is the same picture
    // that is saved below.
    std::printf("back buffer checksum 0x%08X\n", Checksum(*back));
    // A directory that already exists is no error, and a real failure to create it shows up when
    // the picture cannot be saved.
    std::error_code ignored;
    std::filesystem::create_directories("out", ignored);
    if (HRESULT hr = back->SaveSurface(L"out/demo.png", VXSAVESURFACE_PNG); FAILED(hr))
        return Fail("saving out/demo.png", hr);
    std::printf("saved the last frame as out/demo.png\n");
    // Closing comes after the last use of back, which belongs to the display.
    display.CloseDisplay();
    std::printf("closed the display\n");
    return 0;
}
