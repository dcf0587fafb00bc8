// Keyed copies from a source's opaque runs draw exactly what the per-pixel
// key test draws: on random pictures, after every change that must make the
// runs be found anew, and when memory for them is short.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <random>

#include "core/memory.h"
#include "render/blt_fast_reference.h"
#include "render/kernels/simd/kernel_level.h"
#include "render/keyed_runs.h"
#include "render/vector_level_test.h"
#include "surface/key_runs.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr COLORREF kKeyColor = 0x00FF00FF;

// A picture with two-dimensional structure, so that memory rows hold runs in
// every layout: opaque rectangles on the key, with one pixel in flipOneIn
// (none for 0) flipped between the two kinds at random: 50 scatters single
// pixels, 3 gives runs too short to be kept.
void FillWithRuns(CVexaSurface& surface, std::mt19937& random, bool format555, DWORD key, unsigned flipOneIn)
{
    const LONG w = LONG(surface.GetWidth()), h = LONG(surface.GetHeight());
    std::vector<RECT> shapes(1 + random() % 6);
    for (RECT& r : shapes) {
        r.left = LONG(random() % w);
        r.top = LONG(random() % h);
        r.right = r.left + 1 + LONG(random() % w);
        r.bottom = r.top + 1 + LONG(random() % h);
    }
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            bool opaque = false;
            for (const RECT& r : shapes) opaque |= x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            if (flipOneIn && random() % flipOneIn == 0) opaque = !opaque;
            const DWORD value = random() & (format555 ? 0x7FFF : 0xFFFF);
            LogicalPixel(surface, x, y) = WORD(!opaque ? key : value == key ? value ^ 1 : value);
        }
}

// The tests run at one kernel level, set by UseLevel.
class KeyedRunsFixture : public DrawingTest {
protected:
    void UseLevel(KernelLevel level) { ASSERT_EQ(SetKernelLevel(level), VX_OK); }
    void TearDown() override
    {
        SetKernelLevel(BestKernelLevel());
        vexa::testing::ClearAllocationFailure();
    }

    // The destination after a keyed BltFast of `rect` of source at x, y,
    // drawn by the per-pixel reference from the source's current pixels.
    Picture Expected(CVexaSurface& destination, CVexaSurface& source, const RECT& rect, LONG x, LONG y,
                     HRESULT* result = nullptr)
    {
        Picture expected = Snapshot(destination), pixels = Snapshot(source);
        const ReferenceSurface to{&expected, LONG(destination.GetWidth()), LONG(destination.GetHeight())};
        const ReferenceSurface from{&pixels, LONG(source.GetWidth()), LONG(source.GetHeight())};
        RECT clip = {0, 0, 0, 0};
        destination.GetClipper(&clip);
        DWORD key = 0;
        source.GetColorKey(&key);
        const HRESULT hr = Is555() ? RefBltFast<CVexaDisplay555>(to, clip, from, rect, x, y, VXBLTFAST_KEYSRC,
                                                                  nullptr, Native(key))
                                   : RefBltFast<CVexaDisplay565>(to, clip, from, rect, x, y, VXBLTFAST_KEYSRC,
                                                                  nullptr, Native(key));
        if (result) *result = hr;
        return expected;
    }

    // A w x h source keyed with kKeyColor: random pixels inside a border of
    // 1 to 3 key pixels on each side, whose runs along rows and columns are
    // long enough for every kernel level to draw from them.
    void MakeSource(CVexaSurface& source, LONG w, LONG h, std::mt19937& random)
    {
        ASSERT_EQ(source.CreateSurface(0, w, h), VX_OK);
        source.SetColorKey(kKeyColor);
        const DWORD key = Native(kKeyColor);
        const LONG left = 1 + random() % 3, top = 1 + random() % 3;
        const LONG right = w - 1 - random() % 3, bottom = h - 1 - random() % 3;
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const DWORD value = random() & (Is555() ? 0x7FFF : 0xFFFF);
                const bool opaque = x >= left && x < right && y >= top && y < bottom;
                LogicalPixel(source, x, y) = WORD(!opaque ? key : value == key ? value ^ 1 : value);
            }
    }

    // Draws the whole of source at (1, 1) onto a fresh destination and checks
    // it against the reference.
    void ExpectKeyedCopyMatches(CVexaSurface& source, const char* when)
    {
        CVexaSurface destination(&draw);
        ASSERT_EQ(destination.CreateSurface(0, source.GetWidth() + 2, source.GetHeight() + 2), VX_OK);
        std::mt19937 random(kSeed);
        FillRandom(destination, random, Is555());
        RECT whole = {0, 0, LONG(source.GetWidth()), LONG(source.GetHeight())};
        const Picture expected = Expected(destination, source, whole, 1, 1);
        ASSERT_EQ(destination.BltFast(1, 1, &source, nullptr, VXBLTFAST_KEYSRC, nullptr), VX_OK) << when;
        EXPECT_TRUE(SamePictures(expected, Snapshot(destination), destination.GetWidth())) << when;
    }
};

