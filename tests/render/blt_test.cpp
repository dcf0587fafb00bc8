#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>

#include "render/blt_reference.h"
#include "render/rotation.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr LONG kMin = std::numeric_limits<LONG>::min();
constexpr LONG kMax = std::numeric_limits<LONG>::max();
const DWORD kOpacities[] = {0, 1, 128, 200, 255};

// One call of Blt on fresh surfaces with seeded pictures.
struct BltCase {
    LONG dw, dh;
    LONG sw, sh;  // sw 0: no source surface
    RECT clip;    // asked of SetClipper; empty: no clipper
    std::optional<RECT> destinationRect, sourceRect;
    DWORD flags;
    _VXBLTFX fx;
    bool passFx;
    COLORREF keyColor;
    uint32_t pictureSeed;
};

std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

std::ostream& operator<<(std::ostream& out, const BltCase& c)
{
    out << "dst " << c.dw << "x" << c.dh << " src " << c.sw << "x" << c.sh << " clip " << c.clip << " rects ";
    auto rect = [&](const std::optional<RECT>& r) -> std::ostream& { return r ? out << *r : out << "null"; };
    rect(c.destinationRect) << " ";
    rect(c.sourceRect) << std::hex << " flags 0x" << c.flags << std::dec << (c.passFx ? "" : " no fx") << " opacity "
        << c.fx.dwOpacity << " rotation " << c.fx.lRotation << " scale " << c.fx.dwScale << " centre "
        << c.fx.lCenterX << ", " << c.fx.lCenterY;
    return out;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class BltTest : public DrawingTest {
protected:
    // Draws c in the display's current orientation and format and compares
    // result and picture with the reference. Returns the logical picture.
    Picture Check(const BltCase& c, bool* changed = nullptr)
    {
        const bool format555 = Is555();
        CVexaSurface destination(&draw), source(&draw);
        EXPECT_EQ(destination.CreateSurface(0, c.dw, c.dh), VX_OK);
        std::mt19937 random(c.pictureSeed);
        FillRandom(destination, random, format555);
        const DWORD key = Native(c.keyColor);
        if (c.sw > 0) {
            EXPECT_EQ(source.CreateSurface(0, c.sw, c.sh), VX_OK);
            source.SetColorKey(c.keyColor);
            FillRandom(source, random, format555, key, 3);
        }
        RECT clip = {0, 0, 0, 0};
        if (!IsEmptyRect(c.clip)) {
            RECT wanted = c.clip;
            EXPECT_EQ(destination.SetClipper(&wanted), VX_OK);
            destination.GetClipper(&clip);
        }

        Picture expected = Snapshot(destination);
        const Picture before = expected;
        Picture sourcePixels = c.sw > 0 ? Snapshot(source) : Picture{};
        ReferenceSurface referenceSource{&sourcePixels, c.sw, c.sh};
        BltPixels pixels{{&expected, c.dw, c.dh}, clip, c.sw > 0 ? &referenceSource : nullptr, key,
                         OrientationCode(VexaAccess::Helper(&draw)->dwOrientation)};
        RECT destinationRect = c.destinationRect.value_or(RECT{}), sourceRect = c.sourceRect.value_or(RECT{});
        const BltRequest request{c.destinationRect ? &destinationRect : nullptr,
                                 c.sourceRect ? &sourceRect : nullptr, c.flags, c.passFx ? &c.fx : nullptr};
        const HRESULT expectedResult = format555 ? RefBlt<CVexaDisplay555>(pixels, request)
                                                 : RefBlt<CVexaDisplay565>(pixels, request);

        _VXBLTFX fx = c.fx;
        EXPECT_EQ(destination.Blt(c.destinationRect ? &destinationRect : nullptr, c.sw > 0 ? &source : nullptr,
                                  c.sourceRect ? &sourceRect : nullptr, c.flags, c.passFx ? &fx : nullptr),
                  expectedResult);
        EXPECT_TRUE(SameRect(destinationRect, c.destinationRect.value_or(RECT{})) &&
                    SameRect(sourceRect, c.sourceRect.value_or(RECT{})))
            << "the caller's rectangles are kept";
        if (c.sw > 0) {
            EXPECT_EQ(Snapshot(source), sourcePixels) << "the source is kept";
        }
        const Picture actual = Snapshot(destination);
        EXPECT_TRUE(SamePictures(expected, actual, c.dw));
        if (changed) *changed = expected != before;
        return actual;
    }

    // Check(c) in every orientation and both formats; the case's number and
    // seed are in every failure message.
    template <class MakeCase>
    int CheckRandomCases(int cases, uint32_t seed, MakeCase makeCase)
    {
        int changedPictures = 0;
        for (int n = 0; n < cases; ++n) {
            std::mt19937 random(seed + n);
            const DWORD orientation = kAllOrientations[n % 4];
            const bool format555 = n / 4 % 2 == 1;
            Reopen(orientation, format555);
            const BltCase c = makeCase(random, seed + n);
            SCOPED_TRACE(testing::Message() << "case " << n << " seed " << seed + n << " orientation " << orientation
                                            << (format555 ? " 555 " : " 565 ") << c);
            bool changed = false;
            Check(c, &changed);
            if (HasFailure()) return changedPictures;
            changedPictures += changed;
        }
        return changedPictures;
    }
};

LONG Between(std::mt19937& random, LONG lo, LONG hi) { return lo + LONG(random() % uint32_t(hi - lo + 1)); }

RECT RandomClip(std::mt19937& random, LONG dw, LONG dh)
{
    if (random() % 2) return {0, 0, 0, 0};
    return {Between(random, -2, dw - 1), Between(random, -2, dh - 1), Between(random, 1, dw + 2),
            Between(random, 1, dh + 2)};
}

// A destination rectangle of any size near the surface; without a clipper
// it mostly lies inside, so that most calls draw.
std::optional<RECT> RandomDestination(std::mt19937& random, LONG dw, LONG dh, bool clipped)
{
    if (random() % 8 == 0) return std::nullopt;
    const LONG w = Between(random, 1, 2 * dw), h = Between(random, 1, 2 * dh);
    RECT r = {Between(random, -6, dw), Between(random, -6, dh), 0, 0};
    if (!clipped && random() % 4 != 0) {
        const LONG fw = std::min(w, dw), fh = std::min(h, dh);
        r = {Between(random, 0, dw - fw), Between(random, 0, dh - fh), 0, 0};
        r.right = r.left + fw, r.bottom = r.top + fh;
    } else {
        r.right = r.left + w, r.bottom = r.top + h;
    }
    if (random() % 16 == 0) std::swap(r.left, r.right);
    if (random() % 16 == 0) std::swap(r.top, r.bottom);
    return r;
}

std::optional<RECT> RandomSource(std::mt19937& random, LONG sw, LONG sh)
{
    if (random() % 6 == 0) return std::nullopt;
    RECT r;
    r.left = Between(random, 0, sw - 1), r.top = Between(random, 0, sh - 1);
    r.right = r.left + Between(random, 1, sw - r.left), r.bottom = r.top + Between(random, 1, sh - r.top);
    if (random() % 10 == 0) r.right += 2;  // reaches outside the source
    if (random() % 20 == 0) std::swap(r.left, r.right);
    return r;
}

DWORD RandomCopyFlags(std::mt19937& random)
{
    DWORD flags = 0;
    if (random() % 2) flags |= VXBLT_KEYSRC;
    if (random() % 4 == 0) flags |= VXBLT_COLORFILL;
    if (random() % 2) flags |= VXBLT_OPACITY;
    if (random() % 3 == 0) flags |= VXBLT_MIRRORLEFTRIGHT;
    if (random() % 3 == 0) flags |= VXBLT_MIRRORUPDOWN;
    return flags;
}

BltCase RandomStretchCase(std::mt19937& random, uint32_t seed)
{
    BltCase c{};
    c.dw = Between(random, 1, 40), c.dh = Between(random, 1, 30);
    c.sw = Between(random, 1, 24), c.sh = Between(random, 1, 24);
    if (random() % 16 == 0) {
        // Long rows, where a fraction lost per pixel adds up to a whole one.
        c.dw = Between(random, 100, 700), c.sw = Between(random, 1, 300);
    }
    c.clip = RandomClip(random, c.dw, c.dh);
    c.destinationRect = RandomDestination(random, c.dw, c.dh, !IsEmptyRect(c.clip));
    c.sourceRect = RandomSource(random, c.sw, c.sh);
    c.flags = RandomCopyFlags(random);
    c.fx.dwFillColor = random() & 0xFFFFFF;
    c.fx.dwOpacity = kOpacities[random() % std::size(kOpacities)];
    c.passFx = random() % 16 != 0;
    c.keyColor = random() & 0xFFFFFF;
    c.pictureSeed = seed;
    return c;
}

// A random stretch whose destination rectangle is its source rectangle
// times 1, 2 or 3 along each side, so that rows and columns repeat exactly,
// mostly inside the destination.
BltCase RandomWholeFactorCase(std::mt19937& random, uint32_t seed)
{
    BltCase c = RandomStretchCase(random, seed);
    const LONG across = Between(random, 1, 3), down = Between(random, 1, 3);
    const LONG w = Between(random, 1, std::max(LONG{1}, std::min(c.sw, c.dw / across)));
    const LONG h = Between(random, 1, std::max(LONG{1}, std::min(c.sh, c.dh / down)));
    const LONG left = Between(random, 0, c.sw - w), top = Between(random, 0, c.sh - h);
    c.sourceRect = RECT{left, top, left + w, top + h};
    const LONG x = Between(random, -2, std::max(LONG{0}, c.dw - w * across)),
               y = Between(random, -2, std::max(LONG{0}, c.dh - h * down));
    c.destinationRect = RECT{x, y, x + w * across, y + h * down};
    if (random() % 2) c.flags &= ~(VXBLT_KEYSRC | VXBLT_COLORFILL | VXBLT_OPACITY);
    return c;
}

LONG RandomAngle(std::mt19937& random)
{
    switch (random() % 8) {
    case 0: return kMin + LONG(random() % 3);
    case 1: return kMax - LONG(random() % 3);
    case 2:
    case 3: return 9000 * Between(random, -4, 4);
    default: return Between(random, -72000, 72000);
    }
}

DWORD RandomScale(std::mt19937& random)
{
    static const DWORD kScales[] = {0, 1, 25, 50, 75, 100, 100, 150, 200, 200, 300, 0xFFFFFFFFu};
    return random() % 2 ? kScales[random() % std::size(kScales)] : DWORD(Between(random, 10, 400));
}

BltCase RandomRotateCase(std::mt19937& random, uint32_t seed)
{
    BltCase c = RandomStretchCase(random, seed);
    static const DWORD kTransforms[] = {VXBLT_ROTATE, VXBLT_SCALE, VXBLT_CENTER};
    const unsigned chosen = 1 + random() % 7;
    for (unsigned bit = 0; bit < 3; ++bit)
        if (chosen & (1u << bit)) c.flags |= kTransforms[bit];
    c.fx.lRotation = RandomAngle(random);
    c.fx.dwScale = RandomScale(random);
    c.fx.lCenterX = Between(random, -4, c.dw + 4);
    c.fx.lCenterY = Between(random, -4, c.dh + 4);
    // A turned picture covers only part of its rectangle: whole rectangles
    // keep most cases drawing.
    if (random() % 2) c.destinationRect = std::nullopt;
    if (random() % 2) c.sourceRect = std::nullopt;
    // A fill without a key needs no source surface: its size is the rectangle's.
    if ((c.flags & VXBLT_COLORFILL) && !(c.flags & VXBLT_KEYSRC) && random() % 2) {
        c.sourceRect = RECT{0, 0, Between(random, 0, 24), Between(random, 0, 24)};
        if (random() % 4 == 0) c.sourceRect = RECT{};
        if (random() % 2) c.sw = c.sh = 0;
    }
    return c;
}

// Random stretched and mirrored copies with and without clip rectangles, in
// every orientation and both formats, against the per-pixel reference.
TEST_F(BltTest, StretchMatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 3000;
    const int changed = CheckRandomCases(kCases, kSeed, RandomStretchCase);
    EXPECT_GT(changed, kCases / 3) << "the cases must mostly draw";
}

// Random stretches by whole factors, half of them plain opaque copies,
// likewise.
TEST_F(BltTest, StretchByWholeFactorsMatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 1500;
    const int changed = CheckRandomCases(kCases, kSeed, RandomWholeFactorCase);
    EXPECT_GT(changed, kCases / 2) << "the cases must mostly draw";
}

// Random turned, scaled and centred copies and rotated fills, likewise.
TEST_F(BltTest, RotateMatchesTheReferenceOnRandomCases)
{
    constexpr int kCases = 3000;
    const int changed = CheckRandomCases(kCases, kSeed + 1000000, RandomRotateCase);
    EXPECT_GT(changed, kCases / 3) << "the cases must mostly draw";
}

// Where the formulas give the same logical picture on every orientation, the
// four orientations draw it: stretches by 1, 2 and 4 without a clipper, and
// quarter turns of even-sized sources at 100 % and 200 %, with mirrors, keys
// and opacities, clipped or not.
TEST_F(BltTest, TurnedOrientationsDrawTheSamePictureWhereTheFormulasAgree)
{
    std::mt19937 random(kSeed);
    for (int n = 0; n < 300; ++n) {
        BltCase c{};
        c.dw = Between(random, 8, 40), c.dh = Between(random, 8, 30);
        c.flags = RandomCopyFlags(random);
        c.fx = {DWORD(random() & 0xFFFFFF), kOpacities[random() % std::size(kOpacities)], 0, 100, 0, 0};
        c.passFx = true;
        c.keyColor = random() & 0xFFFFFF;
        c.pictureSeed = kSeed + n;
        if (n % 2 == 0) {
            // Whole magnifications: a reduction takes the first pixel of
            // each group from the walk's start, which a reversed walk has at
            // the far end.
            static const LONG kMagnifications[] = {1, 2, 4};
            c.sw = Between(random, 1, 6), c.sh = Between(random, 1, 6);
            const LONG w = c.sw * kMagnifications[random() % 3], h = c.sh * kMagnifications[random() % 3];
            c.dw = std::max(c.dw, w), c.dh = std::max(c.dh, h);
            const LONG left = Between(random, 0, c.dw - w), top = Between(random, 0, c.dh - h);
            c.destinationRect = RECT{left, top, left + w, top + h};
        } else {
            c.sw = 2 * Between(random, 1, 8), c.sh = 2 * Between(random, 1, 8);
            c.flags |= VXBLT_ROTATE | (random() % 2 ? VXBLT_SCALE : 0) | (random() % 2 ? VXBLT_CENTER : 0);
            c.fx.lRotation = 9000 * Between(random, -4, 4);
            c.fx.dwScale = random() % 2 ? 100 : 200;
            c.fx.lCenterX = Between(random, -4, c.dw + 4), c.fx.lCenterY = Between(random, -4, c.dh + 4);
            c.clip = RandomClip(random, c.dw, c.dh);
            c.destinationRect = RandomDestination(random, c.dw, c.dh, !IsEmptyRect(c.clip));
        }
        for (bool format555 : {false, true}) {
            Picture upright;
            for (DWORD orientation : kAllOrientations) {
                SCOPED_TRACE(testing::Message() << "case " << n << " seed " << kSeed << " orientation " << orientation
                                                << (format555 ? " 555 " : " 565 ") << c);
                Reopen(orientation, format555);
                const Picture picture = Check(c);
                if (orientation == VXORIENTATION_0) upright = picture;
                ASSERT_TRUE(SamePictures(upright, picture, c.dw));
            }
        }
    }
}

// Whether a clip span cuts a mirrored axis [lo, hi) unevenly, so that the
// visible part and its reflection differ: there clipping before mirroring
// would show the wrong part of the picture.
bool CutUnevenly(LONG lo, LONG hi, LONG clipLo, LONG clipHi)
{
    return std::max(lo, clipLo) - lo != hi - std::min(hi, clipHi);
}

// A clip rectangle only cuts a mirrored picture: under a clipper a mirrored
// blit draws exactly the pixels of the unclipped blit that lie inside the
// clip rectangle, and none outside. The stretch reduces each axis by a whole
// factor (1, 2 or 3), where the clip rule's recomputed step is the unclipped
// one, so clipping cannot shift a sample. Random cases on every orientation
// and both formats, with keys and opacities.
TEST_F(BltTest, MirroredStretchUnderAClipperIsTheUnclippedPictureCut)
{
    constexpr int kCases = 2000;
    int drawn = 0, cutUnevenly = 0;
    for (int n = 0; n < kCases; ++n) {
        std::mt19937 random(kSeed + n);
        const DWORD orientation = kAllOrientations[n % 4];
        const bool format555 = n / 4 % 2 == 1;
        Reopen(orientation, format555);
        const LONG dw = Between(random, 4, 40), dh = Between(random, 3, 30);
        const LONG kx = Between(random, 1, 3), ky = Between(random, 1, 3);
        const LONG w = Between(random, 1, dw), h = Between(random, 1, dh);
        RECT rect = {Between(random, 0, dw - w), Between(random, 0, dh - h), 0, 0};
        rect.right = rect.left + w, rect.bottom = rect.top + h;
        const LONG sw = kx * w + Between(random, 0, 3), sh = ky * h + Between(random, 0, 3);
        RECT sourceRect = {Between(random, 0, sw - kx * w), Between(random, 0, sh - ky * h), 0, 0};
        sourceRect.right = sourceRect.left + kx * w, sourceRect.bottom = sourceRect.top + ky * h;
        static const DWORD kMirrors[] = {VXBLT_MIRRORLEFTRIGHT, VXBLT_MIRRORUPDOWN,
                                         VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN, 0};
        const DWORD flags = (RandomCopyFlags(random) & (VXBLT_KEYSRC | VXBLT_OPACITY)) |
                            kMirrors[random() % 8 < 7 ? random() % 3 : 3];
        _VXBLTFX fx = {0, kOpacities[random() % std::size(kOpacities)], 0, 100, 0, 0};
        const COLORREF keyColor = random() & 0xFFFFFF;
        // A clip rectangle that overlaps the destination rectangle, reaching
        // past any of its edges or not.
        RECT wanted = {Between(random, rect.left - 3, rect.right - 1), Between(random, rect.top - 3, rect.bottom - 1),
                       0, 0};
        wanted.right = Between(random, std::max(wanted.left, rect.left) + 1, rect.right + 3);
        wanted.bottom = Between(random, std::max(wanted.top, rect.top) + 1, rect.bottom + 3);
        const uint32_t pictureSeed = random();
        std::ostringstream name;
        name << "case " << n << " seed " << kSeed + n << " orientation " << orientation
             << (format555 ? " 555 " : " 565 ") << "dst " << dw << "x" << dh << " rect " << rect << " src " << sw << "x"
             << sh << " " << sourceRect << " flags 0x" << std::hex << flags << std::dec << " opacity " << fx.dwOpacity
             << " clip " << wanted;
        SCOPED_TRACE(name.str());

        CVexaSurface unclipped(&draw), clipped(&draw), source(&draw);
        ASSERT_EQ(unclipped.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(clipped.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(source.CreateSurface(0, sw, sh), VX_OK);
        std::mt19937 pictures(pictureSeed);
        FillRandom(unclipped, pictures, format555);
        std::mt19937 samePicture(pictureSeed);
        FillRandom(clipped, samePicture, format555);
        source.SetColorKey(keyColor);
        FillRandom(source, pictures, format555, Native(keyColor), 3);
        const Picture before = Snapshot(clipped);
        ASSERT_EQ(clipped.SetClipper(&wanted), VX_OK);
        RECT clip;
        ASSERT_EQ(clipped.GetClipper(&clip), VX_OK);
        if (IsEmptyRect(clip)) clip = {0, 0, dw, dh};  // no clipper

        RECT call = rect, from = sourceRect;
        ASSERT_EQ(unclipped.Blt(&call, &source, &from, flags, &fx), VX_OK);
        ASSERT_EQ(clipped.Blt(&call, &source, &from, flags, &fx), VX_OK);
        const Picture whole = Snapshot(unclipped), cut = Snapshot(clipped);
        for (LONG y = 0; y < dh; ++y)
            for (LONG x = 0; x < dw; ++x) {
                const bool visible = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                const size_t at = size_t(y) * dw + x;
                ASSERT_EQ(cut[at], visible ? whole[at] : before[at]) << "pixel " << x << ", " << y;
            }
        drawn += cut != before;
        cutUnevenly += ((flags & VXBLT_MIRRORLEFTRIGHT) && CutUnevenly(rect.left, rect.right, clip.left, clip.right)) ||
                       ((flags & VXBLT_MIRRORUPDOWN) && CutUnevenly(rect.top, rect.bottom, clip.top, clip.bottom));
    }
    EXPECT_GT(drawn, kCases / 2) << "the cases must mostly draw";
    EXPECT_GT(cutUnevenly, kCases / 3) << "the clip rectangles must mostly cut a mirrored axis unevenly";
}

// A small upright scene for the cases whose pictures are written out here.
class BltCasesTest : public DrawingTest {
protected:
    // A source whose pixel (x, y) is 0x0100 * y + x + 1, and a destination of 0.
    void Prepare(LONG dw, LONG dh, LONG sw, LONG sh)
    {
        ASSERT_EQ(destination.CreateSurface(VXSURFACE_CLEAR, dw, dh), VX_OK);
        ASSERT_EQ(source.CreateSurface(0, sw, sh), VX_OK);
        for (LONG y = 0; y < sh; ++y)
            for (LONG x = 0; x < sw; ++x) LogicalPixel(source, x, y) = Source(x, y);
    }
    static WORD Source(LONG x, LONG y) { return WORD(0x0100 * y + x + 1); }

    // Each pixel of the destination against expected(x, y) (0: untouched).
    template <class Expected>
    void ExpectPicture(Expected expected)
    {
        for (LONG y = 0; y < LONG(destination.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(destination.GetWidth()); ++x)
                ASSERT_EQ(LogicalPixel(destination, x, y), expected(x, y)) << "pixel " << x << ", " << y;
    }

    // Runs body on every orientation: these pictures are ones the formulas
    // draw alike on all of them.
    template <class Body>
    void OnEveryOrientation(Body body)
    {
        for (DWORD orientation : kAllOrientations) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation);
            Reopen(orientation, false);
            body();
            if (HasFatalFailure()) return;
        }
    }

    CVexaSurface destination{&draw}, source{&draw};
};

TEST_F(BltCasesTest, StretchByTwoDrawsBlocksAndByHalfTakesEverySecondPixel)
{
    OnEveryOrientation([&] {
        Prepare(8, 6, 4, 3);
        ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, 0, nullptr), VX_OK);
        ExpectPicture([](LONG x, LONG y) { return Source(x / 2, y / 2); });
    });
    // Halving takes the first pixel of each pair along the walk, which on a
    // reversed walk is the logical second: the right one of each pair when
    // the picture is stored turned by a half, the lower one at a quarter
    // clockwise.
    for (DWORD orientation : kAllOrientations) {
        SCOPED_TRACE(orientation);
        Reopen(orientation, false);
        Prepare(4, 3, 8, 6);
        ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, 0, nullptr), VX_OK);
        const LONG dx = orientation == VXORIENTATION_180, dy = orientation == VXORIENTATION_270;
        ExpectPicture([&](LONG x, LONG y) { return Source(2 * x + dx, 2 * y + dy); });
    }
}

