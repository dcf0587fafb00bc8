// Differential fuzzing of the drawing operations: a fuzzed sequence of
// BltFast, Blt, AlphaBlt, AlphaBltFast (alpha surface and RGBA sources),
// FillRect, GradientRect, SetPixels, DrawLine, DrawRect, Intersect and clip
// changes, with rectangles and positions over the whole 32-bit range, any
// flags, opacities, effects and orientations. Where the unit tests have a
// per-pixel reference for the call (the blits, inside the values those
// references take), result and picture must equal it bit for bit; every
// other call must leave the pixels outside the area it may draw in
// unchanged, and change nothing when it fails. The sources never change.
// Any mismatch aborts.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_context.h"
#include "render/alpha_blt_reference.h"
#include "render/rect_reference.h"

namespace {

using namespace vexa;
using namespace vexa::test;
using vexa::fuzz::ByteReader;
using vexa::fuzz::FuzzContext;

// Unlike assert, this stays active in builds that define NDEBUG. The trap ends the process at
// once, which the fuzzer records as a crash together with the input.
void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

// The reference blits walk every pixel of their rectangles; beyond this many
// pixels only the weaker checks run.
constexpr int64_t kReferenceArea = 1 << 11;

// Mostly small coordinates around the surfaces, sometimes any 32-bit value
// or one at the edges of the range.
LONG Coordinate(ByteReader& input)
{
    // Three quarters of the byte values give a number from -16 to 63, an eighth reads four more
    // bytes for any value, and the last eighth picks an edge. For example, 0x55 is 85, and 85 % 80
    // - 16 = -11.
    const uint8_t choice = input.Byte();
    if (choice < 0xC0) return LONG(choice % 80) - 16;
    if (choice < 0xE0) return input.Long();
    constexpr LONG kMin = std::numeric_limits<LONG>::min(), kMax = std::numeric_limits<LONG>::max();
    const LONG edges[] = {kMin, kMin + 1, kMax, kMax - 1, -65536, 65536, 0x7FFF, -0x8000,
                          1 << 30, -(1 << 30), 0x10000 * 40, -1, 0x3FFFFFFF, -0x40000000, 0x7FFF0000, 46341};
    // The choice is at least 0xE0 here, so its low four bits reach each of the 16 entries: 0xE4
    // gives -65536.
    return edges[choice & 15];
}

// The four sides are independent, so the result may be empty, reversed, or wider than a LONG can
// express. Code that uses it must not assume left <= right or top <= bottom.
RECT Rectangle(ByteReader& input)
{
    RECT r;
    r.left = Coordinate(input);
    r.top = Coordinate(input);
    r.right = Coordinate(input);
    r.bottom = Coordinate(input);
    return r;
}

// A rectangle, or null (choice bit clear) for the operation's default.
RECT* MaybeRectangle(ByteReader& input, RECT& storage)
{
    // The rectangle is read even when null is returned, so flipping the choice bit does not shift
    // the meaning of the input bytes that follow. The returned pointer refers to the caller's
    // storage, which has to live as long as the pointer is used.
    const bool given = input.Byte() & 1;
    storage = Rectangle(input);
    return given ? &storage : nullptr;
}

DWORD Opacity(ByteReader& input)
{
    // Values above 255 are included on purpose: the callers then leave out the comparison with the
    // reference and run the weaker checks. A byte below 0xF0 picks by its low four bits, so 0x1C
    // gives entry 12, which is 256; the other bytes read a full 32-bit value.
    const DWORD common[] = {0, 1, 7, 8, 100, 128, 129, 200, 254, 255, 255, 128, 256, 0x100000, 0xFFFFFFFF, 31};
    const uint8_t choice = input.Byte();
    return choice < 0xF0 ? common[choice & 15] : input.Dword();
}

// Flags from the bits an operation knows, sometimes with any others.
DWORD Flags(ByteReader& input, DWORD known)
{
    // Unknown bits survive when the top four bits are all set. Otherwise the mask applies: with
    // known 0x31, the value 0x12345678 becomes 0x30.
    const DWORD flags = input.Dword();
    return (flags >> 28) == 0xF ? flags : flags & known;
}

// The references of the offset blits (BltFast, AlphaBltFast) place the
// normalised rectangle at x, y; the operations span their destination
// rectangle from x, y by the signed extents. They agree on upright
// rectangles only.
bool Upright(const RECT& r) { return r.right >= r.left && r.bottom >= r.top; }

// The pixels a rectangle spans, or more than kReferenceArea when that is large.
int64_t Area(const RECT& r)
{
    // Reversed rectangles count by their absolute extents. Testing each side first keeps the
    // product small, at most 2048 * 2048. A rectangle of 40 by 30 gives 1200, while 3000 by 0
    // gives 2049 although it spans no pixel, which merely sends that call to the weaker checks.
    const int64_t w = RectWidth(r), h = RectHeight(r);
    const int64_t width = w < 0 ? -w : w, height = h < 0 ? -h : h;
    if (width > kReferenceArea || height > kReferenceArea) return kReferenceArea + 1;
    return width * height;
}

// The surfaces one input works on, with the facts about them that the references need as plain
// values. BuildScene has to fill it before any operation runs, since the surfaces have no size
// until then.
struct Scene {
    explicit Scene(FuzzContext& context) : context(context) {}

