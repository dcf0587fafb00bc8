// Images whose headers claim more memory than a surface may take, some of
// them more than a 32-bit product can count, are refused with a result code
// before a pixel is written, read from memory, from a file and from an
// archive entry, and the surface keeps the picture it had. Files past 4 GiB
// are refused without being read, as images and as archives. The sizes are
// chosen so that a size computed in 32 bits wraps to a small block: on a
// 32-bit processor such a product would pass every limit.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <VexaDraw.h>

#include "support/drawing.h"
#include "surface/picture_bytes.h"
#include "surface/png_bytes.h"
#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

void PutLittle(Bytes& bytes, size_t at, DWORD value, int count)
{
    for (int i = 0; i < count; ++i) bytes[at + i] = BYTE(value >> (8 * i));
}

void PutBig(Bytes& bytes, size_t at, DWORD value, int count)
{
    for (int i = 0; i < count; ++i) bytes[at + i] = BYTE(value >> (8 * (count - 1 - i)));
}

// A BMP whose information header claims width x height: 24 bits with 8
// bytes of bits (one row of two pixels), or 8-bit runs that end at once.
Bytes ClaimingBmp(DWORD width, DWORD height, bool runs)
{
    Bytes bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittle(bytes, 14, 40, 4);
    PutLittle(bytes, 18, width, 4);
    PutLittle(bytes, 22, height, 4);
    PutLittle(bytes, 26, 1, 2);
    PutLittle(bytes, 28, runs ? 8 : 24, 2);
    PutLittle(bytes, 30, runs ? 1 : 0, 4);
    if (runs) bytes.resize(bytes.size() + 4 * 256, 0);  // the colour table
    PutLittle(bytes, 10, DWORD(bytes.size()), 4);
    const Bytes bits = runs ? Bytes{0, 1} : Bytes{1, 2, 3, 4, 5, 6, 0, 0};
    bytes.insert(bytes.end(), bits.begin(), bits.end());
    return bytes;
}

// A 2 x 2 PNG whose header, its check sum made anew, claims width x height.
Bytes ClaimingPng(DWORD width, DWORD height)
{
    Bytes bytes = EncodePng(PngImage{2, 2, 8, PNG_COLOR_TYPE_GRAY, false, {}, {1, 2, 3, 4}});
    constexpr size_t kHeaderData = 16;  // after the signature, the chunk length and "IHDR"
    PutBig(bytes, kHeaderData, width, 4);
    PutBig(bytes, kHeaderData + 4, height, 4);
    PutBig(bytes, kHeaderData + 13, DWORD(crc32(0, bytes.data() + kHeaderData - 4, 17)), 4);
    return bytes;
}

// A GIF with one 1 x 1 frame on a logical screen of width x height.
Bytes ClaimingGif(int width, int height)
{
    GifImage image{width, height, {{0, 0, 0}, {255, 255, 255}}, {}};
    image.frames.push_back(GifFrame{0, 0, 1, 1, false, -1, {}, {1}});
    return EncodeGif(image);
}

// An 8 x 8 JPEG whose frame header claims width x height.
Bytes ClaimingJpeg(DWORD width, DWORD height)
{
    Bytes bytes = EncodeJpeg(8, 8, 3, 90, [](DWORD, DWORD) { return Rgb{10, 20, 30}; });
    for (size_t at = 2; at + 9 < bytes.size(); ++at)
        if (bytes[at] == 0xFF && bytes[at + 1] == 0xC0) {
            PutBig(bytes, at + 5, height, 2);
            PutBig(bytes, at + 7, width, 2);
            return bytes;
        }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

struct Claim {
    const char* name;
    Bytes bytes;
    HRESULT expected;
};

std::vector<Claim> Claims()
{
    return {
        // 24-bit rows of 40000 x 40000 pass 4 GiB: the header alone refuses them.
        {"BMP of 40000 x 40000", ClaimingBmp(40000, 40000, false), VXERR_INVALIDBITMAP},
        // Runs give no size for the bits: the surface refuses the memory.
        {"run-length BMP of 40000 x 40000", ClaimingBmp(40000, 40000, true), E_OUTOFMEMORY},
        // Past 4 GiB of pixels: the header refuses them.
        {"run-length BMP of 65534 x 32769", ClaimingBmp(65534, 32769, true), VXERR_INVALIDBITMAP},
        {"run-length BMP of 32769 x 65534", ClaimingBmp(32769, 65534, true), VXERR_INVALIDBITMAP},
        {"PNG of 40000 x 40000", ClaimingPng(40000, 40000), VXERR_INVALIDBITMAP},
        {"PNG of 65534 x 16385", ClaimingPng(65534, 16385), VXERR_INVALIDBITMAP},
        {"GIF of 40000 x 40000", ClaimingGif(40000, 40000), VXERR_INVALIDBITMAP},
        {"GIF of 65534 x 16385", ClaimingGif(65534, 16385), VXERR_INVALIDBITMAP},
        {"JPEG of 40000 x 40000", ClaimingJpeg(40000, 40000), VXERR_INVALIDBITMAP},
        {"JPEG of 65500 x 16394", ClaimingJpeg(65500, 16394), VXERR_INVALIDBITMAP},
    };
}

class OversizedImagesTest : public DrawingTest {
protected:
    void SetUp() override { Reopen(VXORIENTATION_0, false); }
};

// The pictures are whole apart from the size they claim: at their own size
// they load.
TEST_F(OversizedImagesTest, TheClaimingPicturesLoadAtTheirOwnSize)
{
    const std::pair<Bytes, DWORD> pictures[] = {
        {ClaimingBmp(2, 1, false), 2}, {ClaimingBmp(2, 1, true), 2}, {ClaimingPng(2, 2), 2},
        {ClaimingGif(3, 2), 3},        {ClaimingJpeg(8, 8), 8},
    };
    for (const auto& [bytes, width] : pictures) {
        CVexaSurface surface(&draw);
        EXPECT_EQ(surface.CreateSurface(0, const_cast<BYTE*>(bytes.data()), DWORD(bytes.size())), VX_OK);
        EXPECT_EQ(surface.GetWidth(), width);
    }
}

TEST_F(OversizedImagesTest, ClaimsBeyondAnySurfaceAreRefusedFromEverySource)
{
    for (const Claim& c : Claims()) {
        SCOPED_TRACE(c.name);
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 5, 3), VX_OK);
        const Picture before = Snapshot(surface);

        EXPECT_EQ(surface.CreateSurface(0, const_cast<BYTE*>(c.bytes.data()), DWORD(c.bytes.size())), c.expected);
        const ScratchFile file(c.bytes);
        EXPECT_EQ(surface.CreateSurface(0, file.WidePath().c_str()), c.expected);
        CVexaVFS vfs;
        ASSERT_EQ(OpenTree(vfs, Folder("", {File("i", c.bytes)}), Packing::Store), VX_OK);
        EXPECT_EQ(surface.CreateSurface(0, &vfs, L"/i"), c.expected);

        EXPECT_EQ(surface.GetWidth(), 5u);
        EXPECT_TRUE(SamePictures(before, Snapshot(surface), 5));
        EXPECT_FALSE(VexaAccess::Info(&surface).dwFlags & VXSURFACE_LOCKED);
    }
}

