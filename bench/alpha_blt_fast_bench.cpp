// AlphaBltFast over the whole screen and in frames of 64 x 64 sprites, and
// AlphaBlt stretching a 320 x 240 picture over the whole screen, from an
// alpha surface and from RGBA surfaces in both layouts.
#include <benchmark/benchmark.h>

#include <random>

#include "scene.h"

using namespace vexa::bench;

namespace {

// Times alpha-blended drawing from generated pictures, once per entry of a case table. Each
// benchmark function builds a Scene, then an AlphaSources for its case, and gives up with an error
// unless both report ready. The timed loop makes its draw calls through AlphaSources, so it need
// not know which kind of source is in use. An entry's opacity sets both the flag and the effect
// value. The pictures come from fixed seeds, so repeated runs blend the same pixels.
enum class AlphaSource { kAlphaSurface, kRgba32, kRgba16 };

struct AlphaCase {
    const char* name;
    AlphaSource source;
    DWORD opacity;  // 0: no opacity flag
};

constexpr AlphaCase kAlphaCases[] = {
    {"AlphaSurface", AlphaSource::kAlphaSurface, 0}, {"AlphaSurfaceOpacity128", AlphaSource::kAlphaSurface, 128},
    {"Rgba32", AlphaSource::kRgba32, 0},             {"Rgba32Opacity200", AlphaSource::kRgba32, 200},
    {"Rgba16", AlphaSource::kRgba16, 0},
};

// Per-pixel weights as sprites have them: a third transparent, a third
// opaque, a third in between.
BYTE Weight(std::mt19937& random)
{
    // The second number is drawn only for the in-between kind and gives 1 to 254, so that kind
    // never yields 0 or 255: a remainder of 253 becomes 254.
    const unsigned kind = random() % 3;
    return kind == 0 ? 0 : kind == 1 ? 255 : BYTE(1 + random() % 254);
}

bool PaintRgba(CVexaRGBASurface& surface, bool layout32, unsigned seed)
{
    VXBUFFERDESC desc;
    if (FAILED(surface.GetBuffer(&desc))) return false;
    std::mt19937 random(seed);
    auto* base = static_cast<unsigned char*>(desc.pBuffer);
    for (DWORD y = 0; y < desc.dwHeight; ++y)
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            // The casts make the offsets signed, so that a negative pitch steps backwards instead
            // of wrapping as it would in DWORD arithmetic.
            unsigned char* at = base + ptrdiff_t(y) * desc.lYPitch + ptrdiff_t(x) * desc.lXPitch;
            const BYTE alpha = Weight(random);
            // The 32-bit layout takes 16 colour bits on top and the full weight in the low byte;
            // the 16-bit one takes 12 colour bits and the weight's upper four. There a weight of
            // 200 is stored as 12, and weights 1 to 15 become 0.
            if (layout32)
                *reinterpret_cast<DWORD*>(at) = (random() & 0xFFFF) << 16 | alpha;
            else
                *reinterpret_cast<WORD*>(at) = WORD((random() & 0xFFF0) | alpha >> 4);
        }
    return surface.ReleaseBuffer() == VX_OK;
}

// Sources for one case: colours, and an alpha surface or an RGBA surface.
struct AlphaSources {
    AlphaSources(Scene& scene, const AlphaCase& alphaCase, LONG width, LONG height)
        : colours(&scene.Draw()), weights(&scene.Draw()), rgba(&scene.Draw())
    {
        std::mt19937 random(7);
        // All three surfaces are constructed for every case, but only those that the case draws
        // from are created and painted.
        if (alphaCase.source == AlphaSource::kAlphaSurface) {
            ready = colours.CreateSurface(0, width, height) == VX_OK && weights.CreateSurface(0, width, height) == VX_OK;
            for (LONG y = 0; ready && y < height; ++y)
                for (LONG x = 0; x < width; ++x) {
                    const BYTE w = Weight(random);
                    // The weight goes into red, green and blue alike: 128 becomes 0x808080.
                    // Drawing it in a statement before the colour fixes the order in which the
                    // random numbers are used.
                    ready = colours.SetPixel(x, y, random() & 0xFFFFFF) == VX_OK &&
                            weights.SetPixel(x, y, COLORREF(w) * 0x010101) == VX_OK;
                    if (!ready) break;
                }
        } else {
            const bool layout32 = alphaCase.source == AlphaSource::kRgba32;
            ready = rgba.CreateSurface(layout32 ? VXSURFACE_RGBA32 : VXSURFACE_RGBA16, width, height) == VX_OK &&
                    PaintRgba(rgba, layout32, 8);
        }
    }

