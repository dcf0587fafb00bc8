// VexaDraw's runs of the comparison workloads, onto the back buffer of an
// offscreen 5-6-5 display.
#include <cmath>

#include "comparison.h"

using namespace vexa::bench;

namespace {

// Failures have the sign bit set, so the OR of a frame's results fails when
// any call did, without a branch per call.
template <class Call>
bool EveryCall(const std::vector<Placement>& frame, Call call)
{
    // The starting value must have its sign bit clear. ORing in E_INVALIDARG (0x80070057) sets
    // that bit for good, while a success code such as S_FALSE (1) leaves it clear. The mixed bits
    // no longer name a particular error, so only success or failure is returned.
    HRESULT results = VX_OK;
    // There is no early exit: the remaining sprites are still drawn after one has failed, and the
    // amount of work per frame stays the same.
    for (const Placement& sprite : frame) results |= call(sprite);
    return SUCCEEDED(results);
}

void Copy(benchmark::State& state)
{
    Scene scene;
    // A constructor returns nothing, so the scene reports its set-up through Ready. SkipWithError
    // returns void, which lets it stand in the return statement.
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    Repeat(state, [&] { return SUCCEEDED(scene.Screen().BltFast(0, 0, &scene.ScreenSource(), nullptr, 0, nullptr)); });
}

// Shared by both keyed workloads. The size must be the one the sheet was cut for, because the
// source rectangles in the frame come from SpriteFrame(size) and not from the sheet.
void KeyedSprites(benchmark::State& state, LONG size, CVexaSurface& sheet, CVexaSurface& screen)
{
    // Built before Repeat, so laying out the frame is not part of the repeated work.
    const std::vector<Placement> frame = SpriteFrame(size);
    Repeat(state, [&] {
        // The placement is taken by value because BltFast wants a pointer to a mutable RECT while
        // the frame is const. Each call gets its own copy, so the frame reads the same on each
        // repetition.
        return EveryCall(frame, [&](Placement sprite) {
            return screen.BltFast(sprite.x, sprite.y, &sheet, &sprite.source, VXBLTFAST_KEYSRC, nullptr);
        });
    });
}

void Keyed64(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    KeyedSprites(state, kSpriteSize, scene.SpriteSheet(), scene.Screen());
}

void Keyed8(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    KeyedSprites(state, kSmallSpriteSize, scene.SmallSpriteSheet(), scene.Screen());
}

// The opacity is a template argument, so each value gives a separate function with the plain
// signature that Enlist is handed below.
template <DWORD kOpacity>
void OpacitySprites(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = SpriteFrame();
    // The initialisers go by position, so the opacity must stay second. One structure serves all
    // calls of the run.
    VXBLTFASTFX fx = {0, kOpacity, 0, 0, 0};
    Repeat(state, [&] {
        return EveryCall(frame, [&](Placement sprite) {
            return scene.Screen().BltFast(sprite.x, sprite.y, &scene.SpriteSheet(), &sprite.source,
                                          VXBLTFAST_OPACITY, &fx);
        });
    });
}

// Copies the picture into a new 32-bit surface and returns false as soon as creation or buffer
// access fails. It runs during set-up, outside the repeated work.
bool LoadRgba32(CVexaRGBASurface& surface, const AlphaPicture& picture)
{
    if (FAILED(surface.CreateSurface(VXSURFACE_RGBA32, DWORD(picture.width), DWORD(picture.height)))) return false;
    VXBUFFERDESC desc;
    // Nothing returns between this call and ReleaseBuffer, so a buffer that was obtained is also
    // released.
    if (FAILED(surface.GetBuffer(&desc))) return false;
    // Both pitches count bytes, hence the byte pointer. The offsets are computed as signed
    // ptrdiff_t, so a negative pitch would also step correctly.
    auto* base = static_cast<unsigned char*>(desc.pBuffer);
    for (LONG y = 0; y < picture.height; ++y)
        for (LONG x = 0; x < picture.width; ++x) {
            // The picture is packed row by row without padding: with a width of 64, x = 3 and y =
            // 2 give index 131. The colour goes to the upper 16 bits and the alpha to the lower
            // ones, so colour 0xF800 with alpha 0x80 is stored as 0xF8000080.
            const size_t at = size_t(y) * size_t(picture.width) + size_t(x);
            *reinterpret_cast<DWORD*>(base + ptrdiff_t(y) * desc.lYPitch + ptrdiff_t(x) * desc.lXPitch) =
                DWORD(picture.colours.data[at]) << 16 | picture.alphas[at];
        }
    // Compared with VX_OK itself, so a different success code counts as a failed load too.
    return surface.ReleaseBuffer() == VX_OK;
}

// An alpha surface holds the weight in its green channel, so grey pixels of
// the alpha as colour.
bool LoadWeights(CVexaSurface& weights, const AlphaPicture& picture)
{
    if (FAILED(weights.CreateSurface(0, DWORD(picture.width), DWORD(picture.height)))) return false;
    // Multiplying by 0x010101 repeats the alpha in all three colour bytes: 0x80 becomes 0x808080.
    // An alpha of at most 255 cannot carry into the next byte.
    for (LONG y = 0; y < picture.height; ++y)
        for (LONG x = 0; x < picture.width; ++x)
            if (FAILED(weights.SetPixel(x, y, COLORREF(picture.alphas[size_t(y) * size_t(picture.width) + x]) *
                                                  0x010101)))
                return false;
    return true;
}

// The workload is a template argument so that the picture and the frame come from the same value
// and cannot be mismatched.
template <Workload kWorkload>
void AlphaRgba32(benchmark::State& state)
{
    Scene scene;
    // Declared after the scene because it is built on the scene's context, and so it is also
    // destroyed before it.
    CVexaRGBASurface source(&scene.Draw());
    // The order matters: the short circuit keeps LoadRgba32 from running on a scene that is not
    // ready.
    if (!scene.Ready() || !LoadRgba32(source, AlphaPictureOf(kWorkload)))
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, [&] {
        return EveryCall(frame, [&](Placement sprite) {
            return scene.Screen().AlphaBltFast(sprite.x, sprite.y, &source, &sprite.source, 0, nullptr);
        });
    });
}

