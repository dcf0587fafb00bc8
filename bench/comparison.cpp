/*
 * Collects the runs that peers enlist and turns them into benchmarks, checking the pictures of
 * those said to match VexaDraw's. Enlist fills a registry during static initialisation, so
 * RegisterComparisons has to be called after that, or later runs are left out. Each registered
 * benchmark arms the shared PictureCheck, calls the run, which hands over its screen through
 * RecordPicture, then compares and sets the pixel counters. The rest builds the inputs from fixed
 * seeds, so that the peers of a workload read the same pixels, rectangles and lines.
 */
#include "comparison.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "tile_map.h"

namespace vexa::bench {

namespace {

// One enlisted run. The text of peer also decides which run supplies the reference picture (see
// IsReference); for that run the value of picture makes no difference.
struct Enlisted {
    Workload workload;
    const char* peer;
    Run run;
    Picture picture;
};

// Filled during static initialisation from several files: a function-local
// object exists before its first use whichever file starts first.
std::vector<Enlisted>& Registry()
{
    static std::vector<Enlisted> registry;
    return registry;
}

constexpr ScreenSize k320x240 = {320, 240}, k1920x1080 = {1920, 1080}, k3840x2160 = {3840, 2160};

// In the order of Workload.
constexpr WorkloadTraits kTraits[] = {
    {"copy_320x240", k320x240},
    {"copy_640x480"},
    {"copy_1920x1080", k1920x1080},
    {"copy_3840x2160", k3840x2160},
    {"keyed64_disc", kScreenSize, kSpriteSize, KeyShape::kDisc},
    {"keyed64_speckled", kScreenSize, kSpriteSize, KeyShape::kSpeckled},
    {"keyed16_disc", kScreenSize, 16, KeyShape::kDisc},
    {"keyed16_speckled", kScreenSize, 16, KeyShape::kSpeckled},
    {"keyed8_disc", kScreenSize, kSmallSpriteSize, KeyShape::kDisc},
    {"keyed8_speckled", kScreenSize, kSmallSpriteSize, KeyShape::kSpeckled},
    {"tilemap8", kScreenSize, kTileSize},
    {"tilemap8_keyed", kScreenSize, kTileSize},
    {"opacity128_64", kScreenSize, kSpriteSize, KeyShape::kDisc, 128},
    {"opacity100_64", kScreenSize, kSpriteSize, KeyShape::kDisc, 100},
    {"opacity100_16", kScreenSize, 16, KeyShape::kDisc, 100},
    {"opacity100_8", kScreenSize, kSmallSpriteSize, KeyShape::kDisc, 100},
    {"opacity128_8", kScreenSize, kSmallSpriteSize, KeyShape::kDisc, 128},
    {"alpha64", kScreenSize, kSpriteSize},
    {"alpha_screen"},
    {"alpha_3840x2160", k3840x2160},
    {"fill_320x240", k320x240},
    {"fill_640x480"},
    {"fill_1920x1080", k1920x1080},
    {"fill_3840x2160", k3840x2160},
    {"fill_screen_op100", kScreenSize, 0, KeyShape::kDisc, 100},
    {"fill_screen_op128", kScreenSize, 0, KeyShape::kDisc, 128},
    {"fill100"},
    {"fill100_op100", kScreenSize, 0, KeyShape::kDisc, 100},
    {"fill100_op128", kScreenSize, 0, KeyShape::kDisc, 128},
    {"stretch_2x"},
    {"rotate30_scale150"},
    {"lines"},
    {"aalines"},
    {"gradient_screen"},
};
// Catches a missing or surplus row, not two rows in the wrong order: TraitsOf indexes by the
// enumerator's value, so swapped rows would compile and give both workloads the wrong name and
// sizes.
static_assert(std::size(kTraits) == size_t(Workload::kCount), "a name and traits for every workload");

// The area the turned and scaled 128 x 128 sprite covers.
constexpr int64_t kRotatedPixels = 192 * 192;

// Pixels one iteration is credited with, the numerator of the reported rates. Overlapping
// rectangles count in full each time: 31 fills of 100 x 100 give 310000, against 307200 for a 640
// x 480 screen.
int64_t PixelsOf(Workload workload)
{
    switch (workload) {
    case Workload::kFill100:
    case Workload::kFill100Opacity100:
    case Workload::kFill100Opacity128:
        return int64_t(FillFrame().size()) * kFillSize * kFillSize;
    case Workload::kRotate:
        return kRotatedPixels;
    case Workload::kLines:
    case Workload::kAntialiasedLines:
        return LinePixels();
    default: {
        // A frame of sprites covers as many pixels as the screen.
        const ScreenSize screen = TraitsOf(workload).screen;
        return int64_t(screen.width) * screen.height;
    }
    }
}

// The picture of the run that is running, when it is to be checked; the
// reference pictures are VexaDraw's, by workload.
struct PictureCheck {
    // Set before a run starts, read by RecordPicture and cleared by CheckPicture.
    bool wanted = false;
    std::vector<WORD> recorded;
    std::map<Workload, std::vector<WORD>> references;
    // A missing name means no verdict yet, so the run's next call records again; false is kept so
    // that later calls fail too.
    std::map<std::string, bool> agrees;  // by run name, once checked
};

PictureCheck& Pictures()
{
    static PictureCheck check;
    return check;
}

bool IsReference(const Enlisted& entry) { return std::string_view(entry.peer) == "vexa"; }

// Checks, at the run's first call, its recorded picture against VexaDraw's;
// VexaDraw's own run records the reference. Runs whose workload VexaDraw has
// not drawn (a filter left it out) go unchecked. A run that differs fails at
// every call.
void CheckPicture(benchmark::State& state, const Enlisted& entry, const std::string& name)
{
    PictureCheck& check = Pictures();
    // The library may call a benchmark several times with different iteration counts. Once a
    // verdict exists the picture is not recorded again, and a failed one has to be repeated here
    // or the later call would report a rate.
    if (!check.wanted) {
        if (const auto known = check.agrees.find(name); known != check.agrees.end() && !known->second)
            state.SkipWithError("the picture differs from VexaDraw's");
        return;
    }
    check.wanted = false;
    // No verdict is stored here, so a further call of the run gets another chance to be checked.
    if (check.recorded.empty()) return;  // the run failed before drawing
    if (IsReference(entry)) {
        check.references[entry.workload] = std::move(check.recorded);
        check.agrees[name] = true;
        return;
    }
    // The lookup relies on the registration order, which puts VexaDraw's run of the workload
    // before its peers.
    const auto reference = check.references.find(entry.workload);
    if (reference == check.references.end()) return;
    const bool agrees = reference->second == check.recorded;
    check.agrees[name] = agrees;
    if (!agrees) state.SkipWithError("the picture differs from VexaDraw's");
}

// A third of the weights transparent, a third opaque, a third in between, as
// sprites have them.
BYTE Weight(std::mt19937& random)
{
    // Kind 2 maps to 1 + (0 to 253), that is 1 to 254, so the in-between third never yields 0 or
    // 255. Only that kind draws a second number.
    const unsigned kind = random() % 3;
    return kind == 0 ? 0 : kind == 1 ? 255 : BYTE(1 + random() % 254);
}

AlphaPicture RandomAlphaPicture(LONG width, LONG height, uint32_t seed)
{
    AlphaPicture picture{width, height, RandomPixels(width, height, seed), {}};
    // A seed of its own keeps the weights from being derived from the same number sequence as the
    // colours.
    std::mt19937 random(seed + 1);
    picture.alphas.resize(size_t(width) * size_t(height));
    for (BYTE& alpha : picture.alphas) alpha = Weight(random);
    return picture;
}

}  // namespace

// There is no range check: workload must be below kCount.
const WorkloadTraits& TraitsOf(Workload workload) { return kTraits[size_t(workload)]; }

// Keeps the pointer peer, not a copy of the text, so the string must live until
// RegisterComparisons has built the names; a literal does.
bool Enlist(Workload workload, const char* peer, Run run, Picture picture)
{
    Registry().push_back({workload, peer, run, picture});
    return true;
}

void RegisterComparisons()
{
    std::vector<Enlisted> runs = Registry();
    // VexaDraw's run of a workload first: it records the reference picture.
    std::stable_sort(runs.begin(), runs.end(), [](const Enlisted& a, const Enlisted& b) {
        // Peers other than VexaDraw compare equal within a workload, and the stable sort leaves
        // them in the order they were enlisted.
        return a.workload != b.workload ? a.workload < b.workload : IsReference(a) && !IsReference(b);
    });
    for (const Enlisted& entry : runs) {
        const std::string name = std::string(TraitsOf(entry.workload).name) + "/" + entry.peer;
        const int64_t pixels = PixelsOf(entry.workload);
        // Captures by value, because the benchmark runs after this function has returned and its
        // local vector is gone.
        benchmark::RegisterBenchmark(name.c_str(), [entry, name, pixels](benchmark::State& state) {
            PictureCheck& check = Pictures();
            // Armed before the run and only while the name has no verdict; clearing recorded as
            // well keeps a previous run's picture from being taken for this one's.
            check.wanted = (IsReference(entry) || entry.picture == Picture::kSameAsVexa) && !check.agrees.count(name);
            check.recorded.clear();
            entry.run(state);
            CheckPicture(state, entry, name);
            state.SetItemsProcessed(state.iterations() * pixels);
            // kIsRate divides by the elapsed time: 1000 iterations of 307200 pixels are 307.2
            // megapixels, and in 0.1 s that reports 3072.
            state.counters["Mpx/s"] =
                benchmark::Counter(double(state.iterations()) * double(pixels) * 1e-6, benchmark::Counter::kIsRate);
        });
    }
}

Pixels16 RandomPixels(LONG width, LONG height, uint32_t seed)
{
    Pixels16 pixels{width, height, std::vector<WORD>(size_t(width) * size_t(height))};
    std::mt19937 random(seed);
    // The generator yields 32 bits; the low 16 become the pixel.
    for (WORD& pixel : pixels.data) pixel = WORD(random());
    return pixels;
}

bool Load(CVexaSurface& surface, const Pixels16& pixels)
{
    if (FAILED(surface.CreateSurface(0, DWORD(pixels.width), DWORD(pixels.height)))) return false;
    const PixelView view(surface);
    if (!view.Valid()) return false;
    // Goes through At for each pixel, so the surface's row pitch need not equal the picture's
    // width.
    for (LONG y = 0; y < pixels.height; ++y)
        for (LONG x = 0; x < pixels.width; ++x) *view.At(x, y) = pixels.data[size_t(y) * size_t(pixels.width) + x];
    return true;
}

std::vector<Placement> FrameOf(Workload workload)
{
    if (workload == Workload::kTileMap8 || workload == Workload::kTileMap8Keyed) return TileMapFrame();
    return SpriteFrame(TraitsOf(workload).sprite);
}

void RecordPicture(const PixelView& screen)
{
    PictureCheck& check = Pictures();
    // An invalid view leaves recorded empty, which CheckPicture treats as nothing to compare.
    if (!check.wanted || !screen.Valid()) return;
    check.recorded.clear();
    // Stores logical pixels row by row, so pitch and padding stay out of the comparison.
    for (LONG y = 0; y < screen.Height(); ++y)
        for (LONG x = 0; x < screen.Width(); ++x) check.recorded.push_back(*screen.At(x, y));
}

AlphaPicture AlphaPictureOf(Workload workload)
{
    if (workload == Workload::kAlpha64) return RandomAlphaPicture(SheetWidth(kSpriteSize), kSpriteSize, 11);
    const ScreenSize screen = TraitsOf(workload).screen;
    return RandomAlphaPicture(screen.width, screen.height, 13);
}

std::vector<Placement> AlphaFrameOf(Workload workload)
{
    if (workload == Workload::kAlpha64) return SpriteFrame();
    const ScreenSize screen = TraitsOf(workload).screen;
    return {{0, 0, {0, 0, screen.width, screen.height}}};
}

Pixels16 StretchSource() { return RandomPixels(kScreenWidth / 2, kScreenHeight / 2, 17); }
Pixels16 RotateSource() { return RandomPixels(128, 128, 19); }

const std::vector<RECT>& FillFrame()
{
    // 31 rectangles: about as many pixels as the screen.
    static const std::vector<RECT> frame = [] {
        std::mt19937 random(23);
        // Both bounds are inclusive: the last column is 540, where a rectangle ends at 640, the
        // exclusive right edge of the screen.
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
    // The + 1 counts both end points: from (10, 20) to (13, 25) is max(3, 5) + 1 = 6 pixels, and a
    // line of zero length counts 1.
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
            // Separate initialisers fix the order of the draws as x1, y1, x2, y2; reordering them
            // would change the lines for the same seed.
            const LONG x1 = LONG(random() % kScreenWidth), y1 = LONG(random() % kScreenHeight);
            const LONG x2 = LONG(random() % kScreenWidth), y2 = LONG(random() % kScreenHeight);
            all.push_back({x1, y1, x2, y2});
        }
        return all;
    }();
    return lines;
}

}  // namespace vexa::bench
