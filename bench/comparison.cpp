/*
 * Gathers the runs that peers enlist, turns them into named benchmarks and generates pictures,
 * rectangles and lines for them to draw. Enlist appends to a shared list; RegisterComparisons has
 * to be called after the last Enlist, as it works on a copy of the list and later entries would be
 * left out. It gives the runs of one workload the same pixel count, so their speeds compare
 * directly. The generators use fixed seeds, so peers that ask for a workload's input get the same
 * data.
 */
#include "comparison.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>

namespace vexa::bench {

namespace {

struct Enlisted {
    Workload workload;
    const char* peer;
    Run run;
};

// Filled during static initialisation from several files: a function-local
// object exists before its first use whichever file starts first.
std::vector<Enlisted>& Registry()
{
    static std::vector<Enlisted> registry;
    return registry;
}

// Indexed by the Workload value, so the order must match the enum. A surplus name does not
// compile, but a missing one leaves a null pointer at the end, from which no std::string may be
// built.
constexpr std::array<const char*, size_t(Workload::kCount)> kWorkloadNames = {
    "copy_screen",   "keyed64",       "keyed8",        "opacity128_64",     "opacity100_64",
    "alpha64",       "alpha_screen",  "fill_screen",   "fill_screen_op100", "fill_screen_op128",
    "fill100",       "fill100_op100", "fill100_op128", "stretch_2x",        "rotate30_scale150",
    "lines",         "aalines",       "gradient_screen",
};

// The area the turned and scaled 128 x 128 sprite covers.
constexpr int64_t kRotatedPixels = 192 * 192;

int64_t PixelsOf(Workload workload)
{
    switch (workload) {
    case Workload::kFill100:
    case Workload::kFill100Opacity100:
    case Workload::kFill100Opacity128:
        // 31 x 100 x 100 = 310000 pixels; where rectangles overlap, a pixel counts once for each
        // of them.
        return int64_t(FillFrame().size()) * kFillSize * kFillSize;
    case Workload::kRotate:
        return kRotatedPixels;
    case Workload::kLines:
    case Workload::kAntialiasedLines:
        return LinePixels();
    default:
        return kPixelsPerFrame;
    }
}

// A third of the weights transparent, a third opaque, a third in between, as
// sprites have them.
BYTE Weight(std::mt19937& random)
{
    const unsigned kind = random() % 3;
    return kind == 0 ? 0 : kind == 1 ? 255 : BYTE(1 + random() % 254);
}

AlphaPicture RandomAlphaPicture(LONG width, LONG height, uint32_t seed)
{
    AlphaPicture picture{width, height, RandomPixels(width, height, seed), {}};
    // A generator of its own keeps the colours independent of the weights, which use one or two
    // numbers per pixel. It also takes up the next seed, so two pictures share no random sequence
    // only if their seeds are at least 2 apart, as 11 and 13 are.
    std::mt19937 random(seed + 1);
    picture.alphas.resize(size_t(width) * size_t(height));
    for (BYTE& alpha : picture.alphas) alpha = Weight(random);
    return picture;
}

}  // namespace

bool Enlist(Workload workload, const char* peer, Run run)
{
    Registry().push_back({workload, peer, run});
    return true;
}

void RegisterComparisons()
{
    std::vector<Enlisted> runs = Registry();
    // A stable sort keeps the peers of one workload in the order in which they were enlisted.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Enlisted& a, const Enlisted& b) { return a.workload < b.workload; });
    for (const Enlisted& entry : runs) {
        const std::string name = std::string(kWorkloadNames[size_t(entry.workload)]) + "/" + entry.peer;
        const int64_t pixels = PixelsOf(entry.workload);
        // Captures by value, because entry and runs no longer exist when the benchmarks run.
        benchmark::RegisterBenchmark(name.c_str(), [run = entry.run, pixels](benchmark::State& state) {
            run(state);
            state.SetItemsProcessed(state.iterations() * pixels);
            // kIsRate divides the value by the elapsed time: 1000 iterations of 307200 pixels make
            // 307.2, which over 0.5 s reads 614.4 Mpx/s.
            state.counters["Mpx/s"] =
                benchmark::Counter(double(state.iterations()) * double(pixels) * 1e-6, benchmark::Counter::kIsRate);
        });
    }
}

Pixels16 RandomPixels(LONG width, LONG height, uint32_t seed)
{
    Pixels16 pixels{width, height, std::vector<WORD>(size_t(width) * size_t(height))};
    std::mt19937 random(seed);
    for (WORD& pixel : pixels.data) pixel = WORD(random());
    return pixels;
}

bool Load(CVexaSurface& surface, const Pixels16& pixels)
{
    if (FAILED(surface.CreateSurface(0, DWORD(pixels.width), DWORD(pixels.height)))) return false;
    const PixelView view(surface);
    if (!view.Valid()) return false;
    for (LONG y = 0; y < pixels.height; ++y)
        for (LONG x = 0; x < pixels.width; ++x) *view.At(x, y) = pixels.data[size_t(y) * size_t(pixels.width) + x];
    return true;
}

AlphaPicture AlphaPictureOf(Workload workload)
{
    if (workload == Workload::kAlpha64) return RandomAlphaPicture(SheetWidth(kSpriteSize), kSpriteSize, 11);
    return RandomAlphaPicture(kScreenWidth, kScreenHeight, 13);
}

std::vector<Placement> AlphaFrameOf(Workload workload)
{
    if (workload == Workload::kAlpha64) return SpriteFrame();
    return {{0, 0, {0, 0, kScreenWidth, kScreenHeight}}};
}

Pixels16 StretchSource() { return RandomPixels(kScreenWidth / 2, kScreenHeight / 2, 17); }
Pixels16 RotateSource() { return RandomPixels(128, 128, 19); }

const std::vector<RECT>& FillFrame()
{
    // 31 rectangles: about as many pixels as the screen.
    static const std::vector<RECT> frame = [] {
        std::mt19937 random(23);
        // Both ends are inclusive: a left edge of at most 540 keeps the exclusive right edge
        // within the screen's 640 columns.
        std::uniform_int_distribution<LONG> column(0, kScreenWidth - kFillSize);
        std::uniform_int_distribution<LONG> row(0, kScreenHeight - kFillSize);
        std::vector<RECT> rects;
        for (int i = 0; i < 31; ++i) {
            const LONG x = column(random), y = row(random);
            rects.push_back({x, y, x + kFillSize, y + kFillSize});
        }
        return rects;
    }();
    return frame;
}

int64_t LinePixels()
{
    int64_t pixels = 0;
    // A line takes one pixel per step along its longer axis, plus the first: from (10, 20) to (13,
    // 28) that is max(3, 8) + 1 = 9.
    for (const Line& line : Lines())
        pixels += std::max(std::abs(line.x2 - line.x1), std::abs(line.y2 - line.y1)) + 1;
    return pixels;
}

const std::vector<Line>& Lines()
{
    static const std::vector<Line> lines = [] {
        std::mt19937 random(20240611);
        std::vector<Line> all;
        for (int i = 0; i < 1000; ++i) {
            const LONG x1 = LONG(random() % kScreenWidth), y1 = LONG(random() % kScreenHeight);
            const LONG x2 = LONG(random() % kScreenWidth), y2 = LONG(random() % kScreenHeight);
            all.push_back({x1, y1, x2, y2});
        }
        return all;
    }();
    return lines;
}

}  // namespace vexa::bench