    // Declared before the surfaces because their initialisers use it, and members are initialised
    // in declaration order. The scene holds a reference, so the context must outlive it.
    FuzzContext& context;
    CVexaSurface destination{&context.draw}, source{&context.draw}, alpha{&context.draw};
    CVexaRGBASurface rgba{&context.draw};
    CVexaGradient gradient{&context.draw};
    bool rgba16 = false;
    DWORD nativeKey = 0;

    bool Is555() { return context.Is555(); }
    LONG Width(CVexaSurface& s) { return LONG(s.GetWidth()); }
    LONG Height(CVexaSurface& s) { return LONG(s.GetHeight()); }
    RECT Clip()
    {
        // Zeroed first, so the rectangle reads as empty if GetClipper leaves it alone;
        // DrawableArea takes an empty clip to mean that there is none.
        RECT clip{};
        destination.GetClipper(&clip);
        return clip;
    }
    // Read from the helper on each call, not cached, so the references work with the orientation
    // in force at that moment.
    int Code() { return OrientationCode(VexaAccess::Helper(&context.draw)->dwOrientation); }
};

// Null is printed as such, because passing null and passing the full rectangle are different calls
// to reproduce.
void Print(const char* name, const RECT* r)
{
    if (r)
        std::fprintf(stderr, "%s (%d, %d, %d, %d)\n", name, int(r->left), int(r->top), int(r->right), int(r->bottom));
    else
        std::fprintf(stderr, "%s null\n", name);
}

// Draws the inputs of a call that differs from its reference.
void PrintScene(Scene& scene)
{
    const RECT clip = scene.Clip();
    std::fprintf(stderr, "destination %d x %d, source %d x %d, alpha %d x %d, rgba %d x %d%s, orientation code %d%s\n",
                 scene.Width(scene.destination), scene.Height(scene.destination), scene.Width(scene.source),
                 scene.Height(scene.source), scene.Width(scene.alpha), scene.Height(scene.alpha),
                 int(scene.rgba.GetWidth()), int(scene.rgba.GetHeight()), scene.rgba16 ? " (16-bit)" : "",
                 scene.Code(), scene.Is555() ? ", 5-5-5" : ", 5-6-5");
    Print("clip", &clip);
}

// Copies the picture into the container the alpha references take. It holds both 16-bit pixels and
// 32-bit RGBA elements, so one reference signature serves several surface kinds.
Elements ElementsOf(CVexaSurface& surface)
{
    Elements elements{{}, LONG(surface.GetWidth()), LONG(surface.GetHeight())};
    for (WORD pixel : Snapshot(surface)) elements.values.push_back(pixel);
    return elements;
}

template <class Element>
Element& RgbaElement(CVexaRGBASurface& surface, LONG x, LONG y)
{
    // The buffer is cast before indexing, so origin and steps count elements, not bytes. Element
    // must therefore match the surface: WORD for 16-bit RGBA, uint32_t otherwise. The factors are
    // widened to ptrdiff_t so that a negative step moves backwards through the buffer. Nothing
    // checks x and y; they must lie inside the surface.
    const VexaSurfaceInfo& info = VexaAccess::Info(&surface);
    return reinterpret_cast<Element*>(
        info.pBuffer)[ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep + ptrdiff_t(y) * info.lYStep];
}

Elements ElementsOf(CVexaRGBASurface& surface, bool rgba16)
{
    Elements elements{{}, LONG(surface.GetWidth()), LONG(surface.GetHeight())};
    // Row by row, so the element at x, y ends up at index y * width + x.
    for (LONG y = 0; y < elements.height; ++y)
        for (LONG x = 0; x < elements.width; ++x)
            elements.values.push_back(rgba16 ? RgbaElement<WORD>(surface, x, y) : RgbaElement<uint32_t>(surface, x, y));
    return elements;
}

// Surfaces of fuzzed sizes with seeded pictures; the colour key is drawn into
// the source often enough to matter.
void BuildScene(Scene& scene, ByteReader& input)
{
    const bool format555 = scene.Is555();
    // Adding 1 keeps every size above zero. The largest destination is 40 by 30, or 1200 pixels,
    // and the sources are smaller still, so a null rectangle, which stands for the whole surface,
    // stays within kReferenceArea.
    const LONG dw = 1 + input.Byte() % 40, dh = 1 + input.Byte() % 30;
    const LONG sw = 1 + input.Byte() % 24, sh = 1 + input.Byte() % 24;
    const LONG aw = 1 + input.Byte() % 24, ah = 1 + input.Byte() % 24;
    // One byte carries two choices: the top bit selects the 16-bit layout and the other seven give
    // the width. 0x95 means 16-bit with a width of 1 + 21 % 20 = 2.
    const uint8_t rgbaShape = input.Byte();
    scene.rgba16 = rgbaShape & 0x80;
    const LONG rw = 1 + (rgbaShape & 0x7F) % 20, rh = 1 + input.Byte() % 20;
    Check(scene.destination.CreateSurface(0, dw, dh) == VX_OK);
    Check(scene.source.CreateSurface(0, sw, sh) == VX_OK);
    Check(scene.alpha.CreateSurface(0, aw, ah) == VX_OK);
    Check(scene.rgba.CreateSurface(scene.rgba16 ? VXSURFACE_RGBA16 : 0, rw, rh) == VX_OK);
    const COLORREF key = input.Dword() & 0xFFFFFF;
    scene.source.SetColorKey(key);
    // The references compare stored pixel values, so they need the key in the display's own format
    // instead of as a COLORREF.
    scene.nativeKey = format555 ? CVexaDisplay555::FromColorref(key) : CVexaDisplay565::FromColorref(key);
    Check(scene.gradient.CreateGradient(1 + input.Byte(), input.Dword() & 0xFFFFFF, input.Dword() & 0xFFFFFF) ==
          VX_OK);

    // One seed from the input drives all the pictures, which keeps inputs short and makes a run
    // repeatable. Adding, removing or reordering uses of the generator changes the pictures that
    // saved inputs produce.
    std::mt19937 random(input.Dword());
    FillRandom(scene.destination, random, format555);
    FillRandom(scene.source, random, format555, scene.nativeKey, 3);
    const DWORD white = format555 ? 0x7FFF : 0xFFFF;
    for (LONG y = 0; y < ah; ++y)
        for (LONG x = 0; x < aw; ++x) {
            // A third of the alpha pixels are zero, a third are white and a third are anything, so
            // both ends of the range turn up often. Masking with white keeps the top bit clear in
            // 5-5-5.
            const DWORD kind = random() % 3;
            LogicalPixel(scene.alpha, x, y) = WORD(kind == 0 ? 0 : kind == 1 ? white : random() & white);
        }
    // The fourth entry is drawn once for the scene, so a 32-bit picture holds at most four
    // different alpha values.
    const DWORD alphas[] = {0, 254, 255, DWORD(random() & 0xFF)};
    for (LONG y = 0; y < rh; ++y)
        for (LONG x = 0; x < rw; ++x) {
            if (scene.rgba16) {
                const DWORD value = random() & 0xFFFF, kind = random() % 3;
                // The low four bits are cleared, set or left random, a third of the time each:
                // 0xABCD becomes 0xABC0, 0xABCF or stays as it is.
                RgbaElement<WORD>(scene.rgba, x, y) = WORD(kind == 0 ? value & ~0xFu : kind == 1 ? value | 0xF : value);
            } else {
                // The colour goes into the upper 16 bits in the display's format and the alpha
                // into the lowest byte; the byte between them stays zero.
                RgbaElement<uint32_t>(scene.rgba, x, y) = (random() & white) << 16 | alphas[random() % 4];
            }
        }
}

// Pixels that changed must lie inside area (nullopt: none may change).
void CheckChangesWithin(const Picture& before, const Picture& after, LONG width, std::optional<RECT> area)
{
    // Index 85 at width 40 is the pixel at x 5, y 2. The right and bottom sides are exclusive. A
    // pixel overwritten with the value it already had counts as unchanged, so this check cannot
    // notice it.
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const LONG x = LONG(i % size_t(width)), y = LONG(i / size_t(width));
        Check(area && x >= area->left && x < area->right && y >= area->top && y < area->bottom);
    }
}

