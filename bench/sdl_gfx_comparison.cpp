// SDL2_gfx's runs of the line workloads: lineColor and aalineColor through a
// software renderer over the scene's own pixels; no window is opened.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>

#include <cstring>
#include <memory>

#include "comparison.h"

using namespace vexa::bench;

namespace {

using LineFunction = int (*)(SDL_Renderer*, Sint16, Sint16, Sint16, Sint16, Uint32);

// SDL2_gfx reads a colour's bytes in memory order as red, green, blue, alpha.
Uint32 GfxColorOf(COLORREF color)
{
    const Uint8 bytes[4] = {RedOf(color), GreenOf(color), BlueOf(color), 0xFF};
    Uint32 packed;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}

template <LineFunction kDraw>
void DrawLines(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        screen.Upright() ? SDL_CreateRGBSurfaceWithFormatFrom(screen.At(0, 0), screen.Width(), screen.Height(), 16,
                                                              screen.Pitch(), SDL_PIXELFORMAT_RGB565)
                         : nullptr,
        SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr, SDL_DestroyRenderer);
    if (!scene.Ready() || !renderer) return state.SkipWithError("scene set-up failed");
    const Uint32 color = GfxColorOf(kLineColor);
    Repeat(state, screen, [&] {
        int results = 0;
        for (const Line& line : Lines())
            results |= kDraw(renderer.get(), Sint16(line.x1), Sint16(line.y1), Sint16(line.x2), Sint16(line.y2),
                             color);
        // Drawing commands may wait in the renderer's queue.
        return (results | SDL_RenderFlush(renderer.get())) == 0;
    });
}

[[maybe_unused]] const bool kEnlisted = Enlist(Workload::kLines, "sdl_gfx", DrawLines<lineColor>) &&
                                        Enlist(Workload::kAntialiasedLines, "sdl_gfx", DrawLines<aalineColor>);

}  // namespace
