/*
 * Tests what SaveSurface writes to disk against expectations built here from the surface's own
 * pixels. Snapshot gives the pixels in logical order and Expand turns them into 8-bit colour; a
 * BMP is then compared byte for byte with ExpectedBmp, while a PNG is walked chunk by chunk,
 * decoded by libpng and loaded into a second surface. SaveTest holds two scratch names that its
 * tests share, so a check that expects no file depends on earlier steps having removed it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "support/drawing.h"
#include "support/files.h"
#include "surface/png_bytes.h"

namespace {

using namespace vexa::test;

std::string ScratchName(const char* tag) { return ::testing::TempDir() + "vexasave-" + std::to_string(getpid()) + tag; }
// Each byte becomes one wide character without decoding, so the path must be plain ASCII.
std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// A native pixel expanded to 8-bit red, green, blue by shifting only.
Rgba Expand(bool is555, WORD p)
{
    // Full red 0x7C00 gives 0x7C00 >> 7 = 0xF8: the low three bits stay 0, so white comes out as
    // 248, not 255.
    if (is555) return {BYTE(p >> 7 & 0xF8), BYTE(p >> 2 & 0xF8), BYTE(p << 3 & 0xF8), 255};
    return {BYTE(p >> 8 & 0xF8), BYTE(p >> 3 & 0xFC), BYTE(p << 3 & 0xF8), 255};
}

void PutLe(Bytes& bytes, DWORD value, int count)
{
    for (int i = 0; i < count; ++i) bytes.push_back(BYTE(value >> (8 * i)));
}

// The whole BMP file that a picture of width x height must give.
Bytes ExpectedBmp(const Picture& picture, DWORD width, DWORD height, bool is555)
{
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes (15 + 3) & ~3
    // = 16.
    const DWORD rowSize = (3 * width + 3) & ~3u;
    Bytes bytes = {'B', 'M'};
    PutLe(bytes, rowSize * height + 54, 4);
    PutLe(bytes, 0, 4);
    PutLe(bytes, 54, 4);
    PutLe(bytes, 40, 4);
    PutLe(bytes, width, 4);
    PutLe(bytes, height, 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, 24, 2);
    for (int i = 0; i < 6; ++i) PutLe(bytes, 0, 4);
    // A positive height in the header means that rows run from the bottom up. Testing before the
    // decrement lets the unsigned y reach 0 and stop there.
    for (DWORD y = height; y-- > 0;) {
        for (DWORD x = 0; x < width; ++x) {
            const Rgba c = Expand(is555, picture[y * width + x]);
            bytes.insert(bytes.end(), {c[2], c[1], c[0]});
        }
        bytes.resize(bytes.size() + rowSize - 3 * width, 0);
    }
    return bytes;
}

class SaveTest : public DrawingTest {
protected:
    void TearDown() override
    {
        std::remove(bmpName.c_str());
        std::remove(pngName.c_str());
    }
    std::string bmpName = ScratchName("a.bmp");
    std::string pngName = ScratchName("a.png");
};

// The file bytes, for widths with every amount of row padding, in every
// orientation and both formats; pixels are read in logical order.
TEST_F(SaveTest, BmpBytes)
{
    std::mt19937 random(11);
    for (DWORD orientation : kAllOrientations)
        for (bool is555 : {false, true}) {
            Reopen(orientation, is555);
            // At three bytes per pixel these widths need 1, 2, 3, 0 and 1 bytes of padding.
            for (DWORD width : {1u, 2u, 3u, 4u, 5u}) {
                CVexaSurface surface(&draw);
                ASSERT_EQ(surface.CreateSurface(0, width, 3), VX_OK);
                FillRandom(surface, random, is555);
                ASSERT_EQ(surface.SaveSurface(Wide(bmpName).c_str(), 0), VX_OK);
                EXPECT_EQ(ReadFile(bmpName), ExpectedBmp(Snapshot(surface), width, 3, is555))
                    << "width " << width << ", orientation " << orientation;
            }
        }
}

// The PNG holds only its header, data and end chunks, 8-bit RGB, rows from
// the top; read back it gives the same surface.
TEST_F(SaveTest, PngRoundTrip)
{
    std::mt19937 random(12);
    for (DWORD orientation : kAllOrientations)
        for (bool is555 : {false, true}) {
            Reopen(orientation, is555);
            CVexaSurface surface(&draw);
            ASSERT_EQ(surface.CreateSurface(0, 13, 7), VX_OK);
            FillRandom(surface, random, is555);
            ASSERT_EQ(surface.SaveSurface(Wide(pngName).c_str(), VXSAVESURFACE_PNG), VX_OK);
            const Bytes png = ReadFile(pngName);
            // 33 bytes are the 8-byte signature and the whole IHDR chunk (4 + 4 + 13 + 4), so the
            // indexes below are in range.
            ASSERT_GT(png.size(), 33u);
            EXPECT_EQ(png[24], 8);  // bit depth
            EXPECT_EQ(png[25], 2);  // RGB
            EXPECT_EQ(png[28], 0);  // not interlaced
            std::string chunks;
            for (size_t at = 8; at + 8 <= png.size();) {
                const size_t length = size_t{png[at]} << 24 | size_t{png[at + 1]} << 16 | size_t{png[at + 2]} << 8 | png[at + 3];
                chunks += std::string(png.begin() + at + 4, png.begin() + at + 8) + " ";
                // The length counts the data alone; 12 more bytes hold the length, type and
                // checksum. IHDR with its 13 data bytes moves the position from 8 to 33.
                at += 12 + length;
            }
            EXPECT_EQ(chunks.substr(0, 5), "IHDR ");
            // A test on letters, not names: it catches a chunk such as gAMA or PLTE by its letters
            // outside this set.
            EXPECT_EQ(chunks.find_first_not_of("IHDRATEN "), std::string::npos) << chunks;
            EXPECT_TRUE(chunks.ends_with("IDAT IEND ")) << chunks;

            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
            // Set after the header is read, since libpng fills in the file's own format there;
            // RGBA makes each pixel four bytes, as in Rgba.
            image.format = PNG_FORMAT_RGBA;
            std::vector<Rgba> pixels(size_t{image.width} * image.height);
            ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
            const Picture picture = Snapshot(surface);
            ASSERT_EQ(pixels.size(), picture.size());
            for (size_t i = 0; i < picture.size(); ++i) EXPECT_EQ(pixels[i], Expand(is555, picture[i])) << i;

            CVexaSurface loaded(&draw);
            ASSERT_EQ(loaded.CreateSurface(0, Wide(pngName).c_str()), VX_OK);
            EXPECT_TRUE(SamePictures(picture, Snapshot(loaded), 13)) << "orientation " << orientation;
            // This needs bmpName to be absent, which the removal at the end of each round ensures
            // for the next.
            ASSERT_EQ(loaded.CreateSurface(0, Wide(bmpName).c_str()), VXERR_FILENOTFOUND);
            ASSERT_EQ(surface.SaveSurface(Wide(bmpName).c_str(), VXSAVESURFACE_BMP), VX_OK);
            ASSERT_EQ(loaded.CreateSurface(0, Wide(bmpName).c_str()), VX_OK);
            EXPECT_TRUE(SamePictures(picture, Snapshot(loaded), 13)) << "BMP, orientation " << orientation;
            std::remove(bmpName.c_str());
        }
}

TEST_F(SaveTest, FlagsAndRefusals)
{
    Reopen(VXORIENTATION_0, false);
    CVexaSurface surface(&draw);
    const std::wstring name = Wide(bmpName);
    EXPECT_EQ(surface.SaveSurface(name.c_str(), 0), VXERR_NOTINITIALIZED);
    ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 2, 2), VX_OK);
    // Flag 4 is accepted beside 2 but not alone, and 1 and 2 exclude each other. An empty magic
    // means that a refused save must leave no bytes.
    const struct {
        DWORD flags;
        HRESULT result;
        const char* magic;
    } cases[] = {
        {0, VX_OK, "BM"}, {1, VX_OK, "BM"}, {2, VX_OK, "\x89P"}, {2 | 4, VX_OK, "\x89P"},
        {3, E_INVALIDARG, ""}, {4, E_INVALIDARG, ""},
    };
    for (const auto& c : cases) {
        // Otherwise the file of the previous case could pass for this one's output.
        std::remove(bmpName.c_str());
        EXPECT_EQ(surface.SaveSurface(name.c_str(), c.flags), c.result) << c.flags;
        const Bytes bytes = ReadFile(bmpName);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + std::min<size_t>(2, bytes.size())), c.magic) << c.flags;
    }
    std::remove(bmpName.c_str());
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.SaveSurface(name.c_str(), 0), VXERR_LOCKEDSURFACES);
    EXPECT_TRUE(ReadFile(bmpName).empty());
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    EXPECT_EQ(surface.SaveSurface(nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(surface.SaveSurface(L"/no/such/folder/x.bmp", 0), VXERR_FILEWRITE);
    EXPECT_EQ(surface.SaveSurface(L"/no/such/folder/x.png", VXSAVESURFACE_PNG), VXERR_FILEWRITE);
}

}  // namespace
