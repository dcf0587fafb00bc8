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
    HRESULT results = VX_OK;
    // No early exit: after a failure the remaining sprites are still tried, so each frame makes
    // the same number of calls.
    for (const Placement& sprite : frame) results |= call(sprite);
    return SUCCEEDED(results);
}

// The workload is a template argument, so each instantiation is a separate function taking only
// the benchmark state, the form in which runs are enlisted.
template <Workload kWorkload>
void Copy(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    Repeat(state, scene,
           [&] { return SUCCEEDED(scene.Screen().BltFast(0, 0, &scene.ScreenSource(), nullptr, 0, nullptr)); });
}

// One BltFast per sprite or tile, with kFlags (0 or VXBLTFAST_KEYSRC).
template <Workload kWorkload, DWORD kFlags>
void Sprites(benchmark::State& state)
{
    // The traits supply the sheet's sprite size and key, while the flags come from the template
    // argument; an instantiation has to pair a keyed workload with VXBLTFAST_KEYSRC itself.
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    CVexaSurface& sheet = scene.Sheet(traits.sprite, traits.key);
    CVexaSurface& screen = scene.Screen();
    const std::vector<Placement> frame = FrameOf(kWorkload);
    Repeat(state, scene, [&] {
        // The sprite is taken by value: BltFast gets a writable rectangle of its own, and the
        // const frame stays the same for every iteration.
        return EveryCall(frame, [&](Placement sprite) {
            return screen.BltFast(sprite.x, sprite.y, &sheet, &sprite.source, kFlags, nullptr);
        });
    });
}

// The same as one BltFastBatch per frame.
template <Workload kWorkload, DWORD kFlags>
void SpriteBatch(benchmark::State& state)
{
    // Uses the same sheet and placements as Sprites, so both should leave the same picture.
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    CVexaSurface& sheet = scene.Sheet(traits.sprite, traits.key);
    CVexaSurface& screen = scene.Screen();
    std::vector<VXBLTBATCHITEM> items;
    // The placements are repacked as batch items here, outside the timed body, and the list is
    // then reused for every frame.
    for (const Placement& sprite : FrameOf(kWorkload)) items.push_back({sprite.x, sprite.y, sprite.source});
    Repeat(state, scene, [&] {
        // One result stands for the whole batch, so no OR over the sprites is needed.
        return SUCCEEDED(screen.BltFastBatch(&sheet, items.data(), DWORD(items.size()), kFlags, nullptr, nullptr));
    });
}

// Like Sprites, but the sheet is asked for without a key and the blend strength comes from the
// workload's traits.
template <Workload kWorkload>
void OpacitySprites(benchmark::State& state)
{
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    CVexaSurface& sheet = scene.Sheet(traits.sprite);
    CVexaSurface& screen = scene.Screen();
    const std::vector<Placement> frame = FrameOf(kWorkload);
    // The second field is the opacity. The structure lives outside the lambda because every call
    // of every frame points to it.
    VXBLTFASTFX fx = {0, traits.opacity, 0, 0, 0};
    Repeat(state, scene, [&] {
        return EveryCall(frame, [&](Placement sprite) {
            return screen.BltFast(sprite.x, sprite.y, &sheet, &sprite.source, VXBLTFAST_OPACITY, &fx);
        });
    });
}

// Creates the surface at the picture's size and writes one DWORD per pixel, with the 16-bit colour
// in the upper half and the alpha in the low bits: colour 0xF800 with alpha 0x80 becomes
// 0xF8000080. Returns false if creating, getting or releasing the buffer fails.
bool LoadRgba32(CVexaRGBASurface& surface, const AlphaPicture& picture)
{
    if (FAILED(surface.CreateSurface(VXSURFACE_RGBA32, DWORD(picture.width), DWORD(picture.height)))) return false;
    VXBUFFERDESC desc;
    if (FAILED(surface.GetBuffer(&desc))) return false;
    // Both pitches count bytes, so the address is worked out on a byte pointer and cast to DWORD
    // only at the end. The offsets are signed, which lets a row pitch be negative.
    auto* base = static_cast<unsigned char*>(desc.pBuffer);
    for (LONG y = 0; y < picture.height; ++y)
        for (LONG x = 0; x < picture.width; ++x) {
            // The picture's arrays are packed row after row without padding, unlike the surface:
            // at width 32, pixel (3, 2) is element 2 * 32 + 3 = 67.
            const size_t at = size_t(y) * size_t(picture.width) + size_t(x);
            *reinterpret_cast<DWORD*>(base + ptrdiff_t(y) * desc.lYPitch + ptrdiff_t(x) * desc.lXPitch) =
                DWORD(picture.colours.data[at]) << 16 | picture.alphas[at];
        }
    // Nothing returns between GetBuffer and this call, so a buffer once obtained is always
    // released. The load counts as done only when the result is exactly VX_OK.
    return surface.ReleaseBuffer() == VX_OK;
}