TEST_F(BltCasesTest, MirrorsReverseThePicture)
{
    struct Case {
        DWORD flags;
        bool reverseX, reverseY;
    };
    for (const Case& m : {Case{VXBLT_MIRRORLEFTRIGHT, true, false}, Case{VXBLT_MIRRORUPDOWN, false, true},
                          Case{VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN, true, true}}) {
        OnEveryOrientation([&] {
            Prepare(5, 3, 5, 3);
            ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, m.flags, nullptr), VX_OK);
            ExpectPicture([&](LONG x, LONG y) { return Source(m.reverseX ? 4 - x : x, m.reverseY ? 2 - y : y); });
        });
    }
}

// Cut at the left, a doubled copy samples the visible part with the step
// taken again from the clipped extents: 12 columns from source columns 2..7.
TEST_F(BltCasesTest, ClippedStretchSamplesTheVisiblePartWithTheClippedStep)
{
    Reopen(VXORIENTATION_0, false);
    Prepare(16, 4, 8, 2);
    RECT clip = {0, 0, 16, 4}, rect = {-4, 0, 12, 4};
    ASSERT_EQ(destination.SetClipper(&clip), VX_OK);
    ASSERT_EQ(destination.Blt(&rect, &source, nullptr, 0, nullptr), VX_OK);
    ExpectPicture([](LONG x, LONG y) { return x < 12 ? Source(2 + x / 2, y / 2) : WORD(0); });
}

