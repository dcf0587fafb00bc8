// FillRect over the whole screen and on frames of 64 x 64 rectangles. The
// sprite-size fills run beside the memset of the same rows; the screen-size
// fills read against BM_Memset_640x480 of surface_bench.cpp, which clears
// the same number of bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "scene.h"

using namespace vexa::bench;

namespace {

struct FillRectCase {
    const char* name;
    DWORD flags;
    DWORD opacity;
};

constexpr COLORREF kFillColor = 0x00287850;

constexpr FillRectCase kFillRectCases[] = {
    {"Plain", 0, 0},
    {"Opacity128", VXFILLRECT_OPACITY, 128},
    {"Opacity200", VXFILLRECT_OPACITY, 200},
};

void FillRectScreen(benchmark::State& state, const FillRectCase& fill)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXFILLRECTFX fx{fill.opacity};
    for (auto _ : state) {
        if (FAILED(scene.Screen().FillRect(nullptr, kFillColor, fill.flags, &fx))) {
            state.SkipWithError("FillRect failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void FillRectSprites(benchmark::State& state, const FillRectCase& fill)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    VXFILLRECTFX fx{fill.opacity};
    std::vector<RECT> rects;
    for (const Placement& sprite : SpriteFrame())
        rects.push_back({sprite.x, sprite.y, sprite.x + kSpriteSize, sprite.y + kSpriteSize});
    CVexaSurface& screen = scene.Screen();
    for (auto _ : state) {
        // Failures have the sign bit set, so the OR of the results fails when
        // any call did, without a branch per call.
        HRESULT results = VX_OK;
        for (RECT& rect : rects) results |= screen.FillRect(&rect, kFillColor, fill.flags, &fx);
        if (FAILED(results)) {
            state.SkipWithError("FillRect failed");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

void MemsetSprites(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen());
    if (!destination.Valid()) return state.SkipWithError("GetBuffer failed");
    const std::vector<Placement> frame = SpriteFrame();
    // The row length comes from the frame, as a sprite's width would: a length
    // known at compile time lets the compiler inline the fill as a string
    // instruction, slow to start on short rows, instead of calling the C
    // library's memset.
    for (auto _ : state) {
        for (const Placement& sprite : frame) {
            const size_t rowBytes = size_t(sprite.source.right - sprite.source.left) * sizeof(WORD);
            for (LONG row = 0; row < kSpriteSize; ++row)
                std::memset(destination.At(sprite.x, sprite.y + row), 0, rowBytes);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixelsPerFrame);
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const FillRectCase& fill : kFillRectCases)
        benchmark::RegisterBenchmark(ScreenName(std::string("FillRect_") + fill.name).c_str(), FillRectScreen, fill);
    benchmark::RegisterBenchmark(SpriteName("Memset").c_str(), MemsetSprites);
    for (const FillRectCase& fill : kFillRectCases)
        benchmark::RegisterBenchmark(SpriteName(std::string("FillRect_") + fill.name).c_str(), FillRectSprites, fill);
    return true;
}();

}  // namespace