// Where a call may draw: inside the clip rectangle when there is one, else
// anywhere in the surface (pixels outside it do not exist).
std::optional<RECT> DrawableArea(Scene& scene)
{
    const RECT clip = scene.Clip();
    return IsEmptyRect(clip) ? RECT{0, 0, scene.Width(scene.destination), scene.Height(scene.destination)} : clip;
}

// Turns the format known at run time into a type. The format is passed as an empty object, because
// a generic lambda can recover the type from its argument with decltype and hand it to a reference
// template.
template <class Run>
HRESULT InFormat(bool format555, Run run)
{
    return format555 ? run(CVexaDisplay555{}) : run(CVexaDisplay565{});
}

// The call's result and picture against the reference's, or, when the call
// lies outside what the reference models, the weaker checks.
template <class Call, class Reference, class Describe>
void Compare(Scene& scene, bool referenced, Call call, Reference reference, Describe describe)
{
    // The parts come as callables so that the order is fixed here: snapshot, reference, real call,
    // second snapshot. The describe part runs only after a mismatch, just before the trap.
    const LONG width = scene.Width(scene.destination), height = scene.Height(scene.destination);
    const Picture before = Snapshot(scene.destination);
    Picture expected = before;
    // The reference draws on its own copy of the pixels from before the call, so neither run sees
    // the other's output. When the call is outside its model it is not run at all, and the VX_OK
    // placed in want is never looked at.
    const HRESULT want = referenced ? InFormat(scene.Is555(), [&](auto format) {
        return reference(decltype(format){}, ReferenceSurface{&expected, width, height});
    })
                                    : VX_OK;
    const HRESULT got = call();
    const Picture after = Snapshot(scene.destination);
    if (referenced) {
        // The exact result code has to agree, not just success or failure. The picture is compared
        // after failures too, so a refused call must leave the pixels the reference leaves.
        if (got != want || after != expected) {
            std::fprintf(stderr, "result 0x%x, reference 0x%x\n", unsigned(got), unsigned(want));
            // Printing stops at the first differing pixel. When only the result codes differ, the
            // loop prints nothing and the line above tells the difference.
            for (size_t i = 0; i < after.size(); ++i)
                if (after[i] != expected[i]) {
                    std::fprintf(stderr, "first difference at (%d, %d): 0x%04x, reference 0x%04x\n",
                                 int(i % size_t(width)), int(i / size_t(width)), after[i], expected[i]);
                    break;
                }
            describe();
            __builtin_trap();
        }
    } else {
        // A failed call passes nullopt, which makes any changed pixel an error.
        CheckChangesWithin(before, after, width, SUCCEEDED(got) ? DrawableArea(scene) : std::nullopt);
    }
}

