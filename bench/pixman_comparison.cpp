// pixman's runs of the comparison workloads: images over the scene's own
// pixels, drawn with pixman_image_composite32 and pixman_fill.
#include <pixman.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "comparison.h"

using namespace vexa::bench;

namespace {

using Image = std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)>;

// A null pointer makes an empty Image: the set-up tests catch it where an image is required, and
// Composite passes it on as "no mask". The deleter runs only for a non-null pointer.
Image Own(pixman_image_t* image) { return Image(image, pixman_image_unref); }

Image Wrap(void* pixels, LONG width, LONG height, LONG pitch, pixman_format_code_t format)
{
    // The pixels are not copied: pixman works on the caller's memory, which must outlive the
    // Image. The pitch is in bytes here, while pixman_fill counts its stride in 32-bit words.
    return Own(pixman_image_create_bits(format, width, height, static_cast<uint32_t*>(pixels), pitch));
}

// pixman takes rows that start on 32-bit words.
Image Wrap(const PixelView& view)
{
    // A view that holds no buffer fails Upright(), so At() is reached only with a held one. The
    // second test turns away pitches such as 1282 bytes, a tight row of 641 pixels.
    if (!view.Upright() || view.Pitch() % 4 != 0) return Own(nullptr);
    return Wrap(view.At(0, 0), view.Width(), view.Height(), view.Pitch(), PIXMAN_r5g6b5);
}

Image Wrap(Pixels16& pixels)
{
    // Rows are tight, width * 2 bytes, so the width has to be even for each row to start on a
    // 32-bit word. The non-const reference also keeps a temporary, whose pixels would be gone
    // after the call, from binding here.
    return Wrap(pixels.data.data(), pixels.width, pixels.height, LONG(pixels.width * sizeof(WORD)), PIXMAN_r5g6b5);
}

// pixman's colours have 16 bits per channel and are multiplied by alpha.
pixman_color_t ColorOf(COLORREF color, BYTE alpha)
{
    // Adding 127 rounds the division to the nearest, and 257 spreads 0..255 over 0..65535 exactly
    // (255 * 257 = 65535). Value 200 at alpha 128 gives 25727 / 255 = 100, stored as 25700; at
    // alpha 255 a value keeps its full weight.
    const auto channel = [alpha](BYTE value) { return uint16_t((value * alpha + 127) / 255 * 257); };
    return {channel(RedOf(color)), channel(GreenOf(color)), channel(BlueOf(color)), uint16_t(alpha * 257)};
}

Image Solid(COLORREF color, BYTE alpha)
{
    // pixman keeps its own copy of the colour, so the local may go. The image has no edges, which
    // lets it serve as source or mask for a rectangle of any size.
    const pixman_color_t solid = ColorOf(color, alpha);
    return Own(pixman_image_create_solid_fill(&solid));
}

void Composite(pixman_op_t op, const Image& source, const Image& mask, const Image& destination, const RECT& from,
               LONG x, LONG y)
{
    // The size comes from the source rectangle, whose right and bottom are exclusive: {64, 0, 128,
    // 64} draws 64 x 64 pixels at x, y. The mask is read from its own origin, which suits the
    // solid masks used here.
    pixman_image_composite32(op, source.get(), mask.get(), destination.get(), from.left, from.top, 0, 0, x, y,
                             from.right - from.left, from.bottom - from.top);
}

// For the workloads that open the default Scene; those templated on a workload take WholeScreenOf
// instead.
constexpr RECT kWholeScreen = {0, 0, kScreenWidth, kScreenHeight};

RECT WholeScreenOf(Workload workload)
{
    const ScreenSize screen = TraitsOf(workload).screen;
    return {0, 0, screen.width, screen.height};
}

