#include "scene.h"

#include <algorithm>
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

// Random native pixels from seed, never the key; where keyed(x, y), the
// colour key instead.
template <class Keyed>
bool Paint(CVexaSurface& surface, uint32_t seed, Keyed keyed)
{
    DWORD key = 0;
    if (FAILED(surface.ColorrefToNative(kColorKey, &key))) return false;
    PixelView pixels(surface);
    if (!pixels.Valid()) return false;
    std::mt19937 random(seed);
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) {
            WORD value;
            do value = WORD(random()); while (value == key);
            *pixels.At(x, y) = keyed(x, y) ? WORD(key) : value;
        }
    return true;
}

bool PaintUnkeyed(CVexaSurface& surface, uint32_t seed)
{
    return Paint(surface, seed, [](LONG, LONG) { return false; });
}

// The keyed surfaces are keyed with kColorKey.
bool PaintDiscs(CVexaSurface& surface, uint32_t seed, LONG tile)
{
    return SUCCEEDED(surface.SetColorKey(kColorKey)) &&
           Paint(surface, seed, [tile](LONG x, LONG y) { return !InsideTileDisc(x, y, tile); });
}

// A third of the pixels keyed, each on its own: runs of 1.5 key pixels and
// 3 others on average. The key pixels come from their own generator, so that
// the colours are those of the disc sheet of the same seed.
bool PaintSpeckled(CVexaSurface& surface, uint32_t seed)
{
    std::mt19937 speckles(seed + 1000);
    return SUCCEEDED(surface.SetColorKey(kColorKey)) &&
           Paint(surface, seed, [&](LONG, LONG) { return speckles() % 3 == 0; });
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

Scene::Scene(ScreenSize size)
{
    ready = display.CreateOffscreenDisplay(0, DWORD(size.width), DWORD(size.height)) == VX_OK &&
            display.GetBackBuffer() && screenSource.CreateSurface(0, DWORD(size.width), DWORD(size.height)) == VX_OK &&
            PaintUnkeyed(Screen(), 1) && PaintDiscs(screenSource, 2, kSpriteSize);
    for (size_t i = 0; ready && i < std::size(kSheetSizes); ++i) {
        const LONG sprite = kSheetSizes[i];
        CVexaSurface& disc = sheets[i][size_t(KeyShape::kDisc)];
        CVexaSurface& speckled = sheets[i][size_t(KeyShape::kSpeckled)];
        ready = disc.CreateSurface(0, SheetWidth(sprite), sprite) == VX_OK &&
                speckled.CreateSurface(0, SheetWidth(sprite), sprite) == VX_OK &&
                PaintDiscs(disc, uint32_t(3 + i), sprite) && PaintSpeckled(speckled, uint32_t(3 + i));
    }
}

CVexaSurface& Scene::Sheet(LONG size, KeyShape shape)
{
    const size_t i = size_t(std::find(std::begin(kSheetSizes), std::end(kSheetSizes), size) - std::begin(kSheetSizes));
    return sheets[i < std::size(kSheetSizes) ? i : 0][size_t(shape)];
}

}  // namespace vexa::bench
