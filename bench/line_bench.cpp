// The line kernels on a 640 x 480 back buffer: 1000 lines between fixed
// random end points per iteration, plain (Bresenham) and antialiased.
// Items are pixels along the lines' major axes; "lines" counts lines.
#include <benchmark/benchmark.h>

#include "comparison.h"

using namespace vexa::bench;

namespace {

void DrawLines(benchmark::State& state, DWORD flags)
{
    Scene scene;
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    CVexaSurface& back = scene.Screen();
    for (auto _ : state) {
        for (const Line& line : Lines())
            benchmark::DoNotOptimize(back.DrawLine(line.x1, line.y1, line.x2, line.y2, kLineColor, flags, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * LinePixels());
    state.counters["lines"] =
        benchmark::Counter(double(state.iterations()) * double(Lines().size()), benchmark::Counter::kIsRate);
}

void BM_BresenhamLine_1000_640x480(benchmark::State& state) { DrawLines(state, 0); }
BENCHMARK(BM_BresenhamLine_1000_640x480);

void BM_AntialiasedLine_1000_640x480(benchmark::State& state) { DrawLines(state, VXLINE_ANTIALIAS); }
BENCHMARK(BM_AntialiasedLine_1000_640x480);

}  // namespace
