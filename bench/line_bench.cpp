// The line kernels on a 640 x 480 back buffer: 1000 lines between fixed
// random end points per iteration, plain (Bresenham) and antialiased.
// Items are pixels along the lines' major axes; "lines" counts lines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include <VexaDraw.h>

namespace {

constexpr int kLines = 1000;

struct Line {
    LONG x1, y1, x2, y2;
};

struct Scene {
    Scene()
    {
        display.CreateOffscreenDisplay(0, 640, 480);
        std::mt19937 random(20240611);
        for (int i = 0; i < kLines; ++i) {
            const Line line = {LONG(random() % 640), LONG(random() % 480), LONG(random() % 640),
                               LONG(random() % 480)};
            lines.push_back(line);
            pixels += std::max(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)) + 1;
        }
    }
    CVexaDraw draw;
    CVexaDisplay display{&draw};
    std::vector<Line> lines;
    int64_t pixels = 0;
};

void DrawLines(benchmark::State& state, DWORD flags)
{
    Scene scene;
    CVexaSurface* back = scene.display.GetBackBuffer();
    for (auto _ : state) {
        for (const Line& line : scene.lines)
            benchmark::DoNotOptimize(back->DrawLine(line.x1, line.y1, line.x2, line.y2, 0x00FFC080, flags, nullptr));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * scene.pixels);
    state.counters["lines"] = benchmark::Counter(double(state.iterations()) * kLines, benchmark::Counter::kIsRate);
}

void BM_BresenhamLine_1000_640x480(benchmark::State& state) { DrawLines(state, 0); }
BENCHMARK(BM_BresenhamLine_1000_640x480);

void BM_AntialiasedLine_1000_640x480(benchmark::State& state) { DrawLines(state, VXLINE_ANTIALIAS); }
BENCHMARK(BM_AntialiasedLine_1000_640x480);

}  // namespace
