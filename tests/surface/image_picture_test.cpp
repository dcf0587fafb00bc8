// JPEG and GIF images through the platform's picture decoder: written by
// their own libraries, loaded into 16-bit surfaces of every orientation and
// both formats, and compared pixel by pixel with what the formats mean.
#include <gtest/gtest.h>

#include "VexaPlatform.h"
#include "platform/picture.h"
#include "support/drawing.h"
#include "surface/image_decoders.h"
#include "surface/picture_bytes.h"

namespace {

using namespace vexa::test;

// 8-bit channels packed into a native pixel, the low bits dropped.
WORD Pack(bool format555, BYTE r, BYTE g, BYTE b)
{
    return format555 ? WORD((r >> 3) << 10 | (g >> 3) << 5 | b >> 3) : WORD((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

Rgb Swirl(DWORD x, DWORD y) { return {BYTE(x * 37 + y * 5), BYTE(255 - y * 23), BYTE((x ^ y) * 17)}; }

const std::vector<Rgb> kColors = {{0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                  {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {200, 100, 50}};
constexpr COLORREF kKey = 0x00FF00FF;

class PictureTest : public DrawingTest {
protected:
    HRESULT Load(CVexaSurface& surface, const Bytes& bytes, DWORD flags = 0)
    {
        return surface.CreateSurface(flags, const_cast<BYTE*>(bytes.data()), DWORD(bytes.size()));
    }

    // The native pixels of a GIF's first frame on its logical screen: the
    // key where the frame leaves the screen uncovered or is transparent.
    Picture ExpectedGif(const GifImage& gif)
    {
        const GifFrame& frame = gif.frames[0];
        const std::vector<Rgb>& colors = frame.localColors.empty() ? gif.globalColors : frame.localColors;
        Picture expected(size_t(gif.screenWidth) * gif.screenHeight, WORD(Native(kKey)));
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) {
                const int sx = frame.left + x, sy = frame.top + y;
                const BYTE index = frame.indexes[size_t(y) * frame.width + x];
                if (sx >= gif.screenWidth || sy >= gif.screenHeight || index == frame.transparentIndex) continue;
                const Rgb c = index < colors.size() ? colors[index] : Rgb{0, 0, 0};
                expected[size_t(sy) * gif.screenWidth + sx] = Pack(Is555(), c[0], c[1], c[2]);
            }
        return expected;
    }
};

GifFrame IndexedFrame(int left, int top, int width, int height, int seed)
{
    GifFrame frame{left, top, width, height, false, -1, {}, {}};
    for (int i = 0; i < width * height; ++i) frame.indexes.push_back(BYTE((i * 7 + seed) % 8));
    return frame;
}

// Colour and grey, baseline and progressive JPEGs equal libjpeg's own
// decode packed into the native format, in every layout.
TEST_F(PictureTest, JpegEqualsIndependentDecode)
{
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"colour 13 x 9", EncodeJpeg(13, 9, 3, 90, Swirl)},
        {"colour progressive 31 x 17", EncodeJpeg(31, 17, 3, 75, Swirl, true)},
        {"grey 8 x 11", EncodeJpeg(8, 11, 1, 95, Swirl)},
    };
    for (const Case& c : cases)
        for (DWORD orientation : kAllOrientations)
            for (bool format555 : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << ", orientation " << orientation << ", 555 " << format555);
                Reopen(orientation, format555);
                DWORD width = 0, height = 0;
                const std::vector<Rgb> rgb = DecodeJpegRgb(c.bytes, &width, &height);
                Picture expected;
                for (const Rgb& p : rgb) expected.push_back(Pack(format555, p[0], p[1], p[2]));
                CVexaSurface surface(&draw);
                ASSERT_EQ(Load(surface, c.bytes), VX_OK);
                ASSERT_EQ(surface.GetWidth(), width);
                ASSERT_EQ(surface.GetHeight(), height);
                EXPECT_TRUE(SamePictures(expected, Snapshot(surface), width));
                EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED);
            }
}

// The first frame only, at its offset on the logical screen; uncovered and
// transparent pixels keep the colour key, interlaced rows land where they belong, and a frame reaching past the
// screen is cut at its edge.
TEST_F(PictureTest, GifFirstFrameOverColorKey)
{
    auto image = [](GifFrame first) {
        GifImage gif{11, 7, kColors, {first, IndexedFrame(0, 0, 11, 7, 3)}};
        gif.frames[1].localColors = {{9, 9, 9}, {1, 2, 3}};
        return gif;
    };
    GifFrame transparent = IndexedFrame(2, 1, 6, 5, 0);
    transparent.transparentIndex = 3;
    GifFrame interlaced = IndexedFrame(0, 0, 11, 7, 5);
    interlaced.interlaced = true;
    GifFrame local = IndexedFrame(1, 0, 9, 7, 1);
    local.localColors = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {250, 240, 230}};
    for (BYTE& index : local.indexes) index %= 4;
    struct Case {
        const char* name;
        GifImage gif;
    };
    const Case cases[] = {
        {"whole screen", image(IndexedFrame(0, 0, 11, 7, 2))},
        {"offset with a transparent index", image(transparent)},
        {"interlaced", image(interlaced)},
        {"local colour table", image(local)},
        {"past the screen's edges", image(IndexedFrame(8, 4, 6, 5, 4))},
    };
    for (const Case& c : cases)
        for (DWORD orientation : kAllOrientations)
            for (bool format555 : {false, true}) {
                SCOPED_TRACE(testing::Message() << c.name << ", orientation " << orientation << ", 555 " << format555);
                Reopen(orientation, format555);
                CVexaSurface surface(&draw);
                surface.SetColorKey(kKey);
                ASSERT_EQ(Load(surface, EncodeGif(c.gif)), VX_OK);
                ASSERT_EQ(surface.GetWidth(), 11u);
                ASSERT_EQ(surface.GetHeight(), 7u);
                EXPECT_TRUE(SamePictures(ExpectedGif(c.gif), Snapshot(surface), 11));
            }
}

