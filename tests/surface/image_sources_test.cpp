/*
 * Loads images into 16-bit and RGBA surfaces from memory, disk files, archive entries and module
 * resources, and checks the pictures and the error codes. Loading from memory is the yardstick:
 * the same bytes are loaded once that way and once through the source under test, and the two
 * surfaces must match, by Snapshot for 16-bit pixels and by RgbaBytes for raw RGBA memory. The
 * refusal tests also pin down which error wins when several apply. ResourceTest builds on
 * SourcesTest and fills a module with its images before each test.
 */
#include <gtest/gtest.h>

#include <VexaDraw.h>
#include <VexaPlatform.h>

#include <functional>

#include "support/drawing.h"
#include "surface/picture_bytes.h"
#include "surface/png_bytes.h"
#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

// A 24-bit BMP of smooth colours: it deflates well, so an archive packs it.
Bytes GradientBmp(DWORD width, DWORD height)
{
    const DWORD rowSize = (3 * width + 3) & ~3u;
    // Header fields not set below stay 0, among them the file size at offset 2 and the
    // compression.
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
        // For the largest picture used, 40 x 30, the values end at 156, 232 and 68, so none wraps
        // past 255 and neighbours stay close.
        for (DWORD x = 0; x < width; ++x) bytes.insert(bytes.end(), {BYTE(4 * x), BYTE(8 * y), BYTE(x + y)});
        bytes.resize(bytes.size() + rowSize - 3 * width, 0);
    }
    return bytes;
}

// Six pixels of four samples, running 0, 10, 20 up to 230. Every fourth one is alpha (30, 70, 110,
// 150, 190, 230), so no pixel is opaque.
Bytes SmallPng()
{
    PngImage image{3, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, false, {}, {}};
    for (DWORD i = 0; i < 24; ++i) image.samples.push_back(i * 10);
    return EncodePng(image);
}

// Copies the whole buffer, alpha included, so two surfaces compare equal only if their sizes in
// bytes match as well.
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
    // The casts choose the overload, since a bare nullptr would fit both the path and the stream
    // form.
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
    // The same data loaded a moment ago, so the lock is the only reason left to refuse.
    EXPECT_EQ(surface.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);

    // BMP is not read into RGBA surfaces; short data is neither PNG nor BMP.
    EXPECT_EQ(rgba.CreateSurface(0, bmp.data(), DWORD(bmp.size())), VXERR_INVALIDBITMAP);
    Bytes png = SmallPng();
    // Each length is one byte short of what identifies the format: 8 bytes of PNG signature, 14 of
    // BMP file header.
    EXPECT_EQ(surface.CreateSurface(0, png.data(), 7), VXERR_INVALIDBITMAP);
    EXPECT_EQ(surface.CreateSurface(0, bmp.data(), 13), VXERR_INVALIDBITMAP);

    // Not opened, so surfaces made on it refuse data that loads elsewhere.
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
        // Confirms that the second round really reads a packed entry; an image that did not shrink
        // would leave both rounds on the stored form.
        EXPECT_EQ(info.bCompressed != FALSE, packing == Packing::DeflateWhenSmaller);
        // Read gets the wanted count by pointer. Moving ten bytes on means that a load from the
        // current position would miss the start of the BMP header and fail below.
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
        // The one open file is the stream opened above, so the path loads and the failed lookup
        // have closed theirs.
        EXPECT_EQ(OpenFiles(vfs), 1u);
        file.Close();
        EXPECT_EQ(fromFile.CreateSurface(0, &file), VXERR_FILENOTOPEN);
        EXPECT_EQ(OpenFiles(vfs), 0u);

        // An archive released under an open file is not read.
        ASSERT_EQ(file.Open(&vfs, L"/img/a.bmp"), VX_OK);
        // FreeVFS reports the open file yet still lets the archive go, so the stream is left
        // without one and the load must notice it.
        EXPECT_EQ(vfs.FreeVFS(), VXERR_VFSINUSE);
        EXPECT_EQ(fromFile.CreateSurface(0, &file), VXERR_INVALIDVFS);
    }
}