// Draws the same workload as AlphaRgba32, but with colour and alpha in two separate surfaces.
template <Workload kWorkload>
void AlphaSurface(benchmark::State& state)
{
    Scene scene;
    CVexaSurface colours(&scene.Draw()), weights(&scene.Draw());
    const AlphaPicture picture = AlphaPictureOf(kWorkload);
    // Both surfaces are filled from one picture, so a pixel's colour and its weight lie at the
    // same coordinates.
    if (!scene.Ready() || !Load(colours, picture.colours) || !LoadWeights(weights, picture))
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, [&] {
        // The same rectangle is passed for colours and weights, which is right only because the
        // two surfaces share one layout.
        return EveryCall(frame, [&](Placement sprite) {
            return scene.Screen().AlphaBltFast(sprite.x, sprite.y, &colours, &sprite.source, &weights,
                                               &sprite.source, 0, nullptr);
        });
    });
}

// kOpacity 0: a plain fill.
template <DWORD kOpacity>
void FillScreen(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXFILLRECTFX fx = {kOpacity};
    // With opacity 0 the flags are 0 as well. The structure is still passed, but no flag asks for
    // its opacity.
    const DWORD flags = kOpacity ? VXFILLRECT_OPACITY : 0;
    Repeat(state, [&] { return SUCCEEDED(scene.Screen().FillRect(nullptr, kFillColor, flags, &fx)); });
}

template <DWORD kOpacity>
void Fill100(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXFILLRECTFX fx = {kOpacity};
    const DWORD flags = kOpacity ? VXFILLRECT_OPACITY : 0;
    // FillRect takes a mutable RECT pointer, so the vector is not const. The calls get the
    // elements themselves and not copies, unlike the sprite workloads.
    std::vector<RECT> rects = FillFrame();
    Repeat(state, [&] {
        // The same OR of results as in EveryCall, written out here because that helper takes a
        // const list of placements.
        HRESULT results = VX_OK;
        for (RECT& rect : rects) results |= scene.Screen().FillRect(&rect, kFillColor, flags, &fx);
        return SUCCEEDED(results);
    });
}

void Stretch(benchmark::State& state)
{
    Scene scene;
    CVexaSurface source(&scene.Draw());
    if (!scene.Ready() || !Load(source, StretchSource())) return state.SkipWithError("scene set-up failed");
    // No rectangle, flag or effect is given, so the stretch ratio can come only from the sizes of
    // the two surfaces.
    Repeat(state, [&] { return SUCCEEDED(scene.Screen().Blt(nullptr, &source, nullptr, 0, nullptr)); });
}

