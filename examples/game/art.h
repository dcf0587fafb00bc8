// Everything the game draws, painted in code when the game starts and again
// after every turn of the display (a surface keeps the orientation it was
// made for): the background tile, the sprites, a particle with soft alpha,
// the mouse pointer and a large bitmap font grown from the system font.
#pragma once

#include <VexaDraw.h>

namespace game {

constexpr COLORREF kKey = 0x00FF00FF;  // magenta: the transparent colour

struct Art {
    explicit Art(CVexaDraw* draw);

    // (Re)paints every picture for the current orientation.
    HRESULT Build(CVexaDisplay& display);

    CVexaDraw* context;

    CVexaSurface tile;      // 32 x 32, repeated over the screen
    CVexaSurface ship;      // 24 x 24, keyed
    CVexaSurface orb;       // 16 x 16, keyed
    CVexaSurface star;      // 32 x 32, keyed, drawn turning and growing
    CVexaRGBASurface spark; // 8 x 8, a soft round particle
    CVexaCursor cursor;
    CVexaBitmapFont bigFont;
};

}  // namespace game
