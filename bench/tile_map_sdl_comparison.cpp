// SDL2's runs of the tile map: one SDL_BlitSurface per tile from a software
// surface over the scene's sheet, keyed with SDL's plain colour key and with
// its run-length key.
#include <SDL.h>

#include <memory>

#include "tile_map.h"

using namespace vexa::bench;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Lays an SDL surface over the view's pixels without copying them. SDL does not own such pixels,
// so the scene behind the view must outlive the surface. A view that is not Upright yields a null
// surface, which Tiles reports as failed set-up.
Surface Wrap(const PixelView& view)
{
    if (!view.Upright()) return Surface(nullptr, SDL_FreeSurface);
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(view.At(0, 0), view.Width(), view.Height(), 16, view.Pitch(),
                                                      SDL_PIXELFORMAT_RGB565),
                   SDL_FreeSurface);
}

void Tiles(benchmark::State& state, bool keyed, bool runLength)
{
    Scene scene;
    CVexaSurface& sheetSurface = scene.Sheet(kSmallSpriteSize);
    DWORD key = 0;
    // SDL compares the key with raw pixel values, so the COLORREF is first converted to the
    // sheet's native format.
    const bool keyKnown = SUCCEEDED(sheetSurface.ColorrefToNative(kColorKey, &key));
    const PixelView screen(scene.Screen()), sheetPixels(sheetSurface);
    const Surface destination = Wrap(screen), sheet = Wrap(sheetPixels);
    // The tests run left to right, so the key and run-length calls are reached only with both
    // surfaces in place.
    if (!scene.Ready() || !keyKnown || !destination || !sheet ||
        SDL_SetColorKey(sheet.get(), keyed ? SDL_TRUE : SDL_FALSE, key) != 0 ||
        SDL_SetSurfaceRLE(sheet.get(), runLength) != 0)
        return state.SkipWithError("scene set-up failed");
    std::vector<SDL_Rect> from;
    std::vector<SDL_Rect> to;
    for (const Placement& tile : TileMapFrame()) {
        from.push_back({tile.source.left, tile.source.top, kTileSize, kTileSize});
        // SDL_BlitSurface takes only the position from the destination rectangle, so its width and
        // height stay 0.
        to.push_back({tile.x, tile.y, 0, 0});
    }
    auto frame = [&] {
        int results = 0;
        for (size_t i = 0; i < from.size(); ++i) {
            SDL_Rect target = to[i];  // SDL_BlitSurface writes the clipped rectangle back
            // SDL_BlitSurface returns 0 on success and a negative value on error, so the OR stays
            // 0 only when every tile was drawn.
            results |= SDL_BlitSurface(sheet.get(), &from[i], destination.get(), &target);
        }
        return results == 0;
    };
    // The first blit encodes the runs; it is set-up, not drawing.
    if (!frame()) return state.SkipWithError("first blit failed");
    for (auto _ : state) {
        if (!frame()) {
            state.SkipWithError("SDL_BlitSurface failed");
            break;
        }
        benchmark::ClobberMemory();
    }
}

// These two fix the runLength argument and so give Tiles the two-parameter form that registration
// takes.
void PlainOrKeyed(benchmark::State& state, bool keyed) { Tiles(state, keyed, false); }
void RunLength(benchmark::State& state, bool keyed) { Tiles(state, keyed, true); }

// The run-length form is registered for the keyed map alone.
[[maybe_unused]] const bool kRegistered = RegisterTileMapRun("sdl", false, PlainOrKeyed) &&
                                          RegisterTileMapRun("sdl", true, PlainOrKeyed) &&
                                          RegisterTileMapRun("sdl_rle", true, RunLength);

}  // namespace