void FuzzBltFast(Scene& scene, ByteReader& input)
{
    const LONG x = Coordinate(input), y = Coordinate(input);
    RECT sourceRect;
    RECT* passed = MaybeRectangle(input, sourceRect);
    const DWORD flags = Flags(input, 0x37F);
    // The members are read in order, since a braced list is evaluated from left to right. The hue
    // angle is normally an even number from -256 to 254; the next statement replaces it with any
    // 32-bit value for one byte value in 256.
    _VXBLTFASTFX fx = {input.Dword() & 0xFFFFFF, Opacity(input), LONG(int8_t(input.Byte())) * 2, input.Dword() & 0xFFFFFF,
                       Opacity(input)};
    if (input.Byte() == 0xFF) fx.lHueAngle = input.Long();
    const RECT whole = {0, 0, scene.Width(scene.source), scene.Height(scene.source)};
    // The reference takes its rectangle by value, so the default for null has to be spelled out
    // for it, while the call under test still receives the null.
    const RECT drawn = passed ? sourceRect : whole;
    // The reference leaves out the refusal of an effect strength without an effect.
    const bool effectless = (flags & VXBLTFAST_EFFECTOPACITY) && !(flags & 0x370);
    // Outside these limits the call is still made, with the same arguments, but Compare then
    // checks only where it drew. Loosening a condition is right only if RefBltFast models the
    // newly admitted values.
    const bool referenced = !(flags & ~DWORD{0x37F}) && !effectless && fx.dwOpacity <= 255 &&
                            fx.dwEffectOpacity <= 255 && Upright(drawn) && Area(drawn) <= kReferenceArea;
    Picture sourcePixels = Snapshot(scene.source);
    Compare(
        scene, referenced, [&] { return scene.destination.BltFast(x, y, &scene.source, passed, flags, &fx); },
        [&](auto format, ReferenceSurface destination) {
            return RefBltFast<decltype(format)>(destination, scene.Clip(),
                                                {&sourcePixels, whole.right, whole.bottom}, drawn, x, y, flags, &fx,
                                                scene.nativeKey);
        },
        [&] {
            PrintScene(scene);
            std::fprintf(stderr, "BltFast at %d, %d flags 0x%x fx {0x%x, %u, %d, 0x%x, %u}\n", int(x), int(y),
                         unsigned(flags), unsigned(fx.dwFillColor), unsigned(fx.dwOpacity), int(fx.lHueAngle),
                         unsigned(fx.dwEffectColor), unsigned(fx.dwEffectOpacity));
            Print("source rectangle", passed);
        });
}

