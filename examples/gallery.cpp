// Renders one labelled tile per drawing feature of the library into a PNG
// (docs/gallery.png by default, or the path given as the only argument):
// plain, keyed, filled and translucent copies, the colour effects, alpha
// blits, fills, gradients, stretched, mirrored and rotated copies, lines,
// outlines, pixels and text. Each tile draws onto a checkerboard, clipped to
// its own picture area, so that translucency and clipping show.
#include <VexaDraw.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a table of labelled closures first, because the number of tiles decides the height of the
// offscreen display. The closures refer to pictures and gradients that are still empty then; main
// fills these once the display is open and before the loop that runs the closures. Each pass of
// that loop lays the checkerboard, sets the clipper, calls the closure with the back buffer and
// the picture area, removes the clipper and writes the label. A failed HRESULT that is tested goes
// through Fail and ends the run with status 1, so the PNG is written only after the whole loop
// succeeds.
constexpr LONG kColumns = 6;
constexpr LONG kTileWidth = 120;
constexpr LONG kTileHeight = 96;
constexpr LONG kMargin = 6;
constexpr LONG kPictureHeight = 68;  // the rest of the tile holds the label
constexpr LONG kSpriteSide = 48;
constexpr COLORREF kKey = 0x00FF00FF;
constexpr LONG kGradientInset = 6;
// Must equal the width of the box that the gradient closures fill: 120 - 12 - 12 = 96 entries.
// kGradientRows is the matching height, 68 - 12 = 56. A change to the margins or the inset carries
// through both.
constexpr DWORD kGradientColumns = kTileWidth - 2 * kMargin - 2 * kGradientInset;
constexpr DWORD kGradientRows = kPictureHeight - 2 * kGradientInset;

int Fail(const char* what, HRESULT hr)
{
    // Returns the exit status, so that main can report and leave in one statement.
    std::fprintf(stderr, "gallery: %s failed with %s: %s\n", what, VexaResultName(hr), VexaResultText(hr));
    return 1;
}

// Red sits in the low byte: Rgb(255, 160, 60) gives 0x003CA0FF. The parts are not masked, so each
// must lie in 0 to 255 or it spills into its neighbour.
COLORREF Rgb(int r, int g, int b) { return COLORREF(r | g << 8 | b << 16); }

template <class Pixel>
Pixel& At(const VXBUFFERDESC& desc, LONG x, LONG y)
{
    // Both pitches count bytes, hence the uint8_t arithmetic before the cast. Stepping x by its
    // own pitch means no assumption that neighbours in a row are adjacent in memory. Pixel must
    // have the size of the surface's pixels, and x and y are not checked.
    return *reinterpret_cast<Pixel*>(static_cast<uint8_t*>(desc.pBuffer) + x * desc.lXPitch + y * desc.lYPitch);
}

// A disc of colour bands with a dark rim on the colour key, and a small
// square notch, so that turns and mirrors can be told apart.
HRESULT PaintSprite(CVexaSurface& sprite)
{
    sprite.SetColorKey(kKey);
    if (HRESULT hr = sprite.CreateSurface(0, kSpriteSide, kSpriteSide); FAILED(hr)) return hr;
    if (HRESULT hr = sprite.FillRect(nullptr, kKey, 0, nullptr); FAILED(hr)) return hr;
    const COLORREF bands[] = {Rgb(240, 60, 40), Rgb(250, 190, 40), Rgb(60, 200, 90), Rgb(50, 120, 240)};
    DWORD native[4], rim = 0;
    // Writes through the buffer bypass the library's colour conversion, so the colours are turned
    // into native values beforehand.
    for (int i = 0; i < 4; ++i) sprite.ColorrefToNative(bands[i], &native[i]);
    sprite.ColorrefToNative(Rgb(30, 20, 60), &rim);
    VXBUFFERDESC desc;
    if (HRESULT hr = sprite.GetBuffer(&desc); FAILED(hr)) return hr;
    const LONG centre = kSpriteSide / 2;
    for (LONG y = 0; y < kSpriteSide; ++y)
        for (LONG x = 0; x < kSpriteSide; ++x) {
            const LONG dx = x - centre, dy = y - centre, r2 = dx * dx + dy * dy;
            // Outside radius 22 the key colour from the fill stays, which is what keyed copies
            // leave out.
            if (r2 >= 22 * 22) continue;
            // Squared distances from 361 to 483 give the rim. Inside it, the bands run diagonally,
            // 12 steps of x + y each: at (10, 20) the squared distance is 212 and 30 / 12 % 4 is
            // 2, the green band.
            At<WORD>(desc, x, y) = WORD(r2 >= 19 * 19 ? rim : native[(x + y) / 12 % 4]);
        }
    // The notch lies wholly in the upper right quarter, which breaks the symmetry of the disc. It
    // is painted last, so it covers bands and rim alike.
    for (LONG y = 6; y < 16; ++y)
        for (LONG x = 30; x < 40; ++x) At<WORD>(desc, x, y) = WORD(rim);
    // Reached on every path after GetBuffer succeeds, because nothing in between returns.
    return sprite.ReleaseBuffer();
}

