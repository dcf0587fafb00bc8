// Golden pictures: one small scene per format, drawn with every kind of copy
// the library makes (keyed, translucent, the effects, stretched, mirrored,
// rotated, per-pixel alpha, text), compared pixel for pixel with a PNG under
// tests/golden/ at every kernel level. The PNGs are read with libpng itself,
// not with the library's loader, and hold each pixel widened to 8 bits a
// channel, which keeps every 16-bit pixel apart.
//
// After a change that is meant to alter the pictures, remake them with
//   VEXADRAW_UPDATE_GOLDEN=1 build/tests/vexadraw_unit --gtest_filter='*GoldenScene*'
// (the scalar level writes them), look at them, and commit them with it.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "VexaDraw.h"
#include "VexaPlatform.h"
#include "render/kernels/simd/kernel_level.h"
#include "support/drawing.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr DWORD kWidth = 160, kHeight = 120;

// RGB bytes, row after row.
using Rgb = std::vector<png_byte>;

std::string GoldenPath(bool format555)
{
    return std::string(VEXADRAW_SOURCE_DIR) + "/tests/golden/scene_" + (format555 ? "555" : "565") + ".png";
}

bool ReadPng(const std::string& path, DWORD width, DWORD height, Rgb* pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    if (image.width != width || image.height != height) {
        png_image_free(&image);
        return false;
    }
    pixels->assign(PNG_IMAGE_SIZE(image), 0);
    return png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr) != 0;
}