void FuzzBlt(Scene& scene, ByteReader& input)
{
    RECT destinationRect, sourceRect;
    RECT* passedDestination = MaybeRectangle(input, destinationRect);
    RECT* passedSource = MaybeRectangle(input, sourceRect);
    const DWORD flags = Flags(input, 0x737);
    // The rotation spans -98304 to 98301 hundredths of a degree, more than two full turns either
    // way, and the scale takes even values from 0 to 510. The centre may lie far outside the
    // rectangles.
    _VXBLTFX fx = {input.Dword() & 0xFFFFFF, Opacity(input), LONG(int16_t(input.Word())) * 3,
                   DWORD(input.Byte()) * 2, Coordinate(input), Coordinate(input)};
    // For one byte value in 256, rotation and scale take any 32-bit value instead.
    if (input.Byte() == 0xFF) fx.lRotation = input.Long(), fx.dwScale = input.Dword();
    // Null for one choice in 16, whatever the flags say, so flags that use the effects also meet a
    // missing structure.
    _VXBLTFX* passedFx = (input.Byte() & 0xF) ? &fx : nullptr;
    // With a null fx the opacity is never passed, so its range does not matter. Unlike
    // FuzzBltFast, this sets no limit on rectangles: reversed and very large ones go to the
    // reference as well.
    const bool referenced = !(flags & ~DWORD{0x737}) && (!passedFx || fx.dwOpacity <= 255);
    Picture sourcePixels = Snapshot(scene.source);
    ReferenceSurface sourceSurface{&sourcePixels, scene.Width(scene.source), scene.Height(scene.source)};
    Compare(
        scene, referenced,
        [&] { return scene.destination.Blt(passedDestination, &scene.source, passedSource, flags, passedFx); },
        [&](auto format, ReferenceSurface destination) {
            BltPixels pixels{destination, scene.Clip(), &sourceSurface, scene.nativeKey, scene.Code()};
            const BltRequest request{passedDestination, passedSource, flags, passedFx};
            return RefBlt<decltype(format)>(pixels, request);
        },
        [&] {
            PrintScene(scene);
            std::fprintf(stderr, "Blt flags 0x%x fx %s {0x%x, %u, %d, %u, %d, %d}\n", unsigned(flags),
                         passedFx ? "given" : "null", unsigned(fx.dwFillColor), unsigned(fx.dwOpacity),
                         int(fx.lRotation), unsigned(fx.dwScale), int(fx.lCenterX), int(fx.lCenterY));
            Print("destination rectangle", passedDestination);
            Print("source rectangle", passedSource);
        });
}

// Keeps a call without the opacity flag apart from one that passes a particular opacity, even 255,
// so the reference can treat the two as different cases.
std::optional<DWORD> OpacityOf(DWORD flags, DWORD opacity)
{
    return (flags & VXALPHABLT_OPACITY) ? std::optional<DWORD>(opacity) : std::nullopt;
}

Mirroring MirroringOf(DWORD flags)
{
    return {(flags & VXALPHABLT_MIRRORLEFTRIGHT) != 0, (flags & VXALPHABLT_MIRRORUPDOWN) != 0};
}

RECT WholeOf(CVexaSurface& s) { return {0, 0, LONG(s.GetWidth()), LONG(s.GetHeight())}; }
RECT WholeOf(CVexaRGBASurface& s) { return {0, 0, LONG(s.GetWidth()), LONG(s.GetHeight())}; }