// About the centre of the screen.
void Rotate(benchmark::State& state)
{
    Scene scene;
    CVexaSurface source(&scene.Draw());
    if (!scene.Ready() || !Load(source, RotateSource())) return state.SkipWithError("scene set-up failed");
    // Zeroed first, so the fields that are not set below hold 0 and not stray values.
    VXBLTFX fx = {};
    // Angle and scale are passed as whole hundredths. Rounding matters because a product can fall
    // just short: 1.15 * 100 is 114.99999999999999 in double, which a plain cast would cut to 114,
    // while lround gives 115.
    fx.lRotation = LONG(std::lround(kRotationDegrees * 100));
    fx.dwScale = DWORD(std::lround(kRotationScale * 100));
    Repeat(state, [&] {
        return SUCCEEDED(scene.Screen().Blt(nullptr, &source, nullptr, VXBLT_ROTATE | VXBLT_SCALE, &fx));
    });
}

// The flags are the only difference between the plain and the antialiased workload.
template <DWORD kFlags>
void DrawLines(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    Repeat(state, [&] {
        HRESULT results = VX_OK;
        // Lines() is called inside the repeated body, so its cost counts, unlike the frames that
        // the sprite workloads prepare beforehand.
        for (const Line& line : Lines())
            results |= scene.Screen().DrawLine(line.x1, line.y1, line.x2, line.y2, kLineColor, kFlags, nullptr);
        return SUCCEEDED(results);
    });
}

void Gradient(benchmark::State& state)
{
    Scene scene;
    CVexaGradient gradient(&scene.Draw());
    // The gradient gets as many colours as the screen is high, and it is built before Repeat so
    // that only GradientRect is repeated.
    if (!scene.Ready() || FAILED(gradient.CreateGradient(DWORD(kScreenHeight), kGradientFirst, kGradientLast)))
        return state.SkipWithError("scene set-up failed");
    Repeat(state, [&] { return SUCCEEDED(scene.Screen().GradientRect(nullptr, &gradient, 0, nullptr)); });
}

// The value is never read; its initialiser does the work by enlisting the runs during static
// initialisation. The chain goes left to right and stops at the first Enlist that returns false,
// leaving the later ones out. The two alpha workloads are enlisted twice, under separate names for
// the 32-bit source and for the pair of surfaces.
[[maybe_unused]] const bool kEnlisted =
    Enlist(Workload::kCopyScreen, "vexa", Copy) && Enlist(Workload::kKeyed64, "vexa", Keyed64) &&
    Enlist(Workload::kKeyed8, "vexa", Keyed8) && Enlist(Workload::kOpacity128, "vexa", OpacitySprites<128>) &&
    Enlist(Workload::kOpacity100, "vexa", OpacitySprites<100>) &&
    Enlist(Workload::kAlpha64, "vexa", AlphaRgba32<Workload::kAlpha64>) &&
    Enlist(Workload::kAlpha64, "vexa_alphasurface", AlphaSurface<Workload::kAlpha64>) &&
    Enlist(Workload::kAlphaScreen, "vexa", AlphaRgba32<Workload::kAlphaScreen>) &&
    Enlist(Workload::kAlphaScreen, "vexa_alphasurface", AlphaSurface<Workload::kAlphaScreen>) &&
    Enlist(Workload::kFillScreen, "vexa", FillScreen<0>) &&
    Enlist(Workload::kFillScreenOpacity100, "vexa", FillScreen<100>) &&
    Enlist(Workload::kFillScreenOpacity128, "vexa", FillScreen<128>) &&
    Enlist(Workload::kFill100, "vexa", Fill100<0>) && Enlist(Workload::kFill100Opacity100, "vexa", Fill100<100>) &&
    Enlist(Workload::kFill100Opacity128, "vexa", Fill100<128>) && Enlist(Workload::kStretch, "vexa", Stretch) &&
    Enlist(Workload::kRotate, "vexa", Rotate) && Enlist(Workload::kLines, "vexa", DrawLines<0>) &&
    Enlist(Workload::kAntialiasedLines, "vexa", DrawLines<VXLINE_ANTIALIAS>) &&
    Enlist(Workload::kGradient, "vexa", Gradient);

}  // namespace
