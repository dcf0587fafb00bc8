// The workloads that VexaDraw and the other raster libraries run side by
// side, each on the same pixels from the same seeds: every library's run of a
// workload is registered as "<workload>/<peer>" and reports the pixels it
// drew per second ("Mpx/s", also items_per_second), so that one run gives the
// ratios. A peer's source file enlists its runs at start-up; the registration
// then orders them by workload, so that the runs of one workload follow one
// another.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "scene.h"

namespace vexa::bench {

enum class Workload {
    kCopyScreen,           // 640 x 480 copy
    kKeyed64,              // a frame of colour-keyed 64 x 64 sprites
    kKeyed8,               // a frame of colour-keyed 8 x 8 sprites
    kOpacity128,           // a frame of 64 x 64 sprites at opacity 128
    kOpacity100,           // the same at opacity 100
    kAlpha64,              // a frame of 64 x 64 sprites with per-pixel alpha
    kAlphaScreen,          // per-pixel alpha over the whole screen
    kFillScreen,           // 640 x 480 fill
    kFillScreenOpacity100, // the same at opacity 100
    kFillScreenOpacity128, // and at 128
    kFill100,              // a frame of 100 x 100 fills
    kFill100Opacity100,
    kFill100Opacity128,
    kStretch,              // 320 x 240 doubled onto the screen, nearest pixel
    kRotate,               // 128 x 128 turned by 30 degrees and scaled to 150 %
    kLines,                // 1000 one-pixel lines
    kAntialiasedLines,     // the same lines antialiased
    kGradient,             // a 640 x 480 top-to-bottom gradient
    kCount
};

using Run = void (*)(benchmark::State&);

// Adds a peer's run of a workload; returns true, for use in a static
// initialiser.
bool Enlist(Workload workload, const char* peer, Run run);

// Registers every enlisted run as "<workload>/<peer>", in workload order,
// each counting the pixels of its workload.
void RegisterComparisons();

// Runs draw() once per iteration; it returns whether it succeeded.
template <class Draw>
void Repeat(benchmark::State& state, Draw draw)
{
    for (auto _ : state) {
        if (!draw()) {
            state.SkipWithError("drawing failed");
            break;
        }
        benchmark::ClobberMemory();
    }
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

// The source of kAlpha64, a sheet of two 64 x 64 sprites, or of
// kAlphaScreen, a screen-size picture.
AlphaPicture AlphaPictureOf(Workload workload);
// The calls of kAlpha64's frame, or kAlphaScreen's one call at (0, 0).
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