    HRESULT Draw(CVexaSurface& screen, LONG x, LONG y, RECT* rect, const AlphaCase& alphaCase,
                 VXALPHABLTFASTFX* fx)
    {
        const DWORD flags = alphaCase.opacity ? VXALPHABLTFAST_OPACITY : 0;
        // One rectangle serves both surfaces, because they have the same size and each weight lies
        // at the position of its colour.
        if (alphaCase.source == AlphaSource::kAlphaSurface)
            return screen.AlphaBltFast(x, y, &colours, rect, &weights, rect, flags, fx);
        return screen.AlphaBltFast(x, y, &rgba, rect, flags, fx);
    }

    HRESULT Stretch(CVexaSurface& screen, const AlphaCase& alphaCase, VXALPHABLTFX* fx)
    {
        const DWORD flags = alphaCase.opacity ? VXALPHABLT_OPACITY : 0;
        if (alphaCase.source == AlphaSource::kAlphaSurface)
            return screen.AlphaBlt(nullptr, &colours, nullptr, &weights, nullptr, flags, fx);
        return screen.AlphaBlt(nullptr, &rgba, nullptr, flags, fx);
    }

    CVexaSurface colours, weights;
    CVexaRGBASurface rgba;
    bool ready = false;
};

void AlphaScreen(benchmark::State& state, const AlphaCase& alphaCase)
{
    Scene scene;
    // Declared after the scene, whose drawing object its surfaces are constructed with: locals are
    // destroyed in reverse order, so the surfaces go first.
    AlphaSources sources(scene, alphaCase, kScreenWidth, kScreenHeight);
    if (!scene.Ready() || !sources.ready) return state.SkipWithError("scene set-up failed");
    VXALPHABLTFASTFX fx = {alphaCase.opacity};
    for (auto _ : state) {
        if (FAILED(sources.Draw(scene.Screen(), 0, 0, nullptr, alphaCase, &fx))) {
            state.SkipWithError("AlphaBltFast failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void AlphaSprites(benchmark::State& state, const AlphaCase& alphaCase)
{
    Scene scene;
    AlphaSources sources(scene, alphaCase, 2 * kSpriteSize, kSpriteSize);
    if (!scene.Ready() || !sources.ready) return state.SkipWithError("scene set-up failed");
    VXALPHABLTFASTFX fx = {alphaCase.opacity};
    std::vector<Placement> frame = SpriteFrame();
    for (auto _ : state) {
        HRESULT results = VX_OK;
        // The OR keeps the sign bit of a failing call, so one test after the frame catches a
        // failure in any sprite.
        for (Placement& sprite : frame)
            results |= sources.Draw(scene.Screen(), sprite.x, sprite.y, &sprite.source, alphaCase, &fx);
        if (FAILED(results)) {
            state.SkipWithError("AlphaBltFast failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void AlphaStretchScreen(benchmark::State& state, const AlphaCase& alphaCase)
{
    Scene scene;
    AlphaSources sources(scene, alphaCase, kScreenWidth / 2, kScreenHeight / 2);
    if (!scene.Ready() || !sources.ready) return state.SkipWithError("scene set-up failed");
    VXALPHABLTFX fx = {alphaCase.opacity};
    for (auto _ : state) {
        if (FAILED(sources.Stretch(scene.Screen(), alphaCase, &fx))) {
            state.SkipWithError("AlphaBlt failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    // Counts the pixels written, four for each source pixel, since both axes are doubled.
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

// The constant exists for its initialiser, which registers the benchmarks during static
// initialisation: five cases in three forms give 15.
[[maybe_unused]] const bool kRegistered = [] {
    for (const AlphaCase& alphaCase : kAlphaCases) {
        benchmark::RegisterBenchmark(ScreenName(std::string("AlphaBltFast_") + alphaCase.name).c_str(), AlphaScreen,
                                     alphaCase);
        benchmark::RegisterBenchmark(SpriteName(std::string("AlphaBltFast_") + alphaCase.name).c_str(), AlphaSprites,
                                     alphaCase);
        benchmark::RegisterBenchmark(ScreenName(std::string("AlphaBltStretch_") + alphaCase.name).c_str(),
                                     AlphaStretchScreen, alphaCase);
    }
    return true;
}();

}  // namespace