TEST_F(OversizedImagesTest, RgbaSurfacesRefuseTheClaimsOfPngs)
{
    for (auto [width, height] : {std::pair{40000u, 40000u}, {65534u, 16385u}, {32768u, 32768u}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        const Bytes png = ClaimingPng(width, height);
        CVexaRGBASurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 3, 2), VX_OK);
        EXPECT_EQ(surface.CreateSurface(0, const_cast<BYTE*>(png.data()), DWORD(png.size())), VXERR_INVALIDBITMAP);
        EXPECT_EQ(surface.GetWidth(), 3u);
    }
}

// A file of the given size that holds no data: on file systems without holes
// it is not made, and the test says so.
class SparseFile {
public:
    explicit SparseFile(uint64_t size) : path(::testing::TempDir() + "vexa-sparse-XXXXXX")
    {
        // The 64-bit call, so that the file has its size whatever the
        // width of off_t in this build.
        const int fd = mkstemp(path.data());
        made = fd >= 0 && ftruncate64(fd, off64_t(size)) == 0;
        if (fd >= 0) close(fd);
    }
    ~SparseFile() { std::remove(path.c_str()); }
    SparseFile(const SparseFile&) = delete;
    SparseFile& operator=(const SparseFile&) = delete;

    bool Made() const { return made; }
    std::wstring WidePath() const { return Widen(path); }

private:
    std::string path;
    bool made = false;
};

// Files that 32 bits cannot measure are refused as too large for memory;
// one of 3 GiB fits no 32-bit address space and is refused there, and
// elsewhere it maps and is found to be no image and no archive.
TEST_F(OversizedImagesTest, FilesPastFourGigabytesAreRefusedAsImagesAndArchives)
{
    struct Case {
        uint64_t size;
        HRESULT image, archive;
    };
    const bool narrow = sizeof(void*) == 4;
    const Case cases[] = {
        {uint64_t{1} << 32, E_OUTOFMEMORY, E_OUTOFMEMORY},
        {(uint64_t{1} << 32) + 1, E_OUTOFMEMORY, E_OUTOFMEMORY},
        {uint64_t{5} << 30, E_OUTOFMEMORY, E_OUTOFMEMORY},
        {uint64_t{3} << 30, narrow ? E_OUTOFMEMORY : VXERR_INVALIDBITMAP, narrow ? E_OUTOFMEMORY : VXERR_VFSHEADER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes");
        const SparseFile file(c.size);
        if (!file.Made()) GTEST_SKIP() << "the temporary folder holds no files of " << c.size << " bytes";
        CVexaSurface surface(&draw);
        ASSERT_EQ(surface.CreateSurface(VXSURFACE_CLEAR, 5, 3), VX_OK);
        EXPECT_EQ(surface.CreateSurface(0, file.WidePath().c_str()), c.image);
        EXPECT_EQ(surface.GetWidth(), 5u);
        CVexaRGBASurface rgba(&draw);
        EXPECT_EQ(rgba.CreateSurface(0, file.WidePath().c_str()), c.image);
        CVexaVFS vfs;
        EXPECT_EQ(vfs.CreateVFS(file.WidePath().c_str()), c.archive);
    }
}

}  // namespace