// The caller's creation flags reach the surface as they are.
TEST_F(PictureTest, CreationFlagsPassThrough)
{
    Reopen(VXORIENTATION_0, false);
    const Bytes jpeg = EncodeJpeg(6, 4, 3, 90, Swirl);
    CVexaSurface surface(&draw);
    ASSERT_EQ(Load(surface, jpeg, VXSURFACE_SYSTEMMEMORY), VX_OK);
    EXPECT_TRUE(InfoOf(surface).dwFlags & VXSURFACE_SYSTEMMEMORY);
    EXPECT_EQ(Load(surface, jpeg, 0x80000000u), E_INVALIDARG);
}

// A device context that cannot be had ends the load with that failure; the
// surface has the picture's size, holds its colour key and is not locked.
TEST_F(PictureTest, DeviceContextFailureIsReturned)
{
    Reopen(VXORIENTATION_270, false);
    const Bytes jpeg = EncodeJpeg(6, 4, 3, 90, Swirl);
    CVexaSurface surface(&draw);
    surface.SetColorKey(kKey);
    VexaInjectResult(VXOP_CREATEDC, E_FAIL, 0, 1);
    EXPECT_EQ(Load(surface, jpeg), VXERR_GETDCFAILED);
    VexaInjectResult(VXOP_CREATEDC, E_FAIL, 0, 0);
    ASSERT_EQ(surface.GetWidth(), 6u);
    EXPECT_EQ(Snapshot(surface), Picture(6 * 4, WORD(Native(kKey))));
    EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED);
    EXPECT_EQ(Load(surface, jpeg), VX_OK);
}

Bytes Cut(const Bytes& bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + std::min(size, bytes.size())); }

Bytes With(Bytes bytes, size_t at, std::initializer_list<BYTE> values)
{
    std::copy(values.begin(), values.end(), bytes.begin() + at);
    return bytes;
}

