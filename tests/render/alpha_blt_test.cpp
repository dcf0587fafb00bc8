/*
 * Runs random and fixed alpha blits on real surfaces and compares the result code and all pixels
 * with plain pictures worked out beside them. A random case draws its surfaces, clip rectangle,
 * rectangles and opacity from one seeded generator, lets the reference draw into a snapshot taken
 * beforehand, then makes the real call and compares. The fixed scenes share small surfaces that
 * Open recreates for an orientation and pixel format. Surfaces have to be created after the
 * display is opened in its orientation, otherwise the blits refuse them. Several tests also count
 * the cases that really drew, so that agreement on refusals alone can't pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "render/alpha_blt_reference.h"
#include "render/alpha_sources_fill.h"
#include "render/kernels/alpha_kernels.h"

// Stands in the global namespace, where RECT is found, so that argument-dependent lookup reaches
// it from googletest's message templates; inside the unnamed namespace below they would not find
// it.
std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

using namespace vexa;
using namespace vexa::test;

// The opacity of a random case: none (the flag clear, most often) or the FX
// value.
const std::optional<DWORD> kOpacities[] = {std::nullopt, std::nullopt, std::nullopt, 0u, 1u, 128u, 200u, 255u};

// Gives a value from 0 to n - 1. n must be positive, as a remainder by zero is undefined; callers
// whose range can shrink to nothing therefore add 1 or take a maximum with 1 first.
LONG Below(std::mt19937& random, LONG n) { return LONG(random() % DWORD(n)); }

// Widens the 16-bit pixels to DWORD, row by row in logical order, so that Elements::At(x, y) finds
// them at y * width + x whatever the orientation of the surface.
Elements LogicalElements(CVexaSurface& surface)
{
    Elements elements{{}, LONG(surface.GetWidth()), LONG(surface.GetHeight())};
    for (WORD pixel : Snapshot(surface)) elements.values.push_back(pixel);
    return elements;
}

Elements LogicalElements(CVexaRGBASurface& surface)
{
    // The element size differs between the two layouts, so the layout is asked before an element
    // is read; reading a 16-bit surface as 32-bit elements would merge neighbours. Both end up as
    // one DWORD per element, which lets the reference treat them alike.
    Elements elements{{}, LONG(surface.GetWidth()), LONG(surface.GetHeight())};
    for (LONG y = 0; y < elements.height; ++y)
        for (LONG x = 0; x < elements.width; ++x)
            elements.values.push_back(IsRgba16Surface(surface) ? RgbaElement<WORD>(surface, x, y)
                                                               : RgbaElement<uint32_t>(surface, x, y));
    return elements;
}

// Fills the logical area with one value, cut to 16 bits. On an alpha surface 0 keeps the
// destination and WhiteOf(format) lets the source through completely.
void Paint(CVexaSurface& surface, DWORD value)
{
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) LogicalPixel(surface, x, y) = WORD(value);
}

// A rectangle of a width x height surface, now and then reaching past it.
RECT RandomRectIn(std::mt19937& random, LONG width, LONG height)
{
    RECT rect;
    rect.left = Below(random, width);
    rect.top = Below(random, height);
    // The extent is at least 1 and ends at the surface's edge at the latest: with a width of 20
    // and left 15, right is 16 to 20.
    rect.right = rect.left + 1 + Below(random, width - rect.left);
    rect.bottom = rect.top + 1 + Below(random, height - rect.top);
    // Widening after the fact leaves the surface just when the rectangle ended close to the edge.
    // In the example above right can become 22, which the calls have to refuse or clip.
    if (random() % 30 == 0) rect.right += 2;
    if (random() % 30 == 0) rect.bottom += 1;
    return rect;
}

// A source rectangle read at the offsets of a drawn rectangle: mostly as
// large or one larger, now and then one smaller.
RECT RandomSourceFor(std::mt19937& random, const RECT& drawn, LONG width, LONG height)
{
    // One time in 24 the extent is one smaller than the drawn one, which exercises the refusal of
    // a source that can't hold the drawn rectangle; otherwise it is equal or one larger. The lower
    // limit of 1 keeps a drawn extent of 1 from giving an empty source.
    auto extent = [&](int64_t drawnExtent) {
        return LONG(std::max<int64_t>(1, drawnExtent + (random() % 24 == 0 ? -1 : Below(random, 2))));
    };
    const LONG w = extent(RectWidth(drawn)), h = extent(RectHeight(drawn));
    // When the wanted extent is larger than the surface, the maximum with 1 leaves 0 as the sole
    // start, and the rectangle reaches past the far edge.
    const LONG left = Below(random, std::max(1, width - w + 1)), top = Below(random, std::max(1, height - h + 1));
    return {left, top, left + w, top + h};
}

// A clip rectangle half of the time, as SetClipper keeps it (empty: none).
RECT RandomClip(CVexaSurface& destination, std::mt19937& random)
{
    // An empty rectangle stands for no clipper throughout these helpers, and SetClipper is then
    // not called at all.
    if (random() % 2) return RECT{0, 0, 0, 0};
    const LONG dw = LONG(destination.GetWidth()), dh = LONG(destination.GetHeight());
    // Mostly a large part of the destination, now and then reaching past it.
    RECT wanted = {Below(random, dw / 2 + 2) - 1, Below(random, dh / 2 + 2) - 1, dw / 2 + 1 + Below(random, dw / 2 + 2),
                   dh / 2 + 1 + Below(random, dh / 2 + 2)};
    // By default the rectangle spans the middle: for a width of 10, left is -1 to 5 and right 6 to
    // 12, so it can't be empty. One time in four it is replaced by an arbitrary rectangle, which
    // may be as small as one pixel.
    if (random() % 4 == 0) wanted = RandomRectIn(random, dw, dh);
    EXPECT_EQ(destination.SetClipper(&wanted), VX_OK);
    // The rectangle is read back because the surface may keep something other than what was asked
    // for, and the reference has to clip by what the blit will really use.
    RECT clip;
    EXPECT_EQ(destination.GetClipper(&clip), VX_OK);
    return clip;
}

// Where an unscaled blit of a drawn rectangle lands: mostly where it fits
// when nothing clips it, mostly overlapping the clip rectangle otherwise.
POINT RandomPosition(std::mt19937& random, CVexaSurface& destination, const RECT& clip, const RECT& drawn)
{
    // Takes the final drawn rectangle, since its size decides which positions fit; the values
    // inside braces are evaluated left to right, so a seed reproduces the same x and y.
    const LONG dw = LONG(destination.GetWidth()), dh = LONG(destination.GetHeight());
    const LONG w = LONG(RectWidth(drawn)), h = LONG(RectHeight(drawn));
    // One time in ten the position ignores size and clip: x runs from -6 to dw + 1, so the blit
    // may stick out on any side or miss the destination altogether.
    if (random() % 10 == 0) return {Below(random, dw + 8) - 6, Below(random, dh + 8) - 6};
    if (IsEmptyRect(clip)) {
        if (w <= dw && h <= dh) return {Below(random, dw - w + 1), Below(random, dh - h + 1)};
        return {Below(random, dw + 8) - 6, Below(random, dh + 8) - 6};
    }
    // These ranges make at least one column and one row overlap the clip rectangle. With a clip
    // from 2 to 6 and a width of 3, x is 0 to 5: at 0 the last column touches column 2, at 5 the
    // first one touches column 5.
    return {clip.left - w + 1 + Below(random, LONG(RectWidth(clip)) + w - 1),
            clip.top - h + 1 + Below(random, LONG(RectHeight(clip)) + h - 1)};
}

// Where a stretch lands: mostly inside the destination when nothing clips
// it, mostly overlapping the clip rectangle otherwise, then up to twice the
// destination's size.
RECT RandomStretchTarget(std::mt19937& random, CVexaSurface& destination, const RECT& clip)
{
    // Without a clip rectangle a target larger than the destination is refused, so the size is
    // held to the destination's there; with one, the larger sizes test stretches whose sampling
    // starts well outside the visible part.
    const LONG scale = IsEmptyRect(clip) ? 1 : 2;
    const LONG w = 1 + Below(random, scale * LONG(destination.GetWidth()));
    const LONG h = 1 + Below(random, scale * LONG(destination.GetHeight()));
    const POINT at = RandomPosition(random, destination, clip, {0, 0, w, h});
    return {at.x, at.y, at.x + w, at.y + h};
}

// The rectangle a call passes: the whole surface is now and then passed as
// a null pointer.
RECT* PassRect(std::mt19937& random, RECT& rect, LONG width, LONG height)
{
    // A null pointer stands for the whole surface, so rect is overwritten to match and the
    // reference sees the same area as the call. Anything derived from rect, such as a source size
    // or a position, has to be computed after this.
    if (random() % 6 != 0) return &rect;
    rect = {0, 0, width, height};
    return nullptr;
}

// Flags and FX record of a random case.
struct RandomFx {
    // None means the opacity flag is clear, which draws as opaque; it differs from 0, which sets
    // the flag and draws nothing.
    std::optional<DWORD> opacity;
    DWORD flags;
    _VXALPHABLTFX fx;
};

RandomFx RandomOpacity(std::mt19937& random, bool withMirrors)
{
    // The list holds none three times in eight, and otherwise values that take each path: 0 draws
    // nothing, 128 is the half mode, 255 the opaque mode, 1 and 200 the general blend.
    RandomFx r{kOpacities[random() % std::size(kOpacities)], 0, {0}};
    if (r.opacity) {
        // The flag and the FX value are set together, so an FX value without its flag does not
        // occur in the random cases; a fixed scene covers that.
        r.flags |= VXALPHABLT_OPACITY;
        r.fx.dwOpacity = *r.opacity;
    }
    // The factor 0 to 3 gives no mirror, either one or both. This relies on the up-down flag being
    // the bit right above the left-right flag.
    if (withMirrors) r.flags |= random() % 4 * VXALPHABLT_MIRRORLEFTRIGHT;
    return r;
}

Mirroring MirroringOf(DWORD flags)
{
    // The order of the two members is left-right first, then up-down; swapping them would mirror
    // the reference along the wrong axis.
    return {(flags & VXALPHABLT_MIRRORLEFTRIGHT) != 0, (flags & VXALPHABLT_MIRRORUPDOWN) != 0};
}

// The orientation code of the context's walks, which the stretch references
// sample along.
int WalkCode(CVexaDraw& draw) { return OrientationCode(VexaAccess::Helper(&draw)->dwOrientation); }

// Runs fn with the format class of the case.
template <class Fn>
HRESULT InFormat(bool format555, Fn fn)
{
    // The format travels as the type of an empty argument, so that one generic lambda can name it
    // through decltype and instantiate the reference for it. The choice itself is made at run
    // time.
    return format555 ? fn(CVexaDisplay555{}) : fn(CVexaDisplay565{});
}

class AlphaBltTest : public DrawingTest {
protected:
    // Cases per random test; the minimum of drawing cases is derived from it, so both move
    // together.
    static constexpr int kCases = 2000;
};

// The shapes of the random alpha blits: stretched (AlphaBlt) or at an offset
// (AlphaBltFast), from a 16-bit source under an alpha surface or from an RGBA
// surface (in both layouts, taking turns every eight cases).
struct AlphaShape {
    // Becomes part of the googletest name as well as the label of the run, so it has to be unique
    // and made of letters, digits and underscores.
    const char* name;
    // Chooses AlphaBlt with a target rectangle and mirrors; otherwise AlphaBltFast gets a
    // position, has no mirrors and draws at the size of its source or alpha rectangle.
    bool stretched;
    // Chooses a single RGBA source, in which case the alpha surface and its rectangle stay unused.
    bool rgba;
};

// The four combinations of the two switches, each matching one overload that the random test
// calls.
constexpr AlphaShape kAlphaShapes[] = {
    {"StretchWithAnAlphaSurface", true, false},
    {"StretchFromAnRgbaSurface", true, true},
    {"OffsetWithAnAlphaSurface", false, false},
    {"OffsetFromAnRgbaSurface", false, true},
};

class AlphaBltRandomTest : public AlphaBltTest, public testing::WithParamInterface<AlphaShape> {};

// Random surfaces, rectangles, clip rectangles, mirrors and opacities of one
// shape, in every orientation and both formats, against the per-pixel
// reference.
TEST_P(AlphaBltRandomTest, MatchesTheReference)
{
    const AlphaShape shape = GetParam();
    // Counts the cases whose expected picture differs from the starting one, not merely those that
    // return VX_OK, as a call that is clipped away or has opacity 0 also succeeds.
    int drawn = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int c, std::mt19937& random, bool format555) {
        // Cases 0 to 7 use the 32-bit layout, 8 to 15 the 16-bit one, and so on.
        const bool rgba16 = shape.rgba && c / 8 % 2 == 1;
        CVexaSurface destination(&draw), source(&draw), alpha(&draw);
        CVexaRGBASurface rgbaSource(&draw);
        // The destination is 4 to 40 pixels wide and 3 to 30 high, while the sources start at a
        // single pixel, so that stretches both enlarge and shrink.
        const LONG dw = 4 + Below(random, 37), dh = 3 + Below(random, 28);
        LONG aw = 0, ah = 0, sw, sh;
        if (shape.rgba) {
            sw = 1 + Below(random, 20), sh = 1 + Below(random, 20);
        } else {
            aw = 1 + Below(random, 20), ah = 1 + Below(random, 20);
            // The colour surface is as large as the alpha surface or up to two larger, so most
            // alpha rectangles find enough source beneath them.
            sw = aw + Below(random, 3), sh = ah + Below(random, 3);
        }
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        if (shape.rgba) {
            ASSERT_EQ(rgbaSource.CreateSurface(rgba16 ? VXSURFACE_RGBA16 : 0, sw, sh), VX_OK);
        } else {
            ASSERT_EQ(source.CreateSurface(0, sw, sh), VX_OK);
            ASSERT_EQ(alpha.CreateSurface(0, aw, ah), VX_OK);
        }
        FillRandom(destination, random, format555);
        if (shape.rgba) {
            FillRgba(rgbaSource, random, format555);
        } else {
            FillRandom(source, random, format555);
            FillAlpha(alpha, random, format555);
        }

        // The clip rectangle comes before the target, because the target and the position are
        // placed in relation to it.
        const RECT clip = RandomClip(destination, random);
        RECT rect{}, alphaRect{}, sourceRect;
        RECT *passedRect = nullptr, *passedAlpha = nullptr, *passedSource;
        if (shape.stretched) rect = RandomStretchTarget(random, destination, clip);
        if (shape.rgba) {
            sourceRect = RandomRectIn(random, sw, sh);
            if (shape.stretched) passedRect = PassRect(random, rect, dw, dh);
        } else {
            if (shape.stretched) passedRect = PassRect(random, rect, dw, dh);
            // The alpha rectangle has to be final before the source is chosen: PassRect may
            // enlarge it to the whole surface, and RandomSourceFor takes its size from it. With
            // the steps swapped the source would often be too small and most cases would end as
            // refusals.
            alphaRect = RandomRectIn(random, aw, ah);
            passedAlpha = PassRect(random, alphaRect, aw, ah);
            sourceRect = RandomSourceFor(random, alphaRect, sw, sh);
        }
        // This may replace the source by the whole surface as well. An RGBA blit at an offset
        // draws at that size, which is why the position is computed afterwards.
        passedSource = PassRect(random, sourceRect, sw, sh);
        const POINT at =
            shape.stretched ? POINT{} : RandomPosition(random, destination, clip, shape.rgba ? sourceRect : alphaRect);
        // Mirrors are drawn for stretches alone, as the references of the offset blits have no
        // parameter for them.
        RandomFx fx = RandomOpacity(random, shape.stretched);

        // The reference draws into this copy, not into the surface, and runs before the real call,
        // so both start from the same pixels.
        Picture expected = Snapshot(destination);
        const Picture before = expected;
        // The real rectangles are given to the reference even where the call will get a null
        // pointer; PassRect has made the two mean the same.
        const HRESULT want = InFormat(format555, [&](auto format) {
            using Format = decltype(format);
            const ReferenceSurface target{&expected, dw, dh};
            if (shape.stretched && shape.rgba)
                return RefAlphaBltRgba<Format>(target, WalkCode(draw), clip, rect, LogicalElements(rgbaSource),
                                               sourceRect, rgba16, MirroringOf(fx.flags), fx.opacity);
            if (shape.stretched)
                return RefAlphaBlt<Format>(target, WalkCode(draw), clip, rect, LogicalElements(source), sourceRect,
                                           LogicalElements(alpha), alphaRect, MirroringOf(fx.flags), fx.opacity);
            if (shape.rgba)
                return RefAlphaBltFastRgba<Format>(target, clip, at.x, at.y, LogicalElements(rgbaSource), sourceRect,
                                                   rgba16, fx.opacity);
            return RefAlphaBltFast<Format>(target, clip, at.x, at.y, LogicalElements(source), sourceRect,
                                           LogicalElements(alpha), alphaRect, fx.opacity);
        });
        // The message is formatted here, before the call, and so shows the values that went in. An
        // absent opacity is printed as the largest DWORD.
        SCOPED_TRACE(testing::Message() << (shape.rgba ? (rgba16 ? "RGBA16 " : "RGBA32 ") : "") << "clip " << clip
                                        << " rect " << rect << " at " << at.x << ", " << at.y << " source "
                                        << sourceRect << " alpha " << alphaRect << " flags " << fx.flags
                                        << " opacity " << fx.opacity.value_or(-1));
        // The two operations have separate FX types; copying the value keeps the opacity of the
        // case the same for both.
        _VXALPHABLTFASTFX fastFx = {fx.fx.dwOpacity};
        const HRESULT hr =
            shape.stretched
                ? (shape.rgba ? destination.AlphaBlt(passedRect, &rgbaSource, passedSource, fx.flags, &fx.fx)
                              : destination.AlphaBlt(passedRect, &source, passedSource, &alpha, passedAlpha, fx.flags,
                                                     &fx.fx))
                : (shape.rgba ? destination.AlphaBltFast(at.x, at.y, &rgbaSource, passedSource, fx.flags, &fastFx)
                              : destination.AlphaBltFast(at.x, at.y, &source, passedSource, &alpha, passedAlpha,
                                                         fx.flags, &fastFx));
        // A failed assertion leaves this lambda, not the test. The result code is compared first,
        // since after a disagreement about refusal the pictures would differ for that reason
        // alone.
        ASSERT_EQ(hr, want);
        // The comparison also runs after a refusal, where expected is still the starting picture,
        // so it shows that a refused call has not drawn part of its area.
        ASSERT_TRUE(SamePictures(expected, Snapshot(destination), dw));
        drawn += expected != before;
    }, {.label = shape.name});
    // After an aborted run the count is too low for the check below to mean anything, and it would
    // add a second, misleading failure.
    if (!finished) return;
    EXPECT_GT(drawn, kCases / 2) << "the cases must mostly draw";
}

// The names come from the table, so a failing shape is named in the test list instead of being
// numbered.
INSTANTIATE_TEST_SUITE_P(Shapes, AlphaBltRandomTest, testing::ValuesIn(kAlphaShapes),
                         [](const testing::TestParamInfo<AlphaShape>& info) { return std::string(info.param.name); });

// Opaque sources draw exactly what a plain stretching Blt of their colours
// draws, whatever the ratio, the orientation, the mirrors and the clip
// rectangle: RGBA elements with alpha 255 (32-bit layout) or 15 (16-bit
// layout), and a source under a white alpha surface, against the real Blt on
// a twin destination with the same clipper.
TEST_F(AlphaBltTest, OpaqueSourcesDrawWhatBltDraws)
{
    // The order matters: the case number divided by eight, modulo three, is cast to this type.
    // Cases 0 to 7 take the first kind, 8 to 15 the second, 16 to 23 the third.
    enum Kind { kRgba32, kRgba16, kWhiteAlpha };
    int drawn = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int c, std::mt19937& random, bool format555) {
        const Kind kind = Kind(c / 8 % 3);
        const LONG dw = 4 + Below(random, 37), dh = 3 + Below(random, 28);
        const LONG sw = 1 + Below(random, 20), sh = 1 + Below(random, 20);
        CVexaSurface destination(&draw), twin(&draw), colours(&draw), alpha(&draw);
        CVexaRGBASurface rgba(&draw);
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(twin.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(colours.CreateSurface(0, sw, sh), VX_OK);
        // Two generators with the same seed paint the same picture into both destinations, which
        // have the same size. Filling them one after the other from a single generator would give
        // different pictures and fail the comparison in the undrawn area.
        const uint32_t pictureSeed = random();
        std::mt19937 picture(pictureSeed), samePicture(pictureSeed);
        FillRandom(destination, picture, format555);
        FillRandom(twin, samePicture, format555);

        // The colours Blt copies, and the opaque source that carries them.
        FillRandom(colours, random, format555);
        if (kind == kWhiteAlpha) {
            // The white surface has the size of the colours, so one rectangle serves for both
            // source and alpha in the call below.
            ASSERT_EQ(alpha.CreateSurface(0, sw, sh), VX_OK);
            Paint(alpha, WhiteOf(format555));
        } else {
            ASSERT_EQ(rgba.CreateSurface(kind == kRgba16 ? VXSURFACE_RGBA16 : 0, sw, sh), VX_OK);
            for (LONG y = 0; y < sh; ++y)
                for (LONG x = 0; x < sw; ++x) {
                    // A reference, because the 16-bit branch writes the colour back.
                    WORD& colour = LogicalPixel(colours, x, y);
                    if (kind == kRgba32) {
                        // The 16-bit colour goes into the upper half and alpha 255 into the lowest
                        // byte: 0x1234 becomes 0x123400FF. The colour passes unchanged, so Blt can
                        // copy it from the other surface as it is.
                        SetRgba(rgba, x, y, DWORD{colour} << 16 | 0xFF);
                    } else {
                        // The low four bits are the alpha of this layout, set to 15 here: a random
                        // 0xABCD1230 becomes 0x123F.
                        const DWORD element = (random() | 0xF) & 0xFFFF;
                        SetRgba(rgba, x, y, element);
                        // Here the colour follows from the element, the other way round than
                        // above: the element has fewer colour bits than a display pixel, so an
                        // arbitrary display colour could not be carried by it. Blt is given the
                        // converted colour to copy.
                        colour = WORD(format555 ? CVexaDisplay555::FromRgba16(element)
                                                : CVexaDisplay565::FromRgba16(element));
                    }
                }
        }

        const RECT clip = RandomClip(destination, random);
        // The twin gets the rectangle the first surface kept, so both clip alike. An empty one
        // means no clipper and must not be set.
        if (!IsEmptyRect(clip)) {
            RECT wanted = clip;
            ASSERT_EQ(twin.SetClipper(&wanted), VX_OK);
        }
        RECT rect = RandomStretchTarget(random, destination, clip);
        RECT sourceRect = RandomRectIn(random, sw, sh);
        const DWORD mirrors = random() % 4 * VXALPHABLT_MIRRORLEFTRIGHT;
        SCOPED_TRACE(testing::Message() << "kind " << kind << " clip " << clip << " rect " << rect << " source "
                                        << sourceRect << " flags " << mirrors);

        RECT call = rect, from = sourceRect;
        // Taken before the call, so that the last line of the case can tell whether anything was
        // drawn.
        const Picture before = Snapshot(destination);
        const HRESULT hr = kind == kWhiteAlpha
                               ? destination.AlphaBlt(&call, &colours, &from, &alpha, &from, mirrors, nullptr)
                               : destination.AlphaBlt(&call, &rgba, &from, mirrors, nullptr);
        // The flags of the two operations are translated one by one, so the test doesn't depend on
        // their having equal values.
        const DWORD bltMirrors = (mirrors & VXALPHABLT_MIRRORLEFTRIGHT ? VXBLT_MIRRORLEFTRIGHT : 0) |
                                 (mirrors & VXALPHABLT_MIRRORUPDOWN ? VXBLT_MIRRORUPDOWN : 0);
        // Refusals are compared as well: a rectangle that reaches outside must give the same code
        // from both operations.
        ASSERT_EQ(hr, twin.Blt(&call, &colours, &from, bltMirrors, nullptr));
        ASSERT_TRUE(SamePictures(Snapshot(twin), Snapshot(destination), dw));
        drawn += Snapshot(destination) != before;
    }, {.label = "opaque AlphaBlt against Blt"});
    if (!finished) return;
    EXPECT_GT(drawn, kCases / 2) << "the cases must mostly draw";
}

// The offset rows with 16-bit sources (pairs, source pairs, single pixels)
// at every width from 0 to 33 and both start alignments of the destination
// and of each source, against the per-pixel rules; the pixels around the row
// stay untouched.
template <class Format, OpacityMode kMode>
void CheckOffsetRowsAtEveryAlignment(DWORD opacity)
{
    // The longest row ends at index 1 + 2 + 33 = 36, so at least four pixels follow it and two
    // precede it. Writes slightly beyond either end show up there.
    constexpr int kLength = 40;
    constexpr bool k555 = std::is_same_v<Format, CVexaDisplay555>;
    std::mt19937 random(kSeed);
    // The arrays start on a four-byte boundary, so the offset alone decides the alignment: index 2
    // is aligned for a pair of pixels, index 3 lies in the middle of one.
    alignas(4) WORD destination[kLength], expected[kLength], colour[kLength], alpha[kLength];
    // Compares the whole array, not just the row, and so covers the surrounding pixels too; it
    // names the first one that differs.
    auto same = [&](const char* form, int dOffset, int sOffset, int aOffset, LONG width) {
        for (int i = 0; i < kLength; ++i)
            if (destination[i] != expected[i])
                return testing::AssertionFailure() << form << " pixel " << i << " width " << width << " offsets "
                                                   << dOffset << "/" << sOffset << "/" << aOffset;
        return testing::AssertionSuccess();
    };
    for (int dOffset = 0; dOffset < 2; ++dOffset)
        for (int sOffset = 0; sOffset < 2; ++sOffset)
            for (int aOffset = 0; aOffset < 2; ++aOffset)
                for (LONG width = 0; width <= 33; ++width) {
                    for (int i = 0; i < kLength; ++i) {
                        // One random value goes into both arrays. For the reference loop below,
                        // expected then holds the old destination pixel that is being blended.
                        destination[i] = expected[i] = WORD(random());
                        colour[i] = WORD(random());
                        // A third of the alphas are 0 and a third white, so runs and mixtures of
                        // fully transparent and fully opaque neighbours occur often; purely random
                        // values would hardly ever produce them.
                        const DWORD kind = random() % 3;
                        alpha[i] = WORD(kind == 0 ? 0 : kind == 1 ? WhiteOf(k555) : random());
                    }
                    WORD* d = destination + dOffset + 2;
                    // Single pixels are blended at the same three offsets as the row. A width of 0
                    // leaves expected as it is, so the row function must not write at all.
                    for (LONG i = 0; i < width; ++i)
                        expected[dOffset + 2 + i] = WORD(BlendAlphaSurfacePixel<Format, kMode>(
                            expected[dOffset + 2 + i], colour[sOffset + 2 + i], alpha[aOffset + 2 + i], opacity));
                    OffsetRow(d, AlphaSurfaceRow<Format, kMode>{colour + sOffset + 2, alpha + aOffset + 2, opacity},
                              width);
                    ASSERT_TRUE(same("alpha surface", dOffset, sOffset, aOffset, width));

                    // The same row as RGBA 16-bit elements, alpha 0 and 15 mixed in.
                    for (int i = 0; i < kLength; ++i) {
                        // The destination is filled afresh since the first form has drawn over it.
                        // The colours are reused, with their low four bits now serving as alpha.
                        destination[i] = expected[i] = WORD(random());
                        const DWORD kind = random() % 3;
                        // A third gets alpha 0, a third alpha 15 and the rest keep their random
                        // alpha, while the upper twelve bits stay: 0x1237 gives 0x1230 or 0x123F.
                        colour[i] = WORD(kind == 0 ? colour[i] & ~0xF : kind == 1 ? colour[i] | 0xF : colour[i]);
                    }
                    for (LONG i = 0; i < width; ++i)
                        expected[dOffset + 2 + i] = WORD(BlendRgba16Pixel<Format, kMode>(
                            expected[dOffset + 2 + i], colour[sOffset + 2 + i], opacity));
                    OffsetRow(d, Rgba16Row<Format, kMode>{colour + sOffset + 2, opacity}, width);
                    // This form has no alpha row, so its offset is reported as 0. It runs for both
                    // alpha offsets all the same, with new random pixels.
                    ASSERT_TRUE(same("RGBA16", dOffset, sOffset, 0, width));
                }
}

template <class Format>
void CheckOffsetRowsInEveryMode()
{
    // The value has to belong to the mode: 255 to opaque, 128 to half and another one to the
    // general blend, the same pairing as in RefWithOpacity.
    CheckOffsetRowsAtEveryAlignment<Format, OpacityMode::kOpaque>(255);
    CheckOffsetRowsAtEveryAlignment<Format, OpacityMode::kHalf>(128);
    CheckOffsetRowsAtEveryAlignment<Format, OpacityMode::kBlend>(200);
}

TEST(AlphaOffsetRows, EveryFormMatchesSinglePixelsAtEveryAlignment)
{
    // A failed assertion ends just the helper it stands in, so the remaining modes and the other
    // format still run and report.
    CheckOffsetRowsInEveryMode<CVexaDisplay555>();
    CheckOffsetRowsInEveryMode<CVexaDisplay565>();
}

// Small fixed scenes on the upright 5-6-5 display unless a test says
// otherwise: an 8 x 6 destination and 4 x 3 sources of each kind.
class AlphaBltCasesTest : public DrawingTest {
protected:
    // Tests that need another orientation or format call Open again, which replaces the surfaces
    // made here.
    void SetUp() override { Open(VXORIENTATION_0, false); }

    void Open(DWORD orientation, bool format555)
    {
        // The display comes first: surfaces take their layout from the orientation at the time
        // they are created, and blits between different layouts are refused.
        Reopen(orientation, format555);
        ASSERT_EQ(destination.CreateSurface(0, 8, 6), VX_OK);
        ASSERT_EQ(source.CreateSurface(0, 4, 3), VX_OK);
        ASSERT_EQ(alpha.CreateSurface(0, 4, 3), VX_OK);
        ASSERT_EQ(rgba.CreateSurface(0, 4, 3), VX_OK);
        // The seed depends on the orientation alone, so opening the same scene again starts from
        // the same random sequence, while different orientations get different ones.
        std::mt19937 random(kSeed + orientation);
        FillRandom(destination, random, format555);
        FillRandom(source, random, format555);
        FillAlpha(alpha, random, format555);
        FillRgba(rgba, random, format555);
    }

    // They are tied to the fixture's draw object but hold no pixels until Open creates them.
    CVexaSurface destination{&draw}, source{&draw}, alpha{&draw};
    CVexaRGBASurface rgba{&draw};
};

// Draws the whole 4 x 3 source at (1, 2) of the destination: stretched onto
// a rectangle of its own size, or unscaled.
void DrawAtOneTwo(CVexaSurface& destination, CVexaSurface& source, CVexaSurface& alpha, bool stretch, DWORD flags,
                  DWORD opacity)
{
    // The opacity is always put into both FX records, even if flags doesn't ask for it. Callers
    // that pass flags 0 and opacity 0 thereby also check that the value is ignored: with it in
    // force nothing would be drawn.
    _VXALPHABLTFX fx = {opacity};
    _VXALPHABLTFASTFX fastFx = {opacity};
    // The rectangle is 4 x 3 like the source, so the stretch samples each pixel once and both
    // operations have to give the same picture.
    RECT rect = {1, 2, 5, 5};
    if (stretch)
        ASSERT_EQ(destination.AlphaBlt(&rect, &source, nullptr, &alpha, nullptr, flags, &fx), VX_OK);
    else
        ASSERT_EQ(destination.AlphaBltFast(1, 2, &source, nullptr, &alpha, nullptr, flags, &fastFx), VX_OK);
}

// Runs both halves on one scene. The white half may compare with the picture taken at the start
// because the black half has just proved that the destination is unchanged.
TEST_F(AlphaBltCasesTest, BlackAlphaKeepsTheDestinationAndWhiteCopiesTheSource)
{
    for (bool format555 : {false, true})
        for (bool stretch : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (format555 ? "555" : "565") << (stretch ? " AlphaBlt" : " AlphaBltFast"));
            Open(VXORIENTATION_0, format555);
            const Picture before = Snapshot(destination);
            Paint(alpha, 0);
            DrawAtOneTwo(destination, source, alpha, stretch, 0, 0);
            EXPECT_EQ(Snapshot(destination), before);

            Paint(alpha, WhiteOf(format555));
            DrawAtOneTwo(destination, source, alpha, stretch, 0, 0);
            for (LONG y = 0; y < 6; ++y)
                for (LONG x = 0; x < 8; ++x) {
                    // Inside the 4 x 3 area the pixel comes from the source shifted back by (1,
                    // 2); outside it has to be the old one, which catches drawing beyond the edge.
                    const bool inside = x >= 1 && x < 5 && y >= 2 && y < 5;
                    ASSERT_EQ(LogicalPixel(destination, x, y),
                              inside ? LogicalPixel(source, x - 1, y - 2) : before[size_t(y) * 8 + x])
                        << x << ", " << y;
                }
        }
}

// Each channel d + floor((s - d) * a / 32) with the written-out reference.
template <class Format>
void ExpectBlendedAtOneTwo(CVexaSurface& destination, CVexaSurface& source, const Picture& before, int factor)
{
    // Checks just the twelve drawn pixels. The rounding is downwards for falling channels too:
    // with factor 16, from 10 to 31 gives 10 + 10 = 20, and from 31 to 10 gives 31 - 11 = 20.
    for (LONG y = 2; y < 5; ++y)
        for (LONG x = 1; x < 5; ++x)
            ASSERT_EQ(LogicalPixel(destination, x, y),
                      RefBlend<Format>(before[size_t(y) * 8 + x], LogicalPixel(source, x - 1, y - 2), factor))
                << x << ", " << y;
}

TEST_F(AlphaBltCasesTest, GreenSixteenOfFiveFiveFiveBlendsHalfWay)
{
    for (bool stretch : {false, true}) {
        Open(VXORIENTATION_0, true);
        const Picture before = Snapshot(destination);
        // Green occupies bits 5 to 9 of this format, so the value has green 16 and neither red nor
        // blue. An alpha taken from another channel would be 0 and leave the destination
        // unchanged.
        Paint(alpha, 16 << 5);
        DrawAtOneTwo(destination, source, alpha, stretch, 0, 0);
        ExpectBlendedAtOneTwo<CVexaDisplay555>(destination, source, before, 16);
    }
}

// White alpha at opacity 128 is expected to fall just short of the middle: a channel going from 0
// to 31 ends at floor(31 * 15 / 32) = 14, where factor 16 would give 15. Both formats and both
// operations must agree on this.
TEST_F(AlphaBltCasesTest, OpacityHalfWithWhiteAlphaBlendsWithFactorFifteen)
{
    for (bool format555 : {false, true})
        for (bool stretch : {false, true}) {
            Open(VXORIENTATION_0, format555);
            const Picture before = Snapshot(destination);
            Paint(alpha, WhiteOf(format555));
            DrawAtOneTwo(destination, source, alpha, stretch, VXALPHABLT_OPACITY, 128);
            if (format555)
                ExpectBlendedAtOneTwo<CVexaDisplay555>(destination, source, before, 15);
            else
                ExpectBlendedAtOneTwo<CVexaDisplay565>(destination, source, before, 15);
        }
}

// The alpha rectangle decides the drawn size; the source must hold it. A
// clip rectangle changes neither rule.
TEST_F(AlphaBltCasesTest, OffsetSourceMustHoldTheAlphaRectangle)
{
    // The source surface is larger than the alpha surface, and the alpha surface fits into the
    // target at (3, 4), so the first call succeeds and shows that 10 x 10 pixels are drawn, not 20
    // x 20.
    CVexaSurface big(&draw), wideAlpha(&draw), target(&draw);
    ASSERT_EQ(big.CreateSurface(0, 20, 20), VX_OK);
    ASSERT_EQ(wideAlpha.CreateSurface(0, 10, 10), VX_OK);
    ASSERT_EQ(target.CreateSurface(0, 16, 16), VX_OK);
    std::mt19937 random(kSeed);
    FillRandom(big, random, false);
    FillRandom(target, random, false);
    Paint(wideAlpha, 0xFFFF);
    const Picture before = Snapshot(target);

    ASSERT_EQ(target.AlphaBltFast(3, 4, &big, nullptr, &wideAlpha, nullptr, 0, nullptr), VX_OK);
    for (LONG y = 0; y < 16; ++y)
        for (LONG x = 0; x < 16; ++x) {
            const bool inside = x >= 3 && x < 13 && y >= 4 && y < 14;
            ASSERT_EQ(LogicalPixel(target, x, y),
                      inside ? LogicalPixel(big, x - 3, y - 4) : before[size_t(y) * 16 + x]);
        }

    // A 5 x 5 part of the source under a 10 x 10 alpha rectangle: half of the drawn columns and
    // rows would have no source.
    RECT small = {2, 2, 7, 7};
    const Picture drawn = Snapshot(target);
    EXPECT_EQ(target.AlphaBltFast(3, 4, &big, &small, &wideAlpha, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    // This clip rectangle covers the whole target, so all of the drawn area stays visible and the
    // refusal has to remain.
    RECT clip = {0, 0, 16, 16};
    ASSERT_EQ(target.SetClipper(&clip), VX_OK);
    EXPECT_EQ(target.AlphaBltFast(3, 4, &big, &small, &wideAlpha, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(Snapshot(target), drawn);

    // Only a 5 x 5 corner visible: that much the small source holds.
    clip = {0, 0, 8, 9};
    ASSERT_EQ(target.SetClipper(&clip), VX_OK);
    EXPECT_EQ(target.AlphaBltFast(3, 4, &big, &small, &wideAlpha, nullptr, 0, nullptr), VX_OK);
    // Pixel (7, 8) is offset (4, 4) of the drawing, the last one the small source holds, and is
    // read from 2 + 4 = 6 in both directions. The first call had put big's (4, 4) there, so the
    // new value shows that this call drew.
    EXPECT_EQ(LogicalPixel(target, 7, 8), LogicalPixel(big, 6, 6));
}

TEST_F(AlphaBltCasesTest, DoubleSizeRepeatsEachPixelInTwoByTwoBlocks)
{
    for (DWORD orientation : kAllOrientations) {
        SCOPED_TRACE(orientation);
        Open(orientation, false);
        // The checkerboard alternates between keeping and copying, so a block shifted by a single
        // pixel is noticed at its neighbours.
        for (LONG y = 0; y < 3; ++y)
            for (LONG x = 0; x < 4; ++x) LogicalPixel(alpha, x, y) = (x + y) % 2 ? 0xFFFF : 0;
        const Picture before = Snapshot(destination);
        RECT rect = {0, 0, 8, 6};
        ASSERT_EQ(destination.AlphaBlt(&rect, &source, nullptr, &alpha, nullptr, 0, nullptr), VX_OK);
        for (LONG y = 0; y < 6; ++y)
            for (LONG x = 0; x < 8; ++x) {
                // Halving the position gives the source pixel of a block: (5, 3) belongs to (2,
                // 1), whose sum is odd, so it is copied. Alpha and colour have to be sampled at
                // the same place for this to hold.
                const bool drawn = LogicalPixel(alpha, x / 2, y / 2) != 0;
                ASSERT_EQ(LogicalPixel(destination, x, y),
                          drawn ? LogicalPixel(source, x / 2, y / 2) : before[size_t(y) * 8 + x])
                    << x << ", " << y;
            }
    }
}

// Opaque RGBA pixels give the picture of a plain stretch copy of their
// colours, mirrored and clipped alike.
TEST_F(AlphaBltCasesTest, OpaqueRgbaIsAPlainStretch)
{
    // The targets cover double size, a narrowing with a doubled height, a tripled width over both
    // sides, an uneven ratio and a single pixel. The second and third reach outside the
    // destination and are refused unless a clip rectangle cuts them.
    const RECT targets[] = {{0, 0, 8, 6}, {1, 1, 3, 7}, {-3, 2, 9, 5}, {2, 0, 7, 4}, {5, 3, 6, 4}};
    const RECT clips[] = {{0, 0, 0, 0}, {1, 1, 6, 5}, {0, 2, 3, 6}};
    int compared = 0;
    for (DWORD orientation : kAllOrientations)
        for (bool format555 : {false, true}) {
            Open(orientation, format555);
            // Sets the alpha byte of the elements to 255 and leaves their colours. It has to
            // happen before the colours are copied out below, so that both describe the same
            // source.
            for (LONG y = 0; y < 3; ++y)
                for (LONG x = 0; x < 4; ++x) RgbaElement<uint32_t>(rgba, x, y) |= 0xFF;
            Elements colours = LogicalElements(rgba);
            // The upper half of a 32-bit element is the colour in display format, so the shift
            // leaves exactly what an opaque pixel should draw.
            for (DWORD& element : colours.values) element >>= 16;
            const Picture initial = Snapshot(destination);
            for (const RECT& clip : clips)
                for (const RECT& target : targets)
                    for (DWORD flags = 0; flags <= 0x30; flags += 0x10) {
                        SCOPED_TRACE(testing::Message() << orientation << (format555 ? " 555 " : " 565 ") << target
                                                        << " clip " << clip << " flags " << flags);
                        // A new copy for each combination starts with the initial picture and
                        // carries no clip rectangle over from the previous one.
                        CVexaSurface canvas(&draw);
                        ASSERT_EQ(canvas.CreateSurface(&destination), VX_OK);
                        RECT wanted = clip;
                        if (!IsEmptyRect(clip)) {
                            ASSERT_EQ(canvas.SetClipper(&wanted), VX_OK);
                        }
                        Picture expected = initial;
                        // The draw function ignores the old pixel and returns the colour, which
                        // turns the alpha reference into a plain stretch copy. The reference is
                        // given the whole source, matching the null rectangle of the call.
                        const HRESULT want =
                            RefStretchOf({&expected, 8, 6}, WalkCode(draw), clip, target, colours, {0, 0, 4, 3},
                                         MirroringOf(flags), std::nullopt, [](DWORD, DWORD colour) { return colour; });
                        RECT rect = target;
                        ASSERT_EQ(canvas.AlphaBlt(&rect, &rgba, nullptr, flags, nullptr), want);
                        ASSERT_TRUE(SamePictures(expected, Snapshot(canvas), 8));
                        // Refused calls are left out of the count, so the check at the end shows
                        // that enough accepted calls were compared.
                        compared += want == VX_OK;
                    }
        }
    EXPECT_GT(compared, 300);
}

// At the size of the source a clip rectangle only cuts the picture, also
// a mirrored one: the visible pixels are those of the unclipped call.
TEST_F(AlphaBltCasesTest, ClippingCutsTheMirroredPicture)
{
    // A left part, a right part, a single row and a single pixel. With the picture at columns 1 to
    // 4, the second leaves just column 4: source column 3 normally, but column 0 when mirrored
    // left to right. Cutting the source on the wrong side would show here.
    const RECT clips[] = {{0, 0, 3, 6}, {4, 0, 8, 6}, {0, 3, 8, 4}, {2, 1, 3, 2}};
    for (DWORD orientation : kAllOrientations)
        for (DWORD flags = 0; flags <= 0x30; flags += 0x10) {
            Open(orientation, false);
            Paint(alpha, 0xFFFF);
            CVexaSurface unclipped(&draw);
            ASSERT_EQ(unclipped.CreateSurface(&destination), VX_OK);
            const Picture before = Snapshot(destination);
            RECT rect = {1, 1, 5, 4};
            // Drawn once for each orientation and mirror; it is the picture from which the clip
            // rectangles below are expected to cut.
            ASSERT_EQ(unclipped.AlphaBlt(&rect, &source, nullptr, &alpha, nullptr, flags, nullptr), VX_OK);
            for (const RECT& clip : clips) {
                SCOPED_TRACE(testing::Message() << orientation << " flags " << flags << " clip " << clip);
                // The destination is made anew and refilled for each clip rectangle, otherwise the
                // pixels drawn under the previous one would remain and look like drawing outside
                // the current one.
                ASSERT_EQ(destination.CreateSurface(0, 8, 6), VX_OK);
                for (LONG y = 0; y < 6; ++y)
                    for (LONG x = 0; x < 8; ++x) LogicalPixel(destination, x, y) = before[size_t(y) * 8 + x];
                RECT wanted = clip;
                ASSERT_EQ(destination.SetClipper(&wanted), VX_OK);
                // Set again so that each call starts with the same rectangle, as it is handed over
                // through a non-const pointer.
                rect = {1, 1, 5, 4};
                ASSERT_EQ(destination.AlphaBlt(&rect, &source, nullptr, &alpha, nullptr, flags, nullptr), VX_OK);
                for (LONG y = 0; y < 6; ++y)
                    for (LONG x = 0; x < 8; ++x) {
                        const bool visible = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                        ASSERT_EQ(LogicalPixel(destination, x, y),
                                  visible ? LogicalPixel(unclipped, x, y) : before[size_t(y) * 8 + x])
                            << x << ", " << y;
                    }
            }
        }
}

// Every refusal, in the order the checks are made, and calls that succeed
// without drawing; none of them changes a pixel.
TEST_F(AlphaBltCasesTest, RefusalsAndTheirOrder)
{
    // Surfaces laid out upright, then everything else turned by a quarter.
    CVexaSurface turned(&draw);
    // Created before the display is reopened, these keep the upright layout and become the turned
    // surfaces of the cases below.
    CVexaRGBASurface turnedRgba(&draw);
    ASSERT_EQ(turned.CreateSurface(0, 4, 3), VX_OK);
    ASSERT_EQ(turnedRgba.CreateSurface(0, 4, 3), VX_OK);
    Open(VXORIENTATION_90, false);

    // This one is never created and stands for an uninitialized surface in any role.
    CVexaSurface empty(&draw), locked(&draw), clipped(&draw);
    CVexaRGBASurface emptyRgba(&draw), lockedRgba(&draw);
    ASSERT_EQ(locked.CreateSurface(0, 4, 3), VX_OK);
    ASSERT_EQ(lockedRgba.CreateSurface(0, 4, 3), VX_OK);
    ASSERT_EQ(clipped.CreateSurface(0, 8, 6), VX_OK);
    RECT clip = {0, 0, 4, 4};
    ASSERT_EQ(clipped.SetClipper(&clip), VX_OK);
    VXBUFFERDESC desc;
    // The buffers are not released within the test, so both surfaces stay locked for the whole
    // table. The description is not needed and is overwritten by the second call.
    ASSERT_EQ(locked.GetBuffer(&desc), VX_OK);
    ASSERT_EQ(lockedRgba.GetBuffer(&desc), VX_OK);

    // Used on 4 x 3 sources and the 8 x 6 destination: zeroWidth and emptyAlpha have equal left
    // and right edges, and narrow is one column short of the alpha surface.
    RECT whole = {0, 0, 4, 3}, zeroWidth = {2, 1, 2, 4}, emptyAlpha = {1, 1, 1, 3}, narrow = {0, 0, 3, 3};
    // The first ends beyond destination width 8, the second beyond source width 4. The third lies
    // at the upper end of the 32-bit range, where careless sums of position and size would
    // overflow.
    RECT outside = {6, 0, 10, 3}, outsideSource = {2, 0, 6, 3}, farRight = {2147483600, 0, 2147483647, 3};
    // Inside the 8 x 6 surface but completely outside the 4 x 4 clip rectangle, so the call
    // succeeds before it looks at the other surfaces.
    RECT hidden = {5, 5, 8, 6};
    // 256 is the first value above the permitted opacities, while 0 is valid and draws nothing.
    _VXALPHABLTFX over = {256}, zero = {0};
    _VXALPHABLTFASTFX fastOver = {256}, fastZero = {0};
    const DWORD op = VXALPHABLT_OPACITY;
    CVexaSurface& d = destination;

    struct Case {
        // Printed with a failure; where it names two conditions, the expected code belongs to the
        // one that is checked first.
        const char* name;
        HRESULT expected;
        // Wrapped so that the table can be built before any call is made. The calls capture the
        // surfaces by reference and run in table order.
        std::function<HRESULT()> call;
    };
    // Taken together the rows fix this order: null pointers, an empty target, clipping away, then
    // the surfaces, the sizes and bounds, and last the opacity. With an alpha surface, destination
    // and alpha are checked as a pair for being created, locked and turned before the source is
    // looked at. A case with two conditions fails if two of these steps change places.
    const Case cases[] = {
        // AlphaBlt with an alpha surface.
        {"null source", E_INVALIDARG,
         [&] { return d.AlphaBlt(nullptr, nullptr, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"null alpha", E_INVALIDARG,
         [&] { return d.AlphaBlt(nullptr, &source, nullptr, nullptr, nullptr, 0, nullptr); }},
        {"zero-sized destination first", VXERR_OUTOFBOUNDS,
         [&] { return empty.AlphaBlt(nullptr, &empty, nullptr, &empty, nullptr, 0, nullptr); }},
        {"zero-width rectangle", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(&zeroWidth, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"destination uncreated, alpha locked", VXERR_NOTINITIALIZED,
         [&] { return empty.AlphaBlt(&whole, &source, nullptr, &locked, nullptr, 0, nullptr); }},
        {"alpha uncreated, destination locked", VXERR_NOTINITIALIZED,
         [&] { return locked.AlphaBlt(&whole, &source, nullptr, &empty, nullptr, 0, nullptr); }},
        {"destination locked", VXERR_LOCKEDSURFACES,
         [&] { return locked.AlphaBlt(&whole, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"alpha locked, source uncreated", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBlt(nullptr, &empty, nullptr, &locked, nullptr, 0, nullptr); }},
        {"alpha turned, source uncreated", VXERR_UNSUPPORTED,
         [&] { return d.AlphaBlt(nullptr, &empty, nullptr, &turned, nullptr, 0, nullptr); }},
        {"destination turned", VXERR_UNSUPPORTED,
         [&] { return turned.AlphaBlt(&whole, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"source uncreated", VXERR_NOTINITIALIZED,
         [&] { return d.AlphaBlt(nullptr, &empty, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"source locked", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBlt(nullptr, &locked, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"source turned", VXERR_UNSUPPORTED,
         [&] { return d.AlphaBlt(nullptr, &turned, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"empty alpha rectangle", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(nullptr, &source, nullptr, &alpha, &emptyAlpha, 0, nullptr); }},
        {"source narrower than alpha", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(nullptr, &source, &narrow, &alpha, nullptr, 0, nullptr); }},
        {"destination rectangle outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(&outside, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"alpha rectangle outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(nullptr, &source, nullptr, &alpha, &outsideSource, 0, nullptr); }},
        {"far right, no clipper", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(&farRight, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"far right, clipped away", VX_OK,
         [&] { return clipped.AlphaBlt(&farRight, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"clipped away, nothing created", VX_OK,
         [&] { return clipped.AlphaBlt(&hidden, &empty, nullptr, &empty, nullptr, 0, nullptr); }},
        {"opacity without FX", E_INVALIDARG,
         [&] { return d.AlphaBlt(nullptr, &source, nullptr, &alpha, nullptr, op, nullptr); }},
        {"opacity 256", E_INVALIDARG,
         [&] { return d.AlphaBlt(nullptr, &source, nullptr, &alpha, nullptr, op, &over); }},
        {"opacity 256 after the surfaces", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBlt(nullptr, &locked, nullptr, &alpha, nullptr, op, &over); }},
        {"opacity 256 after the bounds", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(&outside, &source, nullptr, &alpha, nullptr, op, &over); }},
        {"opacity 0", VX_OK, [&] { return d.AlphaBlt(nullptr, &source, nullptr, &alpha, nullptr, op, &zero); }},

        // AlphaBlt from an RGBA surface.
        {"RGBA: null source", E_INVALIDARG,
         [&] { return d.AlphaBlt(nullptr, static_cast<CVexaRGBASurface*>(nullptr), nullptr, 0, nullptr); }},
        {"RGBA: zero-sized destination first", VXERR_OUTOFBOUNDS,
         [&] { return empty.AlphaBlt(nullptr, &emptyRgba, nullptr, 0, nullptr); }},
        {"RGBA: destination uncreated, source locked", VXERR_NOTINITIALIZED,
         [&] { return empty.AlphaBlt(&whole, &lockedRgba, nullptr, 0, nullptr); }},
        {"RGBA: destination locked, source uncreated", VXERR_LOCKEDSURFACES,
         [&] { return locked.AlphaBlt(&whole, &emptyRgba, nullptr, 0, nullptr); }},
        {"RGBA: source uncreated", VXERR_NOTINITIALIZED,
         [&] { return d.AlphaBlt(nullptr, &emptyRgba, nullptr, 0, nullptr); }},
        {"RGBA: source locked", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBlt(nullptr, &lockedRgba, nullptr, 0, nullptr); }},
        {"RGBA: source turned", VXERR_UNSUPPORTED,
         [&] { return d.AlphaBlt(nullptr, &turnedRgba, nullptr, 0, nullptr); }},
        {"RGBA: source rectangle outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(nullptr, &rgba, &outsideSource, 0, nullptr); }},
        {"RGBA: far right, no clipper", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBlt(&farRight, &rgba, nullptr, 0, nullptr); }},
        {"RGBA: far right, clipped away", VX_OK,
         [&] { return clipped.AlphaBlt(&farRight, &rgba, nullptr, 0, nullptr); }},
        {"RGBA: opacity without FX", E_INVALIDARG, [&] { return d.AlphaBlt(nullptr, &rgba, nullptr, op, nullptr); }},
        {"RGBA: opacity 256", E_INVALIDARG, [&] { return d.AlphaBlt(nullptr, &rgba, nullptr, op, &over); }},
        {"RGBA: opacity 0", VX_OK, [&] { return d.AlphaBlt(nullptr, &rgba, nullptr, op, &zero); }},

        // AlphaBltFast with an alpha surface.
        {"fast: null source", E_INVALIDARG,
         [&] { return d.AlphaBltFast(0, 0, nullptr, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: null alpha", E_INVALIDARG,
         [&] { return d.AlphaBltFast(0, 0, &source, nullptr, nullptr, nullptr, 0, nullptr); }},
        {"fast: destination uncreated, alpha locked", VXERR_NOTINITIALIZED,
         [&] { return empty.AlphaBltFast(0, 0, &source, nullptr, &locked, nullptr, 0, nullptr); }},
        {"fast: alpha uncreated, destination locked", VXERR_NOTINITIALIZED,
         [&] { return locked.AlphaBltFast(0, 0, &source, nullptr, &empty, nullptr, 0, nullptr); }},
        {"fast: destination locked", VXERR_LOCKEDSURFACES,
         [&] { return locked.AlphaBltFast(0, 0, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: alpha locked, source uncreated", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBltFast(0, 0, &empty, nullptr, &locked, nullptr, 0, nullptr); }},
        {"fast: alpha turned, source uncreated", VXERR_UNSUPPORTED,
         [&] { return d.AlphaBltFast(0, 0, &empty, nullptr, &turned, nullptr, 0, nullptr); }},
        {"fast: destination turned", VXERR_UNSUPPORTED,
         [&] { return turned.AlphaBltFast(0, 0, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: source uncreated before the sizes", VXERR_NOTINITIALIZED,
         [&] { return d.AlphaBltFast(0, 0, &empty, nullptr, &alpha, &emptyAlpha, 0, nullptr); }},
        {"fast: source locked", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBltFast(0, 0, &locked, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: source turned", VXERR_UNSUPPORTED,
         [&] { return d.AlphaBltFast(0, 0, &turned, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: empty alpha rectangle", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(0, 0, &source, nullptr, &alpha, &emptyAlpha, 0, nullptr); }},
        {"fast: source narrower than alpha", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(0, 0, &source, &narrow, &alpha, nullptr, 0, nullptr); }},
        {"fast: destination area outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(6, 0, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: alpha rectangle outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(0, 0, &source, nullptr, &alpha, &outsideSource, 0, nullptr); }},
        {"fast: far right, no clipper", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(2147483600, 0, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: far left and up, no clipper", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(INT32_MIN, INT32_MIN, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: far right, clipped away", VX_OK,
         [&] { return clipped.AlphaBltFast(2147483600, 0, &source, nullptr, &alpha, nullptr, 0, nullptr); }},
        {"fast: clipped away, nothing created", VX_OK,
         [&] { return clipped.AlphaBltFast(4, 0, &empty, nullptr, &empty, nullptr, 0, nullptr); }},
        {"fast: opacity without FX", E_INVALIDARG,
         [&] { return d.AlphaBltFast(0, 0, &source, nullptr, &alpha, nullptr, op, nullptr); }},
        {"fast: opacity 256", E_INVALIDARG,
         [&] { return d.AlphaBltFast(0, 0, &source, nullptr, &alpha, nullptr, op, &fastOver); }},
        {"fast: opacity 256 after the surfaces", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBltFast(0, 0, &locked, nullptr, &alpha, nullptr, op, &fastOver); }},
        {"fast: opacity 0", VX_OK,
         [&] { return d.AlphaBltFast(0, 0, &source, nullptr, &alpha, nullptr, op, &fastZero); }},

        // AlphaBltFast from an RGBA surface.
        {"fast RGBA: null source", E_INVALIDARG,
         [&] { return d.AlphaBltFast(0, 0, static_cast<CVexaRGBASurface*>(nullptr), nullptr, 0, nullptr); }},
        {"fast RGBA: destination uncreated, source locked", VXERR_NOTINITIALIZED,
         [&] { return empty.AlphaBltFast(0, 0, &lockedRgba, nullptr, 0, nullptr); }},
        {"fast RGBA: destination locked, source uncreated", VXERR_LOCKEDSURFACES,
         [&] { return locked.AlphaBltFast(0, 0, &emptyRgba, nullptr, 0, nullptr); }},
        {"fast RGBA: source uncreated", VXERR_NOTINITIALIZED,
         [&] { return d.AlphaBltFast(0, 0, &emptyRgba, nullptr, 0, nullptr); }},
        {"fast RGBA: source locked", VXERR_LOCKEDSURFACES,
         [&] { return d.AlphaBltFast(0, 0, &lockedRgba, nullptr, 0, nullptr); }},
        {"fast RGBA: source turned", VXERR_UNSUPPORTED,
         [&] { return d.AlphaBltFast(0, 0, &turnedRgba, nullptr, 0, nullptr); }},
        {"fast RGBA: source rectangle outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(0, 0, &rgba, &outsideSource, 0, nullptr); }},
        {"fast RGBA: destination area outside", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(6, 0, &rgba, nullptr, 0, nullptr); }},
        {"fast RGBA: far right, no clipper", VXERR_OUTOFBOUNDS,
         [&] { return d.AlphaBltFast(2147483600, 0, &rgba, nullptr, 0, nullptr); }},
        {"fast RGBA: far right, clipped away", VX_OK,
         [&] { return clipped.AlphaBltFast(2147483600, 0, &rgba, nullptr, 0, nullptr); }},
        {"fast RGBA: opacity without FX", E_INVALIDARG,
         [&] { return d.AlphaBltFast(0, 0, &rgba, nullptr, op, nullptr); }},
        {"fast RGBA: opacity 256", E_INVALIDARG, [&] { return d.AlphaBltFast(0, 0, &rgba, nullptr, op, &fastOver); }},
        {"fast RGBA: opacity 0", VX_OK, [&] { return d.AlphaBltFast(0, 0, &rgba, nullptr, op, &fastZero); }},
    };
    const Picture before = Snapshot(d), clippedBefore = Snapshot(clipped);
    for (const Case& c : cases) {
        // Expectations instead of assertions let the remaining rows run after a failure. The
        // pictures are compared after each row, so a stray pixel is attributed to the call that
        // drew it.
        EXPECT_EQ(c.call(), c.expected) << c.name;
        EXPECT_EQ(Snapshot(d), before) << c.name;
        EXPECT_EQ(Snapshot(clipped), clippedBefore) << c.name;
    }
}

// Without bounds checks the caller answers for the rectangles, but none may
// reach outside the memory of its surface, counted in the surface's own
// elements: four bytes in the 32-bit RGBA layout.
TEST_F(AlphaBltCasesTest, NoBoundsCheckStaysInsideTheMemory)
{
    // The flag belongs to the destination of a blit, yet the memory limits below are checked for
    // the sources as well.
    CVexaSurface unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK, 8, 6), VX_OK);
    // The 4 x 3 RGBA surface holds 4 x 4 elements: rows 4 and 5 lie beyond.
    RECT pastMemory = {0, 2, 4, 6}, inPadding = {0, 1, 4, 4};
    // As large as both source rectangles, so the stretch is one to one and the rows it reads are
    // exactly those of the rectangle.
    RECT target = {0, 0, 4, 4};
    // Rows 1 to 3 are read; row 3 lies below the surface's height but still within its four rows
    // of memory, so it is accepted. Rows 2 to 5 in the next call are not.
    EXPECT_EQ(unchecked.AlphaBlt(&target, &rgba, &inPadding, 0, nullptr), VX_OK);
    EXPECT_EQ(unchecked.AlphaBlt(&target, &rgba, &pastMemory, 0, nullptr), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(unchecked.AlphaBltFast(0, 0, &rgba, &inPadding, 0, nullptr), VX_OK);
    EXPECT_EQ(unchecked.AlphaBltFast(0, 0, &rgba, &pastMemory, 0, nullptr), VXERR_OUTOFBOUNDS);
    // Repeats both rectangles with two-byte elements. If the limit were counted in bytes or in the
    // wrong element size, one of the two layouts would give a different answer.
    CVexaRGBASurface rgba16(&draw);
    ASSERT_EQ(rgba16.CreateSurface(VXSURFACE_RGBA16, 4, 3), VX_OK);
    EXPECT_EQ(unchecked.AlphaBltFast(0, 0, &rgba16, &inPadding, 0, nullptr), VX_OK);
    EXPECT_EQ(unchecked.AlphaBltFast(0, 0, &rgba16, &pastMemory, 0, nullptr), VXERR_OUTOFBOUNDS);
    // The destination is held to its memory too: at (6, 4) the 4 x 3 drawing would reach column 10
    // and row 7 of an 8 x 6 surface.
    EXPECT_EQ(unchecked.AlphaBltFast(6, 4, &source, nullptr, &alpha, nullptr, 0, nullptr), VXERR_OUTOFBOUNDS);
    // The alpha rectangle alone would be acceptable, so the refusal has to come from the source
    // rectangle.
    EXPECT_EQ(unchecked.AlphaBltFast(0, 0, &source, &pastMemory, &alpha, &inPadding, 0, nullptr), VXERR_OUTOFBOUNDS);
}

// Positions and rectangles anywhere in the 32-bit range, with and without a
// clip rectangle: every call either draws inside the clip rectangle or is
// refused, without overflowing (the sanitizer build checks) or leaving a
// surface's memory.
TEST_F(AlphaBltCasesTest, ExtremeCoordinatesStayInside)
{
    const LONG values[] = {INT32_MIN, INT32_MIN + 1, -65536, -3, 0, 2, 5, 65535, INT32_MAX - 1, INT32_MAX};
    std::mt19937 random(kSeed);
    // The edges are chosen independently, so rectangles may be reversed, empty or wider than a
    // 32-bit difference can express.
    auto any = [&] { return values[random() % std::size(values)]; };
    // A source rectangle is half of the time the whole surface, so that
    // extreme destinations also draw.
    auto anyOrWhole = [&](RECT& rect) { return random() % 2 ? &rect : nullptr; };
    int drawn = 0;
    for (int c = 0; c < 2000; ++c) {
        SCOPED_TRACE(c);
        CVexaSurface canvas(&draw);
        // Bounds checks are off in every third case, the clip rectangle is set in every second
        // one, and the operation changes every two. As 3 and 8 have no common divisor, 24
        // consecutive cases meet all combinations.
        ASSERT_EQ(canvas.CreateSurface(c % 3 == 2 ? VXSURFACE_NOBOUNDSCHECK : 0, 8, 6), VX_OK);
        const bool withClip = c % 2 == 1;
        RECT clip = {1, 1, 6, 5};
        if (withClip) {
            ASSERT_EQ(canvas.SetClipper(&clip), VX_OK);
        }
        const Picture before = Snapshot(canvas);
        RECT rect = {any(), any(), any(), any()}, sourceRect = {any(), any(), any(), any()};
        RECT alphaRect = {any(), any(), any(), any()};
        const LONG x = any(), y = any();
        const DWORD flags = random() % 4 * VXALPHABLT_MIRRORLEFTRIGHT;
        HRESULT hr = VX_OK;
        switch (c / 2 % 4) {
            case 0:
                hr = canvas.AlphaBlt(&rect, &source, anyOrWhole(sourceRect), &alpha, anyOrWhole(alphaRect), flags,
                                     nullptr);
                break;
            case 1: hr = canvas.AlphaBlt(&rect, &rgba, anyOrWhole(sourceRect), flags, nullptr); break;
            case 2:
                hr = canvas.AlphaBltFast(x, y, &source, anyOrWhole(sourceRect), &alpha, anyOrWhole(alphaRect), 0,
                                         nullptr);
                break;
            default: hr = canvas.AlphaBltFast(x, y, &rgba, anyOrWhole(sourceRect), 0, nullptr); break;
        }
        // Invalid coordinates may have just these two outcomes; the surfaces themselves are valid,
        // so any other code would come from a wrong check.
        EXPECT_TRUE(hr == VX_OK || hr == VXERR_OUTOFBOUNDS) << std::hex << hr;
        const Picture after = Snapshot(canvas);
        drawn += after != before;
        // Without a clip rectangle there is no area that must stay untouched. The numbers in the
        // loop repeat the edges of clip and have to change with it.
        if (withClip) {
            for (LONG py = 0; py < 6; ++py)
                for (LONG px = 0; px < 8; ++px)
                    if (px < 1 || px >= 6 || py < 1 || py >= 5) {
                        ASSERT_EQ(after[size_t(py) * 8 + px], before[size_t(py) * 8 + px]) << px << ", " << py;
                    }
        }
    }
    // Most extreme rectangles are refused or clipped away, so the limit is low; it merely makes
    // sure that the comparison outside the clip rectangle has seen real drawing.
    EXPECT_GT(drawn, 20) << "extreme rectangles must also draw";
}

}  // namespace
