// Pictures drawn into device-context bitmaps: scaled by whole factors,
// turned upside down by a positive source height, placed at an offset and
// cut at the bitmap's edges, and refused arguments that draw nothing.
#include <gtest/gtest.h>

#include <vector>

#include "platform/bitmap.h"
#include "platform/device_context.h"
#include "platform/picture.h"
#include "surface/picture_bytes.h"

namespace {

using namespace vexa;
using namespace vexa::test;

constexpr LONG kPictureWidth = 3, kPictureHeight = 2;
// None of the palette's colours packs to this value, so a pixel holding it was not drawn.
constexpr WORD kUntouched = 0x1234;

// A 3 x 2 GIF of six colours, index i at (i % 3, i / 3).
const std::vector<Rgb> kColors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
                                  {0, 255, 255}, {255, 0, 255}, {0, 0, 0}, {255, 255, 255}};

// Keeps the top 5, 6 and 5 bits of the channels: yellow (255, 255, 0) becomes 0xFFE0.
WORD Pack565(const Rgb& c) { return WORD((c[0] >> 3) << 11 | (c[1] >> 2) << 5 | c[2] >> 3); }

// Holds one picture and one 10 x 8 bitmap selected into a memory context. Tests draw through the
// context, read the bitmap's memory directly and compare it with Expected, which scales the same
// colours on its own.
class PictureRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        GifFrame frame{0, 0, kPictureWidth, kPictureHeight, false, -1, {}, {0, 1, 2, 3, 4, 5}};
        const Bytes gif = EncodeGif(GifImage{kPictureWidth, kPictureHeight, kColors, {frame}});
        ASSERT_EQ(platform::LoadPicture(gif.data(), DWORD(gif.size()), &picture), VX_OK);
        // Render takes its source rectangle in these units rather than in pixels, so the tests
        // need the size as the picture reports it.
        picture->GetSize(&himetricWidth, &himetricHeight);
        // Ten 16-bit pixels make 20 bytes, already a multiple of 4. Rows thus have no padding, and
        // the pixels can be treated as one flat array; an odd kWidth would break that.
        const platform::BitmapDescription description = {kWidth, -kHeight, 16, 0xF800, 0x07E0, 0x001F,
                                                         kWidth * kHeight * 2};
        void* bits = nullptr;
        bitmap = platform::CreateDibSection(description, &bits);
        ASSERT_NE(bitmap, nullptr);
        pixels = static_cast<WORD*>(bits);
        std::fill(pixels, pixels + kWidth * kHeight, kUntouched);
        dc = platform::CreateCompatibleDC(nullptr);
        ASSERT_TRUE(platform::SelectBitmap(dc, bitmap));
    }
    // Runs even when SetUp stopped early, so the picture may still be null. The context is deleted
    // before the bitmap it holds.
    void TearDown() override
    {
        platform::DeleteDC(dc);
        platform::DeleteBitmap(bitmap);
        if (picture) picture->Release();
    }

    // What each bitmap pixel should hold when the picture, upright or upside
    // down, is scaled into (x, y, width, height).
    std::vector<WORD> Expected(LONG x, LONG y, LONG width, LONG height, bool upsideDown)
    {
        // Whatever the picture does not cover must keep the fill value.
        std::vector<WORD> expected(kWidth * kHeight, kUntouched);
        for (LONG ty = 0; ty < height; ++ty)
            for (LONG tx = 0; tx < width; ++tx) {
                const LONG bx = x + tx, by = y + ty;
                // Only the pixel is skipped; the scale still counts from the picture's own corner,
                // so cutting an edge does not shift what remains.
                if (bx < 0 || by < 0 || bx >= kWidth || by >= kHeight) continue;
                // Integer division repeats source rows: a height of 4 gives rows 0, 0, 1, 1.
                // Columns below work alike, a width of 6 giving 0, 0, 1, 1, 2, 2.
                LONG row = ty * kPictureHeight / height;
                if (upsideDown) row = kPictureHeight - 1 - row;
                expected[by * kWidth + bx] = Pack565(kColors[row * kPictureWidth + tx * kPictureWidth / width]);
            }
        return expected;
    }
    std::vector<WORD> Pixels() const { return std::vector<WORD>(pixels, pixels + kWidth * kHeight); }

    static constexpr LONG kWidth = 10, kHeight = 8;
    platform::Picture* picture = nullptr;
    LONG himetricWidth = 0, himetricHeight = 0;
    HBITMAP bitmap = nullptr;
    WORD* pixels = nullptr;
    HDC dc = nullptr;
};

