// Surface set-up costs, each beside the memory operation it is made of.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <VexaDraw.h>

namespace {

// The display is built from the address of draw, so draw has to stay declared first: members are
// constructed in declaration order and destroyed in reverse, which also ends the display before
// its context.
struct Context {
    Context() { display.CreateOffscreenDisplay(0, 640, 480); }
    CVexaDraw draw;
    CVexaDisplay display{&draw};
};

// Recreating a surface at its size only lays it out and clears it.
void BM_RecreateInPlaceClear_640x480(benchmark::State& state)
{
    Context context;
    CVexaSurface surface(&context.draw);
    // This first creation stays outside the loop, so each timed call meets a surface that already
    // has the requested size.
    surface.CreateSurface(VXSURFACE_CLEAR, 640, 480);
    for (auto _ : state) benchmark::DoNotOptimize(surface.CreateSurface(VXSURFACE_CLEAR, 640, 480));
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_RecreateInPlaceClear_640x480);

void BM_Memset_640x480(benchmark::State& state)
{
    // 640 * 480 pixels of one WORD each make 614,400 bytes per pass.
    std::vector<WORD> pixels(640 * 480);
    for (auto _ : state) {
        std::memset(pixels.data(), 0, pixels.size() * sizeof(WORD));
        // Without the clobber the compiler could drop the memset, since nothing reads the pixels.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_Memset_640x480);

void BM_CreateSurface_64x64(benchmark::State& state)
{
    Context context;
    for (auto _ : state) {
        // Built inside the loop, so construction and destruction are timed along with the
        // creation.
        CVexaSurface surface(&context.draw);
        benchmark::DoNotOptimize(surface.CreateSurface(0, 64, 64));
    }
}
BENCHMARK(BM_CreateSurface_64x64);

void BM_CreateGradient_480(benchmark::State& state)
{
    Context context;
    CVexaGradient gradient(&context.draw);
    for (auto _ : state) benchmark::DoNotOptimize(gradient.CreateGradient(480, 0x00102030, 0x00F0E0D0));
    state.SetItemsProcessed(state.iterations() * 480);
}
BENCHMARK(BM_CreateGradient_480);

}  // namespace