// Alpha weights that fall from opaque in the middle to clear at the edge:
// the green channel of an alpha surface, the low byte of a 32-bit RGBA pixel
// and the low nibble of a 4-4-4-4 pixel.
DWORD Weight(LONG x, LONG y)
{
    // The side is even, so the middle falls between pixels 23 and 24; the added half makes them
    // -0.5 and 0.5 and keeps the falloff symmetrical.
    const double dx = x - kSpriteSide / 2.0 + 0.5, dy = y - kSpriteSide / 2.0 + 0.5;
    const double fall = 1.0 - std::sqrt(dx * dx + dy * dy) / (kSpriteSide / 2.0);
    // The factor 1.6 with the clamp gives a fully opaque core of radius 9. At (40, 24) the
    // distance is about 16.5, fall is 0.312 and the weight 127. Corners lie beyond radius 24,
    // where fall is negative, and give 0.
    return fall <= 0 ? 0 : DWORD(std::lround(std::fmin(1.0, fall * 1.6) * 255));
}

HRESULT PaintAlphaSurface(CVexaSurface& alpha)
{
    if (HRESULT hr = alpha.CreateSurface(0, kSpriteSide, kSpriteSide); FAILED(hr)) return hr;
    for (LONG y = 0; y < kSpriteSide; ++y)
        for (LONG x = 0; x < kSpriteSide; ++x) {
            const DWORD w = Weight(x, y);
            // All three channels get the weight, so the green one holds it. SetPixel takes a
            // COLORREF, so no native conversion is needed here.
            alpha.SetPixel(x, y, Rgb(w, w, w));
        }
    return VX_OK;
}

// A glow whose hue turns around the centre, in either RGBA layout.
HRESULT PaintRgba(CVexaRGBASurface& rgba, CVexaSurface& converter, DWORD layout)
{
    if (HRESULT hr = rgba.CreateSurface(layout, kSpriteSide, kSpriteSide); FAILED(hr)) return hr;
    VXBUFFERDESC desc;
    if (HRESULT hr = rgba.GetBuffer(&desc); FAILED(hr)) return hr;
    for (LONG y = 0; y < kSpriteSide; ++y)
        for (LONG x = 0; x < kSpriteSide; ++x) {
            const double angle = std::atan2(y - kSpriteSide / 2.0, x - kSpriteSide / 2.0);
            // The three cosines are 2.094 radians, about 120 degrees, apart. Straight right of the
            // centre the angle is 0 and the result is r 255, g 63, b 63.
            const int r = int(127.5 + 127.5 * std::cos(angle)), g = int(127.5 + 127.5 * std::cos(angle - 2.094)),
                      b = int(127.5 + 127.5 * std::cos(angle + 2.094));
            const DWORD a = Weight(x, y);
            if (desc.dwPixelFormat == VXPIXELFORMAT_4444) {
                // Keeps the top four bits of each part: 255, 63, 63 with weight 127 packs to
                // 0xF337. The colour is not multiplied by the weight.
                At<WORD>(desc, x, y) = WORD((r >> 4) << 12 | (g >> 4) << 8 | (b >> 4) << 4 | a >> 4);
            } else {
                DWORD native = 0;
                converter.ColorrefToNative(Rgb(r, g, b), &native);
                // The native 16-bit colour takes the upper half and the weight, at most 255, the
                // low byte, leaving bits 8 to 15 zero.
                At<DWORD>(desc, x, y) = native << 16 | a;
            }
        }
    return rgba.ReleaseBuffer();
}