TEST_F(BltCasesTest, QuarterTurnAroundTheMiddle)
{
    OnEveryOrientation([&] {
        Prepare(4, 4, 4, 4);
        _VXBLTFX fx = {};
        fx.lRotation = 9000;
        ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, VXBLT_ROTATE, &fx), VX_OK);
        // Turned clockwise on the screen: the top row of the source becomes
        // the right column, read downwards.
        ExpectPicture([](LONG x, LONG y) { return Source(y, 3 - x); });
    });
}

TEST_F(BltCasesTest, CentreAtTheCornerDrawsTheSourceCentredThere)
{
    OnEveryOrientation([&] {
        Prepare(8, 8, 4, 4);
        _VXBLTFX fx = {};
        RECT rect = {2, 2, 6, 6};
        ASSERT_EQ(destination.Blt(&rect, &source, nullptr, VXBLT_CENTER, &fx), VX_OK);
        // Only the source's lower right quarter lies inside the rectangle.
        ExpectPicture([](LONG x, LONG y) {
            return x >= 2 && x < 4 && y >= 2 && y < 4 ? Source(x, y) : WORD(0);
        });
    });
}

TEST_F(BltCasesTest, ScaleTwoHundredDoublesAndZeroDrawsNothing)
{
    OnEveryOrientation([&] {
        Prepare(8, 8, 4, 4);
        _VXBLTFX fx = {};
        fx.dwScale = 0;
        ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, VXBLT_SCALE, &fx), VX_OK);
        ExpectPicture([](LONG, LONG) { return WORD(0); });
        fx.dwScale = 200;
        ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, VXBLT_SCALE, &fx), VX_OK);
        ExpectPicture([](LONG x, LONG y) { return Source(x / 2, y / 2); });
    });
}

