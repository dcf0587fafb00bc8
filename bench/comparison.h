// The workloads that VexaDraw and the other raster libraries run side by
// side, each on the same pixels from the same seeds: every library's run of a
// workload is registered as "<workload>/<peer>" and reports the pixels it
// drew per second ("Mpx/s", also items_per_second), so that one run gives the
// ratios. A peer's source file enlists its runs at start-up; the registration
// then orders them by workload, so that the runs of one workload follow one
// another. Where a peer's formulas agree with VexaDraw's, its picture is
// checked against VexaDraw's once (see Picture).
//
// A workload is added with an enumerator of Workload and its traits in
// comparison.cpp (at the same place in both lists, which is its place in the
// table), its pixel count in PixelsOf when it is not a frame's worth, and a
// run in each peer's file, enlisted there with Enlist.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scene.h"

namespace vexa::bench {

enum class Workload {
    kCopy320x240,  // a copy of a whole screen of the size
    kCopy640x480,
    kCopy1920x1080,
    kCopy3840x2160,
    kKeyed64Disc,  // a frame of colour-keyed sprites of the size, keyed in the shape
    kKeyed64Speckled,
    kKeyed16Disc,
    kKeyed16Speckled,
    kKeyed8Disc,
    kKeyed8Speckled,
    kTileMap8,       // the screen covered by 8 x 8 tiles, plain
    kTileMap8Keyed,  // and colour-keyed
    kOpacity128Sprites64,  // a frame of sprites of the size at the opacity
    kOpacity100Sprites64,
    kOpacity100Sprites16,
    kOpacity100Sprites8,
    kOpacity128Sprites8,
    kAlpha64,            // a frame of 64 x 64 sprites with per-pixel alpha
    kAlphaScreen,        // per-pixel alpha over the whole screen
    kAlpha3840x2160,     // and over a 3840 x 2160 one
    kFill320x240,        // a fill of a whole screen of the size
    kFill640x480,
    kFill1920x1080,
    kFill3840x2160,
    kFillScreenOpacity100,  // a 640 x 480 fill at opacity 100
    kFillScreenOpacity128,  // and at 128
    kFill100,               // a frame of 100 x 100 fills
    kFill100Opacity100,
    kFill100Opacity128,
    kStretch,           // 320 x 240 doubled onto the screen, nearest pixel
    kRotate,            // 128 x 128 turned by 30 degrees and scaled to 150 %
    kLines,             // 1000 one-pixel lines
    kAntialiasedLines,  // the same lines antialiased
    kGradient,          // a 640 x 480 top-to-bottom gradient
    kCount
};

// What a run needs to know of its workload beyond what its code does.
struct WorkloadTraits {
    const char* name;                 // in the benchmark names and the table
    ScreenSize screen = kScreenSize;  // of the display drawn on
    LONG sprite = 0;                  // the sprites' side; 0 when there are none
    KeyShape key = KeyShape::kDisc;   // of the keyed sprites
    DWORD opacity = 0;                // of translucent sprites and fills; 0 for none
};

const WorkloadTraits& TraitsOf(Workload workload);

// The workload's display, opened and painted.
inline Scene SceneOf(Workload workload) { return Scene(TraitsOf(workload).screen); }

// Whether a peer's run draws exactly VexaDraw's picture of the workload:
// where the formulas agree, the screen after the run's first draw is
// checked once against VexaDraw's, and a run that differs fails.
enum class Picture { kOwn, kSameAsVexa };

using Run = void (*)(benchmark::State&);

// Adds a peer's run of a workload; returns true, for use in a static
// initialiser.
bool Enlist(Workload workload, const char* peer, Run run, Picture picture = Picture::kOwn);

// Enlists runOf.template operator()<w>() for each w of kWorkloads, the same
// run template for a group of workloads: a template lambda
// []<Workload w>() -> Run { return Copy<w>; }.
template <Workload... kWorkloads>
struct Workloads {};

template <Workload... kWorkloads, class RunOf>
bool EnlistEach(Workloads<kWorkloads...>, const char* peer, RunOf runOf, Picture picture = Picture::kOwn)
{
    return (Enlist(kWorkloads, peer, runOf.template operator()<kWorkloads>(), picture) && ...);
}

// The calls of a frame of sprites or tiles: SpriteFrame of the workload's
// sprite size, or TileMapFrame for the tile maps.
std::vector<Placement> FrameOf(Workload workload);

// The groups of workloads one run template draws.
using enum Workload;
constexpr Workloads<kCopy320x240, kCopy640x480, kCopy1920x1080, kCopy3840x2160> kCopies{};
constexpr Workloads<kFill320x240, kFill640x480, kFill1920x1080, kFill3840x2160> kFills{};
constexpr Workloads<kKeyed64Disc, kKeyed64Speckled, kKeyed16Disc, kKeyed16Speckled, kKeyed8Disc, kKeyed8Speckled,
                    kTileMap8Keyed>
    kKeyedSprites{};
constexpr Workloads<kOpacity128Sprites64, kOpacity100Sprites64, kOpacity100Sprites16, kOpacity100Sprites8,
                    kOpacity128Sprites8>
    kOpacitySprites{};
constexpr Workloads<kAlpha64, kAlphaScreen, kAlpha3840x2160> kAlphas{};

// Registers every enlisted run as "<workload>/<peer>", in workload order,
// VexaDraw's runs first, each counting the pixels of its workload.
void RegisterComparisons();

// Keeps a copy of the screen's pixels when the run that is running is to
// have its picture checked.
void RecordPicture(const PixelView& screen);

// Runs draw() once per iteration; it returns whether it succeeded.
template <class Draw>
void RepeatTimed(benchmark::State& state, Draw& draw)
{
    for (auto _ : state) {
        if (!draw()) {
            state.SkipWithError("drawing failed");
            break;
        }
        benchmark::ClobberMemory();
    }
}

// Draws once, which also does what a library prepares on first use (SDL's
// run-length encoding, for one), and records the picture of screen, the
// scene's screen held by the run; then times draw().
template <class Draw>
void Repeat(benchmark::State& state, const PixelView& screen, Draw draw)
{
    if (!draw()) return state.SkipWithError("drawing failed");
    RecordPicture(screen);
    RepeatTimed(state, draw);
}

// The same for runs that draw through VexaDraw, which needs the screen's
// pixels free while it draws: they are held only to be recorded.
template <class Draw>
void Repeat(benchmark::State& state, Scene& scene, Draw draw)
{
    if (!draw()) return state.SkipWithError("drawing failed");
    RecordPicture(PixelView(scene.Screen()));
    RepeatTimed(state, draw);
}

// Colours the workloads draw with, and the gradient's end colours.
constexpr COLORREF kFillColor = 0x00287850;
constexpr COLORREF kLineColor = 0x00FFC080;
constexpr COLORREF kGradientFirst = 0x00102030;
constexpr COLORREF kGradientLast = 0x00F0E0D0;

constexpr BYTE RedOf(COLORREF color) { return BYTE(color); }
constexpr BYTE GreenOf(COLORREF color) { return BYTE(color >> 8); }
constexpr BYTE BlueOf(COLORREF color) { return BYTE(color >> 16); }

// A 5-6-5 pixel widened to 8 bits per channel by repeating its top bits, as
// 0xRRGGBB.
constexpr uint32_t Rgb888Of(WORD pixel)
{
    const uint32_t r = pixel >> 11, g = pixel >> 5 & 0x3F, b = pixel & 0x1F;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Logical pixels row after row. The other libraries draw on the surfaces'
// own memory, held through a PixelView while they run.
struct Pixels16 {
    LONG width = 0, height = 0;
    std::vector<WORD> data;
};

// Fixed-seed random 5-6-5 pixels.
Pixels16 RandomPixels(LONG width, LONG height, uint32_t seed);
// Creates surface at the size of pixels and copies them in.
bool Load(CVexaSurface& surface, const Pixels16& pixels);

// The per-pixel alpha sources: a 5-6-5 colour and an 8-bit alpha per pixel,
// a third of them transparent, a third opaque, a third in between.
struct AlphaPicture {
    LONG width = 0, height = 0;
    Pixels16 colours;
    std::vector<BYTE> alphas;
};

// The source of kAlpha64, a sheet of two 64 x 64 sprites, or of the
// screen-size workloads, a picture of the screen's size.
AlphaPicture AlphaPictureOf(Workload workload);
// The calls of kAlpha64's frame, or the one call at (0, 0) of the others.
std::vector<Placement> AlphaFrameOf(Workload workload);

// The sources of the stretch and the rotation, and the rotation's fixed
// parameters.
Pixels16 StretchSource();  // 320 x 240
Pixels16 RotateSource();   // 128 x 128
constexpr double kRotationDegrees = 30.0;
constexpr double kRotationScale = 1.5;

// The 100 x 100 rectangles of one kFill100 frame, wholly on screen.
constexpr LONG kFillSize = 100;
const std::vector<RECT>& FillFrame();

struct Line {
    LONG x1, y1, x2, y2;
};
// The 1000 lines of kLines and kAntialiasedLines, inside the screen.
const std::vector<Line>& Lines();
// Their length in pixels, counted along each line's major axis.
int64_t LinePixels();

}  // namespace vexa::bench