// An alpha surface holds the weight in its green channel, so grey pixels of
// the alpha as colour.
bool LoadWeights(CVexaSurface& weights, const AlphaPicture& picture)
{
    // The weights surface has the picture's own size, so a pixel has the same coordinates here as
    // in the colour surface.
    if (FAILED(weights.CreateSurface(0, DWORD(picture.width), DWORD(picture.height)))) return false;
    // Multiplying by 0x010101 repeats the alpha in all three colour bytes, so 0x80 becomes
    // 0x808080. The first SetPixel that fails ends the load.
    for (LONG y = 0; y < picture.height; ++y)
        for (LONG x = 0; x < picture.width; ++x)
            if (FAILED(weights.SetPixel(x, y, COLORREF(picture.alphas[size_t(y) * size_t(picture.width) + x]) *
                                                  0x010101)))
                return false;
    return true;
}

// Draws sprites whose colour and alpha share one 32-bit surface. The source is declared after the
// scene and so destroyed before it, while the scene's draw object still exists.
template <Workload kWorkload>
void AlphaRgba32(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    CVexaRGBASurface source(&scene.Draw());
    // Ready is tested first, so nothing is loaded through a scene whose set-up failed.
    if (!scene.Ready() || !LoadRgba32(source, AlphaPictureOf(kWorkload)))
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, scene, [&] {
        return EveryCall(frame, [&](Placement sprite) {
            return scene.Screen().AlphaBltFast(sprite.x, sprite.y, &source, &sprite.source, 0, nullptr);
        });
    });
}

// Draws the same picture as AlphaRgba32 with colour and alpha in two separate surfaces, which
// makes the two storage forms comparable.
template <Workload kWorkload>
void AlphaSurface(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    CVexaSurface colours(&scene.Draw()), weights(&scene.Draw());
    const AlphaPicture picture = AlphaPictureOf(kWorkload);
    if (!scene.Ready() || !Load(colours, picture.colours) || !LoadWeights(weights, picture))
        return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, scene, [&] {
        // One rectangle serves both surfaces, so each colour pixel is paired with the weight at
        // the same coordinates.
        return EveryCall(frame, [&](Placement sprite) {
            return scene.Screen().AlphaBltFast(sprite.x, sprite.y, &colours, &sprite.source, &weights,
                                               &sprite.source, 0, nullptr);
        });
    });
}

// The whole screen; opacity 0 is a plain fill.
template <Workload kWorkload>
void FillScreen(benchmark::State& state)
{
    const DWORD opacity = TraitsOf(kWorkload).opacity;
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    // The structure is passed even for a plain fill; the flag below is what tells the two cases
    // apart.
    VXFILLRECTFX fx = {opacity};
    const DWORD flags = opacity ? VXFILLRECT_OPACITY : 0;
    Repeat(state, scene, [&] { return SUCCEEDED(scene.Screen().FillRect(nullptr, kFillColor, flags, &fx)); });
}

// Fills the rectangles of FillFrame with one call each. They are RECTs rather than Placements, so
// the results are ORed here instead of through EveryCall.
template <Workload kWorkload>
void Fill100(benchmark::State& state)
{
    const DWORD opacity = TraitsOf(kWorkload).opacity;
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXFILLRECTFX fx = {opacity};
    const DWORD flags = opacity ? VXFILLRECT_OPACITY : 0;
    // Built once before timing, and not const because FillRect is handed a pointer to each
    // rectangle.
    std::vector<RECT> rects = FillFrame();
    Repeat(state, scene, [&] {
        HRESULT results = VX_OK;
        for (RECT& rect : rects) results |= scene.Screen().FillRect(&rect, kFillColor, flags, &fx);
        return SUCCEEDED(results);
    });
}