// The closure gets the area by value and may change its copy; the caller's rectangle stays as it
// was.
struct Tile {
    const wchar_t* label;
    std::function<HRESULT(CVexaSurface& back, RECT area)> draw;
};

// The sprite's top-left corner when it sits in the middle of the area.
POINT Centred(const RECT& area, LONG width, LONG height)
{
    // For the first tile, whose area is 6 to 114 by 6 to 74, a 48-pixel sprite lands at (36, 16).
    return {(area.left + area.right - width) / 2, (area.top + area.bottom - height) / 2};
}

HRESULT DrawCheckerboard(CVexaSurface& back, const RECT& area)
{
    for (LONG y = area.top; y < area.bottom; y += 8)
        for (LONG x = area.left; x < area.right; x += 8) {
            // The area is 108 by 68, not a multiple of 8, so the last column and row are cut to 4
            // pixels. The clipper is not set yet when this runs, so the clamp alone keeps the
            // squares inside.
            RECT square = {x, y, std::min(x + 8, area.right), std::min(y + 8, area.bottom)};
            // Counted from the area's corner, so every tile starts with a light square.
            const bool dark = ((x - area.left) / 8 + (y - area.top) / 8) % 2 != 0;
            if (HRESULT hr = back.FillRect(&square, dark ? Rgb(150, 150, 160) : Rgb(210, 210, 220), 0, nullptr);
                FAILED(hr))
                return hr;
        }
    return VX_OK;
}

