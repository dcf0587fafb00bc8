/*
 * Paints the game's pictures pixel by pixel from small formulas and grows a large font out of the
 * display's system font. Build runs the steps in a fixed order, skips the rest after a failure and
 * returns that step's code. Keyed 16-bit pictures go through Paint and those with alpha through
 * PaintRgba, and both ask a lambda for each pixel by its logical position. The orb is painted
 * before the spark and the cursor, which use it to convert colours.
 */
#include "art.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace game {

namespace {

// Paints every logical pixel of a 16-bit surface with colourAt(x, y).
template <class ColourAt>
HRESULT Paint(CVexaSurface& surface, DWORD width, DWORD height, ColourAt&& colourAt)
{
    if (HRESULT hr = surface.CreateSurface(VXSURFACE_SYSTEMMEMORY, width, height); FAILED(hr)) return hr;
    surface.SetColorKey(kKey);
    VXBUFFERDESC desc;
    if (HRESULT hr = surface.GetBuffer(&desc); FAILED(hr)) return hr;
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            DWORD native = 0;
            surface.ColorrefToNative(colourAt(int(x), int(y)), &native);
            *reinterpret_cast<WORD*>(static_cast<uint8_t*>(desc.pBuffer) + LONG(x) * desc.lXPitch +
                                     LONG(y) * desc.lYPitch) = WORD(native);
        }
    return surface.ReleaseBuffer();
}

COLORREF Rgb(int r, int g, int b) { return COLORREF(r | g << 8 | b << 16); }

// Rgb packs its arguments unmasked, so a computed component has to be limited first or it would
// disturb its neighbours.
int Clamp(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// An RGBA picture: each pixel holds a native colour above an 8-bit alpha.
template <class PixelAt>
HRESULT PaintRgba(CVexaRGBASurface& surface, CVexaSurface& converter, DWORD width, DWORD height, PixelAt&& pixelAt)
{
    if (HRESULT hr = surface.CreateSurface(VXSURFACE_RGBA32 | VXSURFACE_CLEAR, width, height); FAILED(hr)) return hr;
    VXBUFFERDESC desc;
    if (HRESULT hr = surface.GetBuffer(&desc); FAILED(hr)) return hr;
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            COLORREF colour = 0;
            DWORD alpha = 0, native = 0;
            // The lambda must keep alpha within 0 to 255, since it is merged into the low half of
            // the pixel without a mask.
            pixelAt(int(x), int(y), &colour, &alpha);
            converter.ColorrefToNative(colour, &native);
            *reinterpret_cast<DWORD*>(static_cast<uint8_t*>(desc.pBuffer) + LONG(x) * desc.lXPitch +
                                      LONG(y) * desc.lYPitch) = native << 16 | alpha;
        }
    return surface.ReleaseBuffer();
}

// A font twice the system font's size: each glyph is drawn with the system
// font, stretched into its cell, and marked in row 0 for CreateFont.
HRESULT GrowFont(CVexaBitmapFont& font, CVexaDisplay& display, CVexaDraw* draw)
{
    static const wchar_t kCharacters[] = L" !0123456789:ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    CVexaBitmapFont* small = display.GetSystemFont();
    if (!small) return VXERR_NOTINITIALIZED;
    // A first pass adds up the width, because the surface is created before any glyph is drawn. A
    // glyph 3 pixels wide takes 2 * 3 columns and one of gap, 7 in all.
    DWORD total = 0;
    for (const wchar_t* c = kCharacters; *c; ++c) {
        DWORD w = 0;
        small->GetCharWidth(*c, &w);
        total += 2 * w + 1;
    }
    // Row 0 holds the marks and rows 1 to 10 the five glyph rows at double height.
    if (HRESULT hr = font.CreateSurface(VXSURFACE_SYSTEMMEMORY, total, 11); FAILED(hr)) return hr;
    font.FillRect(nullptr, kKey, 0, nullptr);
    CVexaSurface cell(draw);
    if (HRESULT hr = cell.CreateSurface(VXSURFACE_SYSTEMMEMORY, 16, 5); FAILED(hr)) return hr;
    cell.SetColorKey(kKey);
    LONG x = 0;
    for (const wchar_t* c = kCharacters; *c; ++c) {
        DWORD w = 0;
        small->GetCharWidth(*c, &w);
        const wchar_t text[2] = {*c, 0};
        // Clears what the previous character left. The stretch below uses no key flag, so this
        // background is copied too and stays transparent in the font.
        cell.FillRect(nullptr, kKey, 0, nullptr);
        cell.DrawText(0, 0, text, small, VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
        RECT from = {0, 0, LONG(w), 5};
        RECT to = {x, 1, x + 2 * LONG(w), 11};
        font.Blt(&to, &cell, &from, 0, nullptr);
        // The mark spans exactly the glyph's 2 * w columns; the key-coloured column after it
        // separates this glyph from the next.
        font.DrawLine(x, 0, x + 2 * LONG(w) - 1, 0, 0x00FFFFFF, 0, nullptr);
        x += 2 * LONG(w) + 1;
    }
    _VXFONTFX fx = {1};
    // This must be the string the loops walked, since the glyphs lie in the surface in its order.
    return font.CreateFont(kCharacters, kKey, VXFONT_FONTFX, &fx);
}

}  // namespace

