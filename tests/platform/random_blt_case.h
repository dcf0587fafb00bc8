// Random BltFast cases on any pair of surfaces, checked against the
// per-pixel reference: random sizes, clip rectangles, source rectangles,
// positions, colour keys and effect records.
#pragma once

#include <random>

#include "platform/window_display_fixture.h"
#include "render/blt_fast_reference.h"

namespace vexa::test {

struct BltFastCase {
    RECT clip;  // empty: none
    RECT sourceRect;
    LONG x, y;
    _VXBLTFASTFX fx;
};

// Draws a case onto destination from source as BltFast and the reference do
// and checks that both agree; returns whether the picture changed. With
// keepSourceMapped the application holds the source mapped during the draw,
// and it must stay so.
inline bool RunBltFastCase(std::mt19937& random, CVexaSurface& destination, CVexaSurface& source, DWORD flags,
                           bool format555, bool keepSourceMapped = false)
{
    const LONG dw = LONG(destination.GetWidth()), dh = LONG(destination.GetHeight());
    const LONG sw = LONG(source.GetWidth()), sh = LONG(source.GetHeight());
    const DWORD valueMask = format555 ? 0x7FFF : 0xFFFF;
    std::vector<WORD> before(size_t(dw * dh)), sourcePixels(size_t(sw * sh));
    const COLORREF keyColor = random() & 0xF8FCF8;
    const DWORD key = format555 ? CVexaDisplay555::FromColorref(keyColor) : CVexaDisplay565::FromColorref(keyColor);
    for (WORD& p : before) p = WORD(random() & valueMask);
    for (WORD& p : sourcePixels) p = WORD(random() % 3 == 0 ? key : random() & valueMask);
    WriteLogical(destination, before);
    WriteLogical(source, sourcePixels);
    source.SetColorKey(keyColor);

    RECT clip = {0, 0, 0, 0};
    if (random() % 2) {
        RECT wanted = {LONG(random() % dw) - 1, LONG(random() % dh) - 1, LONG(random() % (dw + 2)),
                       LONG(random() % (dh + 2))};
        EXPECT_EQ(destination.SetClipper(&wanted), VX_OK);
        destination.GetClipper(&clip);
    } else {
        RECT none = {0, 0, 0, 0};
        EXPECT_EQ(destination.SetClipper(&none), VX_OK);
    }
    RECT sourceRect = {LONG(random() % sw), LONG(random() % sh), 0, 0};
    sourceRect.right = sourceRect.left + 1 + LONG(random() % (sw - sourceRect.left));
    sourceRect.bottom = sourceRect.top + 1 + LONG(random() % (sh - sourceRect.top));
    LONG x = LONG(random() % (dw + 4)) - 3, y = LONG(random() % (dh + 4)) - 3;
    if (vexa::IsEmptyRect(clip)) {
        // No clipper: place the sprite where it fits.
        sourceRect.right = std::min(sourceRect.right, sourceRect.left + dw);
        sourceRect.bottom = std::min(sourceRect.bottom, sourceRect.top + dh);
        x = LONG(random() % (dw - (sourceRect.right - sourceRect.left) + 1));
        y = LONG(random() % (dh - (sourceRect.bottom - sourceRect.top) + 1));
    }
    const DWORD opacities[] = {0, 77, 128, 200, 255};
    _VXBLTFASTFX fx = {DWORD(random() & 0xFFFFFF), opacities[random() % 5], LONG(random() % 361) - 180,
                       DWORD(random() & 0xFFFFFF), opacities[random() % 5]};

    std::vector<WORD> expected = before;
    const HRESULT expectedResult =
        format555 ? RefBltFast<CVexaDisplay555>({&expected, dw, dh}, clip, {&sourcePixels, sw, sh}, sourceRect, x, y,
                                                flags, &fx, key)
                  : RefBltFast<CVexaDisplay565>({&expected, dw, dh}, clip, {&sourcePixels, sw, sh}, sourceRect, x, y,
                                                flags, &fx, key);
    if (keepSourceMapped) {
        EXPECT_EQ(source.LockVideoSurface(), VX_OK);
    }
    EXPECT_EQ(destination.BltFast(x, y, &source, &sourceRect, flags, &fx), expectedResult)
        << "flags 0x" << std::hex << flags;
    if (keepSourceMapped) {
        DWORD sourceFlags = 0;
        source.GetSurfaceFlags(&sourceFlags);
        EXPECT_NE(sourceFlags & VXSURFACE_MAPPED, 0u) << "a surface kept mapped stays mapped";
        EXPECT_EQ(source.UnlockVideoSurface(), VX_OK);
    }
    EXPECT_TRUE(SamePictures(expected, ReadLogical(destination), DWORD(dw))) << "flags 0x" << std::hex << flags;
    return expected != before;
}

}  // namespace vexa::test
