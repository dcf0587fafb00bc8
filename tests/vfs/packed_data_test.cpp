#include <zlib.h>

#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

const Bytes kContents = Text(3000);

Bytes Deflate(const Bytes& data)
{
    uLongf size = compressBound(data.size());
    Bytes packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, data.data(), data.size(), 9), Z_OK);
    packed.resize(size);
    return packed;
}

// An archive whose one file "/p" holds `packed` and states `size` bytes.
Bytes OnePackedFile(const Bytes& packed, DWORD size)
{
    constexpr DWORD kDataOffset = 32;
    ArchiveBytes archive;
    archive.Header(kDataOffset).Directory(1).FileEntry("p", size, static_cast<DWORD>(packed.size()), kDataOffset);
    return archive.Append(packed).bytes;
}

struct PackedCase {
    const char* name;
    Bytes packed;
    DWORD statedSize;
    HRESULT bufferResult;
    HRESULT streamResult;  // of one Read of the stated size, and of a Seek there
    DWORD streamBytes;     // delivered by that Read
};

std::vector<PackedCase> PackedCases()
{
    const Bytes good = Deflate(kContents);
    const DWORD size = static_cast<DWORD>(kContents.size());
    auto edited = [&](size_t at, BYTE value) {
        Bytes bytes = good;
        bytes[at] = value;
        return bytes;
    };
    Bytes badChecksum = good;
    badChecksum.back() ^= 0x01;
    // The zlib header with the preset-dictionary flag, then a dictionary id.
    Bytes needsDictionary = {0x78, 0xBB, 0, 0, 0, 1};
    needsDictionary.insert(needsDictionary.end(), good.begin() + 2, good.end());

    return {
        {"intact", good, size, VX_OK, VX_OK, size},
        {"empty", Deflate({}), 0, VX_OK, VX_OK, 0},
        {"bad header", edited(0, 0x00), size, VXERR_DECOMPRESS, VXERR_DECOMPRESS, 0},
        {"reserved block type", edited(2, 0x07), size, VXERR_DECOMPRESS, VXERR_DECOMPRESS, 0},
        {"bad checksum", badChecksum, size, VXERR_DECOMPRESS, VXERR_DECOMPRESS, 0},
        {"preset dictionary", needsDictionary, size, VXERR_DECOMPRESS, VXERR_DECOMPRESS, 0},
        {"truncated", Bytes(good.begin(), good.begin() + good.size() / 2), size, VXERR_DECOMPRESS, VXERR_DECOMPRESS,
         0},
        {"states more than it holds", good, size + 10, VXERR_DECOMPRESS, VXERR_DECOMPRESS, 0},
        // The stream stops at the stated size; the whole-file path has no room
        // for the rest.
        {"holds more than it states", good, size - 10, E_OUTOFMEMORY, VX_OK, size - 10},
    };
}

TEST(PackedData, CorruptStreamsAreReportedAndNeverInflatePastTheStatedSize)
{
    for (const PackedCase& c : PackedCases()) {
        SCOPED_TRACE(c.name);
        CVexaVFS vfs;
        ASSERT_EQ(OpenBytes(vfs, OnePackedFile(c.packed, c.statedSize)), VX_OK);

        CVexaFileBuffer buffer;
        EXPECT_EQ(buffer.Open(&vfs, L"/p"), c.bufferResult);
        VEXAFILEBUFFER block{};
        EXPECT_EQ(buffer.GetBuffer(&block), c.bufferResult == VX_OK ? VX_OK : VXERR_FILENOTOPEN);
        if (c.bufferResult == VX_OK) {
            ASSERT_NE(block.pBuffer, nullptr);
            EXPECT_EQ(Bytes(block.pBuffer, block.pBuffer + block.dwSize),
                      Bytes(kContents.begin(), kContents.begin() + c.statedSize));
        }
        buffer.Close();

        CVexaFileStream stream;
        ASSERT_EQ(stream.Open(&vfs, L"/p"), VX_OK);
        // Guard bytes after the stated size show that nothing is written past it.
        Bytes out(c.statedSize + 64, 0xA5);
        DWORD count = static_cast<DWORD>(out.size());
        EXPECT_EQ(stream.Read(out.data(), &count), c.streamResult);
        EXPECT_EQ(count, c.streamBytes);
        EXPECT_EQ(stream.Tell(), c.streamBytes);
        EXPECT_TRUE(std::all_of(out.begin() + c.statedSize, out.end(), [](BYTE b) { return b == 0xA5; }));
        EXPECT_TRUE(std::equal(out.begin(), out.begin() + count, kContents.begin()));

        CVexaFileStream seeking;
        ASSERT_EQ(seeking.Open(&vfs, L"/p"), VX_OK);
        EXPECT_EQ(seeking.Seek(c.statedSize), c.streamResult);
        EXPECT_EQ(OpenFiles(vfs), 2u);
    }
}

// Chunked reads of a stream with a bad checksum deliver the bytes before the
// end and report the damage at the end.
TEST(PackedData, DamageIsReportedWhereTheStreamReachesIt)
{
    Bytes packed = Deflate(kContents);
    packed.back() ^= 0x01;
    CVexaVFS vfs;
    ASSERT_EQ(OpenBytes(vfs, OnePackedFile(packed, static_cast<DWORD>(kContents.size()))), VX_OK);
    CVexaFileStream stream;
    ASSERT_EQ(stream.Open(&vfs, L"/p"), VX_OK);
    Bytes piece(1000);
    for (int i = 0; i < 2; ++i) {
        DWORD count = 1000;
        ASSERT_EQ(stream.Read(piece.data(), &count), VX_OK);
        EXPECT_TRUE(std::equal(piece.begin(), piece.end(), kContents.begin() + 1000 * i));
    }
    DWORD count = 1000;
    EXPECT_EQ(stream.Read(piece.data(), &count), VXERR_DECOMPRESS);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(stream.Tell(), 2000u);
    // Back to the start decompresses afresh.
    ASSERT_EQ(stream.Seek(10), VX_OK);
    count = 5;
    ASSERT_EQ(stream.Read(piece.data(), &count), VX_OK);
    EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + 5, kContents.begin() + 10));
}

}  // namespace
