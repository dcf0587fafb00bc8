// Opaque BltFast rectangles whose source and destination rows do not share
// memory run a loop of their own over the rows (simd/blt_fast_rows.h); these
// cases aim at it: widths around whole registers of both levels, every
// alignment of source and destination, sprites with a disc of pixels inside
// the key, as games draw them, and sources in the destination surface itself,
// apart from the drawn rows or overlapping them, against the scalar level.
#include <gtest/gtest.h>

#include <random>

#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

using OpaqueRectTest = VectorLevelTest;
VEXA_AT_EVERY_VECTOR_LEVEL(OpaqueRectTest);

constexpr LONG kWidths[] = {8, 15, 16, 17, 24, 31, 32, 33, 47, 48, 49, 64, 65};

// The key outside a disc centred in the sprite, and now and then inside it.
void PaintSprite(CVexaSurface& sprite, std::mt19937& random, bool format555, DWORD key)
{
    FillRandom(sprite, random, format555, key, 9);
    const LONG w = LONG(sprite.GetWidth()), h = LONG(sprite.GetHeight());
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) {
            const LONG dx = 2 * x - (w - 1), dy = 2 * y - (h - 1);
            if (dx * dx * h * h + dy * dy * w * w > w * w * h * h) LogicalPixel(sprite, x, y) = WORD(key);
        }
}

TEST_P(OpaqueRectTest, OpaqueSpritesMatchTheScalarLevelAtEveryWidthAndAlignment)
{
    const DWORD flagSets[] = {VXBLTFAST_KEYSRC, VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL, VXBLTFAST_OPACITY};
    int cases = 0, changed = 0;
    const bool finished = ForEachRandomCase(8, [&](int, std::mt19937& random, bool format555) {
        const COLORREF keyColor = random() & 0xFFFFFF;
        const DWORD key = Native(keyColor);
        CVexaSurface destination(&draw), sheet(&draw);
        ASSERT_EQ(destination.CreateSurface(0, 100, 40), VX_OK);
        ASSERT_EQ(sheet.CreateSurface(0, 70, 30), VX_OK);
        PaintSprite(sheet, random, format555, key);
        ASSERT_EQ(sheet.SetColorKey(keyColor), VX_OK);
        for (LONG width : kWidths)
            for (LONG left : {0, 1, 2, 3})
                for (LONG x : {0, 1, 2, 3, 100 - width})
                    for (DWORD flags : flagSets) {
                        SCOPED_TRACE(testing::Message() << "width " << width << " source left " << left << " x " << x
                                                        << " flags " << flags);
                        FillRandom(destination, random, format555);
                        RECT rect = {left, 1, std::min(left + width, LONG(70)), 1 + 3 + LONG(random() % 26)};
                        _VXBLTFASTFX fx = {DWORD(random() & 0xFFFFFF), 255, 0, 0, 0};
                        const LONG y = LONG(random() % 10);
                        ++cases;
                        changed += ExpectSameAsScalar(destination, GetParam(), [&] {
                            return destination.BltFast(x, y, &sheet, &rect, flags, &fx);
                        });
                        if (HasFailure()) return;
                    }
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    if (!finished) return;
    EXPECT_GT(changed, cases * 9 / 10) << "the cases must nearly all draw";
}

// The source inside the destination: rows that meet the drawn rows, from a
// register before them to a register after, and rows wholly apart from them,
// above and below.
TEST_P(OpaqueRectTest, SourcesInTheDestinationItselfMatchTheScalarLevel)
{
    const bool finished = ForEachRandomCase(8, [&](int, std::mt19937& random, bool format555) {
        const COLORREF keyColor = random() & 0xFFFFFF;
        const DWORD key = Native(keyColor);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(0, 90, 60), VX_OK);
        ASSERT_EQ(surface.SetColorKey(keyColor), VX_OK);
        for (LONG width : {16, 17, 33, 40})
            for (LONG dx = -18; dx <= 18; ++dx)
                for (LONG dy : {-30, -12, -1, 0, 1, 12, 30})
                    for (DWORD flags : {DWORD(VXBLTFAST_KEYSRC), DWORD(VXBLTFAST_KEYSRC | VXBLTFAST_COLORFILL)}) {
                        SCOPED_TRACE(testing::Message() << "width " << width << " moved by " << dx << ", " << dy
                                                        << " flags " << flags);
                        PaintSprite(surface, random, format555, key);
                        RECT rect = {20, 15, 20 + width, 15 + 12};
                        _VXBLTFASTFX fx = {DWORD(random() & 0xFFFFFF), 255, 0, 0, 0};
                        ExpectSameAsScalar(surface, GetParam(), [&] {
                            return surface.BltFast(20 + dx, 15 + dy, &surface, &rect, flags, &fx);
                        });
                        if (HasFailure()) return;
                    }
    }, {.width = 128, .height = 128, .stopAtAnyFailure = true});
    EXPECT_TRUE(finished);
}

}  // namespace