// Whether surface keeps runs that the active kernel level draws from.
bool KeepsRuns(CVexaSurface& surface)
{
    const VexaKeyRuns* runs = VexaAccess::KeyRuns(&surface);
    return runs && KeyRunsPay(*runs, ActiveKernelLevel());
}

class KeyedRunsTest : public KeyedRunsFixture, public ::testing::WithParamInterface<KernelLevel> {
protected:
    void SetUp() override { UseLevel(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Levels, KeyedRunsTest, ::testing::ValuesIn(OfferedKernelLevels()),
                         [](const ::testing::TestParamInfo<KernelLevel>& info) { return LevelName(info.param); });

// Random pictures, keys, sheet rectangles, clips and positions, in every
// orientation and both formats, through BltFast and an
// unscaled Blt; each case draws twice, the second time from the runs the
// first found. The case number and seed in a failure message replay it.
TEST_P(KeyedRunsTest, MatchesThePerPixelReferenceOnRandomCases)
{
    constexpr int kCases = 1500;
    int fromRuns = 0, foundRuns = 0;
    const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
        const LONG dw = 1 + random() % 70, dh = 1 + random() % 50;
        const LONG sw = 1 + LONG(random() % 90), sh = 1 + LONG(random() % 60);
        CVexaSurface destination(&draw), source(&draw);
        ASSERT_EQ(destination.CreateSurface(0, dw, dh), VX_OK);
        ASSERT_EQ(source.CreateSurface(0, sw, sh), VX_OK);
        const COLORREF keyColor = random() & 0xFFFFFF;
        source.SetColorKey(keyColor);
        // Noisy pictures, pictures of scattered flips, and clean ones, whose
        // long runs the vector levels draw from.
        const unsigned flips[] = {3, 50, 50, 50, 0, 0, 0, 0};
        FillWithRuns(source, random, format555, Native(keyColor), flips[random() % 8]);
        FillRandom(destination, random, format555);
        if (random() % 2) {
            RECT wanted = {LONG(random() % dw) - 2, LONG(random() % dh) - 2, LONG(random() % (dw + 3)),
                           LONG(random() % (dh + 3))};
            ASSERT_EQ(destination.SetClipper(&wanted), VX_OK);
        }
        RECT clip;
        destination.GetClipper(&clip);

        for (int pass = 0; pass < 2; ++pass) {
            RECT rect = {0, 0, sw, sh};
            if (random() % 4) {  // a sprite from a sheet
                rect.left = LONG(random() % sw);
                rect.top = LONG(random() % sh);
                rect.right = rect.left + 1 + LONG(random() % (sw - rect.left));
                rect.bottom = rect.top + 1 + LONG(random() % (sh - rect.top));
            }
            LONG x = LONG(random() % (dw + 8)) - 6, y = LONG(random() % (dh + 8)) - 6;
            if (IsEmptyRect(clip)) {  // placed where it fits
                rect.right = std::min(rect.right, rect.left + dw);
                rect.bottom = std::min(rect.bottom, rect.top + dh);
                x = LONG(random() % (dw - (rect.right - rect.left) + 1));
                y = LONG(random() % (dh - (rect.bottom - rect.top) + 1));
            }
            HRESULT expectedResult;
            const Picture expected = Expected(destination, source, rect, x, y, &expectedResult);
            if (random() % 3 == 0) {
                RECT to = {x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
                ASSERT_EQ(destination.Blt(&to, &source, &rect, VXBLT_KEYSRC, nullptr), expectedResult) << "Blt";
            } else {
                ASSERT_EQ(destination.BltFast(x, y, &source, &rect, VXBLTFAST_KEYSRC, nullptr), expectedResult)
                    << "BltFast";
            }
            ASSERT_TRUE(SamePictures(expected, Snapshot(destination), dw)) << "pass " << pass;
        }
        fromRuns += KeepsRuns(source);
        foundRuns += VexaAccess::KeyRuns(&source) != nullptr;
    });
    if (!finished) return;
    // The vector levels draw only from long runs, into rectangles of 16
    // pixels or more per row; at a level where runs never pay, none are
    // even found.
    if (!RunsCanPay(GetParam())) {
        EXPECT_EQ(foundRuns, 0);
        return;
    }
    EXPECT_GT(fromRuns, GetParam() == KernelLevel::kScalar ? kCases / 2 : kCases / 10)
        << "too few cases draw from runs";
}

// Each operation that can change a source's pixels or key, made after its
// runs were found: the next keyed copy draws the new picture.
struct Change {
    const char* name;
    std::function<void(CVexaSurface& source, CVexaDraw& draw)> apply;
};

const RECT kBand = {2, 3, 17, 9};

// A colour that turns pixel (x, y) of s from the key to visible or back:
// only such a change makes stale runs draw wrongly.
COLORREF Flipped(CVexaSurface& s, LONG x, LONG y)
{
    DWORD key = 0;
    EXPECT_EQ(s.ColorrefToNative(kKeyColor, &key), VX_OK);
    return LogicalPixel(s, x, y) == key ? 0x00123456 : kKeyColor;
}

// A 24-bit BMP of w x h pixels of one colour.
std::vector<BYTE> SolidBmp(LONG w, LONG h, BYTE blue, BYTE green, BYTE red)
{
    const DWORD row = DWORD(w * 3 + 3) & ~3u, size = 54 + row * DWORD(h);
    std::vector<BYTE> bytes(size, 0);
    auto put = [&](size_t at, DWORD value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = BYTE(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, DWORD(w), 4);
    put(22, DWORD(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row * DWORD(h), 4);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const size_t at = 54 + size_t(y) * row + size_t(x) * 3;
            bytes[at] = blue;
            bytes[at + 1] = green;
            bytes[at + 2] = red;
        }
    return bytes;
}

const Change kChanges[] = {
    {"GetBuffer",
     [](CVexaSurface& s, CVexaDraw&) {
         VXBUFFERDESC desc;
         ASSERT_EQ(s.GetBuffer(&desc), VX_OK);
         for (LONG x = 0; x < 10; ++x)
             *reinterpret_cast<WORD*>(static_cast<BYTE*>(desc.pBuffer) + x * desc.lXPitch + 4 * desc.lYPitch) =
                 WORD(0x1234 + x);
         ASSERT_EQ(s.ReleaseBuffer(), VX_OK);
     }},
    {"GetDC",
     [](CVexaSurface& s, CVexaDraw&) {
         HDC dc = nullptr;
         ASSERT_EQ(s.GetDC(&dc), VX_OK);
         VXDCBITMAP bitmap;
         ASSERT_TRUE(VexaGetDCBitmap(dc, &bitmap));
         for (LONG x = 0; x < 12; ++x)
             reinterpret_cast<WORD*>(static_cast<BYTE*>(bitmap.pBits) + 5 * bitmap.lPitch)[x] = WORD(0x0421 * x);
         ASSERT_EQ(s.ReleaseDC(dc), VX_OK);
     }},
    {"FillRect", [](CVexaSurface& s, CVexaDraw&) { ASSERT_EQ(s.FillRect(const_cast<RECT*>(&kBand), 0x00FF00FF, 0, nullptr), VX_OK); }},
    {"SetPixel", [](CVexaSurface& s, CVexaDraw&) { ASSERT_EQ(s.SetPixel(3, 4, Flipped(s, 3, 4)), VX_OK); }},
    {"SetPixels",
     [](CVexaSurface& s, CVexaDraw&) {
         _VXPIXEL pixels[] = {{1, 1, Flipped(s, 1, 1), 0, 0}, {2, 6, Flipped(s, 2, 6), 0, 0}};
         ASSERT_EQ(s.SetPixels(pixels, sizeof(_VXPIXEL), 2, 0), VX_OK);
     }},
    {"DrawLine", [](CVexaSurface& s, CVexaDraw&) { ASSERT_EQ(s.DrawLine(0, 0, 20, 11, 0x00FF00FF, 0, nullptr), VX_OK); }},
    {"DrawRect", [](CVexaSurface& s, CVexaDraw&) { ASSERT_EQ(s.DrawRect(const_cast<RECT*>(&kBand), 0x00345678, 0, nullptr), VX_OK); }},
    {"GradientRect",
     [](CVexaSurface& s, CVexaDraw& draw) {
         CVexaGradient gradient(&draw, DWORD(kBand.bottom - kBand.top), 0x00FF00FF, 0x00103050);
         ASSERT_EQ(s.GradientRect(const_cast<RECT*>(&kBand), &gradient, VXGRADIENTRECT_TOPTOBOTTOM, nullptr), VX_OK);
     }},
    {"BltFast into it",
     [](CVexaSurface& s, CVexaDraw& draw) {
         CVexaSurface other(&draw);
         ASSERT_EQ(other.CreateSurface(VXSURFACE_CLEAR, 9, 5), VX_OK);
         ASSERT_EQ(s.BltFast(4, 2, &other, nullptr, 0, nullptr), VX_OK);
     }},
    {"Blt into it",
     [](CVexaSurface& s, CVexaDraw& draw) {
         CVexaSurface other(&draw);
         ASSERT_EQ(other.CreateSurface(VXSURFACE_CLEAR, 3, 3), VX_OK);
         ASSERT_EQ(s.Blt(const_cast<RECT*>(&kBand), &other, nullptr, 0, nullptr), VX_OK);
     }},
    {"AlphaBltFast into it",
     [](CVexaSurface& s, CVexaDraw& draw) {
         CVexaRGBASurface other(&draw);
         ASSERT_EQ(other.CreateSurface(0, 6, 6), VX_OK);
         ASSERT_EQ(s.AlphaBltFast(1, 1, &other, nullptr, 0, nullptr), VX_OK);
     }},
    {"itself as its own source",
     [](CVexaSurface& s, CVexaDraw&) {
         RECT from = {0, 0, 8, 8};
         ASSERT_EQ(s.BltFast(5, 1, &s, &from, 0, nullptr), VX_OK);
     }},
    {"SetColorKey", [](CVexaSurface& s, CVexaDraw&) { ASSERT_EQ(s.SetColorKey(0x00000000), VX_OK); }},
    {"CreateSurface again", [](CVexaSurface& s, CVexaDraw&) { ASSERT_EQ(s.CreateSurface(VXSURFACE_CLEAR, 24, 14), VX_OK); }},
    {"CreateSurface as a copy",
     [](CVexaSurface& s, CVexaDraw& draw) {
         CVexaSurface other(&draw);
         ASSERT_EQ(other.CreateSurface(0, 24, 14), VX_OK);
         ASSERT_EQ(other.FillRect(nullptr, 0x00203040, 0, nullptr), VX_OK);
         ASSERT_EQ(s.CreateSurface(&other), VX_OK);
     }},
    {"image loading",
     [](CVexaSurface& s, CVexaDraw&) {
         std::vector<BYTE> bmp = SolidBmp(24, 14, 0x40, 0x80, 0x20);
         ASSERT_EQ(s.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VX_OK);
     }},
    {"FreeSurface and CreateSurface",
     [](CVexaSurface& s, CVexaDraw&) {
         ASSERT_EQ(s.FreeSurface(), VX_OK);
         ASSERT_EQ(s.CreateSurface(VXSURFACE_CLEAR, 24, 14), VX_OK);
     }},
};

class KeyedRunsChangeTest : public KeyedRunsFixture,
                            public ::testing::WithParamInterface<std::tuple<Change, KernelLevel>> {
protected:
    void SetUp() override { UseLevel(std::get<1>(GetParam())); }
};

TEST_P(KeyedRunsChangeTest, NextCopyDrawsTheChangedPicture)
{
    const Change& change = std::get<0>(GetParam());
    for (DWORD orientation : kAllOrientations) {
        SCOPED_TRACE(::testing::Message() << "orientation " << orientation);
        Reopen(orientation, false);
        CVexaSurface source(&draw);
        std::mt19937 random(kSeed);
        MakeSource(source, 24, 24, random);
        if (HasFatalFailure()) return;
        ExpectKeyedCopyMatches(source, "before");
        ASSERT_EQ(KeepsRuns(source), RunsCanPay(ActiveKernelLevel()));
        change.apply(source, draw);
        if (HasFatalFailure()) return;
        ExpectKeyedCopyMatches(source, change.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, KeyedRunsChangeTest,
                         ::testing::Combine(::testing::ValuesIn(kChanges), ::testing::ValuesIn(OfferedKernelLevels())),
                         [](const ::testing::TestParamInfo<std::tuple<Change, KernelLevel>>& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name + "_" + LevelName(std::get<1>(info.param));
                         });

// A surface made anew in another orientation keeps its memory but lays it
// out differently: runs found for the old layout are not used.
TEST_P(KeyedRunsTest, RunsFollowTheOrientation)
{
    Reopen(VXORIENTATION_0, false);
    CVexaSurface source(&draw);
    std::mt19937 random(kSeed);
    MakeSource(source, 24, 24, random);
    if (HasFatalFailure()) return;
    ExpectKeyedCopyMatches(source, "upright");
    ASSERT_EQ(KeepsRuns(source), RunsCanPay(GetParam()));
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    ASSERT_EQ(source.CreateSurface(0, 24, 24), VX_OK);
    FillWithRuns(source, random, false, Native(kKeyColor), 50);
    ExpectKeyedCopyMatches(source, "turned");
}

// Without memory for the runs the per-pixel test draws, and the runs are
// found by a later copy.
TEST_P(KeyedRunsTest, ShortMemoryFallsBackToThePerPixelTest)
{
    if (!RunsCanPay(GetParam())) GTEST_SKIP() << "runs are never found at this level";
    Reopen(VXORIENTATION_0, false);
    CVexaSurface source(&draw);
    std::mt19937 random(kSeed);
    MakeSource(source, 30, 20, random);
    if (HasFatalFailure()) return;
    CVexaSurface destination(&draw);
    ASSERT_EQ(destination.CreateSurface(0, 32, 22), VX_OK);
    FillRandom(destination, random, false);
    const RECT whole = {0, 0, 30, 20};
    const Picture expected = Expected(destination, source, whole, 2, 1);
    vexa::testing::FailAllocation(1);
    ASSERT_EQ(destination.BltFast(2, 1, &source, nullptr, VXBLTFAST_KEYSRC, nullptr), VX_OK);
    EXPECT_TRUE(SamePictures(expected, Snapshot(destination), 32));
    EXPECT_EQ(VexaAccess::KeyRuns(&source), nullptr);
    ExpectKeyedCopyMatches(source, "after the failure");
    EXPECT_EQ(KeepsRuns(source), RunsCanPay(GetParam()));
}

// Runs that are short on average are kept, but the vector levels test every
// pixel instead (and where runs never pay, none are found): the picture is
// the same.
TEST_P(KeyedRunsTest, ShortRunsDrawThePerPixelWay)
{
    Reopen(VXORIENTATION_0, false);
    CVexaSurface source(&draw);
    std::mt19937 random(kSeed);
    ASSERT_EQ(source.CreateSurface(0, 40, 12), VX_OK);
    source.SetColorKey(kKeyColor);
    FillWithRuns(source, random, false, Native(kKeyColor), 3);
    ExpectKeyedCopyMatches(source, "short runs");
    const VexaKeyRuns* runs = VexaAccess::KeyRuns(&source);
    ASSERT_EQ(runs != nullptr, RunsCanPay(GetParam()));
    if (runs) {
        EXPECT_EQ(KeepsRuns(source), GetParam() == KernelLevel::kScalar && runs->worthwhile);
    }
}

// Video memory and surfaces lent by the display never keep runs.
TEST_P(KeyedRunsTest, OnlySurfacesThatOwnSystemMemoryKeepRuns)
{
    Reopen(VXORIENTATION_0, false);
    CVexaSurface* back = display.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    back->SetColorKey(kKeyColor);
    CVexaSurface destination(&draw);
    ASSERT_EQ(destination.CreateSurface(0, back->GetWidth(), back->GetHeight()), VX_OK);
    ASSERT_EQ(destination.BltFast(0, 0, back, nullptr, VXBLTFAST_KEYSRC, nullptr), VX_OK);
    EXPECT_EQ(VexaAccess::KeyRuns(back), nullptr);
}

}  // namespace