void FuzzAlphaBlt(Scene& scene, ByteReader& input, bool fromRgba)
{
    RECT rect, sourceRect, alphaRect;
    RECT* passedRect = MaybeRectangle(input, rect);
    RECT* passedSource = MaybeRectangle(input, sourceRect);
    // Read for the RGBA variant too, although that one does not use it, so both variants take
    // their input in the same layout.
    RECT* passedAlpha = MaybeRectangle(input, alphaRect);
    const DWORD flags = Flags(input, 0x31);
    _VXALPHABLTFX fx = {Opacity(input)};
    const bool referenced = !(flags & ~DWORD{0x31}) && fx.dwOpacity <= 255;
    // The references take plain rectangles, so null is replaced by the whole surface here. The
    // call itself gets the original pointer and has to find the same default on its own.
    const RECT destinationArea = passedRect ? rect : WholeOf(scene.destination);
    const std::optional<DWORD> opacity = OpacityOf(flags, fx.dwOpacity);
    if (fromRgba) {
        const RECT sourceArea = passedSource ? sourceRect : WholeOf(scene.rgba);
        const Elements elements = ElementsOf(scene.rgba, scene.rgba16);
        Compare(
            scene, referenced,
            [&] { return scene.destination.AlphaBlt(passedRect, &scene.rgba, passedSource, flags, &fx); },
            [&](auto format, ReferenceSurface destination) {
                return RefAlphaBltRgba<decltype(format)>(destination, scene.Code(), scene.Clip(), destinationArea,
                                                         elements, sourceArea, scene.rgba16, MirroringOf(flags),
                                                         opacity);
            },
            [&] {
                PrintScene(scene);
                std::fprintf(stderr, "AlphaBlt RGBA flags 0x%x opacity %u\n", unsigned(flags), unsigned(fx.dwOpacity));
                Print("destination rectangle", passedRect);
                Print("source rectangle", passedSource);
            });
        return;
    }
    const RECT sourceArea = passedSource ? sourceRect : WholeOf(scene.source);
    const RECT alphaArea = passedAlpha ? alphaRect : WholeOf(scene.alpha);
    const Elements sourceElements = ElementsOf(scene.source), alphaElements = ElementsOf(scene.alpha);
    Compare(
        scene, referenced,
        [&] {
            return scene.destination.AlphaBlt(passedRect, &scene.source, passedSource, &scene.alpha, passedAlpha,
                                              flags, &fx);
        },
        [&](auto format, ReferenceSurface destination) {
            return RefAlphaBlt<decltype(format)>(destination, scene.Code(), scene.Clip(), destinationArea,
                                                 sourceElements, sourceArea, alphaElements, alphaArea,
                                                 MirroringOf(flags), opacity);
        },
        [&] {
            PrintScene(scene);
            std::fprintf(stderr, "AlphaBlt flags 0x%x opacity %u\n", unsigned(flags), unsigned(fx.dwOpacity));
            Print("destination rectangle", passedRect);
            Print("source rectangle", passedSource);
            Print("alpha rectangle", passedAlpha);
        });
}

void FuzzAlphaBltFast(Scene& scene, ByteReader& input, bool fromRgba)
{
    const LONG x = Coordinate(input), y = Coordinate(input);
    RECT sourceRect, alphaRect;
    RECT* passedSource = MaybeRectangle(input, sourceRect);
    RECT* passedAlpha = MaybeRectangle(input, alphaRect);
    const DWORD flags = Flags(input, VXALPHABLTFAST_OPACITY);
    _VXALPHABLTFASTFX fx = {Opacity(input)};
    const std::optional<DWORD> opacity = OpacityOf(flags, fx.dwOpacity);
    // Covers what both variants need; each adds its own rectangle conditions, because the
    // reference models upright rectangles only.
    const bool known = !(flags & ~DWORD{VXALPHABLTFAST_OPACITY}) && fx.dwOpacity <= 255;
    if (fromRgba) {
        const RECT sourceArea = passedSource ? sourceRect : WholeOf(scene.rgba);
        const Elements elements = ElementsOf(scene.rgba, scene.rgba16);
        // The reference has to be told the element layout through rgba16, since Elements stores
        // both layouts alike and cannot show which one it holds.
        Compare(
            scene, known && Upright(sourceArea) && Area(sourceArea) <= kReferenceArea,
            [&] { return scene.destination.AlphaBltFast(x, y, &scene.rgba, passedSource, flags, &fx); },
            [&](auto format, ReferenceSurface destination) {
                return RefAlphaBltFastRgba<decltype(format)>(destination, scene.Clip(), x, y, elements, sourceArea,
                                                             scene.rgba16, opacity);
            },
            [&] {
                PrintScene(scene);
                std::fprintf(stderr, "AlphaBltFast RGBA at %d, %d flags 0x%x opacity %u\n", int(x), int(y),
                             unsigned(flags), unsigned(fx.dwOpacity));
                Print("source rectangle", passedSource);
            });
        return;
    }
    const RECT sourceArea = passedSource ? sourceRect : WholeOf(scene.source);
    const RECT alphaArea = passedAlpha ? alphaRect : WholeOf(scene.alpha);
    const Elements sourceElements = ElementsOf(scene.source), alphaElements = ElementsOf(scene.alpha);
    // Both rectangles must be upright, but the size limit applies to the alpha rectangle alone. A
    // very large source rectangle beside a small alpha rectangle is still compared with the
    // reference.
    Compare(
        scene, known && Upright(sourceArea) && Upright(alphaArea) && Area(alphaArea) <= kReferenceArea,
        [&] {
            return scene.destination.AlphaBltFast(x, y, &scene.source, passedSource, &scene.alpha, passedAlpha, flags,
                                                  &fx);
        },
        [&](auto format, ReferenceSurface destination) {
            return RefAlphaBltFast<decltype(format)>(destination, scene.Clip(), x, y, sourceElements, sourceArea,
                                                     alphaElements, alphaArea, opacity);
        },
        [&] {
            PrintScene(scene);
            std::fprintf(stderr, "AlphaBltFast at %d, %d flags 0x%x opacity %u\n", int(x), int(y), unsigned(flags),
                         unsigned(fx.dwOpacity));
            Print("source rectangle", passedSource);
            Print("alpha rectangle", passedAlpha);
        });
}

