// SDL2's runs of the comparison workloads: software surfaces over the
// scene's own pixels, drawn with SDL_BlitSurface, SDL_FillRect and
// SDL_BlitScaled. No video subsystem is needed for surfaces.
#include <SDL.h>

#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "comparison.h"

using namespace vexa::bench;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Wrap(void* pixels, LONG width, LONG height, LONG pitch, Uint32 format)
{
    // The surface borrows the pixels: SDL_FreeSurface leaves them alone, and they must outlive it.
    // The depth follows from the format, 16 bits for RGB565 and 32 for ARGB8888.
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, SDL_BITSPERPIXEL(format), pitch, format),
                   SDL_FreeSurface);
}

Surface Wrap(const PixelView& view)
{
    // Returning early keeps At() from being called on a view without a buffer; the empty Surface
    // then fails the caller's set-up test.
    if (!view.Upright()) return Surface(nullptr, SDL_FreeSurface);
    return Wrap(view.At(0, 0), view.Width(), view.Height(), view.Pitch(), SDL_PIXELFORMAT_RGB565);
}

Surface Wrap(Pixels16& pixels)
{
    // The rows lie end to end, so the pitch is just the width in bytes.
    return Wrap(pixels.data.data(), pixels.width, pixels.height, LONG(pixels.width * sizeof(WORD)),
                SDL_PIXELFORMAT_RGB565);
}

// RECT's right and bottom are exclusive, so plain differences give the size: {64, 0, 128, 64}
// becomes x 64, y 0, 64 x 64.
SDL_Rect RectOf(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

// SDL_BlitSurface writes the clipped rectangle back, so each call gets its own.
bool BlitFrame(SDL_Surface* source, SDL_Surface* destination, const std::vector<Placement>& frame)
{
    // SDL reports success as 0, and a non-zero result stays non-zero once ORed in, so one failed
    // blit marks the frame while the others are still drawn.
    int results = 0;
    for (const Placement& sprite : frame) {
        const SDL_Rect from = RectOf(sprite.source);
        // Only the position counts in the destination rectangle; SDL takes the size from the
        // source, so the zeros do not shrink the sprite.
        SDL_Rect to = {sprite.x, sprite.y, 0, 0};
        results |= SDL_BlitSurface(source, &from, destination, &to);
    }
    return results == 0;
}

template <Workload kWorkload>
void Copy(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    // Declared after the scene and before the surfaces, so that on return the surfaces go first,
    // then the buffers are released, then the scene closes.
    const PixelView screen(scene.Screen()), picture(scene.ScreenSource());
    const Surface destination = Wrap(screen), source = Wrap(picture);
    if (!scene.Ready() || !destination || !source) return state.SkipWithError("scene set-up failed");
    // Null rectangles mean the whole of each surface. The wrapper has no colour key set, so the
    // key-coloured pixels are copied too.
    Repeat(state, screen, [&] { return SDL_BlitSurface(source.get(), nullptr, destination.get(), nullptr) == 0; });
}

// How the sprites reach SDL: sub-rectangles of the sheet, unkeyed, keyed
// without or with its run-length encoding, or keyed whole surfaces of one
// sprite each, which SDL's run-length blit draws without clipping its runs.
enum class SpriteForm { kUnkeyed, kSheet, kSheetRunLength, kWholeRunLength };

// A surface of its own holding the sheet's pixels under rect, keyed as the
// sheet is.
Surface CopyOfSprite(const PixelView& sheet, const RECT& rect, Uint32 key)
{
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    // This surface owns its memory, unlike the wrapped ones, so it does not depend on the sheet
    // once the rows are copied.
    Surface sprite(SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565), SDL_FreeSurface);
    // These calls only record the settings; SDL builds the runs when the sprite is first blitted,
    // by which time the loop below has filled in the pixels.
    if (!sprite || SDL_SetColorKey(sprite.get(), SDL_TRUE, key) != 0 || SDL_SetSurfaceRLE(sprite.get(), 1) != 0)
        return Surface(nullptr, SDL_FreeSurface);
    // Row by row, because the pitches differ: a sheet is two sprites wide, so for size 64 its rows
    // are at least 256 bytes apart while 128 bytes are copied from each. SDL also chooses the
    // pitch of its own surface.
    for (LONG y = 0; y < height; ++y)
        std::memcpy(static_cast<Uint8*>(sprite->pixels) + ptrdiff_t(y) * sprite->pitch,
                    sheet.At(rect.left, rect.top + y), size_t(width) * sizeof(WORD));
    return sprite;
}

