// The physical limit of the copies and plain fills: memcpy and memset of the
// same bytes in the same memory; for the keyed sprites, memcpy of only the
// pixels that are not the key.
#include <cstring>

#include "comparison.h"

using namespace vexa::bench;

namespace {

size_t ScreenBytes(const PixelView& screen) { return size_t(screen.Width()) * size_t(screen.Height()) * sizeof(WORD); }

template <Workload kWorkload>
void CopyScreen(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen()), source(scene.ScreenSource());
    if (!destination.Contiguous() || !source.Contiguous()) return state.SkipWithError("pixels not in one block");
    Repeat(state, destination, [&] {
        std::memcpy(destination.At(0, 0), source.At(0, 0), ScreenBytes(destination));
        return true;
    });
}

// memset stores a byte: its picture is not the fill colour's.
template <Workload kWorkload>
void FillScreen(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    const PixelView destination(scene.Screen());
    if (!destination.Contiguous()) return state.SkipWithError("pixels not in one block");
    Repeat(state, destination, [&] {
        std::memset(destination.At(0, 0), 0x5A, ScreenBytes(destination));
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
    Repeat(state, destination, [&] {
        for (const RECT& rect : rects)
            for (LONG y = rect.top; y < rect.bottom; ++y)
                std::memset(destination.At(rect.left, y), 0x5A, size_t(rect.right - rect.left) * sizeof(WORD));
        return true;
    });
}

// One run of pixels that are not the key, as offsets in pixels from the
// screen's and the sheet's pixel (0, 0).
struct VisibleRun {
    ptrdiff_t destination, source;
    size_t count;
};

// The visible runs of every row of every sprite of a frame, in drawing order.
std::vector<VisibleRun> VisibleRuns(const PixelView& screen, const PixelView& sheet, WORD key,
                                    const std::vector<Placement>& frame)
{
    std::vector<VisibleRun> runs;
    const ptrdiff_t screenPitch = screen.Pitch() / ptrdiff_t(sizeof(WORD));
    const ptrdiff_t sheetPitch = sheet.Pitch() / ptrdiff_t(sizeof(WORD));
    for (const Placement& sprite : frame)
        for (LONG y = sprite.source.top; y < sprite.source.bottom; ++y) {
            const ptrdiff_t row = sprite.y + y - sprite.source.top;
            for (LONG x = sprite.source.left; x < sprite.source.right;) {
                if (*sheet.At(x, y) == key) {
                    ++x;
                    continue;
                }
                const LONG start = x;
                while (x < sprite.source.right && *sheet.At(x, y) != key) ++x;
                runs.push_back({row * screenPitch + sprite.x + start - sprite.source.left, y * sheetPitch + start,
                                size_t(x - start)});
            }
        }
    return runs;
}

// The keyed sprites with the key test done before timing: what is left is
// moving the visible pixels.
template <Workload kWorkload>
void KeyedRuns(benchmark::State& state)
{
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    if (!scene.Ready()) return state.SkipWithError("scene set-up failed");
    CVexaSurface& sheetSurface = scene.Sheet(traits.sprite, traits.key);
    DWORD key = 0;
    const bool keyKnown = SUCCEEDED(sheetSurface.ColorrefToNative(kColorKey, &key));
    const PixelView screen(scene.Screen()), sheet(sheetSurface);
    if (!keyKnown || !screen.Upright() || !sheet.Upright()) return state.SkipWithError("pixels not upright");
    const std::vector<VisibleRun> runs = VisibleRuns(screen, sheet, WORD(key), FrameOf(kWorkload));
    WORD* const destination = screen.At(0, 0);
    const WORD* const source = sheet.At(0, 0);
    Repeat(state, screen, [&] {
        for (const VisibleRun& run : runs)
            std::memcpy(destination + run.destination, source + run.source, run.count * sizeof(WORD));
        return true;
    });
}

// The copies and the keyed runs draw VexaDraw's pictures.
[[maybe_unused]] const bool kEnlisted =
    EnlistEach(kCopies, "memcpy", []<Workload w>() -> Run { return CopyScreen<w>; }, Picture::kSameAsVexa) &&
    EnlistEach(kFills, "memset", []<Workload w>() -> Run { return FillScreen<w>; }) &&
    Enlist(kFill100, "memset", Fill100) &&
    EnlistEach(kKeyedSprites, "memcpy", []<Workload w>() -> Run { return KeyedRuns<w>; }, Picture::kSameAsVexa);

}  // namespace