// A fill turned by a quarter needs no source: the 4 x 2 rectangle stands up
// as 2 x 4 around the middle. Without a source rectangle it takes the size of
// the source surface, and a clipper cuts it to the same box.
TEST_F(BltCasesTest, RotatedFillWithoutSource)
{
    OnEveryOrientation([&] {
        Prepare(8, 8, 4, 2);
        _VXBLTFX fx = {};
        fx.dwFillColor = 0x0000FF;
        fx.lRotation = 9000;
        RECT size = {0, 0, 4, 2};
        ASSERT_EQ(destination.Blt(nullptr, nullptr, &size, VXBLT_COLORFILL | VXBLT_ROTATE, &fx), VX_OK);
        auto standing = [](LONG x, LONG y) { return x >= 3 && x < 5 && y >= 2 && y < 6 ? WORD(0xF800) : WORD(0); };
        ExpectPicture(standing);

        ASSERT_EQ(destination.FillRect(nullptr, 0, 0, nullptr), VX_OK);
        ASSERT_EQ(destination.SetClipper(nullptr), VX_OK);
        RECT none = {0, 0, 0, 0};
        ASSERT_EQ(destination.Blt(nullptr, &source, &none, VXBLT_COLORFILL | VXBLT_ROTATE, &fx), VX_OK);
        ExpectPicture(standing);
        EXPECT_EQ(destination.Blt(nullptr, nullptr, &none, VXBLT_COLORFILL | VXBLT_ROTATE, &fx), VXERR_OUTOFBOUNDS);
    });
}

