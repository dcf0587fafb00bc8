// SDL2's runs of the comparison workloads: software surfaces over the
// scene's own pixels, drawn with SDL_BlitSurface, SDL_FillRect and
// SDL_BlitScaled. No video subsystem is needed for surfaces.
#include <SDL.h>

#include <memory>

#include "comparison.h"

using namespace vexa::bench;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The surface borrows the pixels: SDL_FreeSurface frees the surface but not the memory, which must
// outlive it. The depth follows from the format, 16 bits for RGB565 and 32 for ARGB8888.
Surface Wrap(void* pixels, LONG width, LONG height, LONG pitch, Uint32 format)
{
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, SDL_BITSPERPIXEL(format), pitch, format),
                   SDL_FreeSurface);
}

Surface Wrap(const PixelView& view)
{
    // A view without a held buffer, or with rows in another layout, gives an empty Surface, which
    // the callers' set-up checks turn into a skipped run.
    if (!view.Upright()) return Surface(nullptr, SDL_FreeSurface);
    return Wrap(view.At(0, 0), view.Width(), view.Height(), view.Pitch(), SDL_PIXELFORMAT_RGB565);
}

Surface Wrap(Pixels16& pixels)
{
    return Wrap(pixels.data.data(), pixels.width, pixels.height, LONG(pixels.width * sizeof(WORD)),
                SDL_PIXELFORMAT_RGB565);
}

// RECT excludes its right and bottom edges, so the differences are the exact size: {64, 0, 128,
// 64} becomes x 64, y 0, 64 wide and 64 high.
SDL_Rect RectOf(const RECT& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

// SDL_BlitSurface writes the clipped rectangle back, so each call gets its own.
bool BlitFrame(SDL_Surface* source, SDL_Surface* destination, const std::vector<Placement>& frame)
{
    // SDL returns 0 for success and a negative number for failure, so the OR stays 0 only if all
    // blits succeed. A failed sprite does not stop the rest of the frame.
    int results = 0;
    for (const Placement& sprite : frame) {
        const SDL_Rect from = RectOf(sprite.source);
        // An unscaled blit takes its size from the source rectangle and ignores the width and
        // height given here, so they can be 0.
        SDL_Rect to = {sprite.x, sprite.y, 0, 0};
        results |= SDL_BlitSurface(source, &from, destination, &to);
    }
    return results == 0;
}

void Copy(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen()), picture(scene.ScreenSource());
    const Surface destination = Wrap(screen), source = Wrap(picture);
    if (!scene.Ready() || !destination || !source) return state.SkipWithError("scene set-up failed");
    // Null rectangles mean the whole of both surfaces, which are the same size. No colour key is
    // set on the SDL surface, so key-coloured pixels are copied too.
    Repeat(state, [&] { return SDL_BlitSurface(source.get(), nullptr, destination.get(), nullptr) == 0; });
}

// Draws one frame of keyed sprites per iteration, with or without run-length encoding, from the
// sheet that matches the size.
void KeyedSprites(benchmark::State& state, LONG size, bool runLength)
{
    Scene scene;
    // Any size other than kSpriteSize falls to the small sheet, so callers should pass only the
    // two sizes that have a sheet.
    CVexaSurface& sheetSurface = size == kSpriteSize ? scene.SpriteSheet() : scene.SmallSpriteSheet();
    DWORD key = 0;
    // SDL_SetColorKey expects a pixel value in the sheet's own format, so the COLORREF is
    // converted first.
    const bool keyKnown = SUCCEEDED(sheetSurface.ColorrefToNative(kColorKey, &key));
    const PixelView screen(scene.Screen()), sheetPixels(sheetSurface);
    const Surface destination = Wrap(screen), sheet = Wrap(sheetPixels);
    // The tests run left to right, so the key and the encoding flag are set only once the sheet is
    // known to exist. Both are properties of the surface and hold for all later blits.
    if (!scene.Ready() || !keyKnown || !destination || !sheet || SDL_SetColorKey(sheet.get(), SDL_TRUE, key) != 0 ||
        SDL_SetSurfaceRLE(sheet.get(), runLength) != 0)
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = SpriteFrame(size);
    // The first blit encodes the runs; it is set-up, not drawing.
    if (!BlitFrame(sheet.get(), destination.get(), frame)) return state.SkipWithError("first blit failed");
    Repeat(state, [&] { return BlitFrame(sheet.get(), destination.get(), frame); });
}

// These wrappers fix the size and the encoding, giving Enlist functions that take the state alone.
void Keyed64(benchmark::State& state) { KeyedSprites(state, kSpriteSize, false); }
void Keyed64RunLength(benchmark::State& state) { KeyedSprites(state, kSpriteSize, true); }
void Keyed8(benchmark::State& state) { KeyedSprites(state, kSmallSpriteSize, false); }
void Keyed8RunLength(benchmark::State& state) { KeyedSprites(state, kSmallSpriteSize, true); }

