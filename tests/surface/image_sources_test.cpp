#include <gtest/gtest.h>

#include "support/drawing.h"
#include "surface/png_bytes.h"
#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

// A 24-bit BMP of smooth colours: it deflates well, so an archive packs it.
Bytes GradientBmp(DWORD width, DWORD height)
{
    const DWORD rowSize = (3 * width + 3) & ~3u;
    Bytes bytes(54, 0);
    auto put = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = BYTE(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(10, 54);
    put(14, 40);
    put(18, width);
    put(22, height);
    bytes[26] = 1;
    bytes[28] = 24;
    for (DWORD y = 0; y < height; ++y) {
        for (DWORD x = 0; x < width; ++x) bytes.insert(bytes.end(), {BYTE(4 * x), BYTE(8 * y), BYTE(x + y)});
        bytes.resize(bytes.size() + rowSize - 3 * width, 0);
    }
    return bytes;
}

Bytes SmallPng()
{
    PngImage image{3, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, {}, {}};
    for (DWORD i = 0; i < 24; ++i) image.samples.push_back(i * 10);
    return EncodePng(image);
}

std::vector<BYTE> RgbaBytes(CVexaRGBASurface& surface)
{
    const VexaSurfaceInfo& info = VexaAccess::Info(&surface);
    const BYTE* memory = reinterpret_cast<const BYTE*>(info.pBuffer);
    return std::vector<BYTE>(memory, memory + info.dwBufferSize);
}

class SourcesTest : public DrawingTest {
protected:
    void SetUp() override { Reopen(VXORIENTATION_90, false); }
};

TEST_F(SourcesTest, ArgumentAndSurfaceChecks)
{
    Bytes bmp = GradientBmp(4, 4);
    CVexaSurface surface(&draw);
    CVexaRGBASurface rgba(&draw);
    CVexaVFS vfs;
    EXPECT_EQ(surface.CreateSurface(0, bmp.data(), 0), E_INVALIDARG);
    EXPECT_EQ(surface.CreateSurface(0, static_cast<BYTE*>(nullptr), 4), E_INVALIDARG);
    EXPECT_EQ(surface.CreateSurface(0, static_cast<const wchar_t*>(nullptr)), E_INVALIDARG);
    EXPECT_EQ(surface.CreateSurface(0, static_cast<CVexaFileStream*>(nullptr)), E_INVALIDARG);
    EXPECT_EQ(surface.CreateSurface(0, &vfs, nullptr), E_INVALIDARG);
    EXPECT_EQ(rgba.CreateSurface(0, bmp.data(), 0), E_INVALIDARG);
    EXPECT_EQ(rgba.CreateSurface(0, static_cast<CVexaVFS*>(nullptr), L"/a"), E_INVALIDARG);
    EXPECT_EQ(surface.GetWidth(), 0u);

    // The offscreen display is itself the surface its memory belongs to.
    EXPECT_EQ(display.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VXERR_INVALIDSURFACE);
    ASSERT_EQ(surface.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VX_OK);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(surface.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);

    // BMP is not read into RGBA surfaces; short data is neither PNG nor BMP.
    EXPECT_EQ(rgba.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VXERR_INVALIDBITMAP);
    Bytes png = SmallPng();
    EXPECT_EQ(surface.CreateSurface(0, png.data(), 7), VXERR_INVALIDBITMAP);
    EXPECT_EQ(surface.CreateSurface(0, bmp.data(), 13), VXERR_INVALIDBITMAP);

    CVexaDraw closed;
    CVexaSurface orphan(&closed);
    CVexaRGBASurface orphanRgba(&closed);
    EXPECT_EQ(orphan.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VXERR_UNSUPPORTED);
    EXPECT_EQ(orphanRgba.CreateSurface(0, png.data(), DWORD(png.size())), VXERR_UNSUPPORTED);
}

TEST_F(SourcesTest, FilesOnDisk)
{
    const Bytes bmp = GradientBmp(5, 3);
    const Bytes png = SmallPng();
    const ScratchFile bmpFile(bmp);
    const ScratchFile pngFile(png);
    CVexaSurface fromMemory(&draw);
    ASSERT_EQ(fromMemory.CreateSurface(0, const_cast<BYTE*>(bmp.data()), DWORD(bmp.size())), VX_OK);
    CVexaSurface fromFile(&draw);
    ASSERT_EQ(fromFile.CreateSurface(0, bmpFile.WidePath().c_str()), VX_OK);
    EXPECT_EQ(Snapshot(fromFile), Snapshot(fromMemory));
    // A missing file leaves the surface as it was.
    EXPECT_EQ(fromFile.CreateSurface(0, L"/no/such/file.bmp"), VXERR_FILENOTFOUND);
    EXPECT_EQ(Snapshot(fromFile), Snapshot(fromMemory));

    CVexaRGBASurface rgbaMemory(&draw);
    CVexaRGBASurface rgbaFile(&draw);
    ASSERT_EQ(rgbaMemory.CreateSurface(0, const_cast<BYTE*>(png.data()), DWORD(png.size())), VX_OK);
    ASSERT_EQ(rgbaFile.CreateSurface(0, pngFile.WidePath().c_str()), VX_OK);
    EXPECT_EQ(RgbaBytes(rgbaFile), RgbaBytes(rgbaMemory));
}

// A stored and a packed entry of the same image give the same surface, by
// path and through an open file; no file of the archive stays open.
TEST_F(SourcesTest, ArchiveEntries)
{
    const Bytes bmp = GradientBmp(40, 30);
    const Bytes png = SmallPng();
    const PackEntry tree = Folder("", {Folder("img", {File("a.bmp", bmp), File("b.png", png)})});
    CVexaSurface expected(&draw);
    ASSERT_EQ(expected.CreateSurface(0, const_cast<BYTE*>(bmp.data()), DWORD(bmp.size())), VX_OK);
    CVexaRGBASurface expectedRgba(&draw);
    ASSERT_EQ(expectedRgba.CreateSurface(0, const_cast<BYTE*>(png.data()), DWORD(png.size())), VX_OK);

    for (Packing packing : {Packing::Store, Packing::DeflateWhenSmaller}) {
        CVexaVFS vfs;
        ASSERT_EQ(OpenTree(vfs, tree, packing), VX_OK);
        CVexaFileStream file;
        ASSERT_EQ(file.Open(&vfs, L"/img/a.bmp"), VX_OK);
        VFILEINFO info;
        ASSERT_EQ(file.GetFileInfo(&info), VX_OK);
        EXPECT_EQ(info.bCompressed != FALSE, packing == Packing::DeflateWhenSmaller);
        DWORD skipped = 10;
        BYTE scratch[10];
        ASSERT_EQ(file.Read(scratch, &skipped), VX_OK);  // the overload starts from the beginning

        CVexaSurface fromFile(&draw);
        ASSERT_EQ(fromFile.CreateSurface(0, &file), VX_OK);
        EXPECT_EQ(Snapshot(fromFile), Snapshot(expected));
        CVexaSurface fromPath(&draw);
        ASSERT_EQ(fromPath.CreateSurface(0, &vfs, L"/img/a.bmp"), VX_OK);
        EXPECT_EQ(Snapshot(fromPath), Snapshot(expected));
        CVexaRGBASurface rgba(&draw);
        ASSERT_EQ(rgba.CreateSurface(0, &vfs, L"/img/b.png"), VX_OK);
        EXPECT_EQ(RgbaBytes(rgba), RgbaBytes(expectedRgba));

        EXPECT_EQ(fromPath.CreateSurface(0, &vfs, L"/img/none.bmp"), VXERR_FILENOTINVFS);
        EXPECT_EQ(OpenFiles(vfs), 1u);
        file.Close();
        EXPECT_EQ(fromFile.CreateSurface(0, &file), VXERR_FILENOTOPEN);
        EXPECT_EQ(OpenFiles(vfs), 0u);

        // An archive released under an open file is not read.
        ASSERT_EQ(file.Open(&vfs, L"/img/a.bmp"), VX_OK);
        EXPECT_EQ(vfs.FreeVFS(), VXERR_VFSINUSE);
        EXPECT_EQ(fromFile.CreateSurface(0, &file), VXERR_INVALIDVFS);
    }
}

}  // namespace