// The steps of a turned and scaled copy are single-precision results, the
// same on every processor. Where the compiler keeps floats in wider
// registers and the product before the quotient goes unrounded, these come
// out one lower.
TEST(RotationSteps, RoundEveryStepToSinglePrecision)
{
    struct Case {
        LONG rotation;
        DWORD scale;
        int64_t sn, cs;
    };
    const Case cases[] = {{-35993, 1, -8006, 6553595},
                          {-35839, 3, -61376, 2183671},
                          {-35293, 130, -6204, 50029},
                          {-33039, 333, -9724, 17110}};
    for (const Case& c : cases) {
        _VXBLTFX fx{};
        fx.lRotation = c.rotation;
        fx.dwScale = c.scale;
        const DWORD flags = VXBLT_ROTATE | VXBLT_SCALE;
        const RotationSteps steps = RotationStepsOf(RotationTrigOf(flags, &fx), flags, &fx);
        EXPECT_EQ(steps.sn, c.sn) << c.rotation << " at " << c.scale << " %";
        EXPECT_EQ(steps.cs, c.cs) << c.rotation << " at " << c.scale << " %";
    }
}

// Angles many turns away draw what the angle within one turn draws.
TEST_F(BltCasesTest, AnglesFarOutsideOneTurn)
{
    Reopen(VXORIENTATION_0, false);
    for (LONG angle : {0, 3000, 4500, 9000, -13500}) {
        SCOPED_TRACE(angle);
        Prepare(16, 16, 6, 4);
        _VXBLTFX fx = {};
        fx.lRotation = angle;
        ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, VXBLT_ROTATE, &fx), VX_OK);
        const Picture withinOneTurn = Snapshot(destination);
        for (LONG turns : {-59000, 59000}) {
            ASSERT_EQ(destination.FillRect(nullptr, 0, 0, nullptr), VX_OK);
            fx.lRotation = angle + 36000 * turns;
            ASSERT_EQ(destination.Blt(nullptr, &source, nullptr, VXBLT_ROTATE, &fx), VX_OK);
            EXPECT_TRUE(SamePictures(withinOneTurn, Snapshot(destination), 16)) << turns << " turns";
        }
    }
}

