// Many tiny BltFast sprites (8 x 8 and 16 x 16), plain, colour-keyed and at
// opacities 100 and 128: a call draws so few pixels that its fixed cost (clipping, checks,
// kernel choice) weighs as much as the pixels. Each iteration draws a
// screen's worth of pixels; the calls per second are reported beside them.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "scene.h"

using namespace vexa::bench;

namespace {

struct SmallSpriteCase {
    const char* name;
    DWORD flags;
    DWORD opacity;
};

constexpr SmallSpriteCase kSmallSpriteCases[] = {
    {"Copy", 0, 0},
    {"Key", VXBLTFAST_KEYSRC, 0},
    {"Opacity100", VXBLTFAST_OPACITY, 100},
    {"Opacity128", VXBLTFAST_OPACITY, 128},
};

constexpr LONG kSmallSizes[] = {8, 16};

// Sprites of size x size at fixed-seed positions wholly on screen, taken in
// turn from even and odd sheet columns and drawn at even and odd x, so that
// every alignment class of the rows gets its share.
std::vector<Placement> SmallSpriteFrame(LONG size)
{
    const int count = int(kPixelsPerFrame / (int64_t{size} * size));
    std::mt19937 random(8);
    std::uniform_int_distribution<LONG> column(0, kScreenWidth - size), row(0, kScreenHeight - size);
    std::uniform_int_distribution<LONG> sheetColumn(0, kSpriteSize - size), sheetRow(0, kSpriteSize - size);
    std::vector<Placement> frame;
    frame.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const LONG left = sheetColumn(random), top = sheetRow(random);
        frame.push_back({column(random), row(random), {left, top, left + size, top + size}});
    }
    return frame;
}

void BltFastSmallSprites(benchmark::State& state, const SmallSpriteCase& blt, LONG size)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXBLTFASTFX fx{0, blt.opacity, 0, 0, 0};
    std::vector<Placement> frame = SmallSpriteFrame(size);
    CVexaSurface& screen = scene.Screen();
    CVexaSurface& sheet = scene.Sheet(kSpriteSize);
    for (auto _ : state) {
        // Failures have the sign bit set: the OR of the results fails when any
        // call did, without a branch per call.
        HRESULT results = VX_OK;
        for (Placement& sprite : frame)
            results |= screen.BltFast(sprite.x, sprite.y, &sheet, &sprite.source, blt.flags, &fx);
        if (FAILED(results)) {
            state.SkipWithError("BltFast failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(frame.size()) * size * size);
    state.counters["calls"] =
        benchmark::Counter(double(state.iterations()) * double(frame.size()), benchmark::Counter::kIsRate);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (LONG size : kSmallSizes)
        for (const SmallSpriteCase& blt : kSmallSpriteCases) {
            const std::string name = "BM_BltFast_" + std::string(blt.name) + "_" + std::to_string(size) + "x" +
                                     std::to_string(size);
            benchmark::RegisterBenchmark(name.c_str(), BltFastSmallSprites, blt, size);
        }
    return true;
}();

}  // namespace
