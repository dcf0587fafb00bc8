/*
 * Plays the round on the display's back buffer. Start fetches that surface, builds the art and a
 * mask of the same size, and places the bodies; Update then moves everything one step and scores,
 * and Draw paints the result. Start has to run first, because the size helpers read the surface
 * pointer it stores and the orbs are created there. Turn switches the orientation and runs Start
 * again, so art, mask and bounds follow the new screen while score, orbs and sparks carry over.
 * Positions are floats, cut to whole pixels for drawing and hit tests.
 */
#include "world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

namespace {

constexpr size_t kOrbs = 6;
constexpr int kSparkLife = 40;
constexpr float kShipSpeed = 2.5f;
constexpr DWORD kTurns[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_180, VXORIENTATION_270};

float Clamp(float v, float low, float high) { return std::min(std::max(v, low), high); }

}  // namespace

World::World(CVexaDraw* draw, CVexaDisplay& display) : display(display), art(draw), mask(draw) {}

HRESULT World::Start()
{
    back = display.GetBackBuffer();
    // Sprites that leave the screen are cut at its edges.
    if (HRESULT hr = back->SetClipper(nullptr); FAILED(hr)) return hr;
    if (HRESULT hr = art.Build(display); FAILED(hr)) return hr;
    // The pointer waits in the middle until the mouse moves.
    art.cursor.SetPosition(Width() / 2, Height() / 2);
    // As large as the back buffer, so a click in screen coordinates can be looked up without
    // conversion.
    if (HRESULT hr = mask.CreateSurface(VXSURFACE_SYSTEMMEMORY, DWORD(Width()), DWORD(Height())); FAILED(hr))
        return hr;
    // Filled on the first Start alone; a turn keeps the orbs and their speeds.
    if (orbs.empty()) {
        orbs.resize(kOrbs);
        for (Body& orb : orbs) Respawn(orb);
    }
    // Everything keeps its place on the turned screen, within its bounds.
    ship.x = Clamp(ship.x, 0, float(Width() - 24));
    ship.y = Clamp(ship.y, 0, float(Height() - 24));
    for (Body& orb : orbs) {
        orb.x = Clamp(orb.x, 0, float(Width() - 16));
        orb.y = Clamp(orb.y, 0, float(Height() - 16));
    }
    return VX_OK;
}

HRESULT World::Turn()
{
    DWORD mode = VXORIENTATION_0;
    display.GetDisplayMode(&mode);
    const DWORD* at = std::find(std::begin(kTurns), std::end(kTurns), mode);
    // The end test comes first, so at + 1 and at[1] stay inside the table. 90 degrees leads to
    // 180, while 270 or an unlisted mode leads back to 0.
    const DWORD next = at == std::end(kTurns) || at + 1 == std::end(kTurns) ? kTurns[0] : at[1];
    if (HRESULT hr = display.SetDisplayMode(next); FAILED(hr)) return hr;
    return Start();
}

void World::Respawn(Body& orb)
{
    std::uniform_real_distribution<float> along(0, 1), speed(-1.5f, 1.5f);
    orb = Body{along(random) * float(Width() - 16), along(random) * float(Height() / 2), speed(random), speed(random)};
}

void World::Burst(float x, float y, int count)
{
    std::uniform_real_distribution<float> speed(-2.5f, 2.5f);
    for (int i = 0; i < count; ++i) sparks.push_back(Spark{x, y, speed(random), speed(random), kSparkLife});
}

POINT World::OrbCentre(size_t i) const { return POINT{LONG(orbs[i].x) + 8, LONG(orbs[i].y) + 8}; }

