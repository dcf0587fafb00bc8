#include "scene.h"

#include <iterator>
#include <random>

namespace vexa::bench {

namespace {

// Two sprites wide: every row of an even-width sheet starts on a word, so a
// sprite's left edge alone decides the alignment of all its rows.
constexpr LONG kSheetWidth = 2 * kSpriteSize;

// Inside the disc centred in a 64 x 64 tile that covers two thirds of it:
// pi r^2 = 64^2 * 2 / 3, tested in doubled coordinates so that the centre
// (31.5, 31.5) stays an integer.
constexpr LONG kDoubledRadiusSquared = LONG(4.0 * kSpriteSize * kSpriteSize * 2.0 / 3.0 / 3.14159265358979);

bool InsideTileDisc(LONG x, LONG y)
{
    const LONG dx = 2 * (x % kSpriteSize) - (kSpriteSize - 1);
    const LONG dy = 2 * (y % kSpriteSize) - (kSpriteSize - 1);
    return dx * dx + dy * dy <= kDoubledRadiusSquared;
}

// Random native pixels from seed; with keyed, the colour key outside the tile
// discs and never inside them.
bool Paint(CVexaSurface& surface, uint32_t seed, bool keyed)
{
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
            *pixels.At(x, y) = keyed && !InsideTileDisc(x, y) ? WORD(key) : value;
        }
    return true;
}

}  // namespace

std::vector<Placement> SpriteFrame()
{
    struct Alignment {
        LONG destinationParity;  // of the sprite's x
        LONG sourceLeft;         // the sprite's left edge in the sheet
    };
    constexpr Alignment kAlignments[] = {{0, 0}, {1, 0}, {0, 1}};
    std::mt19937 random(4);
    std::uniform_int_distribution<LONG> row(0, kScreenHeight - kSpriteSize);
    std::vector<Placement> frame;
    for (int i = 0; i < kSpritesPerFrame; ++i) {
        const Alignment& alignment = kAlignments[i % std::size(kAlignments)];
        // Even x in [0, 576] or odd x in [1, 575]: wholly on screen.
        std::uniform_int_distribution<LONG> column(0, (kScreenWidth - kSpriteSize - alignment.destinationParity) / 2);
        const LONG x = 2 * column(random) + alignment.destinationParity;
        const LONG y = row(random);
        const LONG left = alignment.sourceLeft;
        frame.push_back({x, y, {left, 0, left + kSpriteSize, kSpriteSize}});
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
            spriteSheet.CreateSurface(0, kSheetWidth, kSpriteSize) == VX_OK && Paint(Screen(), 1, false) &&
            Paint(screenSource, 2, true) && Paint(spriteSheet, 3, true);
}

}  // namespace vexa::bench