template <Workload kWorkload>
void Copy(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    // The views hold both buffers for the whole run. Locals are destroyed in reverse order, so the
    // images go first, then the views release the buffers, and the scene closes last; keep the
    // declarations in this order.
    const PixelView screen(scene.Screen()), picture(scene.ScreenSource());
    const Image destination = Wrap(screen), source = Wrap(picture);
    if (!scene.Ready() || !destination || !source) return state.SkipWithError("scene set-up failed");
    Repeat(state, screen, [&] {
        // SRC overwrites the destination, and pixman knows no colour key, so the key-coloured
        // surroundings of the discs are copied like other pixels. The composite returns no status,
        // hence the constant true.
        Composite(PIXMAN_OP_SRC, source, Own(nullptr), destination, WholeScreenOf(kWorkload), 0, 0);
        return true;
    });
}

// The opaque sprites through a solid mask of the opacity.
template <Workload kWorkload>
void OpacitySprites(benchmark::State& state)
{
    const WorkloadTraits& traits = TraitsOf(kWorkload);
    Scene scene = SceneOf(kWorkload);
    const PixelView screen(scene.Screen()), sheetPixels(scene.Sheet(traits.sprite));
    // Only the mask's alpha weighs the source, so its colour can be 0. With opacity 100 each sheet
    // pixel counts 100 / 255 and the destination the rest, since r5g6b5 itself has no alpha.
    const Image destination = Wrap(screen), sheet = Wrap(sheetPixels), mask = Solid(0, BYTE(traits.opacity));
    if (!scene.Ready() || !destination || !sheet || !mask) return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = FrameOf(kWorkload);
    Repeat(state, screen, [&] {
        for (const Placement& sprite : frame)
            Composite(PIXMAN_OP_OVER, sheet, mask, destination, sprite.source, sprite.x, sprite.y);
        return true;
    });
}

// a8r8g8b8 as pixman keeps it: colour multiplied by alpha.
std::vector<uint32_t> PremultipliedArgb(const AlphaPicture& picture)
{
    std::vector<uint32_t> pixels;
    // One index serves both arrays, so colours.data must hold at least as many pixels as alphas.
    for (size_t i = 0; i < picture.alphas.size(); ++i) {
        const uint32_t rgb = Rgb888Of(picture.colours.data[i]), alpha = picture.alphas[i];
        uint32_t premultiplied = alpha << 24;
        // Each rounded product is at most alpha, so no channel spills into its neighbour and no
        // colour exceeds its alpha, as OVER expects. Channel 128 at alpha 100 gives 12927 / 255 =
        // 50.
        for (int shift = 0; shift < 24; shift += 8)
            premultiplied |= ((rgb >> shift & 0xFF) * alpha + 127) / 255 << shift;
        pixels.push_back(premultiplied);
    }
    return pixels;
}

template <Workload kWorkload>
void Alpha(benchmark::State& state)
{
    Scene scene = SceneOf(kWorkload);
    const AlphaPicture picture = AlphaPictureOf(kWorkload);
    // The source image reads this vector in place, so it is declared before the image and must not
    // be resized while the image exists.
    std::vector<uint32_t> argb = PremultipliedArgb(picture);
    const PixelView screen(scene.Screen());
    const Image destination = Wrap(screen);
    const Image source =
        Wrap(argb.data(), picture.width, picture.height, LONG(picture.width * sizeof(uint32_t)), PIXMAN_a8r8g8b8);
    if (!scene.Ready() || !destination || !source) return state.SkipWithError("scene set-up failed");
    const std::vector<Placement> frame = AlphaFrameOf(kWorkload);
    Repeat(state, screen, [&] {
        for (const Placement& sprite : frame)
            Composite(PIXMAN_OP_OVER, source, Own(nullptr), destination, sprite.source, sprite.x, sprite.y);
        return true;
    });
}

