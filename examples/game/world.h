// The game: a ship steered with the key list's direction keys catches orbs
// (a pixel-exact collision test) and pops them with the mouse (a hit test on
// a mask surface), over a tiled field, among sparks and a turning star.
#pragma once

#include <VexaDraw.h>

#include <random>
#include <vector>

#include "art.h"

namespace game {

// What the player does this frame, in logical coordinates.
struct Controls {
    bool up = false, down = false, left = false, right = false;
    POINT pointer = {-1, -1};
    bool click = false;
    POINT clickAt = {0, 0};
};

class World {
public:
    World(CVexaDraw* draw, CVexaDisplay& display);

    HRESULT Start();
    // Turns the display a quarter further and paints everything again.
    HRESULT Turn();
    void Update(const Controls& controls);
    HRESULT Draw(float framesPerSecond);

    DWORD Score() const { return score; }
    // Where orb i is now, in logical coordinates of its middle.
    POINT OrbCentre(size_t i) const;

private:
    struct Body {
        float x, y, vx, vy;
    };
    struct Spark {
        float x, y, vx, vy;
        int life;
    };

    void Respawn(Body& orb);
    void Burst(float x, float y, int count);
    LONG Width() const { return LONG(back->GetWidth()); }
    LONG Height() const { return LONG(back->GetHeight()); }

    CVexaDisplay& display;
    CVexaSurface* back = nullptr;
    Art art;
    CVexaMaskSurface mask;
    std::mt19937 random{20261222};
    Body ship = {150, 180, 0, 0};
    std::vector<Body> orbs;
    std::vector<Spark> sparks;
    LONG starAngle = 0;  // hundredths of a degree
    DWORD frame = 0;
    DWORD score = 0;
};

}  // namespace game