// A module holding a bitmap resource (a BMP without its file header), a PNG
// under a string type and under the bitmap type, and a JPEG as raw data.
class ResourceTest : public SourcesTest {
protected:
    void SetUp() override
    {
        SourcesTest::SetUp();
        ASSERT_NE(module, nullptr);
        // The 14 bytes dropped are the file header, so the resource begins with the 40-byte info
        // header.
        ASSERT_EQ(Add(kBitmapID, VXRT_BITMAP, Bytes(bmp.begin() + 14, bmp.end())), VX_OK);
        ASSERT_EQ(Add(kPngID, L"PNG", png), VX_OK);
        // Under the bitmap type RGBA surfaces accept this PNG, while 16-bit surfaces refuse it
        // when no type is given, as the two tests below show.
        ASSERT_EQ(Add(kPngID, VXRT_BITMAP, png), VX_OK);
        ASSERT_EQ(Add(kJpegID, VXRT_RCDATA, jpeg), VX_OK);
        // Adding no bytes succeeds; the refusal comes only when a surface is created from the
        // entry.
        ASSERT_EQ(Add(kEmptyID, VXRT_BITMAP, {}), VX_OK);
        ASSERT_EQ(Add(kEmptyID, L"PNG", {}), VX_OK);
    }
    void TearDown() override { VexaFreeModule(module); }

    HRESULT Add(DWORD id, const wchar_t* type, const Bytes& bytes)
    {
        return VexaAddResource(module, id, type, bytes.data(), DWORD(bytes.size()));
    }
    template <class Surface>
    static HRESULT FromMemory(Surface& surface, const Bytes& bytes)
    {
        return surface.CreateSurface(0, const_cast<BYTE*>(bytes.data()), DWORD(bytes.size()));
    }

    static constexpr DWORD kBitmapID = 5, kPngID = 6, kJpegID = 7, kEmptyID = 8;
    const Bytes bmp = GradientBmp(5, 3);
    const Bytes png = SmallPng();
    // JPEG loses detail, so the expected picture is a decode of these same bytes, not the source
    // colours. The samples reach 180 and 200 and do not wrap.
    const Bytes jpeg = EncodeJpeg(7, 5, 3, 90, [](DWORD x, DWORD y) { return Rgb{BYTE(30 * x), BYTE(50 * y), 90}; });
    HINSTANCE module = VexaCreateModule();
};

// Every way of naming a resource, by method and by flat function, gives the
// surface that the same image gives from memory.
TEST_F(ResourceTest, ResourcesEqualTheMemoryForm)
{
    using Create = std::function<HRESULT(CVexaSurface&, DWORD, const wchar_t*)>;
    const Create byMethod = [&](CVexaSurface& s, DWORD id, const wchar_t* type) {
        return s.CreateSurface(0, module, id, type);
    };
    const Create byFlat = [&](CVexaSurface& s, DWORD id, const wchar_t* type) {
        return CVexaSurface_CreateSurfaceFromRes(&s, 0, module, id, type);
    };
    struct Case {
        const char* name;
        DWORD id;
        const wchar_t* type;
        const Bytes& image;
    };
    // Only the low 16 bits name a resource: 0x10000 | 5 = 0x10005 still finds 5. A type under
    // which the identifier is missing, as L"GIF" here, leads to a second lookup under the bitmap
    // type.
    const Case cases[] = {
        {"bitmap resource, no type", kBitmapID, nullptr, bmp},
        {"bitmap resource by its type", kBitmapID, VXRT_BITMAP, bmp},
        {"identifier above 16 bits", 0x10000 | kBitmapID, nullptr, bmp},
        {"PNG under a string type", kPngID, L"PNG", png},
        {"JPEG as raw data", kJpegID, VXRT_RCDATA, jpeg},
        {"absent type falls back to the bitmap", kBitmapID, L"GIF", bmp},
    };
    for (const Case& c : cases)
        for (const Create& create : {byMethod, byFlat}) {
            SCOPED_TRACE(c.name);
            CVexaSurface expected(&draw);
            ASSERT_EQ(FromMemory(expected, c.image), VX_OK);
            CVexaSurface surface(&draw);
            ASSERT_EQ(create(surface, c.id, c.type), VX_OK);
            // Checked first because Snapshot holds pixels without their width: 5 x 3 and 3 x 5
            // both give 15.
            ASSERT_EQ(surface.GetWidth(), expected.GetWidth());
            EXPECT_EQ(Snapshot(surface), Snapshot(expected));
        }

    CVexaRGBASurface expectedRgba(&draw);
    ASSERT_EQ(FromMemory(expectedRgba, png), VX_OK);
    // RGBA surfaces go by the bytes and not the type, so a PNG under the bitmap type loads too.
    for (const wchar_t* type : {static_cast<const wchar_t*>(L"PNG"), VXRT_BITMAP}) {
        CVexaRGBASurface byMethodRgba(&draw), byFlatRgba(&draw);
        ASSERT_EQ(byMethodRgba.CreateSurface(0, module, kPngID, type), VX_OK);
        ASSERT_EQ(CVexaRGBASurface_CreateSurfaceFromRes(&byFlatRgba, 0, module, kPngID, type), VX_OK);
        EXPECT_EQ(RgbaBytes(byMethodRgba), RgbaBytes(expectedRgba));
        EXPECT_EQ(RgbaBytes(byFlatRgba), RgbaBytes(expectedRgba));
    }
}