// One whole-surface sprite per distinct source rectangle of the frame, in
// the order of the frame's sprites.
bool WholeSprites(const PixelView& sheet, Uint32 key, const std::vector<Placement>& frame,
                  std::vector<Surface>& sprites, std::vector<SDL_Surface*>& bySprite)
{
    // The top-left corner alone is the key, which is enough while the sprites of a frame share one
    // size. A frame from SpriteFrame has left edges 0 and 1 only, so it needs at most two
    // surfaces.
    std::map<std::pair<LONG, LONG>, SDL_Surface*> made;
    for (const Placement& placement : frame) {
        // Looking up a new corner inserts a null pointer, which marks the sprite as not yet made;
        // the reference lets the branch below fill in that entry.
        SDL_Surface*& sprite = made[{placement.source.left, placement.source.top}];
        if (!sprite) {
            sprites.push_back(CopyOfSprite(sheet, placement.source, key));
            if (!sprites.back()) return false;
            // The plain pointer stays valid when the vector grows, since moving a unique_ptr does
            // not move the surface it owns.
            sprite = sprites.back().get();
        }
        // One entry per placement, repeats included, so index i means the same sprite here and in
        // frame. These pointers own nothing; sprites must outlive them.
        bySprite.push_back(sprite);
    }
    return true;
}

template <Workload kWorkload, SpriteForm kForm>
void Sprites(benchmark::State& state)
{
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    CVexaSurface& sheetSurface = scene.Sheet(traits.sprite, traits.key);
    DWORD key = 0;
    // SDL compares the key with stored pixels, so it needs the native 16-bit value and not the
    // COLORREF.
    const bool keyKnown = SUCCEEDED(sheetSurface.ColorrefToNative(kColorKey, &key));
    const PixelView screen(scene.Screen()), sheetPixels(sheetSurface);
    const Surface destination = Wrap(screen), sheet = Wrap(sheetPixels);
    // The null tests come first because the SDL calls after them use the sheet. SDL_FALSE removes
    // the key, so kUnkeyed draws every pixel. In the kWholeRunLength form the wrapped sheet is
    // never blitted; only its pixels are read, through sheetPixels.
    if (!scene.Ready() || !keyKnown || !destination || !sheet ||
        SDL_SetColorKey(sheet.get(), kForm == SpriteForm::kUnkeyed ? SDL_FALSE : SDL_TRUE, key) != 0 ||
        SDL_SetSurfaceRLE(sheet.get(), kForm == SpriteForm::kSheetRunLength) != 0)
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = FrameOf(kWorkload);
    if constexpr (kForm == SpriteForm::kWholeRunLength) {
        // Owns the surfaces that bySprite points to, so it has to live until Repeat returns.
        std::vector<Surface> sprites;
        std::vector<SDL_Surface*> bySprite;
        if (!WholeSprites(sheetPixels, key, frame, sprites, bySprite))
            return state.SkipWithError("sprite set-up failed");
        Repeat(state, screen, [&] {
            int results = 0;
            for (size_t i = 0; i < frame.size(); ++i) {
                // Made afresh for each blit, since SDL writes the clipped rectangle back and a
                // kept one would carry that into the next iteration.
                SDL_Rect to = {frame[i].x, frame[i].y, 0, 0};
                results |= SDL_BlitSurface(bySprite[i], nullptr, destination.get(), &to);
            }
            return results == 0;
        });
    } else {
        Repeat(state, screen, [&] { return BlitFrame(sheet.get(), destination.get(), frame); });
    }
}

template <Workload kWorkload>
void OpacitySprites(benchmark::State& state)
{
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    const PixelView screen(scene.Screen()), sheetPixels(scene.Sheet(traits.sprite));
    const Surface destination = Wrap(screen), sheet = Wrap(sheetPixels);
    // The alpha modulation takes effect through the blend mode, so both are set. RGB565 has no
    // alpha of its own, so one weight applies to the whole sheet, key-coloured pixels included:
    // opacity 100 keeps its top five bits, 100 >> 3 = 12 of 32.
    if (!scene.Ready() || !destination || !sheet || SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_BLEND) != 0 ||
        SDL_SetSurfaceAlphaMod(sheet.get(), Uint8(traits.opacity)) != 0)
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = FrameOf(kWorkload);
    Repeat(state, screen, [&] { return BlitFrame(sheet.get(), destination.get(), frame); });
}

// ARGB8888 as SDL keeps it: colour not multiplied by alpha.
std::vector<Uint32> Argb8888(const AlphaPicture& picture)
{
    std::vector<Uint32> pixels;
    // Alpha goes in the top byte, which Rgb888Of has to leave clear: alpha 0x80 with colour
    // 0x123456 gives 0x80123456.
    for (size_t i = 0; i < picture.alphas.size(); ++i)
        pixels.push_back(Uint32(picture.alphas[i]) << 24 | Rgb888Of(picture.colours.data[i]));
    return pixels;
}

