// The tile maps: a 640 x 480 screen covered by 4,800 8 x 8 tiles taken from
// the scene's 8 x 8 sheet (two tiles side by side, each a keyed disc), drawn
// plain (kTileMap8) and colour-keyed (kTileMap8Keyed). VexaDraw draws a
// frame as one BltFastBatch and as one BltFast per tile; the other libraries
// one call per tile.
#pragma once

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

}  // namespace vexa::bench