// A fill is pixman_fill of the 5-6-5 pixel; a translucent one composites a
// solid colour OVER the rectangle.
bool FillAll(const PixelView& screen, const Image& destination, const Image& color, WORD pixel, DWORD opacity,
             const std::vector<RECT>& rects)
{
    // A failed fill is remembered without ending the loop, so the rest of the frame is still
    // drawn.
    bool filled = true;
    // Opacity 0 stands for a plain fill, not an invisible one. The stride passed to pixman_fill is
    // in 32-bit words; the division by 4 is exact because Wrap has already refused other pitches.
    // In the translucent branch the opacity is already in the alpha of color.
    for (const RECT& rect : rects)
        if (opacity == 0)
            filled &= pixman_fill(reinterpret_cast<uint32_t*>(screen.At(0, 0)), int(screen.Pitch() / 4), 16,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, pixel) != 0;
        else
            Composite(PIXMAN_OP_OVER, color, Own(nullptr), destination,
                      {0, 0, rect.right - rect.left, rect.bottom - rect.top}, rect.left, rect.top);
    return filled;
}

// The whole screen, or the frame of 100 x 100 fills.
template <Workload kWorkload, bool kWhole>
void Fill(benchmark::State& state)
{
    const DWORD opacity = TraitsOf(kWorkload).opacity;
    Scene scene = SceneOf(kWorkload);
    DWORD native = 0;
    // pixman_fill stores the given value as it is, so the colour has to be converted to the
    // surface's own pixel format first.
    const bool colorKnown = SUCCEEDED(scene.Screen().ColorrefToNative(kFillColor, &native));
    const PixelView screen(scene.Screen());
    // For a plain fill the solid image is made opaque and never drawn, yet it still has to exist
    // to pass the set-up test below.
    const Image destination = Wrap(screen), color = Solid(kFillColor, opacity ? BYTE(opacity) : 255);
    if (!scene.Ready() || !colorKnown || !destination || !color) return state.SkipWithError("scene set-up failed");
    const std::vector<RECT> rects = kWhole ? std::vector<RECT>{WholeScreenOf(kWorkload)} : FillFrame();
    Repeat(state, screen, [&] { return FillAll(screen, destination, color, WORD(native), opacity, rects); });
}