// Only ties the members to the context; there are no pictures until Build has succeeded.
Art::Art(CVexaDraw* draw)
    : context(draw), tile(draw), ship(draw), orb(draw), star(draw), spark(draw), cursor(draw), bigFont(draw)
{
}

HRESULT Art::Build(CVexaDisplay& display)
{
    // Grass with a darker stone every few pixels.
    HRESULT hr = Paint(tile, 32, 32, [](int x, int y) {
        // Shade runs from 0 to 48, so green peaks at 168 and needs no clamping. The stone pattern
        // repeats every 16 pixels and so joins up across 32-pixel tiles.
        const int shade = ((x * 7 + y * 13) % 17) * 3;
        const bool stone = ((x / 8 + y / 8) % 2 == 0) && (x % 8 == 3 || y % 8 == 5);
        return stone ? Rgb(70, 80, 60) : Rgb(40 + shade, 120 + shade, 50);
    });
    // An arrow-shaped ship pointing up, with a cockpit.
    if (SUCCEEDED(hr))
        hr = Paint(ship, 24, 24, [](int x, int y) {
            // The hull widens by one pixel on each side every two rows: columns 11 to 13 in row 2,
            // columns 2 to 22 in row 21.
            const int half = std::abs(x - 12);
            if (y < 2 || y > 21 || half > (y - 2) / 2 + 1) return kKey;
            if (half < 2 && y > 6 && y < 11) return Rgb(120, 220, 255);
            return y > 18 ? Rgb(255, 140, 0) : Rgb(220, 220, 235);
        });
    // A glossy ball.
    if (SUCCEEDED(hr))
        hr = Paint(orb, 16, 16, [](int x, int y) {
            const int dx = x - 8, dy = y - 8;
            if (dx * dx + dy * dy > 56) return kKey;
            // The highlight is at (5, 5), up and left of the centre, and light falls with squared
            // distance. At (13, 13) it is 255 - 192 = 63, giving the colour (63, 21, 95).
            const int light = 255 - 12 * ((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 8;
            return Rgb(Clamp(light), Clamp(light / 3), Clamp(80 + light / 4));
        });
    // A five-pointed star.
    if (SUCCEEDED(hr))
        hr = Paint(star, 32, 32, [](int x, int y) {
            const double dx = x - 15.5, dy = y - 15.5;
            const double angle = std::atan2(dy, dx), radius = std::sqrt(dx * dx + dy * dy);
            // The edge swings between radius 15 at the five tips and 3 between them, so the star
            // just fits its 32 pixels.
            const double edge = 9 + 6 * std::cos(5 * angle);
            return radius < edge ? Rgb(255, 230, 40) : kKey;
        });
    // A soft spark: opaque in the middle, fading out.
    if (SUCCEEDED(hr))
        hr = PaintRgba(spark, orb, 8, 8, [](int x, int y, COLORREF* colour, DWORD* alpha) {
            // Doubled coordinates avoid the half-pixel centre at 3.5. Pixel (3, 3) gives 2 and
            // alpha 247, (0, 3) gives 50 and alpha 55, and a corner gives 98, which clamps to 0.
            const int d2 = (2 * x - 7) * (2 * x - 7) + (2 * y - 7) * (2 * y - 7);
            *colour = Rgb(255, 200, 80);
            *alpha = DWORD(Clamp(255 - d2 * 4));
        });
    // A two-frame arrow pointer with a half-transparent edge.
    if (SUCCEEDED(hr))
        hr = PaintRgba(cursor, orb, 32, 16, [](int x, int y, COLORREF* colour, DWORD* alpha) {
            const int frame = x / 16, column = x % 16;
            *alpha = 0;
            // Leaving here keeps the pixel fully transparent. The arrow is 14 rows high and at
            // most 8 columns wide, well inside its 16 x 16 frame.
            if (y >= 14 || column > y / 2 + 1) return;
            const bool border = column == 0 || column == y / 2 + 1 || y == 13;
            *colour = border ? Rgb(32, 32, 32) : frame ? Rgb(255, 255, 0) : Rgb(255, 255, 255);
            *alpha = border ? 128 : 255;
        });
    if (SUCCEEDED(hr)) hr = cursor.CreateCursor(0, 2, 8);
    if (SUCCEEDED(hr)) hr = GrowFont(bigFont, display, context);
    return hr;
}

}  // namespace game