// Fills and gradients draw only inside their clipped rectangle.
template <class Call>
void CheckRectangleOperation(Scene& scene, RECT* passed, Call call)
{
    const LONG width = scene.Width(scene.destination), height = scene.Height(scene.destination);
    // The rectangle is copied before the call, so the expected area comes from what was asked for.
    const RECT rect = passed ? *passed : RECT{0, 0, width, height};
    const Picture before = Snapshot(scene.destination);
    const HRESULT got = call();
    // Stays empty when the call fails, and then no pixel may have changed.
    std::optional<RECT> area;
    if (SUCCEEDED(got)) area = RefClip(rect, scene.Clip());
    // Without a clip rectangle nothing trims the request, so a call that succeeds must have been
    // given an area that RefInside accepts for the surface. With a clip rectangle this test is
    // left out and the changed pixels alone decide.
    if (area) Check(RefIsEmpty(scene.Clip()) ? RefInside(*area, width, height) : true);
    CheckChangesWithin(before, Snapshot(scene.destination), width, area);
}

void FuzzFillRect(Scene& scene, ByteReader& input)
{
    RECT rect;
    RECT* passed = MaybeRectangle(input, rect);
    const COLORREF color = input.Dword();
    const DWORD flags = Flags(input, VXFILLRECT_OPACITY);
    _VXFILLRECTFX fx = {Opacity(input)};
    // Null for one choice in 16, so the opacity flag also meets a missing structure.
    _VXFILLRECTFX* passedFx = (input.Byte() & 0xF) ? &fx : nullptr;
    CheckRectangleOperation(scene, passed, [&] { return scene.destination.FillRect(passed, color, flags, passedFx); });
}

void FuzzGradientRect(Scene& scene, ByteReader& input)
{
    RECT rect;
    RECT* passed = MaybeRectangle(input, rect);
    const DWORD flags = Flags(input, 0x1F1);
    _VXGRADIENTRECTFX fx = {Opacity(input), input.Dword()};
    _VXGRADIENTRECTFX* passedFx = (input.Byte() & 0xF) ? &fx : nullptr;
    CheckRectangleOperation(scene, passed,
                            [&] { return scene.destination.GradientRect(passed, &scene.gradient, flags, passedFx); });
}

// SetPixels stores only at the pixels it is given (whole coordinates or
// 16.16 fixed point), clip rectangle or not; a failing call may have stored
// the records before the one that failed. The records lie dwElementSize
// bytes apart, as inside a larger structure of the caller's.
void FuzzSetPixels(Scene& scene, ByteReader& input)
{
    const DWORD count = input.Byte() % 9;
    const DWORD flags = Flags(input, VXSETPIXELS_FIXEDPOINT);
    // The record size plus 0, 4, 8 or 12 bytes. It stays a multiple of four, which the division in
    // the next statement and the alignment of the records rely on.
    const DWORD elementSize = sizeof(_VXPIXEL) + 4 * (input.Byte() % 4);
    // Allocated as 32-bit words so that each record is aligned. The extra word keeps the vector
    // from being empty when count is 0.
    std::vector<uint32_t> storage(count * elementSize / 4 + 1);
    std::vector<_VXPIXEL> pixels(count);
    for (DWORD k = 0; k < count; ++k) {
        _VXPIXEL& p = pixels[k];
        const bool fixed = input.Byte() & 1;
        // Chosen for each record regardless of the call's flags, so whole numbers also meet the
        // fixed-point flag and the other way round. In the fixed form the coordinate fills the
        // upper half: 5 with a fraction of 0x8000 is 0x00058000, or 5.5. The cast to unsigned lets
        // negative coordinates be shifted without trouble.
        p.lX = fixed ? LONG(uint32_t(Coordinate(input)) << 16 | input.Word()) : Coordinate(input);
        p.lY = fixed ? LONG(uint32_t(Coordinate(input)) << 16 | input.Word()) : Coordinate(input);
        p.dwColor = input.Dword();
        p.dwFlags = Flags(input, VXPIXEL_OPACITY | VXPIXEL_SKIP);
        p.dwOpacity = Opacity(input);
        // Copied as bytes to the record's place in the stride; the gaps between records stay zero.
        std::memcpy(reinterpret_cast<BYTE*>(storage.data()) + k * elementSize, &p, sizeof p);
    }
    const LONG width = scene.Width(scene.destination);
    const Picture before = Snapshot(scene.destination);
    scene.destination.SetPixels(count ? reinterpret_cast<_VXPIXEL*>(storage.data()) : nullptr, elementSize, count,
                                flags);
    const Picture after = Snapshot(scene.destination);
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const LONG x = LONG(i % size_t(width)), y = LONG(i / size_t(width));
        // A changed pixel is accepted if some record names it under either reading, as whole
        // coordinates or as the upper 16 bits of fixed point. The list is at most eight records
        // long, so a plain search will do.
        bool given = false;
        for (const _VXPIXEL& p : pixels)
            given |= (p.lX == x && p.lY == y) || ((p.lX >> 16) == x && (p.lY >> 16) == y);
        Check(given);
    }
}

