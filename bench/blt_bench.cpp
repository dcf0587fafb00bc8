// Blt's two kernels, the stretch at screen size and the rotation at sprite
// size, each beside a memcpy of the bytes it writes.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include <VexaDraw.h>

namespace {

struct Context {
    Context()
    {
        display.CreateOffscreenDisplay(0, 640, 480);
        back = display.GetBackBuffer();
        back->SetClipper(nullptr);
    }
    CVexaDraw draw;
    CVexaDisplay display{&draw};
    CVexaSurface* back = nullptr;
};

// Every pixel different, so that the kernel sees no uniform picture.
void Paint(CVexaSurface& surface)
{
    VXBUFFERDESC desc;
    if (surface.GetBuffer(&desc) != VX_OK) return;
    auto* bytes = static_cast<unsigned char*>(desc.pBuffer);
    for (DWORD y = 0; y < desc.dwHeight; ++y)
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            WORD pixel = WORD(x * 37 + y * 101);
            std::memcpy(bytes + ptrdiff_t(x) * desc.lXPitch + ptrdiff_t(y) * desc.lYPitch, &pixel, sizeof pixel);
        }
    surface.ReleaseBuffer();
}

// The copy's two halves lie half a page apart modulo 4 KiB: two separate
// allocations of a sprite's size can end up a few bytes apart modulo 4 KiB,
// where the processor mistakes stores for reloads and the copy runs several
// times slower than memory allows.
void CopyBytes(benchmark::State& state, size_t pixels)
{
    constexpr size_t kHalfPage = 1024;  // pixels
    std::vector<WORD> memory(2 * pixels + kHalfPage, 0x1234);
    const WORD* from = memory.data();
    WORD* to = memory.data() + pixels + kHalfPage;
    for (auto _ : state) {
        std::memcpy(to, from, pixels * sizeof(WORD));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(pixels));
}

// 320 x 240 doubled onto the whole 640 x 480 back buffer.
void BM_StretchKernel_2x_640x480(benchmark::State& state)
{
    Context context;
    CVexaSurface picture(&context.draw);
    picture.CreateSurface(0, 320, 240);
    Paint(picture);
    for (auto _ : state) benchmark::DoNotOptimize(context.back->Blt(nullptr, &picture, nullptr, 0, nullptr));
    state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_StretchKernel_2x_640x480);

// A 128 x 128 sprite turned by 30 degrees and scaled to 150 % in the middle
// of the back buffer; the items are the 192 x 192 pixels its picture covers.
constexpr size_t kRotatedPixels = 192 * 192;

void BM_RotateKernel_128x128_30deg_150pct(benchmark::State& state)
{
    Context context;
    CVexaSurface sprite(&context.draw);
    sprite.CreateSurface(0, 128, 128);
    Paint(sprite);
    _VXBLTFX fx = {};
    fx.lRotation = 3000;
    fx.dwScale = 150;
    for (auto _ : state)
        benchmark::DoNotOptimize(context.back->Blt(nullptr, &sprite, nullptr, VXBLT_ROTATE | VXBLT_SCALE, &fx));
    state.SetItemsProcessed(state.iterations() * int64_t(kRotatedPixels));
}
BENCHMARK(BM_RotateKernel_128x128_30deg_150pct);

void BM_Memcpy_192x192(benchmark::State& state) { CopyBytes(state, kRotatedPixels); }
BENCHMARK(BM_Memcpy_192x192);

}  // namespace
