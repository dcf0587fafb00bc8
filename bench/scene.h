// The scene the drawing benchmarks work in: an offscreen display whose back
// buffer (640 x 480 unless a workload asks for another size) is the
// destination, sources of fixed-seed pixels, and the frames of sprites drawn
// onto it. Screen-size and sprite-size benchmarks cover the same number of
// pixels per iteration.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include <VexaDraw.h>

namespace vexa::bench {

constexpr LONG kScreenWidth = 640;
constexpr LONG kScreenHeight = 480;
constexpr LONG kSpriteSize = 64;
constexpr LONG kSmallSpriteSize = 8;
// The sprite sizes that have sheets: 64 x 64, 16 x 16 and 8 x 8.
constexpr LONG kSheetSizes[] = {kSpriteSize, 16, kSmallSpriteSize};
constexpr int64_t kPixelsPerFrame = int64_t(kScreenWidth) * kScreenHeight;
constexpr int kSpritesPerFrame = int(kPixelsPerFrame / (kSpriteSize * kSpriteSize));

constexpr COLORREF kColorKey = 0x00FF00FF;  // magenta

struct ScreenSize {
    LONG width, height;
};
constexpr ScreenSize kScreenSize = {kScreenWidth, kScreenHeight};

// Where a keyed sheet holds the colour key, a third of its pixels either
// way: outside a disc in every sprite (a few long runs per row), or at
// fixed-seed random pixels (many short runs).
enum class KeyShape { kDisc, kSpeckled };

struct Placement {
    LONG x, y;    // destination of the sprite's top-left corner
    RECT source;  // in the sprite sheet
};

// Benchmark names: BM_<what>_640x480 over the whole screen, BM_<what>_64x64
// for a frame of sprites.
inline std::string ScreenName(const std::string& what) { return "BM_" + what + "_640x480"; }
inline std::string SpriteName(const std::string& what) { return "BM_" + what + "_64x64"; }

// Two sprites wide: every row of an even-width sheet starts on a word, so a
// sprite's left edge alone decides the alignment of all its rows.
constexpr LONG SheetWidth(LONG spriteSize) { return 2 * spriteSize; }

// As many size x size sprites as the screen has pixels (kSpritesPerFrame for
// 64), at fixed-seed positions inside the screen. The row loops differ by the
// word alignment of destination and source rows, so the sprites take turns:
// even x from an even sheet column (pixel pairs), odd x from an even column
// (source pairs, single stores), even x from an odd column (single pixels).
std::vector<Placement> SpriteFrame(LONG size = kSpriteSize);

// A surface's pixels held through GetBuffer for the view's lifetime.
class PixelView {
public:
    explicit PixelView(CVexaSurface& surface);
    ~PixelView();
    PixelView(const PixelView&) = delete;
    PixelView& operator=(const PixelView&) = delete;

    bool Valid() const { return held; }
    // Whether the rows follow one another in memory, left to right.
    bool Contiguous() const;
    // Whether each row runs left to right, Pitch() bytes after the one above:
    // the layout the other libraries draw on.
    bool Upright() const { return held && desc.lXPitch == LONG(sizeof(WORD)) && desc.lYPitch > 0; }
    LONG Pitch() const { return desc.lYPitch; }
    LONG Width() const { return LONG(desc.dwWidth); }
    LONG Height() const { return LONG(desc.dwHeight); }
    WORD* At(LONG x, LONG y) const
    {
        auto* base = static_cast<unsigned char*>(desc.pBuffer);
        return reinterpret_cast<WORD*>(base + ptrdiff_t(y) * desc.lYPitch + ptrdiff_t(x) * desc.lXPitch);
    }

private:
    CVexaSurface& surface;
    VXBUFFERDESC desc{};
    bool held;
};

class Scene {
public:
    // Opens the display at size and paints every surface; Ready() tells
    // whether all of it succeeded.
    explicit Scene(ScreenSize size = kScreenSize);
    bool Ready() const { return ready; }

    CVexaDraw& Draw() { return draw; }
    CVexaSurface& Screen() { return *display.GetBackBuffer(); }
    // A picture of the screen's size whose pixels outside a disc in every
    // 64 x 64 tile, about a third of them, hold the colour key, as a
    // sprite's surroundings do.
    CVexaSurface& ScreenSource() { return screenSource; }
    // A sheet of two size x size sprites side by side (SheetWidth(size)
    // wide), size one of kSheetSizes, keyed in shape.
    CVexaSurface& Sheet(LONG size, KeyShape shape = KeyShape::kDisc);

private:
    static constexpr size_t kShapes = 2;

    CVexaDraw draw;
    CVexaDisplay display{&draw};
    CVexaSurface screenSource{&draw};
    // [size in kSheetSizes][shape]
    CVexaSurface sheets[std::size(kSheetSizes)][kShapes] = {{CVexaSurface{&draw}, CVexaSurface{&draw}},
                                                            {CVexaSurface{&draw}, CVexaSurface{&draw}},
                                                            {CVexaSurface{&draw}, CVexaSurface{&draw}}};
    bool ready = false;
};

}  // namespace vexa::bench