// Offset of the first marker ff, code in a JPEG.
size_t MarkerAt(const Bytes& bytes, BYTE code)
{
    for (size_t i = 0; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code) return i;
    return bytes.size();
}

// Damaged data of either format is refused and leaves the surface as it was.
TEST_F(PictureTest, DamagedDataIsRefused)
{
    Reopen(VXORIENTATION_90, false);
    const Bytes jpeg = EncodeJpeg(40, 24, 3, 80, Swirl);
    const Bytes progressive = EncodeJpeg(40, 24, 3, 80, Swirl, true);
    const size_t sof = MarkerAt(jpeg, 0xC0), sos = MarkerAt(jpeg, 0xDA);
    Bytes markerInScan = jpeg;
    markerInScan.insert(markerInScan.begin() + (sos + jpeg.size()) / 2, {0xFF, 0xD9});

    GifImage gifImage{11, 7, kColors, {IndexedFrame(0, 0, 11, 7, 2)}};
    const Bytes gif = EncodeGif(gifImage);
    const Bytes trailerOnly = With(Cut(gif, 13 + 3 * 8 + 1), 13 + 3 * 8, {0x3B});
    // The frame's LZW minimum code size follows the 10-byte image descriptor.
    const size_t lzw = 13 + 3 * 8 + 10;

    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"jpeg: start of image only", Cut(jpeg, 3)},
        {"jpeg: cut in the headers", Cut(jpeg, sof + 5)},
        {"jpeg: cut before the scan", Cut(jpeg, sos)},
        {"jpeg: cut in the scan", Cut(jpeg, (sos + jpeg.size()) / 2)},
        {"jpeg: end of image missing", Cut(jpeg, jpeg.size() - 2)},
        {"progressive jpeg: cut in a later scan", Cut(progressive, progressive.size() * 3 / 4)},
        {"jpeg: zero height", With(jpeg, sof + 5, {0, 0})},
        {"jpeg: no frame header", With(jpeg, sof, {0xFF, 0xFE})},
        {"jpeg: a marker inside the scan", markerInScan},
        {"jpeg: 65535 pixels wide", With(jpeg, sof + 7, {0xFF, 0xFF})},
        {"gif: signature only", Cut(gif, 6)},
        {"gif: colour table cut short", Cut(gif, 13 + 10)},
        {"gif: cut in the image data", Cut(gif, lzw + 5)},
        {"gif: no frame before the trailer", trailerOnly},
        {"gif: code size beyond 12 bits", With(gif, lzw, {13})},
        {"gif: empty logical screen", With(gif, 6, {0, 0})},
        {"gif: screen beyond the limits", With(gif, 6, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"gif: frame beyond the limits", With(gif, 13 + 3 * 8 + 5, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"neither format", Bytes{'G', 'I', 'F', '8', '8', 'a', 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    CVexaSurface surface(&draw);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 3, 2), VX_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(surface, c.bytes), VXERR_INVALIDBITMAP);
        EXPECT_EQ(surface.GetWidth(), 3u);
        EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED);
        EXPECT_EQ(VexaGetDCCount(), 0u);
    }
}

// Picture pixel sizes survive the trip through HIMETRIC at the screen's
// resolution for every side a picture can have.
TEST(PictureSize, HimetricRoundTripKeepsEveryWidth)
{
    for (LONG pixels = 1; pixels <= 65534; ++pixels) {
        const LONG himetric = vexa::platform::MulDiv(pixels, vexa::platform::kHimetricPerInch, 96);
        ASSERT_EQ(vexa::platform::MulDiv(himetric, 96, vexa::platform::kHimetricPerInch), pixels);
    }
    EXPECT_EQ(vexa::platform::MulDiv(5, 3, 2), 8);
    EXPECT_EQ(vexa::platform::MulDiv(-5, 3, 2), -8);
    EXPECT_EQ(vexa::platform::MulDiv(1, 1, 0), -1);
    EXPECT_EQ(vexa::platform::MulDiv(0x7FFFFFFF, 2, 1), -1);
}

}  // namespace