std::wstring Widen(const char* text)
{
    // The first call only measures, without the terminator; the extra place takes it and the
    // resize drops it again. For text that cannot be converted the count is size_t(-1), the + 1
    // wraps it to 0, and an empty string comes back.
    std::wstring wide(std::mbstowcs(nullptr, text, 0) + 1, L'\0');
    wide.resize(std::mbstowcs(wide.data(), text, wide.size()));
    return wide;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::wstring outputPath = Widen(argc > 1 ? argv[1] : "docs/gallery.png");

    // Declared before everything that takes its address, so it is destroyed after them.
    CVexaDraw draw;
    if (!draw.IsInitialized()) return Fail("creating the context", E_OUTOFMEMORY);
    CVexaSurface sprite(&draw), alpha(&draw);
    CVexaRGBASurface rgba32(&draw), rgba16(&draw);
    // A gradient spans its rectangle exactly: the rows or the columns of a
    // tile's inner box.
    CVexaGradient sunset(&draw), sea(&draw), dusk(&draw);
    CVexaDisplay display(&draw);

    const auto copy = [&](DWORD flags, VXBLTFASTFX fx) {
        // Flags and fx are copied because the factory's parameters are gone when the tile is
        // drawn. The closure is mutable so that it can pass a non-const pointer to its own fx.
        return [&sprite, flags, fx](CVexaSurface& back, RECT area) mutable {
            const POINT at = Centred(area, kSpriteSide, kSpriteSide);
            return back.BltFast(at.x, at.y, &sprite, nullptr, flags, &fx);
        };
    };
    // Sets neither an effect opacity nor its flag; the tile "effect at 128" needs both and
    // therefore calls copy directly.
    const auto effect = [&](DWORD flags, COLORREF color, LONG hue) {
        VXBLTFASTFX fx = {};
        fx.dwEffectColor = color;
        fx.lHueAngle = hue;
        return copy(VXBLTFAST_KEYSRC | flags, fx);
    };
    const auto blt = [&](DWORD flags, VXBLTFX fx, LONG width, LONG height) {
        return [&sprite, flags, fx, width, height](CVexaSurface& back, RECT area) mutable {
            const POINT at = Centred(area, width, height);
            // The size of this rectangle sets the stretch, since the whole sprite is the source:
            // 100 by 40 widens and flattens the 48-pixel square.
            RECT to = {at.x, at.y, at.x + width, at.y + height};
            return back.Blt(&to, &sprite, nullptr, flags, &fx);
        };
    };
    const auto alphaFast = [](CVexaRGBASurface& source, DWORD opacity) {
        // Source refers to a surface in main, which must outlive the table.
        return [&source, opacity](CVexaSurface& back, RECT area) {
            const POINT at = Centred(area, kSpriteSide, kSpriteSide);
            VXALPHABLTFASTFX fx = {opacity};
            return back.AlphaBltFast(at.x, at.y, &source, nullptr, opacity < 255 ? VXALPHABLTFAST_OPACITY : 0,
                                     &fx);
        };
    };
    const auto gradient = [](CVexaGradient& colors, DWORD flags) {
        return [&colors, flags](CVexaSurface& back, RECT area) {
            RECT inner = {area.left + kGradientInset, area.top + kGradientInset, area.right - kGradientInset,
                          area.bottom - kGradientInset};
            // Passed for all three gradients, though only the tile "gradient 160" sets the opacity
            // flag.
            VXGRADIENTRECTFX fx = {160, 2};
            return back.GradientRect(&inner, &colors, flags, &fx);
        };
    };
    const auto fan = [](DWORD flags, COLORREF color) {
        return [flags, color](CVexaSurface& back, RECT area) {
            VXLINEFX fx = {170};
            const LONG cx = area.left + 8, cy = area.bottom - 6;
            for (int i = 0; i <= 8; ++i) {
                const double angle = i * 3.14159265 / 16;
                // Nine lines sweep from 0 to 90 degrees; y is subtracted because it grows
                // downwards. For i = 4 the end is 68 right and 41 up. The reach of 96 by 58 from
                // the corner point stays inside the 108 by 68 area.
                const LONG x = cx + LONG(std::lround(std::cos(angle) * 96)), y = cy - LONG(std::lround(std::sin(angle) * 58));
                if (HRESULT hr = back.DrawLine(cx, cy, x, y, color, flags, &fx); FAILED(hr)) return hr;
            }
            return VX_OK;
        };
    };

    VXBLTFASTFX none = {};
    VXBLTFASTFX fill = {};
    fill.dwFillColor = Rgb(40, 40, 90);
    VXBLTFASTFX half = {};
    half.dwOpacity = 128;
    VXBLTFASTFX faint = {};
    faint.dwOpacity = 70;
    VXBLTFASTFX tintHalf = {};
    tintHalf.dwEffectColor = Rgb(255, 80, 20);
    tintHalf.dwEffectOpacity = 128;
    // Stays zero: mirroring is asked for by flags, so the stretched tile can share this block.
    VXBLTFX mirror = {};
    VXBLTFX turn = {};
    // Hundredths of a degree, so 30 degrees.
    turn.lRotation = 3000;
    turn.dwScale = 130;
    VXBLTFX see = {};
    see.dwOpacity = 128;

    // Order here is the order on the page, left to right and then down. Each entry copies its fx
    // block, so the blocks must be complete by this point.
    const std::vector<Tile> tiles = {
        {L"plain", copy(0, none)},
        {L"colour key", copy(VXBLTFAST_KEYSRC, none)},
        {L"colour fill", copy(VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL, fill)},
        {L"opacity 128", copy(VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY, half)},
        {L"opacity 70", copy(VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY, faint)},
        {L"multiply", effect(VXBLTFAST_MULTIPLY, Rgb(255, 160, 60), 0)},
        {L"screen", effect(VXBLTFAST_SCREEN, Rgb(60, 90, 200), 0)},
        {L"overlay", effect(VXBLTFAST_OVERLAY, Rgb(60, 200, 255), 0)},
        {L"hue +120", effect(VXBLTFAST_HUE, 0, 120)},
        {L"colourise", effect(VXBLTFAST_COLORIZE, Rgb(80, 160, 255), 0)},
        {L"effect at 128", copy(VXBLTFAST_KEYSRC | VXBLTFAST_COLORIZE | VXBLTFAST_EFFECTOPACITY, tintHalf)},
        {L"alpha surface",
         [&](CVexaSurface& back, RECT area) {
             const POINT at = Centred(area, kSpriteSide, kSpriteSide);
             return back.AlphaBltFast(at.x, at.y, &sprite, nullptr, &alpha, nullptr, 0, nullptr);
         }},
        {L"RGBA 32", alphaFast(rgba32, 255)},
        {L"RGBA 16", alphaFast(rgba16, 255)},
        {L"RGBA at 128", alphaFast(rgba32, 128)},
        {L"alpha stretch",
         [&](CVexaSurface& back, RECT area) {
             // Stretches the 48-pixel glow to 100 by 64, and mirrors it.
             RECT to = {area.left + 4, area.top + 2, area.right - 4, area.bottom - 2};
             return back.AlphaBlt(&to, &rgba32, nullptr, VXALPHABLT_MIRRORLEFTRIGHT, nullptr);
         }},
        {L"fill",
         [](CVexaSurface& back, RECT area) {
             RECT box = {area.left + 14, area.top + 10, area.right - 14, area.bottom - 10};
             return back.FillRect(&box, Rgb(200, 40, 80), 0, nullptr);
         }},
        {L"fill at 128",
         [](CVexaSurface& back, RECT area) {
             VXFILLRECTFX fx = {128};
             RECT box = {area.left + 14, area.top + 10, area.right - 30, area.bottom - 20};
             if (HRESULT hr = back.FillRect(&box, Rgb(200, 40, 80), VXFILLRECT_OPACITY, &fx); FAILED(hr)) return hr;
             // Overlaps the first box by 48 by 28 pixels, where the two translucent colours mix.
             RECT second = {area.left + 30, area.top + 20, area.right - 14, area.bottom - 10};
             return back.FillRect(&second, Rgb(40, 90, 220), VXFILLRECT_OPACITY, &fx);
         }},
        {L"gradient", gradient(sunset, VXGRADIENTRECT_TOPTOBOTTOM)},
        {L"dithered", gradient(sea, VXGRADIENTRECT_LEFTTORIGHT | VXGRADIENTRECT_DITHER)},
        {L"gradient 160", gradient(dusk, VXGRADIENTRECT_RIGHTTOLEFT | VXGRADIENTRECT_OPACITY)},
        {L"stretched", blt(VXBLT_KEYSRC, mirror, 100, 40)},
        {L"mirrored", blt(VXBLT_KEYSRC | VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN, mirror, kSpriteSide, kSpriteSide)},
        {L"turned 30", blt(VXBLT_KEYSRC | VXBLT_ROTATE | VXBLT_SCALE, turn, kTileWidth - 2 * kMargin, kPictureHeight)},
        {L"Blt at 128", blt(VXBLT_KEYSRC | VXBLT_OPACITY, see, 80, 60)},
        {L"lines", fan(0, Rgb(20, 30, 140))},
        {L"antialiased", fan(VXLINE_ANTIALIAS, Rgb(20, 30, 140))},
        {L"outlines",
         [](CVexaSurface& back, RECT area) {
             for (LONG i = 0; i < 5; ++i) {
                 // Each outline moves in 6 pixels at the sides and 5 at top and bottom; the fifth
                 // is still 44 by 28.
                 RECT box = {area.left + 8 + 6 * i, area.top + 4 + 5 * i, area.right - 8 - 6 * i, area.bottom - 4 - 5 * i};
                 if (HRESULT hr = back.DrawRect(&box, Rgb(40 * i, 20, 200 - 30 * i), 0, nullptr); FAILED(hr))
                     return hr;
             }
             return VX_OK;
         }},
        {L"pixels",
         [](CVexaSurface& back, RECT area) {
             std::vector<VXPIXEL> stars;
             for (LONG i = 0; i < 700; ++i) {
                 // The steps share no factor with the spans of 100 and 60, so the points scatter
                 // evenly, and positions repeat after 300 entries in other colours. Entry 3 lands
                 // at left + 15, top + 43.
                 const LONG x = area.left + 4 + (i * 37) % (area.right - area.left - 8);
                 const LONG y = area.top + 4 + (i * 53) % (area.bottom - area.top - 8);
                 stars.push_back(VXPIXEL{x, y, Rgb((i * 5) % 256, 20, 255 - (i * 3) % 256), 0, 0});
             }
             return back.SetPixels(stars.data(), sizeof(VXPIXEL), DWORD(stars.size()), 0);
         }},
        {L"text",
         [&](CVexaSurface& back, RECT area) {
             VXFILLRECTFX shade = {160};
             back.FillRect(&area, Rgb(20, 20, 40), VXFILLRECT_OPACITY, &shade);
             VXBLTFASTFX tint = {};
             tint.dwEffectColor = Rgb(255, 200, 60);
             HRESULT hr = back.DrawText(area.left + 4, area.top + 6, L"Plain text", display.GetSystemFont(),
                                        VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
             // Each later line is drawn only if the one before succeeded, so the first failure is
             // the one returned.
             if (SUCCEEDED(hr))
                 hr = back.DrawText(area.left + 4, area.top + 26, L"Bordered", display.GetSystemFontBorder(),
                                    VXDRAWTEXT_LEFT, nullptr, VXBLTFAST_COLORIZE, &tint);
             tint.dwOpacity = 128;
             if (SUCCEEDED(hr))
                 hr = back.DrawText(area.right - 4, area.top + 46, L"at 128", display.GetSystemFontBorder(),
                                    VXDRAWTEXT_RIGHT, nullptr, VXBLTFAST_OPACITY, &tint);
             return hr;
         }},
    };

    // Rounds up, so a partly filled last row still gets its height: 30 tiles give 35 / 6 = 5 rows,
    // a picture of 720 by 480.
    const LONG rows = (LONG(tiles.size()) + kColumns - 1) / kColumns;
    if (HRESULT hr = display.CreateOffscreenDisplay(0, kColumns * kTileWidth, rows * kTileHeight); FAILED(hr))
        return Fail("opening the offscreen display", hr);
    CVexaSurface* back = display.GetBackBuffer();
    if (HRESULT hr = PaintSprite(sprite); FAILED(hr)) return Fail("painting the sprite", hr);
    sunset.CreateGradient(kGradientRows, Rgb(40, 30, 120), Rgb(250, 150, 60));
    sea.CreateGradient(kGradientColumns, Rgb(20, 160, 170), Rgb(240, 240, 140));
    if (HRESULT hr = dusk.CreateGradient(kGradientColumns, Rgb(250, 60, 120), Rgb(20, 20, 60)); FAILED(hr))
        return Fail("making the gradients", hr);
    if (HRESULT hr = PaintAlphaSurface(alpha); FAILED(hr)) return Fail("painting the alpha surface", hr);
    if (HRESULT hr = PaintRgba(rgba32, sprite, VXSURFACE_RGBA32); FAILED(hr)) return Fail("painting RGBA 32", hr);
    if (HRESULT hr = PaintRgba(rgba16, sprite, VXSURFACE_RGBA16); FAILED(hr)) return Fail("painting RGBA 16", hr);

    back->FillRect(nullptr, Rgb(40, 44, 56), 0, nullptr);
    CVexaBitmapFont* font = display.GetSystemFont();
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Tile 8 falls in column 2, row 1, so its corner is (240, 96).
        const LONG left = LONG(i) % kColumns * kTileWidth, top = LONG(i) / kColumns * kTileHeight;
        RECT area = {left + kMargin, top + kMargin, left + kTileWidth - kMargin, top + kMargin + kPictureHeight};
        if (HRESULT hr = DrawCheckerboard(*back, area); FAILED(hr)) return Fail("drawing a checkerboard", hr);
        back->SetClipper(&area);
        const HRESULT hr = tiles[i].draw(*back, area);
        // Removed before the result is tested and before the label, which lies below the picture
        // area and would otherwise be clipped away.
        back->SetClipper(nullptr);
        if (FAILED(hr)) {
            std::fprintf(stderr, "gallery: tile \"%ls\"\n", tiles[i].label);
            return Fail("drawing a tile", hr);
        }
        if (HRESULT label = back->DrawText(left + kTileWidth / 2, top + kMargin + kPictureHeight + 4, tiles[i].label,
                                           font, VXDRAWTEXT_CENTER, nullptr, 0, nullptr);
            FAILED(label))
            return Fail("labelling a tile", label);
    }

    // Must come before CloseDisplay, because the back buffer was obtained from the display.
    if (HRESULT hr = back->SaveSurface(outputPath.c_str(), VXSAVESURFACE_PNG); FAILED(hr))
        return Fail("saving the gallery", hr);
    std::printf("gallery: %zu tiles saved as %ls\n", tiles.size(), outputPath.c_str());
    display.CloseDisplay();
    return 0;
}
