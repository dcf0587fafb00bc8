/*
 * Builds BMP data in memory, loads it through VexaLoadBmp and compares the surface with a picture
 * worked out separately. Bmp writes the headers, colour table and bits either as a file or as a
 * resource, which lacks the 14-byte file header. The tests cover uncompressed depths, run-length
 * streams and malformed data. They share one surface per test, which takes load after load, and a
 * display must be opened with Reopen before the first of them.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "support/drawing.h"
#include "surface/image_decoders.h"

namespace {

using namespace vexa::test;
using Bytes = std::vector<BYTE>;

// 8-bit channels packed by dropping their low bits.
WORD Pack(bool is555, BYTE r, BYTE g, BYTE b)
{
    // Green 0x80 with blue 0xFF gives 0x041F in 5-6-5 and 0x021F in 5-5-5, because green keeps one
    // bit more in the former.
    return is555 ? WORD((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3)) : WORD((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// Writes the low count bytes of value, lowest first, over bytes that must already exist; the
// vector is not grown.
void PutLe(Bytes& bytes, size_t at, DWORD value, int count)
{
    for (int i = 0; i < count; ++i) bytes[at + i] = BYTE(value >> (8 * i));
}

// A BMP put together field by field.
struct Bmp {
    // The fields are independent of each other, so a test can claim more colours than the table
    // holds or a size that the bits do not fill.
    LONG width = 0;
    LONG height = 0;
    DWORD bitCount = 8;
    DWORD compression = 0;
    DWORD colorsUsed = 0;
    std::vector<DWORD> table;  // 0x00RRGGBB per entry
    Bytes bits;

    Bytes File(DWORD bitsOffsetDelta = 0) const
    {
        Bytes bytes(14);
        bytes[0] = 'B';
        bytes[1] = 'M';
        const Bytes rest = Resource();
        // The bits offset is counted from the start of the file: 14 + 40 + 4 * 256 = 1078 with a
        // full 8-bit table. The file size field stays zero, and the loads are still expected to
        // succeed.
        PutLe(bytes, 10, DWORD(14 + rest.size() - bits.size()) + bitsOffsetDelta, 4);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    }
    Bytes Resource() const
    {
        // Fields not written below stay zero, among them the image size.
        Bytes bytes(40);
        PutLe(bytes, 0, 40, 4);
        PutLe(bytes, 4, DWORD(width), 4);
        PutLe(bytes, 8, DWORD(height), 4);
        PutLe(bytes, 12, 1, 2);
        PutLe(bytes, 14, bitCount, 2);
        PutLe(bytes, 16, compression, 4);
        PutLe(bytes, 32, colorsUsed, 4);
        // Table entries are stored blue, green, red and a zero byte, the low byte of 0x00RRGGBB
        // first.
        for (DWORD c : table) bytes.insert(bytes.end(), {BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0});
        bytes.insert(bytes.end(), bits.begin(), bits.end());
        return bytes;
    }
};

// Bytes per stored row, rounded up to a multiple of four. Nine 1-bit pixels give (9 + 31) >> 3 =
// 5, masked to 4; five 8-bit pixels give 8.
DWORD Stride(LONG width, DWORD bitCount) { return ((bitCount * DWORD(width) + 31) >> 3) & ~3u; }

// Stores index (or, for 24 bits, colour) v of pixel x in an uncompressed row.
void StorePixel(BYTE* row, LONG x, DWORD bitCount, DWORD v)
{
    // The leftmost pixel takes the highest bits of its byte. Depths 1 and 4 are merged in with OR,
    // so the row must be zeroed beforehand and each pixel stored once.
    switch (bitCount) {
    case 1: row[x / 8] |= BYTE(v << (7 - x % 8)); break;
    case 4: row[x / 2] |= BYTE(x % 2 ? v : v << 4); break;
    case 8: row[x] = BYTE(v); break;
    default: row[3 * x] = BYTE(v), row[3 * x + 1] = BYTE(v >> 8), row[3 * x + 2] = BYTE(v >> 16);
    }
}

std::vector<DWORD> RandomTable(std::mt19937& random, size_t count)
{
    std::vector<DWORD> table(count);
    for (DWORD& c : table) c = random() & 0xFFFFFF;
    return table;
}

// Takes 0x00RRGGBB as in the colour table, with red on top, unlike a COLORREF.
WORD PackRgb(bool is555, DWORD rgb) { return Pack(is555, BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb)); }

class BmpTest : public DrawingTest {
protected:
    HRESULT Load(const Bytes& bytes, vexa::BmpForm form = vexa::BmpForm::kFile, DWORD flags = 0)
    {
        return vexa::VexaLoadBmp(bytes.data(), DWORD(bytes.size()), form, flags, &surface);
    }
    CVexaSurface surface{&draw};
};

// Every uncompressed depth, at widths that leave every amount of row
// padding, in both forms, every orientation and both formats; stored rows
// run bottom-up.
TEST_F(BmpTest, UncompressedDepthsDecodeEveryPixel)
{
    std::mt19937 random(6);
    for (DWORD orientation : kAllOrientations)
        for (bool is555 : {false, true}) {
            Reopen(orientation, is555);
            for (DWORD bitCount : {1u, 4u, 8u, 24u})
                for (LONG width = 1; width <= 9; ++width) {
                    const LONG height = 3;
                    Bmp bmp{width, height, bitCount, 0, 0, {}, {}};
                    // Colours used is 0 here, which stands for a full table of 2 to the power of
                    // the bit count, so that many entries must be present.
                    if (bitCount <= 8) bmp.table = RandomTable(random, size_t{1} << bitCount);
                    const DWORD stride = Stride(width, bitCount);
                    bmp.bits.assign(size_t{stride} * height, 0);
                    Picture expected;
                    for (LONG y = 0; y < height; ++y)
                        for (LONG x = 0; x < width; ++x) {
                            const DWORD v = bitCount == 24 ? random() & 0xFFFFFF : random() % (1u << bitCount);
                            // The expected picture grows from the top row down while the bits are
                            // filled from the bottom up: y = 0 goes to stored row 2 of 3.
                            StorePixel(bmp.bits.data() + size_t{stride} * (height - 1 - y), x, bitCount, v);
                            expected.push_back(PackRgb(is555, bitCount == 24 ? v : bmp.table[v]));
                        }
                    // A resource has no bits offset, so the loader must find the bits from the
                    // table's length; both forms have to give the same picture.
                    for (auto form : {vexa::BmpForm::kFile, vexa::BmpForm::kResource}) {
                        const Bytes bytes = form == vexa::BmpForm::kFile ? bmp.File() : bmp.Resource();
                        ASSERT_EQ(Load(bytes, form), VX_OK) << bitCount << " bits, width " << width;
                        ASSERT_EQ(surface.GetWidth(), DWORD(width));
                        EXPECT_TRUE(SamePictures(expected, Snapshot(surface), width))
                            << bitCount << " bits, width " << width << ", orientation " << orientation;
                    }
                }
        }
}

TEST_F(BmpTest, WorkedExamples)
{
    Reopen(VXORIENTATION_0, false);
    // Colours used 2 shortens the table; in the resource form the bits follow it.
    Bmp small{2, 1, 8, 0, 2, {0x0000FF, 0xFFFFFF}, {1, 0, 0, 0}};
    // Pixel 0 has index 1, white, and pixel 1 has index 0, whose 0x0000FF is blue in the table's
    // order. A loader that assumed 256 entries would look for the bits beyond the data.
    ASSERT_EQ(Load(small.Resource(), vexa::BmpForm::kResource), VX_OK);
    EXPECT_EQ(LogicalPixel(surface, 0, 0), 0xFFFF);
    EXPECT_EQ(LogicalPixel(surface, 1, 0), 0x001F);
    // Blue 0xFF, green 0x80, red 0x00.
    Bmp rgb{1, 1, 24, 0, 0, {}, {0xFF, 0x80, 0x00, 0}};
    ASSERT_EQ(Load(rgb.File()), VX_OK);
    EXPECT_EQ(LogicalPixel(surface, 0, 0), 0x041F);
    Reopen(VXORIENTATION_0, true);
    ASSERT_EQ(Load(rgb.File()), VX_OK);
    EXPECT_EQ(LogicalPixel(surface, 0, 0), 0x021F);
}

struct RleCase {
    const char* name;
    DWORD bitCount;
    LONG width;
    LONG height;
    Bytes data;
    std::vector<int> indexes;  // top row first; 0 where nothing is drawn
};

// Palette entry i is colour 0x10101 * (i + 1), so that 0 stays "not drawn".
std::vector<RleCase> RleCases()
{
    // Streams start at the bottom row. A pair is a count and a value; after a zero, 0 ends the
    // line, 1 ends the picture, 2 moves right and up by the next two bytes, and 3 or more copies
    // that many pixels, padded to an even byte count. In the delta case one pixel leaves x at 1,
    // and moving by (2, 1) puts index 3 at the right end of the top row.
    return {
        {"8-bit runs and line ends", 8, 4, 2, {3, 1, 0, 0, 2, 2, 0, 1}, {2, 2, 0, 0, 1, 1, 1, 0}},
        {"8-bit delta skips pixels", 8, 4, 2, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}, {0, 0, 0, 3, 1, 0, 0, 0}},
        {"8-bit absolute run with pad", 8, 4, 1, {0, 3, 4, 5, 6, 0, 0, 1}, {4, 5, 6, 0}},
        {"8-bit run past the width is clipped", 8, 3, 1, {9, 7, 0, 1}, {7, 7, 7}},
        {"8-bit rows past the top are clipped", 8, 2, 1, {0, 0, 2, 5, 0, 2, 0, 9, 2, 5, 0, 1}, {0, 0}},
        {"4-bit runs alternate nibbles", 4, 5, 1, {5, 0x12, 0, 1}, {1, 2, 1, 2, 1}},
        // 5 pixels in 3 bytes, then one pad byte.
        {"4-bit absolute run of 5", 4, 6, 1, {0, 5, 0x34, 0x56, 0x7F, 0xEE, 1, 0x20, 0, 1}, {3, 4, 5, 6, 7, 2}},
        {"4-bit absolute run of 3, no pad", 4, 4, 1, {0, 3, 0x89, 0xA0, 1, 0x10, 0, 1}, {8, 9, 10, 1}},
        {"other bit counts draw nothing", 24, 2, 1, {2, 1, 0, 3, 0, 1}, {0, 0}},
    };
}

TEST_F(BmpTest, RunLengthDecoding)
{
    for (bool is555 : {false, true}) {
        Reopen(VXORIENTATION_90, is555);
        for (const RleCase& c : RleCases()) {
            // Compression 2 is the 4-bit run-length form and 1 the 8-bit form; the 24-bit case
            // also gets 1, a pairing that loads but draws nothing.
            Bmp bmp{c.width, c.height, c.bitCount, c.bitCount == 4 ? 2u : 1u, 16, {}, c.data};
            // Entry i is a grey of level 15 * (i + 1), from 15 to 240. The factor 15 keeps even
            // entry 0 from packing to 0, which would look like a pixel that was not drawn.
            for (DWORD i = 0; i < 16; ++i) bmp.table.push_back(0x010101 * (i + 1) * 15);
            bmp.bits = c.data;
            ASSERT_EQ(Load(bmp.File()), VX_OK) << c.name;
            Picture expected;
            // Index 0 stands for an untouched pixel, so the loader must leave zeros wherever the
            // stream skips, even after an earlier case has drawn on the same surface.
            for (int index : c.indexes) expected.push_back(index ? PackRgb(is555, bmp.table[index]) : 0);
            EXPECT_TRUE(SamePictures(expected, Snapshot(surface), c.width)) << c.name;
            // Nothing lands in the memory around the picture either.
            const VexaSurfaceInfo& info = InfoOf(surface);
            // Snapshot reads logical pixels alone and would miss a run that spilled into padding
            // elements. Counting the non-zero elements of the whole buffer finds it; the size is
            // in bytes, two per element.
            size_t drawnInMemory = 0;
            for (DWORD i = 0; i < info.dwBufferSize / 2; ++i) drawnInMemory += info.pBuffer[i] != 0;
            size_t drawnInPicture = 0;
            for (WORD p : expected) drawnInPicture += p != 0;
            EXPECT_EQ(drawnInMemory, drawnInPicture) << c.name;
        }
    }
}

struct RefusalCase {
    const char* name;
    Bytes bytes;
    vexa::BmpForm form;
};

std::vector<RefusalCase> RefusalCases()
{
    // The valid starting point has 256 colours and two rows of 4 bytes, 14 + 40 + 1024 + 8 = 1086
    // bytes as a file. Each refusal below departs from it.
    const Bmp good{4, 2, 8, 0, 0, std::vector<DWORD>(256, 0x123456), Bytes(8, 1)};
    // Edits a copy, so that changes do not carry over from one case to the next.
    auto with = [&](auto edit) {
        Bmp bmp = good;
        edit(bmp);
        return bmp.File();
    };
    const Bytes file = good.File();
    const Bytes resource = good.Resource();
    Bytes zeroOffset = file;
    PutLe(zeroOffset, 10, 0, 4);
    Bytes offsetPastEnd = file;
    PutLe(offsetPastEnd, 10, DWORD(file.size() + 1), 4);
    // Replaces the bits with an 8-bit run-length stream, still for a 4 x 2 picture.
    const auto rle = [&](Bytes data) {
        return with([&](Bmp& b) {
            b.compression = 1;
            b.bits = data;
        });
    };
    // Truncations stop one byte short of a boundary where they can: 53 of 54 header bytes, 1023 of
    // 1024 table bytes, 7 of 8 bytes of bits. The size cases are chosen to overflow: 0x10000 *
    // 0x10000 is 2 to the 32nd, which would wrap to 0 in 32 bits. The last stream holds its five
    // pixels but neither the pad byte nor an end.
    return {
        {"file header only", Bytes(file.begin(), file.begin() + 14), vexa::BmpForm::kFile},
        {"information header cut short", Bytes(file.begin(), file.begin() + 53), vexa::BmpForm::kFile},
        {"resource header cut short", Bytes(resource.begin(), resource.begin() + 39), vexa::BmpForm::kResource},
        {"colour table cut short", Bytes(file.begin(), file.begin() + 54 + 1023), vexa::BmpForm::kFile},
        {"colours used beyond the data", with([](Bmp& b) { b.colorsUsed = 0xFFFFFFFF; }), vexa::BmpForm::kFile},
        {"bits cut short", Bytes(file.begin(), file.end() - 1), vexa::BmpForm::kFile},
        {"bits offset 0", zeroOffset, vexa::BmpForm::kFile},
        {"bits offset past the end", offsetPastEnd, vexa::BmpForm::kFile},
        {"16 bits", with([](Bmp& b) { b.bitCount = 16; }), vexa::BmpForm::kFile},
        {"32 bits", with([](Bmp& b) { b.bitCount = 32; }), vexa::BmpForm::kFile},
        {"negative height", with([](Bmp& b) { b.height = -2; }), vexa::BmpForm::kFile},
        {"negative width", with([](Bmp& b) { b.width = -4; }), vexa::BmpForm::kFile},
        {"memory beyond 32 bits", with([](Bmp& b) { b.width = b.height = 0x10000; }), vexa::BmpForm::kFile},
        {"rows beyond 32 bits", with([](Bmp& b) { b.bitCount = 24, b.width = 0x7FFFFFFF, b.height = 1; }), vexa::BmpForm::kFile},
        {"run-length data without its end", rle({2, 1, 0, 0}), vexa::BmpForm::kFile},
        {"run-length data ending in a pair", rle({2}), vexa::BmpForm::kFile},
        {"delta cut short", rle({0, 2, 1}), vexa::BmpForm::kFile},
        {"absolute run cut short", rle({0, 5, 1, 2, 3, 4, 5}), vexa::BmpForm::kFile},
    };
}

TEST_F(BmpTest, MalformedDataIsRefused)
{
    Reopen(VXORIENTATION_0, false);
    for (const RefusalCase& c : RefusalCases()) {
        EXPECT_EQ(Load(c.bytes, c.form), VXERR_INVALIDBITMAP) << c.name;
        // Run-length faults may show up only once decoding has begun, so a refusal must also leave
        // the surface unlocked.
        EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED) << c.name;
    }
    // A null pointer counts as a bad argument, not as a bad bitmap, even with a size given.
    EXPECT_EQ(vexa::VexaLoadBmp(nullptr, 10, vexa::BmpForm::kFile, 0, &surface), E_INVALIDARG);
}

}  // namespace