TEST_F(ResourceTest, Refusals)
{
    CVexaSurface surface(&draw);
    CVexaRGBASurface rgba(&draw);
    // Holds a good bitmap before it is freed, so a refusal can only come from the freed handle.
    const HINSTANCE freed = VexaCreateModule();
    ASSERT_EQ(VexaAddResource(freed, kBitmapID, VXRT_BITMAP, bmp.data() + 14, DWORD(bmp.size() - 14)), VX_OK);
    ASSERT_EQ(VexaFreeModule(freed), VX_OK);
    // The two result columns differ for a missing resource: 16-bit surfaces report
    // VXERR_FILENOTFOUND, RGBA surfaces VXERR_INVALIDBITMAP, the same code as for unreadable data.
    struct Case {
        const char* name;
        HINSTANCE module;
        DWORD id;
        const wchar_t* type;
        HRESULT surfaceResult;
        HRESULT rgbaResult;
    };
    const Case cases[] = {
        {"no module", nullptr, kBitmapID, nullptr, E_INVALIDARG, E_INVALIDARG},
        {"identifier 0", module, 0, VXRT_BITMAP, E_INVALIDARG, E_INVALIDARG},
        {"no such identifier", module, 99, VXRT_BITMAP, VXERR_FILENOTFOUND, VXERR_INVALIDBITMAP},
        {"absent type, no bitmap either", module, kJpegID, L"PNG", VXERR_FILENOTFOUND, VXERR_INVALIDBITMAP},
        // RGBA surfaces look under exactly the type given.
        {"bitmap beside an absent type", module, kBitmapID, L"PNG", VX_OK, VXERR_INVALIDBITMAP},
        // 16-bit surfaces read a bitmap resource as a BMP, whatever it holds.
        {"no type", module, kPngID, nullptr, VXERR_INVALIDBITMAP, VXERR_INVALIDBITMAP},
        {"freed module", freed, kBitmapID, VXRT_BITMAP, VXERR_FILENOTFOUND, VXERR_INVALIDBITMAP},
        {"empty bitmap resource", module, kEmptyID, VXRT_BITMAP, VXERR_INVALIDBITMAP, VXERR_INVALIDBITMAP},
        {"empty typed resource", module, kEmptyID, L"PNG", VXERR_INVALIDBITMAP, VXERR_INVALIDBITMAP},
        {"bitmap resource into RGBA", module, kBitmapID, VXRT_BITMAP, VX_OK, VXERR_INVALIDBITMAP},
    };
    // Both surfaces are reused for every row, so a result must not depend on the picture left by
    // an earlier row. The VX_OK rows also leave the 16-bit surface holding a picture, which
    // GetBuffer below then locks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(surface.CreateSurface(0, c.module, c.id, c.type), c.surfaceResult);
        EXPECT_EQ(rgba.CreateSurface(0, c.module, c.id, c.type), c.rgbaResult);
    }
    EXPECT_EQ(CVexaSurface_CreateSurfaceFromRes(nullptr, 0, module, kBitmapID, nullptr), E_INVALIDARG);
    EXPECT_EQ(CVexaRGBASurface_CreateSurfaceFromRes(nullptr, 0, module, kPngID, L"PNG"), E_INVALIDARG);

    // The surface checks come after the arguments' and before the lookup.
    EXPECT_EQ(display.CreateSurface(0, module, kBitmapID, nullptr), VXERR_INVALIDSURFACE);
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    // Identifier 99 gave VXERR_FILENOTFOUND in the table; the lock now hides that, which shows the
    // order.
    EXPECT_EQ(surface.CreateSurface(0, module, 99, nullptr), VXERR_LOCKEDSURFACES);
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
    CVexaDraw closed;
    CVexaSurface orphan(&closed);
    CVexaRGBASurface orphanRgba(&closed);
    EXPECT_EQ(orphan.CreateSurface(0, module, kBitmapID, nullptr), VXERR_UNSUPPORTED);
    EXPECT_EQ(orphanRgba.CreateSurface(0, module, kPngID, L"PNG"), VXERR_UNSUPPORTED);
    // Both the module and the draw object are wrong here, and the argument error wins.
    EXPECT_EQ(orphan.CreateSurface(0, nullptr, kBitmapID, nullptr), E_INVALIDARG);
}

}  // namespace