void World::Update(const Controls& controls)
{
    ++frame;
    // Opposite keys cancel: right and left together give 1 - 1 = 0.
    const float dx = float(controls.right - controls.left), dy = float(controls.down - controls.up);
    ship.x = Clamp(ship.x + dx * kShipSpeed, 0, float(Width() - 24));
    ship.y = Clamp(ship.y + dy * kShipSpeed, 0, float(Height() - 24));
    if (dx != 0 || dy != 0)
        sparks.push_back(Spark{ship.x + 10, ship.y + 22, -dx * 0.5f, 1.5f - dy * 0.5f, kSparkLife / 2});

    for (Body& orb : orbs) {
        orb.x += orb.vx;
        orb.y += orb.vy;
        // The speed is reversed on the position before clamping. At width 320 an orb reaching
        // 304.5 turns round and is set back to 304, so its next step leads inward.
        if (orb.x < 0 || orb.x > float(Width() - 16)) orb.vx = -orb.vx;
        if (orb.y < 0 || orb.y > float(Height() - 16)) orb.vy = -orb.vy;
        orb.x = Clamp(orb.x, 0, float(Width() - 16));
        orb.y = Clamp(orb.y, 0, float(Height() - 16));
    }

    // The ship catches an orb where their opaque pixels meet.
    for (Body& orb : orbs) {
        POINT touch;
        if (SUCCEEDED(art.ship.Intersect(LONG(ship.x), LONG(ship.y), nullptr, &art.orb, LONG(orb.x), LONG(orb.y),
                                         nullptr, &touch)) &&
            touch.x != -1) {
            ++score;
            Burst(float(touch.x), float(touch.y), 16);
            // Moved before the mask below is drawn, so a click in the same step is tested against
            // the orb's new place.
            Respawn(orb);
        }
    }

    // Each orb is its own region of the mask; a click pops the one under it.
    mask.FillRect(nullptr, 0, 0, nullptr);
    // Ids start at 1 because 0 fills the background; id 3 therefore means orbs[2].
    for (size_t i = 0; i < orbs.size(); ++i)
        mask.DrawMask(LONG(orbs[i].x), LONG(orbs[i].y), &art.orb, nullptr, DWORD(i + 1));
    DWORD id = 0;
    if (controls.click && SUCCEEDED(mask.GetMaskID(controls.clickAt.x, controls.clickAt.y, &id)) && id != 0 &&
        id <= orbs.size()) {
        score += 5;
        // The burst needs the old position, so it comes before Respawn.
        Burst(orbs[id - 1].x + 8, orbs[id - 1].y + 8, 30);
        Respawn(orbs[id - 1]);
    }

    for (Spark& spark : sparks) {
        spark.x += spark.vx;
        spark.y += spark.vy;
        spark.vy += 0.05f;
        --spark.life;
    }
    sparks.erase(std::remove_if(sparks.begin(), sparks.end(), [](const Spark& s) { return s.life <= 0; }),
                 sparks.end());
    // 2.5 degrees a step, a full turn in 144 steps.
    starAngle = (starAngle + 250) % 36000;
    if (controls.pointer.x >= 0) art.cursor.SetPosition(controls.pointer.x, controls.pointer.y);
}

// Later layers cover earlier ones: field, star, orbs, ship, sparks, text, cursor.
HRESULT World::Draw(float framesPerSecond)
{
    for (LONG y = 0; y < Height(); y += 32)
        for (LONG x = 0; x < Width(); x += 32)
            if (HRESULT hr = back->BltFast(x, y, &art.tile, nullptr, 0, nullptr); FAILED(hr)) return hr;

    // A star turning and breathing in a corner.
    _VXBLTFX starFx = {};
    starFx.lRotation = starAngle;
    starFx.dwScale = DWORD(110 + 50 * std::sin(double(frame) / 20));
    RECT starArea = {Width() - 72, 8, Width() - 8, 72};
    back->Blt(&starArea, &art.star, nullptr, VXBLT_KEYSRC | VXBLT_ROTATE | VXBLT_SCALE, &starFx);

    // Orb 0 is a ghost at half opacity, orb 1 shifts its hue, the rest are plain.
    for (size_t i = 0; i < orbs.size(); ++i) {
        _VXBLTFASTFX fx = {};
        DWORD flags = VXBLTFAST_KEYSRC;
        if (i == 0) {
            flags |= VXBLTFAST_OPACITY;
            fx.dwOpacity = 128;
        } else if (i == 1) {
            flags |= VXBLTFAST_HUE;
            // Runs from -180 to 176 and starts over every 90 frames; frame 50 gives 200 - 180 =
            // 20.
            fx.lHueAngle = LONG(frame * 4 % 360) - 180;
        }
        back->BltFast(LONG(orbs[i].x), LONG(orbs[i].y), &art.orb, nullptr, flags, &fx);
    }
    back->BltFast(LONG(ship.x), LONG(ship.y), &art.ship, nullptr, VXBLTFAST_KEYSRC, nullptr);

    for (const Spark& spark : sparks) {
        // Full opacity until 20 steps are left, then a linear fade: life 40 gives 510, cut to 255,
        // and life 10 gives 127.
        _VXALPHABLTFASTFX fx = {DWORD(std::min(255, spark.life * 255 / (kSparkLife / 2)))};
        back->AlphaBltFast(LONG(spark.x) - 4, LONG(spark.y) - 4, &art.spark, nullptr, VXALPHABLTFAST_OPACITY, &fx);
    }

    wchar_t text[64];
    std::swprintf(text, 64, L"SCORE: %u", unsigned(score));
    back->DrawText(6, 6, text, &art.bigFont, VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
    std::swprintf(text, 64, L"%.0f FPS", double(framesPerSecond));
    back->DrawText(6, 22, text, display.GetSystemFontBorder(), VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
    back->DrawText(6, Height() - 10, L"ARROWS MOVE  CLICK POPS  R TURNS", display.GetSystemFont(), VXDRAWTEXT_LEFT,
                   nullptr, 0, nullptr);
    return art.cursor.DrawCursor(back);
}

}  // namespace game