void FuzzLine(Scene& scene, ByteReader& input, bool outline)
{
    const LONG x1 = Coordinate(input), y1 = Coordinate(input), x2 = Coordinate(input), y2 = Coordinate(input);
    const COLORREF color = input.Dword();
    const DWORD flags = Flags(input, VXLINE_OPACITY | VXLINE_ANTIALIAS);
    _VXLINEFX fx = {Opacity(input)};
    _VXLINEFX* passedFx = (input.Byte() & 0xF) ? &fx : nullptr;
    const LONG width = scene.Width(scene.destination);
    const Picture before = Snapshot(scene.destination);
    HRESULT got;
    // The same four numbers serve as the end points of a line or as the sides of a rectangle. The
    // outline reads one more byte, which makes the rectangle null for one choice in 16.
    if (outline) {
        RECT rect = {x1, y1, x2, y2};
        got = scene.destination.DrawRect((input.Byte() & 0xF) ? &rect : nullptr, color, flags, passedFx);
    } else {
        got = scene.destination.DrawLine(x1, y1, x2, y2, color, flags, passedFx);
    }
    // An outline draws its edges one after another: a failing edge leaves
    // the earlier ones drawn.
    CheckChangesWithin(before, Snapshot(scene.destination), width,
                       SUCCEEDED(got) || outline ? DrawableArea(scene) : std::nullopt);
}

void FuzzIntersect(Scene& scene, ByteReader& input)
{
    const LONG x1 = Coordinate(input), y1 = Coordinate(input), x2 = Coordinate(input), y2 = Coordinate(input);
    RECT rect1, rect2;
    RECT* passed1 = MaybeRectangle(input, rect1);
    RECT* passed2 = MaybeRectangle(input, rect2);
    // Only the absence of side effects is checked here: the result and the reported point are not
    // compared with anything. The source is covered by the check after each step.
    POINT at = {7, 7};
    const Picture before = Snapshot(scene.destination);
    scene.destination.Intersect(x1, y1, passed1, &scene.source, x2, y2, passed2, &at);
    Check(Snapshot(scene.destination) == before);
}

}  // namespace

// A failure the references report through GoogleTest stops the process
// there, so that the fuzzer keeps the input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ::testing::GTEST_FLAG(break_on_failure) = true;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader input(data, size);
    Scene scene(vexa::fuzz::Context(input.Byte()));
    BuildScene(scene, input);
    // Taken once the scene is complete and before the first operation; every later step is
    // measured against these copies.
    const Picture source = Snapshot(scene.source), alpha = Snapshot(scene.alpha);
    const Elements rgba = ElementsOf(scene.rgba, scene.rgba16);
    // The destination and its clip rectangle carry over from step to step, so operations build on
    // each other's results. If the input runs out in the middle of a step, the reader supplies
    // zeros, the step finishes, and the loop ends.
    for (int step = 0; step < 24 && !input.Empty(); ++step) {
        // Values 0 to 11 each name an operation, and 12 falls to the default, which changes the
        // clip rectangle. Changing the divisor or the case numbers gives saved inputs another
        // meaning.
        switch (input.Byte() % 13) {
        case 0: FuzzBltFast(scene, input); break;
        case 1: FuzzBlt(scene, input); break;
        case 2: FuzzAlphaBlt(scene, input, false); break;
        case 3: FuzzAlphaBlt(scene, input, true); break;
        case 4: FuzzAlphaBltFast(scene, input, false); break;
        case 5: FuzzAlphaBltFast(scene, input, true); break;
        case 6: FuzzFillRect(scene, input); break;
        case 7: FuzzGradientRect(scene, input); break;
        case 8: FuzzSetPixels(scene, input); break;
        case 9: FuzzLine(scene, input, false); break;
        case 10: FuzzLine(scene, input, true); break;
        case 11: FuzzIntersect(scene, input); break;
        default: {
            RECT clip;
            // The result is not needed: the checks read the clip rectangle back from the surface,
            // so they follow whatever is in force after a refused change too.
            scene.destination.SetClipper(MaybeRectangle(input, clip));
            break;
        }
        }
        // Compared after each step, not once at the end, so a write into a source is caught at the
        // operation that made it.
        Check(Snapshot(scene.source) == source && Snapshot(scene.alpha) == alpha);
        Check(ElementsOf(scene.rgba, scene.rgba16).values == rgba.values);
    }
    return 0;
}