// The source picture is loaded into a surface of its own before timing. The timed Blt passes no
// rectangles, flags or effects.
void Stretch(benchmark::State& state)
{
    Scene scene;
    CVexaSurface source(&scene.Draw());
    if (!scene.Ready() || !Load(source, StretchSource())) return state.SkipWithError("scene set-up failed");
    Repeat(state, scene, [&] { return SUCCEEDED(scene.Screen().Blt(nullptr, &source, nullptr, 0, nullptr)); });
}

// About the centre of the screen.
void Rotate(benchmark::State& state)
{
    Scene scene;
    CVexaSurface source(&scene.Draw());
    if (!scene.Ready() || !Load(source, RotateSource())) return state.SkipWithError("scene set-up failed");
    // Zeroes every field, so only the two set below depart from 0.
    VXBLTFX fx = {};
    // Angle and scale are passed in hundredths, so a scale of 1.5 becomes 150. Rounding matters:
    // 0.29 * 100 is slightly below 29 in a double, and a plain cast would give 28.
    fx.lRotation = LONG(std::lround(kRotationDegrees * 100));
    fx.dwScale = DWORD(std::lround(kRotationScale * 100));
    Repeat(state, scene, [&] {
        return SUCCEEDED(scene.Screen().Blt(nullptr, &source, nullptr, VXBLT_ROTATE | VXBLT_SCALE, &fx));
    });
}

// Plain and antialiased lines differ only in this flag; as a template argument it gives each its
// own function to enlist.
template <DWORD kFlags>
void DrawLines(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    Repeat(state, scene, [&] {
        HRESULT results = VX_OK;
        for (const Line& line : Lines())
            results |= scene.Screen().DrawLine(line.x1, line.y1, line.x2, line.y2, kLineColor, kFlags, nullptr);
        return SUCCEEDED(results);
    });
}

// The gradient is created before timing with as many colours as the screen has rows, so the timed
// body only draws it.
void Gradient(benchmark::State& state)
{
    Scene scene;
    CVexaGradient gradient(&scene.Draw());
    // The gradient is created only for a ready scene, since || stops at the first failed
    // condition.
    if (!scene.Ready() || FAILED(gradient.CreateGradient(DWORD(kScreenHeight), kGradientFirst, kGradientLast)))
        return state.SkipWithError("scene set-up failed");
    Repeat(state, scene, [&] { return SUCCEEDED(scene.Screen().GradientRect(nullptr, &gradient, 0, nullptr)); });
}

// The batches are checked against the calls one by one.
[[maybe_unused]] const bool kEnlisted =
    EnlistEach(kCopies, "vexa", []<Workload w>() -> Run { return Copy<w>; }) &&
    EnlistEach(kKeyedSprites, "vexa", []<Workload w>() -> Run { return Sprites<w, VXBLTFAST_KEYSRC>; }) &&
    Enlist(kTileMap8, "vexa", Sprites<kTileMap8, 0>) &&
    Enlist(kTileMap8, "vexa_batch", SpriteBatch<kTileMap8, 0>, Picture::kSameAsVexa) &&
    Enlist(kTileMap8Keyed, "vexa_batch", SpriteBatch<kTileMap8Keyed, VXBLTFAST_KEYSRC>, Picture::kSameAsVexa) &&
    EnlistEach(kOpacitySprites, "vexa", []<Workload w>() -> Run { return OpacitySprites<w>; }) &&
    EnlistEach(kAlphas, "vexa", []<Workload w>() -> Run { return AlphaRgba32<w>; }) &&
    EnlistEach(kAlphas, "vexa_alphasurface", []<Workload w>() -> Run { return AlphaSurface<w>; }) &&
    EnlistEach(kFills, "vexa", []<Workload w>() -> Run { return FillScreen<w>; }) &&
    EnlistEach(Workloads<kFillScreenOpacity100, kFillScreenOpacity128>{}, "vexa",
               []<Workload w>() -> Run { return FillScreen<w>; }) &&
    EnlistEach(Workloads<kFill100, kFill100Opacity100, kFill100Opacity128>{}, "vexa",
               []<Workload w>() -> Run { return Fill100<w>; }) &&
    Enlist(kStretch, "vexa", Stretch) && Enlist(kRotate, "vexa", Rotate) &&
    Enlist(kLines, "vexa", DrawLines<0>) && Enlist(kAntialiasedLines, "vexa", DrawLines<VXLINE_ANTIALIAS>) &&
    Enlist(kGradient, "vexa", Gradient);

}  // namespace