bool WritePng(const std::string& path, DWORD width, DWORD height, const Rgb& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

template <class Format>
Rgb Widened(const Picture& picture)
{
    Rgb rgb;
    for (WORD pixel : picture) {
        const COLORREF c = Format::ToColorref(pixel);
        rgb.insert(rgb.end(), {png_byte(c & 0xFF), png_byte(c >> 8 & 0xFF), png_byte(c >> 16 & 0xFF)});
    }
    return rgb;
}

class GoldenSceneTest : public DrawingTest, public testing::WithParamInterface<std::tuple<bool, KernelLevel>> {
protected:
    void SetUp() override
    {
        if (!OffersKernelLevel(Level())) GTEST_SKIP() << "the level is not offered here";
        ASSERT_EQ(SetKernelLevel(Level()), VX_OK);
        Reopen(VXORIENTATION_0, Format555(), kWidth, kHeight);
    }
    void TearDown() override { SetKernelLevel(BestKernelLevel()); }

    bool Format555() const { return std::get<0>(GetParam()); }
    KernelLevel Level() const { return std::get<1>(GetParam()); }

    // A 24 x 24 sprite on the key (black): a body, a stripe and a diagonal.
    void MakeSprite(CVexaSurface& sprite)
    {
        ASSERT_EQ(sprite.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
        ASSERT_EQ(sprite.SetColorKey(VXRGB(0, 0, 0)), VX_OK);
        RECT body = {3, 3, 21, 21}, stripe = {3, 9, 21, 14};
        ASSERT_EQ(sprite.FillRect(&body, VXRGB(240, 180, 40), 0, nullptr), VX_OK);
        ASSERT_EQ(sprite.FillRect(&stripe, VXRGB(40, 90, 220), 0, nullptr), VX_OK);
        ASSERT_EQ(sprite.DrawLine(0, 23, 23, 0, VXRGB(230, 40, 60), 0, nullptr), VX_OK);
    }

    // Weights in the green channel: a ramp across, opaque and transparent bands.
    void MakeAlpha(CVexaSurface& alpha)
    {
        ASSERT_EQ(alpha.CreateSurface(VXSURFACE_CLEAR, 24, 24), VX_OK);
        for (LONG x = 0; x < 24; ++x) {
            RECT column = {x, 0, x + 1, 24};
            ASSERT_EQ(alpha.FillRect(&column, VXRGB(0, x * 11, 0), 0, nullptr), VX_OK);
        }
        RECT opaque = {0, 0, 24, 4}, clear = {0, 20, 24, 24};
        ASSERT_EQ(alpha.FillRect(&opaque, VXRGB(0, 255, 0), 0, nullptr), VX_OK);
        ASSERT_EQ(alpha.FillRect(&clear, VXRGB(0, 0, 0), 0, nullptr), VX_OK);
    }

    void DrawScene(CVexaSurface& back)
    {
        CVexaGradient sky(&draw, kHeight, VXRGB(30, 70, 150), VXRGB(170, 210, 240));
        ASSERT_EQ(back.GradientRect(nullptr, &sky, 0, nullptr), VX_OK);
        CVexaSurface sprite(&draw), alpha(&draw);
        ASSERT_NO_FATAL_FAILURE(MakeSprite(sprite));
        ASSERT_NO_FATAL_FAILURE(MakeAlpha(alpha));

        // Keyed, then translucent at the half and at a blend, keyed and filled.
        VXBLTFASTFX fast{};
        ASSERT_EQ(back.BltFast(2, 2, &sprite, nullptr, VXBLTFAST_KEYSRC, nullptr), VX_OK);
        fast.dwOpacity = 128;
        ASSERT_EQ(back.BltFast(27, 2, &sprite, nullptr, VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY, &fast), VX_OK);
        fast.dwOpacity = 200;
        fast.dwFillColor = VXRGB(250, 250, 250);
        ASSERT_EQ(
            back.BltFast(53, 3, &sprite, nullptr, VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY | VXBLTFAST_COLORFILL, &fast),
            VX_OK);
        ASSERT_EQ(back.BltFast(79, 2, &sprite, nullptr, VXBLTFAST_OPACITY, &fast), VX_OK);

        // Every effect, one sprite each, the last at a partial strength.
        const DWORD effects[] = {VXBLTFAST_MULTIPLY, VXBLTFAST_SCREEN, VXBLTFAST_OVERLAY, VXBLTFAST_HUE,
                                 VXBLTFAST_COLORIZE | VXBLTFAST_EFFECTOPACITY};
        VXBLTFASTFX effect{};
        effect.lHueAngle = 120;
        effect.dwEffectColor = VXRGB(90, 200, 120);
        effect.dwEffectOpacity = 160;
        for (LONG i = 0; i < LONG(std::size(effects)); ++i)
            ASSERT_EQ(back.BltFast(2 + 26 * i, 30, &sprite, nullptr, VXBLTFAST_KEYSRC | effects[i], &effect), VX_OK)
                << "effect " << effects[i];

        // Stretched (enlarged, keyed), shrunk and mirrored, rotated and scaled.
        RECT large = {2, 58, 50, 94}, small = {54, 58, 70, 70};
        ASSERT_EQ(back.Blt(&large, &sprite, nullptr, VXBLT_KEYSRC, nullptr), VX_OK);
        VXBLTFX fx{};
        fx.dwOpacity = 128;
        ASSERT_EQ(back.Blt(&small, &sprite, nullptr, VXBLT_MIRRORLEFTRIGHT | VXBLT_MIRRORUPDOWN | VXBLT_OPACITY, &fx),
                  VX_OK);
        RECT turned = {74, 56, 114, 96};
        fx.lRotation = 3000;
        fx.dwScale = 130;
        ASSERT_EQ(back.Blt(&turned, &sprite, nullptr, VXBLT_KEYSRC | VXBLT_ROTATE | VXBLT_SCALE, &fx), VX_OK);

        // Per-pixel alpha from the alpha surface, plain and at an opacity.
        ASSERT_EQ(back.AlphaBltFast(118, 58, &sprite, nullptr, &alpha, nullptr, 0, nullptr), VX_OK);
        VXALPHABLTFASTFX alphaFx{100};
        ASSERT_EQ(back.AlphaBltFast(132, 80, &sprite, nullptr, &alpha, nullptr, VXALPHABLTFAST_OPACITY, &alphaFx),
                  VX_OK);

        // Text in the bordered system font, then tinted.
        ASSERT_EQ(
            back.DrawText(4, 98, L"GOLDEN 123", display.GetSystemFontBorder(), VXDRAWTEXT_LEFT, nullptr, 0, nullptr),
            VX_OK);
        ASSERT_EQ(back.DrawText(156, 98, L"abc", display.GetSystemFont(), VXDRAWTEXT_RIGHT, nullptr, VXBLTFAST_MULTIPLY,
                                &effect),
                  VX_OK);
    }
};

TEST_P(GoldenSceneTest, EqualsItsPicture)
{
    CVexaSurface* back = display.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    back->SetClipper(nullptr);
    ASSERT_NO_FATAL_FAILURE(DrawScene(*back));
    const Picture picture = Snapshot(*back);
    const Rgb drawn = Format555() ? Widened<CVexaDisplay555>(picture) : Widened<CVexaDisplay565>(picture);

    const std::string path = GoldenPath(Format555());
    const char* update = std::getenv("VEXADRAW_UPDATE_GOLDEN");
    if (update && *update && Level() == KernelLevel::kScalar) {
        ASSERT_TRUE(WritePng(path, kWidth, kHeight, drawn)) << path;
        return;
    }
    Rgb golden;
    ASSERT_TRUE(ReadPng(path, kWidth, kHeight, &golden))
        << "cannot read " << path << " as a " << kWidth << " x " << kHeight << " PNG";
    size_t differing = 0, first = drawn.size();
    for (size_t i = 0; i < drawn.size(); i += 3)
        if (drawn[i] != golden[i] || drawn[i + 1] != golden[i + 1] || drawn[i + 2] != golden[i + 2]) {
            if (first == drawn.size()) first = i / 3;
            ++differing;
        }
    EXPECT_EQ(differing, 0u) << "pixels differ from " << path << ", the first at x " << first % kWidth << " y "
                             << first / kWidth;
}

INSTANTIATE_TEST_SUITE_P(FormatsAndLevels, GoldenSceneTest,
                         testing::Combine(testing::Bool(), testing::Values(KernelLevel::kScalar, KernelLevel::kSse2,
                                                                           KernelLevel::kAvx2, KernelLevel::kNeon)),
                         [](const testing::TestParamInfo<std::tuple<bool, KernelLevel>>& info) {
                             return std::string(std::get<0>(info.param) ? "Format555" : "Format565") + "Level" +
                                    std::to_string(DWORD(std::get<1>(info.param)));
                         });

}  // namespace