template <Workload kWorkload>
void Alpha(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    const AlphaPicture picture = AlphaPictureOf(kWorkload);
    // The source surface reads this vector in place, so it must stay alive and unresized until the
    // surface is freed.
    std::vector<Uint32> argb = Argb8888(picture);
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen);
    const Surface source = Wrap(argb.data(), picture.width, picture.height, LONG(picture.width * sizeof(Uint32)),
                                SDL_PIXELFORMAT_ARGB8888);
    if (!scene.Ready() || !destination || !source || SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND) != 0)
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, screen, [&] { return BlitFrame(source.get(), destination.get(), frame); });
}

Uint32 FillPixel(const SDL_Surface& surface)
{
    // The surface's own format decides the packing, so the result can go straight to SDL_FillRect
    // for that surface.
    return SDL_MapRGB(surface.format, RedOf(kFillColor), GreenOf(kFillColor), BlueOf(kFillColor));
}

template <Workload kWorkload>
void FillScreen(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen);
    if (!scene.Ready() || !destination) return state.SkipWithError("scene set-up failed");
    // Converted once, ahead of Repeat, so the repeated call only fills. The surface is
    // dereferenced here, which is why the set-up test comes first.
    const Uint32 pixel = FillPixel(*destination);
    Repeat(state, screen, [&] { return SDL_FillRect(destination.get(), nullptr, pixel) == 0; });
}

void Fill100(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen);
    if (!scene.Ready() || !destination) return state.SkipWithError("scene set-up failed");
    const Uint32 pixel = FillPixel(*destination);
    std::vector<SDL_Rect> rects;
    // Converted ahead of Repeat so that the whole frame goes to SDL in a single call; the lambda
    // refers to this vector, which must not change meanwhile.
    for (const RECT& rect : FillFrame()) rects.push_back(RectOf(rect));
    Repeat(state, screen,
           [&] { return SDL_FillRects(destination.get(), rects.data(), int(rects.size()), pixel) == 0; });
}

void Stretch(benchmark::State& state)
{
    Scene scene;
    // Held in a local because the wrapped surface reads these pixels during every blit.
    Pixels16 pixels = StretchSource();
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen), source = Wrap(pixels);
    if (!scene.Ready() || !destination || !source) return state.SkipWithError("scene set-up failed");
    // With both rectangles null the whole source is scaled to the whole screen, so the factor
    // comes from the two surfaces' sizes.
    Repeat(state, screen, [&] { return SDL_BlitScaled(source.get(), nullptr, destination.get(), nullptr) == 0; });
}

// Fixes the form and leaves the workload open, so EnlistEach can ask for one function per
// workload. The lambda only returns the function; it does not run it.
template <SpriteForm kForm>
constexpr auto kSpriteRun = []<Workload w>() -> Run { return Sprites<w, kForm>; };

// The copies, keyed sprites, tiles, plain fills and the doubling draw
// VexaDraw's pictures, and so does the blend at opacity 100: SDL too blends
// 5-6-5 pixels by the top five bits of the opacity. At 128 it takes its own
// half blend, and per-pixel alpha by its own formula.
[[maybe_unused]] const bool kEnlisted =
    EnlistEach(kCopies, "sdl", []<Workload w>() -> Run { return Copy<w>; }, Picture::kSameAsVexa) &&
    Enlist(kTileMap8, "sdl", Sprites<kTileMap8, SpriteForm::kUnkeyed>, Picture::kSameAsVexa) &&
    EnlistEach(kKeyedSprites, "sdl", kSpriteRun<SpriteForm::kSheet>, Picture::kSameAsVexa) &&
    EnlistEach(kKeyedSprites, "sdl_rle", kSpriteRun<SpriteForm::kWholeRunLength>, Picture::kSameAsVexa) &&
    EnlistEach(kKeyedSprites, "sdl_rle_sheet", kSpriteRun<SpriteForm::kSheetRunLength>, Picture::kSameAsVexa) &&
    EnlistEach(Workloads<kOpacity100Sprites64, kOpacity100Sprites16, kOpacity100Sprites8>{}, "sdl",
               []<Workload w>() -> Run { return OpacitySprites<w>; }, Picture::kSameAsVexa) &&
    EnlistEach(Workloads<kOpacity128Sprites64, kOpacity128Sprites8>{}, "sdl",
               []<Workload w>() -> Run { return OpacitySprites<w>; }) &&
    EnlistEach(kAlphas, "sdl", []<Workload w>() -> Run { return Alpha<w>; }) &&
    EnlistEach(kFills, "sdl", []<Workload w>() -> Run { return FillScreen<w>; }, Picture::kSameAsVexa) &&
    Enlist(kFill100, "sdl", Fill100, Picture::kSameAsVexa) && Enlist(kStretch, "sdl", Stretch, Picture::kSameAsVexa);

}  // namespace