TEST_F(PictureRender, ScaledPlacedAndTurned)
{
    // An inch is 2540 units, so 3 * 2540 / 96 = 79.4 gives 79, and 2 * 2540 / 96 = 52.9 gives 53:
    // rounded to the nearest, not down.
    EXPECT_EQ(himetricWidth, 79);  // 3 pixels at 96 per inch
    EXPECT_EQ(himetricHeight, 53);
    struct Case {
        const char* name;
        LONG x, y, width, height;
        bool upsideDown;
    };
    // The tripled picture has 9 x 6 pixels, of which 6 columns and 5 rows fit from (4, 3). At (-3,
    // -1) the cut falls inside a doubled column, so its second half must still appear.
    const Case cases[] = {
        {"as it is", 0, 0, 3, 2, false},
        {"doubled", 1, 2, 6, 4, false},
        {"tripled, cut at the right and bottom edges", 4, 3, 9, 6, false},
        {"doubled, cut at the left and top edges", -3, -1, 6, 4, false},
        {"upside down", 2, 1, 6, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's drawing, which could otherwise hide a missing pixel.
        std::fill(pixels, pixels + kWidth * kHeight, kUntouched);
        // Source heights run upwards from the bottom. An upright picture therefore starts at its
        // full height and goes down by a negative one, while starting at 0 with a positive height
        // turns it over.
        const HRESULT hr = c.upsideDown
                               ? picture->Render(dc, c.x, c.y, c.width, c.height, 0, 0, himetricWidth, himetricHeight)
                               : picture->Render(dc, c.x, c.y, c.width, c.height, 0, himetricHeight, himetricWidth,
                                                 -himetricHeight);
        ASSERT_EQ(hr, VX_OK);
        EXPECT_EQ(Pixels(), Expected(c.x, c.y, c.width, c.height, c.upsideDown));
    }
}

TEST_F(PictureRender, RefusedArgumentsDrawNothing)
{
    const LONG w = himetricWidth, h = himetricHeight;
    struct Case {
        const char* name;
        LONG x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight;
    };
    // Each case changes one thing in the valid upright call (0, 0, 3, 2, 0, h, w, -h). The
    // 0x7FFFFFFF values sit at the limit of a LONG, where adding to them or scaling them would
    // overflow.
    const Case cases[] = {
        {"empty target", 0, 0, 0, 2, 0, h, w, -h},
        {"negative target", 0, 0, 3, -2, 0, h, w, -h},
        {"empty source", 0, 0, 3, 2, 0, h, 0, -h},
        {"target beyond any surface", 0, 0, 0x7FFFFFFF, 2, 0, h, w, -h},
        {"position beyond any surface", -0x7FFFFFFF, 0, 3, 2, 0, h, w, -h},
        {"source beyond any picture", 0, 0, 3, 2, 0, h, 0x7FFFFFFF, -h},
        {"source origin beyond any picture", 0, 0, 3, 2, 0, -0x7FFFFFFF, w, -h},
    };
    for (const Case& c : cases)
        EXPECT_EQ(picture->Render(dc, c.x, c.y, c.width, c.height, c.sourceX, c.sourceY, c.sourceWidth,
                                  c.sourceHeight),
                  E_INVALIDARG)
            << c.name;
    HDC screen = platform::GetScreenDC();
    // The source and target here are valid, so the refusal is down to the screen context.
    EXPECT_EQ(picture->Render(screen, 0, 0, 3, 2, 0, h, w, -h), E_INVALIDARG);
    platform::ReleaseDC(screen);
    // One look at the end covers every refusal above, since nothing refills the bitmap in between.
    EXPECT_EQ(Pixels(), std::vector<WORD>(kWidth * kHeight, kUntouched));
}

}  // namespace
