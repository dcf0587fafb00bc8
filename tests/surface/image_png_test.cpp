/*
 * Checks that PNG data loads into 16-bit and RGBA surfaces with the right pixels, and that bad
 * data is refused without leaving a surface locked. Most tests start from samples in memory,
 * encode them, load the bytes and compare a snapshot of the surface with values packed from the
 * same samples. The refusal tests alter or hand-build the bytes instead, and the corpus test takes
 * its expected pixels from libpng's simplified reader. Reopen comes before the surfaces of each
 * setup, because it sets the orientation and the 555 or 565 format that the expected values have
 * to match.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <random>
#include <string>

#include <zlib.h>

#include "core/memory.h"
#include "support/drawing.h"
#include "support/files.h"
#include "surface/image_decoders.h"
#include "surface/png_bytes.h"

namespace {

using namespace vexa::test;

// Packs by dropping low bits, without rounding: 255, 255, 255 gives 0xFFFF in 565 and 0x7FFF in
// 555, where the top bit stays clear.
WORD Pack(bool is555, BYTE r, BYTE g, BYTE b)
{
    return is555 ? WORD((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)) : WORD((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// The 16-bit surface picture of the 8-bit pixels: the colour, or with
// VXSURFACE_LOADALPHA the alpha as grey.
Picture Expected16(const std::vector<Rgba>& pixels, bool is555, bool loadAlpha)
{
    Picture picture;
    for (const Rgba& p : pixels)
        picture.push_back(loadAlpha ? Pack(is555, p[3], p[3], p[3]) : Pack(is555, p[0], p[1], p[2]));
    return picture;
}

// RGBA surface pixels: 4-4-4-4, or the native colour over an 8-bit alpha.
std::vector<DWORD> ExpectedRgba(const std::vector<Rgba>& pixels, bool is555, bool rgba16)
{
    // With 4-4-4-4 the channels run red, green, blue, alpha from the top nibble down, so 0x12,
    // 0x34, 0x56, 0x78 becomes 0x1357. Otherwise the packed colour fills the high word and the
    // alpha the low one, whose upper byte stays zero.
    std::vector<DWORD> out;
    for (const Rgba& p : pixels)
        out.push_back(rgba16 ? DWORD((p[0] >> 4) << 12 | (p[1] >> 4) << 8 | (p[2] >> 4) << 4 | p[3] >> 4)
                             : DWORD(Pack(is555, p[0], p[1], p[2])) << 16 | p[3]);
    return out;
}

// Reads the pixels row by row in logical order, so one expected list serves every orientation.
std::vector<DWORD> RgbaSnapshot(CVexaRGBASurface& surface)
{
    const VexaSurfaceInfo& info = VexaAccess::Info(&surface);
    const bool rgba16 = (info.dwFlags & VXSURFACE_RGBA16) != 0;
    std::vector<DWORD> out;
    for (LONG y = 0; y < LONG(info.dwHeight); ++y)
        for (LONG x = 0; x < LONG(info.dwWidth); ++x) {
            // The origin and the two steps turn logical x and y into a buffer index. The
            // arithmetic is signed so that a step may be negative. The index counts pixels, not
            // bytes, which is why the 32-bit layout casts the pointer before indexing.
            const ptrdiff_t i = ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep + ptrdiff_t(y) * info.lYStep;
            out.push_back(rgba16 ? info.pBuffer[i] : reinterpret_cast<const DWORD*>(info.pBuffer)[i]);
        }
    return out;
}

// Samples stay below 2 to the bit depth, and a palette gets exactly that many entries, so no
// palette index can fall outside it. Palette entries 0, 3, 6 and so on are opaque and the others
// get a random alpha, so that both kinds occur even at 1 bit.
PngImage RandomImage(std::mt19937& random, int colorType, int bitDepth, DWORD width, DWORD height)
{
    PngImage image{width, height, bitDepth, colorType, false, {}, {}};
    const DWORD limit = 1u << bitDepth;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        for (DWORD i = 0; i < limit; ++i)
            image.palette.push_back(Rgba{BYTE(random()), BYTE(random()), BYTE(random()), BYTE(i % 3 ? random() : 255)});
    image.samples.resize(size_t{width} * height * image.Channels());
    for (DWORD& s : image.samples) s = random() % limit;
    return image;
}

std::vector<Rgba> ExpectedPixels(const PngImage& image)
{
    std::vector<Rgba> pixels;
    for (size_t i = 0; i < size_t{image.width} * image.height; ++i) pixels.push_back(image.Expected(i));
    return pixels;
}

struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
};

// The tRNS in the palette names comes from the alpha values that RandomImage puts into the
// palette; the table itself only selects colour type and depth.
constexpr PngCase kPngCases[] = {
    {"palette 1-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 1},
    {"palette 4-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 4},
    {"palette 8-bit with tRNS", PNG_COLOR_TYPE_PALETTE, 8},
    {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
    {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2},
    {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4},
    {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
    {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16},
    {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
    {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
    {"RGB 8-bit", PNG_COLOR_TYPE_RGB, 8},
    {"RGB 16-bit", PNG_COLOR_TYPE_RGB, 16},
    {"RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8},
    {"RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16},
};

class PngTest : public DrawingTest {};

// Every colour type and depth into 16-bit surfaces (colour and alpha) and
// RGBA surfaces (both layouts), on every orientation and both formats.
TEST_F(PngTest, EveryColourTypeDecodesToItsPixels)
{
    // A fixed seed makes a failure repeatable. The generator runs on through the loops, so each
    // orientation and format gets different samples for the same case.
    std::mt19937 random(2);
    for (DWORD orientation : kAllOrientations)
        for (bool is555 : {false, true}) {
            Reopen(orientation, is555);
            for (const PngCase& c : kPngCases) {
                // Unequal sides expose swapped axes, and a width of 7 makes rows of 1, 2 and 4-bit
                // samples end inside a byte: 7, 14 and 28 bits.
                const PngImage image = RandomImage(random, c.colorType, c.bitDepth, 7, 5);
                const Bytes png = EncodePng(image);
                ASSERT_FALSE(png.empty()) << c.name;
                const std::vector<Rgba> pixels = ExpectedPixels(image);
                for (bool loadAlpha : {false, true}) {
                    CVexaSurface surface(&draw);
                    ASSERT_EQ(vexa::VexaLoadPng(png.data(), DWORD(png.size()), loadAlpha ? VXSURFACE_LOADALPHA : 0,
                                                &surface),
                              VX_OK)
                        << c.name;
                    EXPECT_TRUE(SamePictures(Expected16(pixels, is555, loadAlpha), Snapshot(surface), image.width))
                        << c.name << (loadAlpha ? ", alpha" : "") << ", orientation " << orientation;
                }
                for (bool rgba16 : {false, true}) {
                    CVexaRGBASurface surface(&draw);
                    ASSERT_EQ(vexa::VexaLoadPngRgba(png.data(), DWORD(png.size()), rgba16 ? VXSURFACE_RGBA16 : 0,
                                                    &surface),
                              VX_OK)
                        << c.name;
                    EXPECT_EQ(RgbaSnapshot(surface), ExpectedRgba(pixels, is555, rgba16))
                        << c.name << (rgba16 ? ", 4-4-4-4" : ", 32-bit") << ", orientation " << orientation;
                }
            }
        }
}

TEST_F(PngTest, WorkedExamples)
{
    Reopen(VXORIENTATION_0, false);
    const PngImage white{1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, {}, {255, 255, 255, 128}};
    const Bytes png = EncodePng(white);
    CVexaRGBASurface rgba(&draw);
    ASSERT_EQ(vexa::VexaLoadPngRgba(png.data(), DWORD(png.size()), 0, &rgba), VX_OK);
    // White packs to 0xFFFF in the high word, and alpha 128 is 0x80 in the low word.
    EXPECT_EQ(RgbaSnapshot(rgba)[0], 0xFFFF0080u);
    // An image without alpha loads as white alpha.
    const PngImage opaque{2, 1, 8, PNG_COLOR_TYPE_RGB, false, {}, {1, 2, 3, 4, 5, 6}};
    const Bytes rgb = EncodePng(opaque);
    CVexaSurface surface(&draw);
    ASSERT_EQ(vexa::VexaLoadPng(rgb.data(), DWORD(rgb.size()), VXSURFACE_LOADALPHA, &surface), VX_OK);
    EXPECT_EQ(Snapshot(surface), Picture({0xFFFF, 0xFFFF}));
    // The same bytes are loaded again into the same RGBA surface, now in 555, so only the colour
    // word changes, from 0xFFFF to 0x7FFF.
    Reopen(VXORIENTATION_0, true);
    ASSERT_EQ(vexa::VexaLoadPngRgba(png.data(), DWORD(png.size()), 0, &rgba), VX_OK);
    EXPECT_EQ(RgbaSnapshot(rgba)[0], 0x7FFF0080u);
}

// Interlaced, truncated and corrupted images are refused, and nothing is
// left locked; an interlaced image creates no surface.
TEST_F(PngTest, RefusedImages)
{
    Reopen(VXORIENTATION_0, false);
    std::mt19937 random(3);
    PngImage image = RandomImage(random, PNG_COLOR_TYPE_RGB, 8, 9, 9);
    const Bytes good = EncodePng(image);
    // Only the flag changes, so the samples are the same as in the good image and interlacing is
    // the sole reason for refusal.
    image.interlaced = true;
    const Bytes interlaced = EncodePng(image);
    Bytes badCrc = good;
    // The signature takes 8 bytes, the chunk's length and type 8 more and the header data 13,
    // which puts the first checksum byte at 29.
    badCrc[29] ^= 0x40;  // inside the IHDR checksum
    Bytes badData = good;
    // Counted from the end, IEND takes 12 bytes and the checksum of the chunk before it 4, so this
    // hits the fourth last byte of that chunk's data.
    badData[good.size() - 20] ^= 0xFF;  // inside the image data
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"interlaced", interlaced},
        {"signature only", Bytes(good.begin(), good.begin() + 8)},
        {"cut in the header", Bytes(good.begin(), good.begin() + 20)},
        {"cut in the data", Bytes(good.begin(), good.end() - 30)},
        {"header checksum", badCrc},
        {"data corrupted", badData},
    };
    for (const auto& c : cases) {
        // The library says what went wrong through its result only, never on
        // the program's error stream.
        testing::internal::CaptureStderr();
        CVexaSurface surface(&draw);
        EXPECT_EQ(vexa::VexaLoadPng(c.bytes.data(), DWORD(c.bytes.size()), 0, &surface), VXERR_INVALIDBITMAP) << c.name;
        EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED) << c.name;
        // Only this case must leave the surface without a size; for the others the width is left
        // unchecked.
        if (c.bytes == interlaced) {
            EXPECT_EQ(surface.GetWidth(), 0u);
        }
        CVexaRGBASurface rgba(&draw);
        EXPECT_EQ(vexa::VexaLoadPngRgba(c.bytes.data(), DWORD(c.bytes.size()), 0, &rgba), VXERR_INVALIDBITMAP)
            << c.name;
        EXPECT_FALSE(VexaAccess::Info(&rgba).dwFlags & VXSURFACE_LOCKED) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
}

// A header whose image would need more than 32 bits of surface memory is
// refused before anything is made; the data after it is never read.
TEST_F(PngTest, OversizedHeaderIsRefused)
{
    Reopen(VXORIENTATION_0, false);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk with big-endian numbers. The length counts the data alone, while the
    // checksum covers type and data. It has to be correct here, or the header would be refused for
    // its checksum and not for its size.
    auto chunk = [&](const char* type, const Bytes& data) {
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        const DWORD length = DWORD(data.size());
        const DWORD crc = DWORD(crc32(0, body.data(), uInt(body.size())));
        png.insert(png.end(), {BYTE(length >> 24), BYTE(length >> 16), BYTE(length >> 8), BYTE(length)});
        png.insert(png.end(), body.begin(), body.end());
        png.insert(png.end(), {BYTE(crc >> 24), BYTE(crc >> 16), BYTE(crc >> 8), BYTE(crc)});
    };
    // At 2 bytes a pixel, 60000 x 60000 needs 7,200,000,000 bytes, beyond the 4,294,967,296 that
    // 32 bits can count.
    constexpr DWORD kSide = 60000;
    const BYTE side[4] = {BYTE(kSide >> 24), BYTE(kSide >> 16), BYTE(kSide >> 8), BYTE(kSide)};
    // Width and height are followed by 8 bits a sample, colour type 2 for RGB, and zeros for
    // compression, filter and no interlacing.
    chunk("IHDR", {side[0], side[1], side[2], side[3], side[0], side[1], side[2], side[3], 8, 2, 0, 0, 0});
    chunk("IDAT", {});
    CVexaSurface surface(&draw);
    EXPECT_EQ(vexa::VexaLoadPng(png.data(), DWORD(png.size()), 0, &surface), VXERR_INVALIDBITMAP);
    EXPECT_EQ(surface.GetWidth(), 0u);
    CVexaRGBASurface rgba(&draw);
    EXPECT_EQ(vexa::VexaLoadPngRgba(png.data(), DWORD(png.size()), 0, &rgba), VXERR_INVALIDBITMAP);
    EXPECT_EQ(rgba.GetWidth(), 0u);
}

// Without its row block a load fails cleanly: the surface is made but not
// left locked.
TEST_F(PngTest, MissingRowBlock)
{
    Reopen(VXORIENTATION_0, false);
    std::mt19937 random(4);
    const Bytes png = EncodePng(RandomImage(random, PNG_COLOR_TYPE_RGB, 8, 4, 4));
    CVexaSurface surface(&draw);
    // Armed only once the image is encoded and the surface object exists, so that their
    // allocations do not use up the count.
    vexa::testing::FailAllocation(2);  // the surface memory comes first
    EXPECT_EQ(vexa::VexaLoadPng(png.data(), DWORD(png.size()), 0, &surface), E_OUTOFMEMORY);
    vexa::testing::ClearAllocationFailure();
    EXPECT_EQ(surface.GetWidth(), 4u);
    EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED);
    CVexaRGBASurface rgba(&draw);
    // Armed afresh, because the failure was cleared after the first load.
    vexa::testing::FailAllocation(2);
    EXPECT_EQ(vexa::VexaLoadPngRgba(png.data(), DWORD(png.size()), 0, &rgba), E_OUTOFMEMORY);
    vexa::testing::ClearAllocationFailure();
    EXPECT_FALSE(VexaAccess::Info(&rgba).dwFlags & VXSURFACE_LOCKED);
}

// The corpus, decoded independently by libpng's simplified interface. That
// interface corrects gamma, so the colour-space chunks are taken out of its
// copy of the file: both decoders then see the samples as they are stored.
Bytes WithoutColourSpaceChunks(const Bytes& png)
{
    Bytes out(png.begin(), png.begin() + 8);
    // A chunk has 12 bytes besides its data: length, type and checksum. Fewer than that left at
    // the end are dropped.
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // A length reaching past the file is clipped to its end, which also ends the loop.
        const size_t end = std::min(png.size(), at + 12 + length);
        if (type != "gAMA" && type != "sRGB" && type != "iCCP" && type != "cHRM")
            out.insert(out.end(), png.begin() + at, png.begin() + end);
        at = end;
    }
    return out;
}

// 8-bit files are read as 8-bit sRGB, which leaves their samples alone.
// 16-bit files are read as 16-bit linear, which leaves them alone too but
// multiplies the colour by the alpha: there only opaque pixels tell their
// colour (colourKnown false elsewhere).
bool DecodeIndependently(const Bytes& png, DWORD* width, DWORD* height, std::vector<Rgba>* pixels,
                         std::vector<bool>* colourKnown)
{
    const Bytes plain = WithoutColourSpaceChunks(png);
    // Byte 24 of the file is the bit depth: 8 of signature, 8 of length and type, then 4 each for
    // width and height. The caller must pass at least that much of a header.
    const bool sixteen = png[24] == 16;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, plain.data(), plain.size())) return false;
    // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it: 4
    // bytes a pixel for 8-bit RGBA, 8 for linear.
    image.format = sixteen ? PNG_FORMAT_LINEAR_RGB_ALPHA : PNG_FORMAT_RGBA;
    const size_t count = size_t{image.width} * image.height;
    std::vector<BYTE> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
    pixels->assign(count, Rgba{});
    colourKnown->assign(count, true);
    for (size_t i = 0; i < count; ++i) {
        if (!sixteen) {
            std::copy_n(buffer.data() + 4 * i, 4, (*pixels)[i].begin());
            continue;
        }
        const WORD* p = reinterpret_cast<const WORD*>(buffer.data()) + 4 * i;
        // The high byte is kept, so 0x12FF becomes 0x12 without rounding.
        for (int k = 0; k < 4; ++k) (*pixels)[i][k] = BYTE(p[k] >> 8);
        (*colourKnown)[i] = p[3] == 0xFFFF;
    }
    *width = image.width;
    *height = image.height;
    return true;
}

TEST_F(PngTest, Corpus)
{
    const std::string folder = VEXADRAW_SOURCE_DIR "/../shared/corpus/pngsuite/png/";
    DIR* dir = opendir(folder.c_str());
    if (!dir) GTEST_SKIP() << "no PNG corpus at " << folder;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
        if (std::string(entry->d_name).ends_with(".png")) names.push_back(entry->d_name);
    closedir(dir);
    // readdir promises no order; sorting keeps the sequence of files the same from run to run.
    std::sort(names.begin(), names.end());
    // Guards against an incomplete corpus folder passing unnoticed.
    ASSERT_GT(names.size(), 100u);

    int compared = 0;
    for (bool is555 : {false, true}) {
        Reopen(VXORIENTATION_0, is555);
        for (const std::string& name : names) {
            const Bytes png = ReadFile(folder + name);
            ASSERT_FALSE(png.empty()) << name;
            CVexaSurface surface(&draw);
            CVexaRGBASurface rgba(&draw);
            // The 16-bit load takes the general image entry point, unlike the other tests here,
            // which call the PNG loader directly.
            const HRESULT hr = vexa::VexaLoadImage(png.data(), DWORD(png.size()), 0, &surface);
            const HRESULT hrRgba = vexa::VexaLoadPngRgba(png.data(), DWORD(png.size()), 0, &rgba);
            // Byte 28 is the interlace method in the header of a well-formed file.
            if (name[0] == 'x' || png[28] != 0) {
                // Files whose names start with x, and interlaced ones, must be refused by both
                // loaders. The name is tested first, so byte 28 is not read from an x file, which
                // may be too short.
                EXPECT_EQ(hr, VXERR_INVALIDBITMAP) << name;
                EXPECT_EQ(hrRgba, VXERR_INVALIDBITMAP) << name;
                continue;
            }
            DWORD width = 0;
            DWORD height = 0;
            std::vector<Rgba> pixels;
            std::vector<bool> colourKnown;
            ASSERT_TRUE(DecodeIndependently(png, &width, &height, &pixels, &colourKnown)) << name;
            ASSERT_EQ(hr, VX_OK) << name;
            ASSERT_EQ(hrRgba, VX_OK) << name;
            ASSERT_EQ(surface.GetWidth(), width) << name;
            ASSERT_EQ(surface.GetHeight(), height) << name;
            const Picture actual = Snapshot(surface);
            const std::vector<DWORD> actualRgba = RgbaSnapshot(rgba);
            Picture expected = Expected16(pixels, is555, false);
            std::vector<DWORD> expectedRgba = ExpectedRgba(pixels, is555, false);
            for (size_t i = 0; i < pixels.size(); ++i)
                if (!colourKnown[i]) {
                    // Where the colour is unknown, the actual value is copied into the
                    // expectation, so the comparison cannot fail there. For RGBA only the colour
                    // word is copied and the low word still comes from the independent decode, so
                    // alpha is checked at every pixel.
                    expected[i] = actual[i];
                    expectedRgba[i] = (actualRgba[i] & 0xFFFF0000u) | pixels[i][3];
                }
            EXPECT_TRUE(SamePictures(expected, actual, width)) << name;
            EXPECT_EQ(actualRgba, expectedRgba) << name;
            ++compared;
        }
    }
    // Counts files over both formats, so the test cannot pass with nearly every file taking the
    // refusal branch.
    EXPECT_GT(compared, 150);
}

}  // namespace