// pixman's transforms take destination coordinates to source coordinates.
bool SetTransform(const Image& image, const pixman_f_transform& transform)
{
    pixman_transform_t fixed;
    // The conversion to 16.16 fixed point fails when a coefficient does not fit, and the chain
    // then stops before the image is touched. The image must not be null, so callers test it first
    // in the same condition.
    return pixman_transform_from_pixman_f_transform(&fixed, &transform) &&
           pixman_image_set_transform(image.get(), &fixed) &&
           pixman_image_set_filter(image.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
}

void Stretch(benchmark::State& state)
{
    Scene scene;
    Pixels16 pixels = StretchSource();
    const PixelView screen(scene.Screen());
    const Image destination = Wrap(screen), source = Wrap(pixels);
    pixman_f_transform halve;
    // The factor is source size over screen size because the transform starts from the
    // destination. For a source 320 wide it is 0.5: the centre of destination pixel 5 is 5.5,
    // which maps to 2.75, source pixel 2.
    pixman_f_transform_init_scale(&halve, double(pixels.width) / kScreenWidth, double(pixels.height) / kScreenHeight);
    if (!scene.Ready() || !destination || !source || !SetTransform(source, halve))
        return state.SkipWithError("scene set-up failed");
    Repeat(state, screen, [&] {
        // Under a transform the source rectangle is given in coordinates before the transform, so
        // it has the screen's size, not that of the smaller picture.
        Composite(PIXMAN_OP_SRC, source, Own(nullptr), destination, kWholeScreen, 0, 0);
        return true;
    });
}

// Turned and scaled about the centre of the screen. Outside the source the
// picture is transparent, so OVER leaves the destination there unchanged; the
// composite covers the square that bounds the turned picture.
void Rotate(benchmark::State& state)
{
    Scene scene;
    Pixels16 pixels = RotateSource();
    const PixelView screen(scene.Screen());
    const Image destination = Wrap(screen), source = Wrap(pixels);
    const double angle = kRotationDegrees * std::numbers::pi / 180;
    pixman_f_transform inverse;
    // Each later call is applied after the ones before it: the screen's centre moves to the
    // origin, the turn and then the scale are undone, and the origin moves to the picture's
    // centre. So (320, 240) maps to (width / 2, height / 2). Changing the order would turn the
    // picture about another point.
    pixman_f_transform_init_translate(&inverse, -kScreenWidth / 2.0, -kScreenHeight / 2.0);
    pixman_f_transform_rotate(&inverse, nullptr, std::cos(-angle), std::sin(-angle));
    pixman_f_transform_scale(&inverse, nullptr, 1 / kRotationScale, 1 / kRotationScale);
    pixman_f_transform_translate(&inverse, nullptr, pixels.width / 2.0, pixels.height / 2.0);
    if (!scene.Ready() || !destination || !source || !SetTransform(source, inverse))
        return state.SkipWithError("scene set-up failed");
    // Half the side of the upright square around a turned square. It uses the width alone, so the
    // picture must be square, and the sum of cosine and sine holds for angles from 0 to 90
    // degrees. A side of 100 at scale 1 and 45 degrees gives 70.7, rounded up to 71.
    const LONG half = LONG(std::ceil(pixels.width * kRotationScale / 2 * (std::cos(angle) + std::sin(angle))));
    const RECT bounds = {kScreenWidth / 2 - half, kScreenHeight / 2 - half, kScreenWidth / 2 + half,
                         kScreenHeight / 2 + half};
    Repeat(state, screen, [&] {
        // The transform expects screen coordinates, so the same bounds serve as source rectangle
        // and destination position. pixman clips whatever lies off the screen.
        Composite(PIXMAN_OP_OVER, source, Own(nullptr), destination, bounds, bounds.left, bounds.top);
        return true;
    });
}

void Gradient(benchmark::State& state)
{
    Scene scene;
    const PixelView screen(scene.Screen());
    const Image destination = Wrap(screen);
    // Both points have x = 0, so the colour changes only down the screen. The coordinates are
    // 16.16 fixed point, as are the stops' positions, which run from 0 to pixman_fixed_1.
    const pixman_point_fixed_t top = {0, 0}, bottom = {0, pixman_int_to_fixed(kScreenHeight)};
    const pixman_gradient_stop_t stops[] = {{0, ColorOf(kGradientFirst, 255)},
                                            {pixman_fixed_1, ColorOf(kGradientLast, 255)}};
    const Image gradient = Own(pixman_image_create_linear_gradient(&top, &bottom, stops, 2));
    if (!scene.Ready() || !destination || !gradient) return state.SkipWithError("scene set-up failed");
    Repeat(state, screen, [&] {
        Composite(PIXMAN_OP_SRC, gradient, Own(nullptr), destination, kWholeScreen, 0, 0);
        return true;
    });
}

// The copies and plain fills draw VexaDraw's pictures, and so does the
// doubling: the nearest pixel to the centre of destination pixel x is source
// pixel x / 2 in both. pixman blends, turns and makes gradients by its own
// formulas.
[[maybe_unused]] const bool kEnlisted =
    EnlistEach(kCopies, "pixman", []<Workload w>() -> Run { return Copy<w>; }, Picture::kSameAsVexa) &&
    EnlistEach(kOpacitySprites, "pixman", []<Workload w>() -> Run { return OpacitySprites<w>; }) &&
    EnlistEach(kAlphas, "pixman", []<Workload w>() -> Run { return Alpha<w>; }) &&
    EnlistEach(kFills, "pixman", []<Workload w>() -> Run { return Fill<w, true>; }, Picture::kSameAsVexa) &&
    EnlistEach(Workloads<kFillScreenOpacity100, kFillScreenOpacity128>{}, "pixman",
               []<Workload w>() -> Run { return Fill<w, true>; }) &&
    Enlist(kFill100, "pixman", Fill<kFill100, false>, Picture::kSameAsVexa) &&
    EnlistEach(Workloads<kFill100Opacity100, kFill100Opacity128>{}, "pixman",
               []<Workload w>() -> Run { return Fill<w, false>; }) &&
    Enlist(kStretch, "pixman", Stretch, Picture::kSameAsVexa) && Enlist(kRotate, "pixman", Rotate) &&
    Enlist(kGradient, "pixman", Gradient);

}  // namespace
