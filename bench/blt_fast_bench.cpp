// BltFast over the whole screen and in frames of 64 x 64 sprites, each group
// beside the memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "scene.h"

using namespace vexa::bench;

namespace {

struct BltFastCase {
    const char* name;
    DWORD flags;
    DWORD opacity;
};

constexpr COLORREF kEffectColor = 0x0078A0C8;
constexpr LONG kHueAngle = 30;

constexpr BltFastCase kBltFastCases[] = {
    {"Copy", 0, 0},
    {"Key", VXBLTFAST_KEYSRC, 0},
    {"Opacity128", VXBLTFAST_OPACITY, 128},
    {"Opacity200", VXBLTFAST_OPACITY, 200},
    {"KeyOpacity200", VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY, 200},
    {"Multiply", VXBLTFAST_MULTIPLY, 0},
    {"Hue", VXBLTFAST_HUE, 0},
    {"Colorize", VXBLTFAST_COLORIZE, 0},
};

VXBLTFASTFX FxOf(const BltFastCase& blt) { return VXBLTFASTFX{0, blt.opacity, kHueAngle, kEffectColor, 0}; }

void BltFastScreen(benchmark::State& state, const BltFastCase& blt)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXBLTFASTFX fx = FxOf(blt);
    for (auto _ : state) {
        if (FAILED(scene.Screen().BltFast(0, 0, &scene.ScreenSource(), nullptr, blt.flags, &fx))) {
            state.SkipWithError("BltFast failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void BltFastSprites(benchmark::State& state, const BltFastCase& blt)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXBLTFASTFX fx = FxOf(blt);
    std::vector<Placement> frame = SpriteFrame();
    CVexaSurface& screen = scene.Screen();
    CVexaSurface& sheet = scene.Sheet(kSpriteSize);
    for (auto _ : state) {
        // Failures have the sign bit set, so the OR of the results fails when
        // any call did, without a branch per call.
        HRESULT results = VX_OK;
        for (Placement& sprite : frame)
            results |= screen.BltFast(sprite.x, sprite.y, &sheet, &sprite.source, blt.flags, &fx);
        if (FAILED(results)) {
            state.SkipWithError("BltFast failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void MemcpyScreen(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen()), source(scene.ScreenSource());
    if (!destination.Valid() || !source.Valid() || !destination.Contiguous() || !source.Contiguous())
        return state.SkipWithError("pixels not reachable as one block");
    for (auto _ : state) {
        std::memcpy(destination.At(0, 0), source.At(0, 0), size_t(kPixelsPerFrame) * sizeof(WORD));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void MemcpySprites(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen()), source(scene.Sheet(kSpriteSize));
    if (!destination.Valid() || !source.Valid()) return state.SkipWithError("GetBuffer failed");
    const std::vector<Placement> frame = SpriteFrame();
    // The row length comes from the frame, as a sprite's width would: a length
    // known at compile time lets the compiler inline the copy as a string
    // instruction, slow to start on short rows, instead of calling the C
    // library's memcpy.
    for (auto _ : state) {
        for (const Placement& sprite : frame) {
            const size_t rowBytes = size_t(sprite.source.right - sprite.source.left) * sizeof(WORD);
            for (LONG row = 0; row < kSpriteSize; ++row)
                std::memcpy(destination.At(sprite.x, sprite.y + row), source.At(sprite.source.left, row),
                            rowBytes);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark(ScreenName("Memcpy").c_str(), MemcpyScreen);
    for (const BltFastCase& blt : kBltFastCases)
        benchmark::RegisterBenchmark(ScreenName(std::string("BltFast_") + blt.name).c_str(), BltFastScreen, blt);
    benchmark::RegisterBenchmark(SpriteName("Memcpy").c_str(), MemcpySprites);
    for (const BltFastCase& blt : kBltFastCases)
        benchmark::RegisterBenchmark(SpriteName(std::string("BltFast_") + blt.name).c_str(), BltFastSprites, blt);
    return true;
}();

}  // namespace