// The ends of each row's run of pixels that map inside the source, where a
// run ends exactly on a source edge or is cut by the row's ends: every scale
// from 1 to 400, angles over the whole turn with the quarter turns and their
// neighbours (steps of zero and of either sign), centres on and off the
// surface, with and without a clip rectangle, on every orientation and both
// formats, against the reference.
TEST_F(BltTest, RotatedRowRunsEndWhereTheReferenceEnds)
{
    static const LONG kEdgeAngles[] = {0, 1, 8999, 9000, 9001, 17999, 18000, 18001, 26999, 27000, 27001, 35999, -1};
    std::mt19937 random(kSeed + 7);
    int checks = 0, changed = 0;
    for (DWORD scale = 1; scale <= 400; ++scale)
        for (LONG angle : kEdgeAngles) {
            BltCase c{};
            c.dw = Between(random, 20, 40), c.dh = Between(random, 16, 30);
            c.sw = Between(random, 1, 9), c.sh = Between(random, 1, 9);
            c.flags = VXBLT_ROTATE | VXBLT_SCALE | VXBLT_CENTER;
            c.fx.lRotation = angle < 0 ? Between(random, 0, 36000) : angle;
            c.fx.dwScale = scale;
            c.fx.lCenterX = Between(random, -8, c.dw + 8), c.fx.lCenterY = Between(random, -8, c.dh + 8);
            c.passFx = true;
            c.pictureSeed = kSeed + scale;
            for (bool clipped : {false, true}) {
                c.clip = clipped ? RECT{Between(random, 0, 6), Between(random, 0, 6), c.dw - Between(random, 0, 6),
                                        c.dh - Between(random, 0, 6)}
                                 : RECT{0, 0, 0, 0};
                for (DWORD orientation : kAllOrientations)
                    for (bool format555 : {false, true}) {
                        SCOPED_TRACE(testing::Message() << "scale " << scale << " orientation " << orientation
                                                        << (format555 ? " 555 " : " 565 ") << c);
                        Reopen(orientation, format555);
                        bool drew = false;
                        Check(c, &drew);
                        if (HasFailure()) return;
                        ++checks, changed += drew;
                    }
            }
        }
    EXPECT_GT(changed, checks / 2) << "the cases must mostly draw";
}