template <Uint8 kOpacity>
void OpacitySprites(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen()), sheetPixels(scene.SpriteSheet());
    const Surface destination = Wrap(screen), sheet = Wrap(sheetPixels);
    // The 5-6-5 sheet has no alpha channel, so blending has to be switched on for the alpha
    // modulation to act as an opacity; 128 weighs the sprite by 128/255. No key is set, so the
    // sprites are drawn as full squares.
    if (!scene.Ready() || !destination || !sheet || SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_BLEND) != 0 ||
        SDL_SetSurfaceAlphaMod(sheet.get(), kOpacity) != 0)
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = SpriteFrame();
    Repeat(state, [&] { return BlitFrame(sheet.get(), destination.get(), frame); });
}

// ARGB8888 as SDL keeps it: colour not multiplied by alpha.
std::vector<Uint32> Argb8888(const AlphaPicture& picture)
{
    std::vector<Uint32> pixels;
    // The alpha is widened before the shift, since 255 << 24 would overflow an int. Alpha 0x80
    // with colour 0xFF8040 gives 0x80FF8040.
    for (size_t i = 0; i < picture.alphas.size(); ++i)
        pixels.push_back(Uint32(picture.alphas[i]) << 24 | Rgb888Of(picture.colours.data[i]));
    return pixels;
}

template <Workload kWorkload>
void Alpha(benchmark::State& state)
{
    Scene scene;
    const AlphaPicture picture = AlphaPictureOf(kWorkload);
    // The SDL surface below reads straight from this vector, which must therefore stay alive and
    // unresized through the run.
    std::vector<Uint32> argb = Argb8888(picture);
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen);
    const Surface source = Wrap(argb.data(), picture.width, picture.height, LONG(picture.width * sizeof(Uint32)),
                                SDL_PIXELFORMAT_ARGB8888);
    // Blending makes the blit weigh each pixel by its own alpha. No alpha modulation is set, so
    // that is the only weight.
    if (!scene.Ready() || !destination || !source || SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND) != 0)
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, [&] { return BlitFrame(source.get(), destination.get(), frame); });
}

// SDL_FillRect writes a raw pixel value, so the colour is mapped to the destination's format
// first.
Uint32 FillPixel(const SDL_Surface& surface)
{
    return SDL_MapRGB(surface.format, RedOf(kFillColor), GreenOf(kFillColor), BlueOf(kFillColor));
}

void FillScreen(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen);
    if (!scene.Ready() || !destination) return state.SkipWithError("scene set-up failed");
    // Worked out after the check above because it dereferences the surface, and once only because
    // the value is the same for every iteration.
    const Uint32 pixel = FillPixel(*destination);
    Repeat(state, [&] { return SDL_FillRect(destination.get(), nullptr, pixel) == 0; });
}

void Fill100(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen);
    if (!scene.Ready() || !destination) return state.SkipWithError("scene set-up failed");
    const Uint32 pixel = FillPixel(*destination);
    // The rectangles are converted before Repeat, so the loop makes just one SDL_FillRects call
    // for the whole list.
    std::vector<SDL_Rect> rects;
    for (const RECT& rect : FillFrame()) rects.push_back(RectOf(rect));
    Repeat(state, [&] { return SDL_FillRects(destination.get(), rects.data(), int(rects.size()), pixel) == 0; });
}

void Stretch(benchmark::State& state)
{
    Scene scene;
    Pixels16 pixels = StretchSource();
    const PixelView screen(scene.Screen());
    const Surface destination = Wrap(screen), source = Wrap(pixels);
    if (!scene.Ready() || !destination || !source) return state.SkipWithError("scene set-up failed");
    // With null rectangles the whole source is stretched over the whole screen; the scale follows
    // from the two surface sizes, so no factor is computed here.
    Repeat(state, [&] { return SDL_BlitScaled(source.get(), nullptr, destination.get(), nullptr) == 0; });
}

// Enlists the runs during static initialisation, stopping at the first Enlist that returns false.
// The keyed workloads appear twice, as "sdl" and "sdl_rle", so that plain and run-length blits can
// be told apart.
[[maybe_unused]] const bool kEnlisted =
    Enlist(Workload::kCopyScreen, "sdl", Copy) && Enlist(Workload::kKeyed64, "sdl", Keyed64) &&
    Enlist(Workload::kKeyed64, "sdl_rle", Keyed64RunLength) && Enlist(Workload::kKeyed8, "sdl", Keyed8) &&
    Enlist(Workload::kKeyed8, "sdl_rle", Keyed8RunLength) &&
    Enlist(Workload::kOpacity128, "sdl", OpacitySprites<128>) &&
    Enlist(Workload::kOpacity100, "sdl", OpacitySprites<100>) &&
    Enlist(Workload::kAlpha64, "sdl", Alpha<Workload::kAlpha64>) &&
    Enlist(Workload::kAlphaScreen, "sdl", Alpha<Workload::kAlphaScreen>) &&
    Enlist(Workload::kFillScreen, "sdl", FillScreen) && Enlist(Workload::kFill100, "sdl", Fill100) &&
    Enlist(Workload::kStretch, "sdl", Stretch);

}  // namespace
