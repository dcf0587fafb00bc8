#include <gtest/gtest.h>

#include <algorithm>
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

constexpr DWORD kCoreHeader = 12;

// A BMP put together field by field. The core header (12 bytes) has 16-bit
// sides and 3-byte colours; a header shorter than 40 bytes holds the fields
// of the 40-byte one as far as it reaches, and a longer one fills its other
// fields with a pattern that no decoder may take for colours.
struct Bmp {
    LONG width = 0;
    LONG height = 0;
    DWORD bitCount = 8;
    DWORD compression = 0;
    DWORD colorsUsed = 0;
    std::vector<DWORD> table;  // 0x00RRGGBB per entry
    Bytes bits;
    DWORD headerBytes = 40;

    Bytes File(DWORD bitsOffsetDelta = 0) const
    {
        Bytes bytes(14);
        bytes[0] = 'B';
        bytes[1] = 'M';
        const Bytes rest = Resource();
        PutLe(bytes, 10, DWORD(14 + rest.size() - bits.size()) + bitsOffsetDelta, 4);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    }
    Bytes Resource() const
    {
        Bytes bytes(std::max(headerBytes, 40u), 0xA5);
        std::fill(bytes.begin(), bytes.begin() + 40, 0);
        PutLe(bytes, 0, headerBytes, 4);
        if (headerBytes == kCoreHeader) {
            PutLe(bytes, 4, DWORD(width), 2);
            PutLe(bytes, 6, DWORD(height), 2);
            PutLe(bytes, 8, 1, 2);
            PutLe(bytes, 10, bitCount, 2);
        } else {
            PutLe(bytes, 4, DWORD(width), 4);
            PutLe(bytes, 8, DWORD(height), 4);
            PutLe(bytes, 12, 1, 2);
            PutLe(bytes, 14, bitCount, 2);
            PutLe(bytes, 16, compression, 4);
            PutLe(bytes, 32, colorsUsed, 4);
        }
        bytes.resize(headerBytes);
        for (DWORD c : table) {
            bytes.insert(bytes.end(), {BYTE(c), BYTE(c >> 8), BYTE(c >> 16)});
            if (headerBytes != kCoreHeader) bytes.push_back(0);
        }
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

constexpr DWORD kHeaderSizes[] = {kCoreHeader, 16, 40, 52, 56, 64, 108, 124};

// Indexed rows, top row first, as run-length data: runs of two pixels (a
// 4-bit run alternates the nibbles of its colour byte) and of one at the
// end of an odd row, a line end after each stored row, then the bitmap end.
Bytes RunLengthBits(const std::vector<std::vector<DWORD>>& rows, DWORD bitCount)
{
    Bytes bits;
    for (size_t r = rows.size(); r-- > 0;) {
        const std::vector<DWORD>& row = rows[r];
        for (size_t x = 0; x < row.size(); x += 2) {
            const bool pair = x + 1 < row.size() && (bitCount == 4 || row[x] == row[x + 1]);
            if (bitCount == 8 && !pair) {
                bits.insert(bits.end(), {1, BYTE(row[x])});
                --x;
            } else if (bitCount == 8) {
                bits.insert(bits.end(), {2, BYTE(row[x])});
            } else {
                bits.insert(bits.end(), {BYTE(pair ? 2 : 1), BYTE(row[x] << 4 | (pair ? row[x + 1] : 0))});
            }
        }
        bits.insert(bits.end(), {0, 0});
    }
    bits.insert(bits.end(), {0, 1});
    return bits;
}

// Every information header size gives the picture of the 40-byte header: the
// colour table starts right after the header, whatever its size, and the
// core header reads 16-bit sides and 3-byte colours and learns of a short
// table from the bits offset. Every depth uncompressed and 4 and 8 bits run-
// length (the headers of 40 bytes and more), with full and short tables (a
// header without a colours-used field has a short one only in the file
// form), in both forms; indexes past a short table give black.
TEST_F(BmpTest, EveryHeaderSizeDecodesAsTheCommonHeader)
{
    std::mt19937 random(16);
    const LONG width = 7, height = 3;
    for (bool is555 : {false, true}) {
        Reopen(is555 ? VXORIENTATION_90 : VXORIENTATION_0, is555);
        for (DWORD bitCount : {1u, 4u, 8u, 24u})
            for (DWORD compression : {0u, 1u, 2u})
                for (bool shortTable : {false, true}) {
                    if ((compression == 1 && bitCount != 8) || (compression == 2 && bitCount != 4)) continue;
                    if (bitCount == 24 && shortTable) continue;
                    const DWORD full = bitCount == 24 ? 0 : 1u << bitCount;
                    const DWORD entries = shortTable ? (full + 1) / 2 : full;
                    Bmp bmp{width, height, bitCount, compression, shortTable ? entries : 0,
                            RandomTable(random, entries), {}};
                    const DWORD stride = Stride(width, bitCount);
                    if (compression == 0) bmp.bits.assign(size_t{stride} * height, 0);
                    std::vector<std::vector<DWORD>> rows(height);
                    Picture expected;
                    for (LONG y = 0; y < height; ++y)
                        for (LONG x = 0; x < width; ++x) {
                            const DWORD v = bitCount == 24 ? random() & 0xFFFFFF : random() % full;
                            rows[y].push_back(v);
                            if (compression == 0)
                                StorePixel(bmp.bits.data() + size_t{stride} * (height - 1 - y), x, bitCount, v);
                            const DWORD rgb = bitCount == 24 ? v : v < entries ? bmp.table[v] : 0;
                            expected.push_back(PackRgb(is555, rgb));
                        }
                    if (compression != 0) bmp.bits = RunLengthBits(rows, bitCount);
                    for (DWORD headerBytes : kHeaderSizes)
                        for (auto form : {vexa::BmpForm::kFile, vexa::BmpForm::kResource}) {
                            const bool hasCompression = headerBytes >= 40;
                            if (compression != 0 && !hasCompression) continue;
                            if (shortTable && !hasCompression && form == vexa::BmpForm::kResource) continue;
                            SCOPED_TRACE(testing::Message()
                                         << headerBytes << "-byte header, " << bitCount << " bits, compression "
                                         << compression << (shortTable ? ", short table" : "")
                                         << (form == vexa::BmpForm::kFile ? ", file" : ", resource"));
                            bmp.headerBytes = headerBytes;
                            const Bytes bytes = form == vexa::BmpForm::kFile ? bmp.File() : bmp.Resource();
                            ASSERT_EQ(Load(bytes, form), VX_OK);
                            ASSERT_EQ(surface.GetWidth(), DWORD(width));
                            ASSERT_EQ(surface.GetHeight(), DWORD(height));
                            EXPECT_TRUE(SamePictures(expected, Snapshot(surface), width));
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
    bool whileDecoding = false;  // refused after the surface was made at the picture's size
};

std::vector<RefusalCase> RefusalCases()
{
    const Bmp good{4, 2, 8, 0, 0, std::vector<DWORD>(256, 0x123456), Bytes(8, 1)};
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
    const auto rle = [&](Bytes data) {
        return with([&](Bmp& b) {
            b.compression = 1;
            b.bits = data;
        });
    };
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
        {"run-length data without its end", rle({2, 1, 0, 0}), vexa::BmpForm::kFile, true},
        {"run-length data ending in a pair", rle({2}), vexa::BmpForm::kFile, true},
        {"delta cut short", rle({0, 2, 1}), vexa::BmpForm::kFile, true},
        {"absolute run cut short", rle({0, 5, 1, 2, 3, 4, 5}), vexa::BmpForm::kFile, true},
    };
}

// Header sizes that no format uses, and headers or colour tables that pass
// the end of the data. Every buffer ends where the data ends, so that the
// sanitizer build sees any read past it.
std::vector<RefusalCase> HeaderRefusalCases()
{
    std::vector<RefusalCase> cases;
    const Bmp good{4, 2, 8, 0, 0, std::vector<DWORD>(256, 0x123456), Bytes(8, 1)};
    for (DWORD headerBytes : {0u, 4u, 11u, 13u, 20u, 39u, 41u, 48u, 60u, 100u, 120u, 125u, 256u, 0xFFFFFFFFu}) {
        Bytes file = good.File(), resource = good.Resource();
        PutLe(file, 14, headerBytes, 4);
        PutLe(resource, 0, headerBytes, 4);
        cases.push_back({"header size no format uses", file, vexa::BmpForm::kFile});
        cases.push_back({"header size no format uses", resource, vexa::BmpForm::kResource});
    }
    auto cut = [](Bytes bytes, size_t size) { return Bytes(bytes.begin(), bytes.begin() + size); };
    auto sized = [&](DWORD headerBytes) {
        Bmp bmp = good;
        bmp.headerBytes = headerBytes;
        return bmp;
    };
    Bytes coreOffsetPastEnd = sized(kCoreHeader).File();
    PutLe(coreOffsetPastEnd, 10, DWORD(coreOffsetPastEnd.size() + 30), 4);
    const RefusalCase cutShort[] = {
        {"file header and a header size only", cut(good.File(), 18), vexa::BmpForm::kFile},
        {"header size cut short", cut(good.Resource(), 3), vexa::BmpForm::kResource},
        {"core header cut short", cut(sized(kCoreHeader).File(), 14 + 11), vexa::BmpForm::kFile},
        {"124-byte header cut short", cut(sized(124).Resource(), 123), vexa::BmpForm::kResource},
        {"108-byte header cut short", cut(sized(108).File(), 14 + 60), vexa::BmpForm::kFile},
        {"table after a 108-byte header cut short", cut(sized(108).File(), 14 + 108 + 1023), vexa::BmpForm::kFile},
        {"core table cut short", cut(sized(kCoreHeader).Resource(), 12 + 767), vexa::BmpForm::kResource},
        {"core table up to a bits offset past the end", coreOffsetPastEnd, vexa::BmpForm::kFile},
        {"bits after a 56-byte header cut short", cut(sized(56).Resource(), 56 + 1024 + 7), vexa::BmpForm::kResource},
    };
    cases.insert(cases.end(), std::begin(cutShort), std::end(cutShort));
    return cases;
}

// Bit counts and compressions the decoder does not read; bit fields on 16
// and 32 bits stay refused with their bit counts.
std::vector<RefusalCase> UnreadPictureCases()
{
    std::vector<RefusalCase> cases;
    for (DWORD bitCount : {0u, 2u, 3u, 5u, 7u, 9u, 12u, 15u, 31u, 48u, 64u, 0xFFFFu})
        for (DWORD compression : {0u, 1u, 2u}) {
            const Bmp bmp{4, 2, bitCount, compression, 2, {0x123456, 0x654321}, Bytes(64, 1)};
            cases.push_back({"unread bit count", bmp.File(), vexa::BmpForm::kFile});
            cases.push_back({"unread bit count", bmp.Resource(), vexa::BmpForm::kResource});
        }
    const std::pair<DWORD, DWORD> compressions[] = {{1, 3}, {4, 3}, {8, 3}, {24, 4}, {24, 5}, {8, 4}, {8, 5}, {1, 5}};
    for (auto [bitCount, compression] : compressions)
        for (DWORD headerBytes : {40u, 124u}) {
            Bmp bmp{4, 2, bitCount, compression, 2, {0x123456, 0x654321}, Bytes(64, 1)};
            bmp.headerBytes = headerBytes;
            cases.push_back({"unread compression", bmp.File(), vexa::BmpForm::kFile});
            cases.push_back({"unread compression", bmp.Resource(), vexa::BmpForm::kResource});
        }
    return cases;
}

// No refusal leaves the target locked. One that the headers give leaves it
// as it was, a picture loaded before keeping its size and pixels; run-length
// data found wrong while decoding leaves it at the picture's size.
TEST_F(BmpTest, MalformedDataIsRefused)
{
    Reopen(VXORIENTATION_0, false);
    const Bmp before{3, 2, 24, 0, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}};
    ASSERT_EQ(Load(before.File()), VX_OK);
    const Picture picture = Snapshot(surface);
    for (auto cases : {RefusalCases(), HeaderRefusalCases(), UnreadPictureCases()})
        for (const RefusalCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << c.bytes.size() << " bytes"
                                            << (c.form == vexa::BmpForm::kFile ? ", file" : ", resource"));
            EXPECT_EQ(Load(c.bytes, c.form), VXERR_INVALIDBITMAP);
            EXPECT_FALSE(InfoOf(surface).dwFlags & VXSURFACE_LOCKED);
            if (c.whileDecoding) {
                EXPECT_EQ(surface.GetWidth(), 4u);
                ASSERT_EQ(Load(before.File()), VX_OK);
            } else {
                ASSERT_EQ(surface.GetWidth(), 3u);
                EXPECT_TRUE(SamePictures(picture, Snapshot(surface), 3));
            }
        }
    EXPECT_EQ(vexa::VexaLoadBmp(nullptr, 10, vexa::BmpForm::kFile, 0, &surface), E_INVALIDARG);
}


}  // namespace
