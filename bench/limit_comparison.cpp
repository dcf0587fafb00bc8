// The physical limit of the copies and plain fills: memcpy and memset of the
// same bytes in the same memory.
#include <cstring>

#include "comparison.h"

using namespace vexa::bench;

namespace {

void CopyScreen(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen()), source(scene.ScreenSource());
    if (!destination.Contiguous() || !source.Contiguous()) return state.SkipWithError("pixels not in one block");
    Repeat(state, [&] {
        std::memcpy(destination.At(0, 0), source.At(0, 0), size_t(kPixelsPerFrame) * sizeof(WORD));
        return true;
    });
}

void FillScreen(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen());
    if (!destination.Contiguous()) return state.SkipWithError("pixels not in one block");
    Repeat(state, [&] {
        std::memset(destination.At(0, 0), 0x5A, size_t(kPixelsPerFrame) * sizeof(WORD));
        return true;
    });
}

// One memset per row; the row length comes from the frame, as a rectangle's
// width would: a length known at compile time lets the compiler inline the
// fill as a string instruction, slow to start on short rows, instead of
// calling the C library's memset.
void Fill100(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen());
    if (!destination.Upright()) return state.SkipWithError("pixels not upright");
    const std::vector<RECT>& rects = FillFrame();
    Repeat(state, [&] {
        for (const RECT& rect : rects)
            for (LONG y = rect.top; y < rect.bottom; ++y)
                std::memset(destination.At(rect.left, y), 0x5A, size_t(rect.right - rect.left) * sizeof(WORD));
        return true;
    });
}

[[maybe_unused]] const bool kEnlisted = Enlist(Workload::kCopyScreen, "memcpy", CopyScreen) &&
                                        Enlist(Workload::kFillScreen, "memset", FillScreen) &&
                                        Enlist(Workload::kFill100, "memset", Fill100);

}  // namespace