// Coordinates, centres, sizes, angles and scales at the ends of their
// ranges, against the reference on every orientation and both formats.
TEST_F(BltTest, ExtremeCoordinatesAnglesAndScales)
{
    const RECT whole = {0, 0, 16, 12}, none = {0, 0, 0, 0}, huge = {kMin, kMin, kMax, kMax};
    auto make = [&](RECT clip, std::optional<RECT> d, std::optional<RECT> s, DWORD flags, LONG rotation = 0,
                    DWORD scale = 100, LONG cx = 0, LONG cy = 0, LONG sw = 6) {
        BltCase c{16, 12, sw, 4, clip, d, s, flags, {0x123456, 200, rotation, scale, cx, cy}, true, 0x00FF00, kSeed};
        return c;
    };
    const DWORD turn = VXBLT_ROTATE | VXBLT_SCALE | VXBLT_CENTER, fill = VXBLT_COLORFILL;
    const BltCase cases[] = {
        make(whole, huge, std::nullopt, 0),
        make(whole, RECT{kMax, kMax, kMin, kMin}, std::nullopt, VXBLT_MIRRORLEFTRIGHT),
        make(whole, RECT{kMax - 3, 0, kMax, 5}, std::nullopt, 0),
        make(none, RECT{kMin, 0, kMax, 5}, std::nullopt, 0),
        make(whole, std::nullopt, huge, VXBLT_KEYSRC),
        make(whole, RECT{2, 2, 14, 10}, RECT{kMax - 2, 0, kMax, 2}, 0),
        make(whole, std::nullopt, std::nullopt, VXBLT_CENTER, 0, 100, kMin, kMin),
        make(none, std::nullopt, std::nullopt, VXBLT_CENTER, 0, 100, kMax, kMax),
        make(whole, huge, std::nullopt, VXBLT_ROTATE, 4500),
        make(whole, huge, std::nullopt, turn, kMax, 1, kMax, kMin),
        make(whole, std::nullopt, std::nullopt, VXBLT_ROTATE, kMin),
        make(none, std::nullopt, std::nullopt, VXBLT_ROTATE | VXBLT_OPACITY, kMax),
        make(whole, std::nullopt, std::nullopt, VXBLT_SCALE, 0, 1),
        make(whole, std::nullopt, std::nullopt, VXBLT_SCALE | VXBLT_ROTATE, 3000, 0xFFFFFFFFu),
        make(whole, std::nullopt, std::nullopt, turn, kMin, 0xFFFFFFFFu, kMin, kMax),
        make(whole, RECT{3, 3, 9, 9}, huge, fill | VXBLT_ROTATE, 3000, 100, 0, 0, 0),
        make(none, std::nullopt, huge, fill | VXBLT_ROTATE, kMin, 100, 0, 0, 0),
        make(whole, huge, huge, fill | turn | VXBLT_OPACITY, kMax, 0xFFFFFFFFu, kMin, kMin, 0),
        make(whole, huge, RECT{0, 0, 1, kMax}, fill | VXBLT_SCALE, 0, 1, 0, 0, 0),
    };
    for (size_t n = 0; n < std::size(cases); ++n)
        for (DWORD orientation : kAllOrientations)
            for (bool format555 : {false, true}) {
                SCOPED_TRACE(testing::Message() << "case " << n << " orientation " << orientation
                                                << (format555 ? " 555 " : " 565 ") << cases[n]);
                Reopen(orientation, format555);
                Check(cases[n]);
            }
}

