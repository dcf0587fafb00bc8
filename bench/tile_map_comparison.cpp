// VexaDraw's runs of the tile map: one BltFastBatch per frame, and one
// BltFast per tile for comparison.
#include "tile_map.h"

using namespace vexa::bench;

namespace {

// Turns the frame's 4,800 placements (80 columns by 60 rows) into batch items before timing
// starts, so each iteration measures a single BltFastBatch call and none of the list building.
void Batch(benchmark::State& state, bool keyed)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    std::vector<VXBLTBATCHITEM> items;
    for (const Placement& tile : TileMapFrame()) items.push_back({tile.x, tile.y, tile.source});
    CVexaSurface& screen = scene.Screen();
    CVexaSurface& sheet = scene.Sheet(kSmallSpriteSize);
    const DWORD flags = keyed ? VXBLTFAST_KEYSRC : 0;
    for (auto _ : state) {
        if (FAILED(screen.BltFastBatch(&sheet, items.data(), DWORD(items.size()), flags, nullptr, nullptr))) {
            state.SkipWithError("BltFastBatch failed");
            break;
        }
        // Makes the compiler treat the drawn pixels as observed, so the writes of an iteration
        // cannot be dropped or put off past it.
        benchmark::ClobberMemory();
    }
}

// Draws the same tiles, sheet and flags as Batch, so the difference between the two timings is
// what one call per tile costs.
void Calls(benchmark::State& state, bool keyed)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    std::vector<Placement> frame = TileMapFrame();
    CVexaSurface& screen = scene.Screen();
    CVexaSurface& sheet = scene.Sheet(kSmallSpriteSize);
    const DWORD flags = keyed ? VXBLTFAST_KEYSRC : 0;
    for (auto _ : state) {
        // Failures have the sign bit set: the OR of the results fails when any did.
        HRESULT results = VX_OK;
        for (Placement& tile : frame) results |= screen.BltFast(tile.x, tile.y, &sheet, &tile.source, flags, nullptr);
        // Tested once per frame, so a failing tile does not stop the tiles after it from being
        // tried.
        if (FAILED(results)) {
            state.SkipWithError("BltFast failed");
            break;
        }
        benchmark::ClobberMemory();
    }
}

// Initialising this constant is what registers the runs; the && chain stops at the first
// registration that returns false.
[[maybe_unused]] const bool kRegistered =
    RegisterTileMapRun("vexa_batch", false, Batch) && RegisterTileMapRun("vexa_batch", true, Batch) &&
    RegisterTileMapRun("vexa_calls", false, Calls) && RegisterTileMapRun("vexa_calls", true, Calls);

}  // namespace
