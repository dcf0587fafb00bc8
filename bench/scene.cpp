#include "scene.h"

#include <iterator>
#include <random>

namespace vexa::bench {

namespace {

// Inside the disc centred in a tile x tile square that covers two thirds of
// it: pi r^2 = tile^2 * 2 / 3, tested in doubled coordinates so that the
// centre (31.5, 31.5 for 64) stays an integer.
bool InsideTileDisc(LONG x, LONG y, LONG tile)
{
    const LONG doubledRadiusSquared = LONG(4.0 * double(tile) * double(tile) * 2.0 / 3.0 / 3.14159265358979);
    const LONG dx = 2 * (x % tile) - (tile - 1);
    const LONG dy = 2 * (y % tile) - (tile - 1);
    return dx * dx + dy * dy <= doubledRadiusSquared;
}

// Random native pixels from seed; with a tile size, the colour key outside
// the discs of the tiles and never inside them; with 0, no key.
bool Paint(CVexaSurface& surface, uint32_t seed, LONG keyTile)
{
    const bool keyed = keyTile != 0;
    DWORD key = 0;
    if (FAILED(surface.ColorrefToNative(kColorKey, &key))) return false;
    if (keyed && FAILED(surface.SetColorKey(kColorKey))) return false;
    PixelView pixels(surface);
    if (!pixels.Valid()) return false;
    std::mt19937 random(seed);
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) {
            WORD value;
            do value = WORD(random()); while (value == key);
            *pixels.At(x, y) = keyed && !InsideTileDisc(x, y, keyTile) ? WORD(key) : value;
        }
    return true;
}

}  // namespace

std::vector<Placement> SpriteFrame(LONG size)
{
    struct Alignment {
        LONG destinationParity;  // of the sprite's x
        LONG sourceLeft;         // the sprite's left edge in the sheet
    };
    constexpr Alignment kAlignments[] = {{0, 0}, {1, 0}, {0, 1}};
    std::mt19937 random(4);
    std::uniform_int_distribution<LONG> row(0, kScreenHeight - size);
    std::vector<Placement> frame;
    for (int64_t i = 0; i < kPixelsPerFrame / (int64_t(size) * size); ++i) {
        const Alignment& alignment = kAlignments[i % std::size(kAlignments)];
        // Even x in [0, 576] or odd x in [1, 575] for 64: wholly on screen.
        std::uniform_int_distribution<LONG> column(0, (kScreenWidth - size - alignment.destinationParity) / 2);
        const LONG x = 2 * column(random) + alignment.destinationParity;
        const LONG y = row(random);
        const LONG left = alignment.sourceLeft;
        frame.push_back({x, y, {left, 0, left + size, size}});
    }
    return frame;
}

PixelView::PixelView(CVexaSurface& surface) : surface(surface), held(SUCCEEDED(surface.GetBuffer(&desc))) {}

PixelView::~PixelView()
{
    if (held) surface.ReleaseBuffer();
}

bool PixelView::Contiguous() const
{
    return desc.lXPitch == LONG(sizeof(WORD)) && desc.lYPitch == LONG(desc.dwWidth * sizeof(WORD));
}

Scene::Scene()
{
    ready = display.CreateOffscreenDisplay(0, kScreenWidth, kScreenHeight) == VX_OK && display.GetBackBuffer() &&
            screenSource.CreateSurface(0, kScreenWidth, kScreenHeight) == VX_OK &&
            spriteSheet.CreateSurface(0, SheetWidth(kSpriteSize), kSpriteSize) == VX_OK &&
            smallSpriteSheet.CreateSurface(0, SheetWidth(kSmallSpriteSize), kSmallSpriteSize) == VX_OK &&
            Paint(Screen(), 1, 0) && Paint(screenSource, 2, kSpriteSize) && Paint(spriteSheet, 3, kSpriteSize) &&
            Paint(smallSpriteSheet, 5, kSmallSpriteSize);
}

}  // namespace vexa::bench