// Each check in its turn: the first failing one decides, and no refused call
// changes a pixel.
TEST_F(BltCasesTest, RefusalsAndTheirOrder)
{
    Reopen(VXORIENTATION_0, false);
    Prepare(8, 6, 4, 3);
    CVexaSurface empty(&draw), unchecked(&draw);
    ASSERT_EQ(unchecked.CreateSurface(VXSURFACE_NOBOUNDSCHECK, 7, 4), VX_OK);
    _VXBLTFX fx = {};
    _VXBLTFX tooOpaque = {0, 256, 0, 0, 0, 0};
    _VXBLTFX noScale = {0, 100, 0, 0, 0, 0};
    _VXBLTFX tooOpaqueNoScale = {0, 256, 0, 0, 0, 0};
    RECT inside = {1, 1, 5, 4}, flat = {2, 2, 2, 5}, outside = {6, 0, 10, 3}, reversed = {5, 1, 1, 4};
    RECT pastTheMemory = {0, 3, 4, 6};
    RECT sourceOutside = {2, 0, 6, 3}, sourceEmpty = {0, 0, 0, 0}, farAway = {kMax - 8, 0, kMax, 8};
    struct Case {
        const char* name;
        CVexaSurface* target;
        RECT* destinationRect;
        CVexaSurface* from;
        RECT* sourceRect;
        DWORD flags;
        _VXBLTFX* fx;
        HRESULT expected;
    };
    const Case cases[] = {
        {"zero width before everything", &empty, &flat, nullptr, nullptr, VXBLT_CENTER, nullptr, VXERR_OUTOFBOUNDS},
        {"whole uncreated destination has no size", &empty, nullptr, &source, nullptr, 0, nullptr, VXERR_OUTOFBOUNDS},
        {"centre without record before clipping", &destination, &farAway, &source, nullptr, VXBLT_CENTER, nullptr,
         E_INVALIDARG},
        {"plain fill without record", &destination, &inside, nullptr, nullptr, VXBLT_COLORFILL, nullptr, E_INVALIDARG},
        {"plain fill opacity above 255", &destination, &inside, nullptr, nullptr, VXBLT_COLORFILL | VXBLT_OPACITY,
         &tooOpaque, E_INVALIDARG},
        {"plain fill on an uncreated destination", &empty, &inside, nullptr, nullptr, VXBLT_COLORFILL, &fx,
         VXERR_NOTINITIALIZED},
        {"uncreated destination before a missing source", &empty, &inside, nullptr, nullptr, 0, nullptr,
         VXERR_NOTINITIALIZED},
        {"missing source", &destination, &inside, nullptr, nullptr, 0, nullptr, E_INVALIDARG},
        {"uncreated source", &destination, &inside, &empty, nullptr, 0, nullptr, VXERR_NOTINITIALIZED},
        {"destination outside", &destination, &outside, &source, nullptr, VXBLT_OPACITY, nullptr, VXERR_OUTOFBOUNDS},
        {"reversed destination without clipper", &destination, &reversed, &source, nullptr, 0, nullptr,
         VXERR_OUTOFBOUNDS},
        {"source outside", &destination, &inside, &source, &sourceOutside, 0, nullptr, VXERR_OUTOFBOUNDS},
        {"empty source", &destination, &inside, &source, &sourceEmpty, VXBLT_KEYSRC, nullptr, VXERR_OUTOFBOUNDS},
        {"no bounds check still stays in memory", &unchecked, &pastTheMemory, &source, nullptr, 0, nullptr,
         VXERR_OUTOFBOUNDS},
        {"opacity without record", &destination, &inside, &source, nullptr, VXBLT_OPACITY, nullptr, E_INVALIDARG},
        {"keyed fill without record", &destination, &inside, &source, nullptr, VXBLT_KEYSRC | VXBLT_COLORFILL, nullptr,
         E_INVALIDARG},
        {"opacity above 255", &destination, &inside, &source, nullptr, VXBLT_OPACITY, &tooOpaque, E_INVALIDARG},
        {"rotation without record", &destination, &inside, &source, nullptr, VXBLT_ROTATE, nullptr, E_INVALIDARG},
        {"scale without record", &destination, &inside, &source, nullptr, VXBLT_SCALE, nullptr, E_INVALIDARG},
        {"rotation without source", &destination, &inside, nullptr, nullptr, VXBLT_ROTATE, &fx, E_INVALIDARG},
        {"rotated fill of no size", &destination, &inside, nullptr, nullptr, VXBLT_COLORFILL | VXBLT_ROTATE, &fx,
         VXERR_OUTOFBOUNDS},
        {"rotated fill without record", &destination, &inside, nullptr, &inside, VXBLT_COLORFILL | VXBLT_ROTATE,
         nullptr, E_INVALIDARG},
        {"rotated source outside", &destination, &inside, &source, &sourceOutside, VXBLT_CENTER, &fx,
         VXERR_OUTOFBOUNDS},
        {"opacity before scale", &destination, &inside, &source, nullptr, VXBLT_SCALE | VXBLT_OPACITY,
         &tooOpaqueNoScale, E_INVALIDARG},
        {"scale 0 draws nothing", &destination, &inside, &source, nullptr, VXBLT_SCALE, &noScale, VX_OK},
        {"opacity 0 draws nothing", &destination, &inside, &source, nullptr, VXBLT_OPACITY | VXBLT_ROTATE, &fx, VX_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture before = Snapshot(destination);
        EXPECT_EQ(c.target->Blt(c.destinationRect, c.from, c.sourceRect, c.flags, c.fx), c.expected);
        EXPECT_EQ(Snapshot(destination), before);
    }

    VXBUFFERDESC desc;
    ASSERT_EQ(source.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(destination.Blt(nullptr, &source, nullptr, 0, nullptr), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(source.ReleaseBuffer(), VX_OK);
    ASSERT_EQ(destination.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(destination.Blt(nullptr, nullptr, nullptr, 0, nullptr), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(destination.ReleaseBuffer(), VX_OK);

    // Fully clipped calls succeed whatever the source.
    RECT clip = {0, 0, 4, 4};
    ASSERT_EQ(destination.SetClipper(&clip), VX_OK);
    const Picture before = Snapshot(destination);
    EXPECT_EQ(destination.Blt(&outside, nullptr, nullptr, 0, nullptr), VX_OK);
    EXPECT_EQ(destination.Blt(&farAway, &empty, nullptr, VXBLT_ROTATE, nullptr), VX_OK);
    EXPECT_EQ(destination.Blt(&outside, nullptr, nullptr, VXBLT_COLORFILL, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(destination), before);

    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(destination.Blt(nullptr, &source, nullptr, 0, nullptr), VXERR_UNSUPPORTED);
}

}  // namespace
