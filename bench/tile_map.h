// The tile-map workload: a 640 x 480 screen covered by 4,800 8 x 8 tiles
// taken from the scene's small sprite sheet (two tiles side by side, each a
// keyed disc), drawn plain and colour-keyed. VexaDraw draws a frame as one
// BltFastBatch and as one BltFast per tile; the other libraries one call per
// tile. Runs are named "tilemap8/<run>" and "tilemap8_keyed/<run>" and
// report Mpx/s, as the comparisons do, so scripts/bench.sh tabulates them.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "scene.h"

namespace vexa::bench {

constexpr LONG kTileSize = kSmallSpriteSize;

// The tiles of a frame in rows, each from one of the sheet's two tiles in a
// fixed pattern.
inline std::vector<Placement> TileMapFrame()
{
    std::vector<Placement> frame;
    for (LONG y = 0; y < kScreenHeight; y += kTileSize)
        for (LONG x = 0; x < kScreenWidth; x += kTileSize) {
            const LONG left = (x / kTileSize * 7 + y / kTileSize * 3) % 5 < 2 ? kTileSize : 0;
            frame.push_back({x, y, {left, 0, left + kTileSize, kTileSize}});
        }
    return frame;
}

// Registers run as "<workload>/<peer>" for the plain (keyed false) or keyed
// tile map, counting a screen of pixels per iteration.
template <class Run>
bool RegisterTileMapRun(const char* peer, bool keyed, Run run)
{
    const std::string name = std::string(keyed ? "tilemap8_keyed/" : "tilemap8/") + peer;
    benchmark::RegisterBenchmark(name.c_str(), [run, keyed](benchmark::State& state) {
        run(state, keyed);
        state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
        state.counters["Mpx/s"] = benchmark::Counter(double(state.iterations()) * double(kPixelsPerFrame) * 1e-6,
                                                     benchmark::Counter::kIsRate);
    });
    return true;
}

}  // namespace vexa::bench
