/*
 * Reads files out of an archive tree through CVexaFileStream and CVexaFileBuffer and checks the
 * bytes, the position, the end-of-file flag and the error codes. The fixture opens the tree into a
 * vfs, the tests open their own streams and buffers on it, and OpenFiles tells how many of those
 * the vfs still counts as open. Read takes the wanted size through its DWORD and gives the
 * delivered size back through it, so that variable is set anew before another Read.
 */
#include <random>

#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

const Bytes kText = Text(5000);
// Ten bytes of noise do not get smaller when deflated, so this file stays stored under both
// packings.
const Bytes kTen = Noise(10);

// One tree, written once with every file deflated where that is smaller and
// once with every file stored: both must read the same bytes.
class FileReadTest : public ::testing::TestWithParam<Packing> {
protected:
    void SetUp() override
    {
        const PackEntry tree = Folder("", {
                                              Folder("data", {File("text.txt", kText), File("empty", {})}),
                                              Folder("plain", {File("ten.bin", kTen)}),
                                          });
        ASSERT_EQ(OpenTree(vfs, tree, GetParam()), VX_OK);
    }
    // Tells which packing the tree was written with, not how one file is stored: ten.bin and the
    // empty file stay plain even when this is true.
    bool Packed() const { return GetParam() == Packing::DeflateWhenSmaller; }

    // Belongs to the fixture, so it outlives the streams and buffers that are locals of a test
    // body.
    CVexaVFS vfs;
};

INSTANTIATE_TEST_SUITE_P(BothPackings, FileReadTest,
                         ::testing::Values(Packing::DeflateWhenSmaller, Packing::Store),
                         [](const auto& info) { return info.param == Packing::Store ? "Stored" : "Deflated"; });

// Collects a file until a Read gives size 0, the sign of its end. With chunk 3 the ten-byte file
// comes as 3, 3, 3, 1 and then 0. chunk must not be 0, or the first Read would already look like
// the end.
Bytes ReadAll(CVexaFileStream& file, DWORD chunk)
{
    Bytes all;
    Bytes piece(chunk);
    for (;;) {
        DWORD size = chunk;
        EXPECT_EQ(file.Read(piece.data(), &size), VX_OK);
        EXPECT_LE(size, chunk);
        if (size == 0) return all;
        all.insert(all.end(), piece.begin(), piece.begin() + size);
    }
}

TEST_P(FileReadTest, BuffersAndStreamsInAnyChunkSizeReadTheFile)
{
    struct Case {
        const wchar_t* path;
        const Bytes& contents;
        bool compressible;
    };
    // Case keeps a reference to its contents, so the empty ones need an object that lives as long
    // as the loop.
    const Bytes kEmpty;
    for (const Case& c : {Case{L"/data/text.txt", kText, true}, Case{L"/plain/ten.bin", kTen, false},
                          Case{L"/data/empty", kEmpty, false}}) {
        SCOPED_TRACE(::testing::Message() << "file " << c.path);
        CVexaFileBuffer buffer;
        ASSERT_EQ(buffer.Open(&vfs, c.path), VX_OK);
        VEXAFILEBUFFER block{};
        ASSERT_EQ(buffer.GetBuffer(&block), VX_OK);
        // The empty file must give a block too, with dwSize 0 and a pointer that is not null.
        ASSERT_NE(block.pBuffer, nullptr);
        EXPECT_EQ(Bytes(block.pBuffer, block.pBuffer + block.dwSize), c.contents);
        VFILEINFO info{};
        ASSERT_EQ(buffer.GetFileInfo(&info), VX_OK);
        EXPECT_EQ(info.dwSize, c.contents.size());
        EXPECT_EQ(info.bCompressed, Packed() && c.compressible);

        CVexaFileStream stream;
        ASSERT_EQ(stream.Open(&vfs, c.path), VX_OK);
        // The buffer and the stream count separately, though both have the same file open.
        EXPECT_EQ(OpenFiles(vfs), 2u);
        // The sizes go from single bytes to more than a file holds. For text.txt, 4096 takes two
        // reads (4096 and 904 bytes) and 100000 takes one, before the empty read that ends
        // ReadAll.
        for (const DWORD chunk : {1u, 3u, 7u, 64u, 1000u, 1023u, 1025u, 4096u, 100000u}) {
            SCOPED_TRACE(::testing::Message() << "chunk " << chunk);
            ASSERT_EQ(stream.Reset(), VX_OK);
            EXPECT_EQ(ReadAll(stream, chunk), c.contents);
            EXPECT_EQ(stream.Tell(), c.contents.size());
            EXPECT_TRUE(stream.IsEOF());
        }
    }
}

// Random reads, seeks and resets, checked against a plain position model.
TEST_P(FileReadTest, SeekResetAndTellFollowTheFileBytes)
{
    CVexaFileStream stream;
    ASSERT_EQ(stream.Open(&vfs, L"/data/text.txt"), VX_OK);
    const DWORD size = static_cast<DWORD>(kText.size());
    // The fixed seed gives the same steps on each run, so a failing step can be reproduced.
    std::mt19937 random(7);
    DWORD position = 0;
    Bytes piece(2000);
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step << " at " << position);
        switch (random() % 4) {
        case 0: {
            // Targets reach up to 199 bytes past the end, where Seek still succeeds but stops at
            // the size: 5100 becomes 5000.
            const DWORD target = random() % (size + 200);
            ASSERT_EQ(stream.Seek(target), VX_OK);
            position = std::min(target, size);
            break;
        }
        case 1:
            ASSERT_EQ(stream.Reset(), VX_OK);
            position = 0;
            break;
        default: {
            DWORD count = random() % 1500;
            // position never exceeds size, so the subtraction cannot wrap. At 4800 a count of 1000
            // is cut to 200, and at the end it becomes 0.
            const DWORD expected = std::min(count, size - position);
            ASSERT_EQ(stream.Read(piece.data(), &count), VX_OK);
            ASSERT_EQ(count, expected);
            ASSERT_TRUE(std::equal(piece.begin(), piece.begin() + count, kText.begin() + position));
            position += count;
        }
        }
        ASSERT_EQ(stream.Tell(), position);
        // The flag is already set once the last byte is read; it does not wait for a read that
        // comes back empty.
        ASSERT_EQ(stream.IsEOF(), position == size);
    }
}

TEST_P(FileReadTest, SeeksBackwardsAndForwards)
{
    CVexaFileStream stream;
    ASSERT_EQ(stream.Open(&vfs, L"/data/text.txt"), VX_OK);
    BYTE bytes[3] = {};
    DWORD count = 3;
    ASSERT_EQ(stream.Seek(5), VX_OK);
    ASSERT_EQ(stream.Read(bytes, &count), VX_OK);
    EXPECT_EQ(Bytes(bytes, bytes + 3), Bytes(kText.begin() + 5, kText.begin() + 8));
    // The read left the position at 8, so this seek goes back, a direction in which deflate data
    // cannot be inflated.
    ASSERT_EQ(stream.Seek(2), VX_OK);
    count = 1;
    ASSERT_EQ(stream.Read(bytes, &count), VX_OK);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(bytes[0], kText[2]);
    ASSERT_EQ(stream.Seek(1000000), VX_OK);
    EXPECT_EQ(stream.Tell(), kText.size());
    EXPECT_TRUE(stream.IsEOF());
    count = 3;
    EXPECT_EQ(stream.Read(bytes, &count), VX_OK);
    EXPECT_EQ(count, 0u);
}

TEST_P(FileReadTest, ReadsStopAtTheEnd)
{
    CVexaFileStream stream;
    ASSERT_EQ(stream.Open(&vfs, L"/plain/ten.bin"), VX_OK);
    BYTE bytes[10] = {};
    DWORD count = 4;
    ASSERT_EQ(stream.Read(bytes, &count), VX_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_FALSE(stream.IsEOF());
    count = 10;
    ASSERT_EQ(stream.Read(bytes + 4, &count), VX_OK);
    EXPECT_EQ(count, 6u);
    EXPECT_TRUE(stream.IsEOF());
    EXPECT_EQ(Bytes(bytes, bytes + 10), kTen);
    // A read at the end is no error: it succeeds with a count of 0, which ReadAll relies on to
    // stop.
    count = 10;
    EXPECT_EQ(stream.Read(bytes, &count), VX_OK);
    EXPECT_EQ(count, 0u);
    ASSERT_EQ(stream.Seek(1000), VX_OK);
    EXPECT_EQ(stream.Tell(), 10u);
}

TEST_P(FileReadTest, ReopeningStartsAtTheBeginningOfTheOtherFile)
{
    CVexaFileStream stream;
    ASSERT_EQ(stream.Open(&vfs, L"/data/text.txt"), VX_OK);
    ASSERT_EQ(stream.Seek(3000), VX_OK);
    ASSERT_EQ(stream.Open(&vfs, L"/plain/ten.bin"), VX_OK);
    EXPECT_EQ(stream.Tell(), 0u);
    // Open on an open stream gives up the file it held, so the count stays at 1.
    EXPECT_EQ(OpenFiles(vfs), 1u);
    EXPECT_EQ(ReadAll(stream, 3), kTen);

    CVexaFileBuffer buffer;
    ASSERT_EQ(buffer.Open(&vfs, L"/data/text.txt"), VX_OK);
    ASSERT_EQ(buffer.Open(&vfs, L"/plain/ten.bin"), VX_OK);
    EXPECT_EQ(OpenFiles(vfs), 2u);
    // A failed Open leaves the object closed and counted nowhere.
    EXPECT_EQ(buffer.Open(&vfs, L"/plain/none"), VXERR_FILENOTINVFS);
    // "/plain" is a directory, which is reported like a missing file.
    EXPECT_EQ(stream.Open(&vfs, L"/plain"), VXERR_FILENOTINVFS);
    EXPECT_EQ(OpenFiles(vfs), 0u);
    VEXAFILEBUFFER block{};
    EXPECT_EQ(buffer.GetBuffer(&block), VXERR_FILENOTOPEN);
    DWORD count = 1;
    BYTE byte = 0;
    EXPECT_EQ(stream.Read(&byte, &count), VXERR_FILENOTOPEN);
}

TEST_P(FileReadTest, RefusesMissingArgumentsAndClosedObjects)
{
    CVexaFileStream stream;
    CVexaFileBuffer buffer;
    BYTE byte = 0;
    DWORD count = 1;
    VFILEINFO info{};
    VEXAFILEBUFFER block{};

    EXPECT_EQ(stream.Read(&byte, &count), VXERR_FILENOTOPEN);
    // A refused Read still sets the count to 0, so a caller that looks only at the count sees no
    // bytes.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(stream.Seek(1), VXERR_FILENOTOPEN);
    EXPECT_EQ(stream.Reset(), VXERR_FILENOTOPEN);
    EXPECT_EQ(stream.GetFileInfo(&info), VXERR_FILENOTOPEN);
    EXPECT_FALSE(stream.IsEOF());
    // A closed buffer is reported ahead of the null argument; the same call on an open one gives
    // E_INVALIDARG below.
    EXPECT_EQ(buffer.GetBuffer(nullptr), VXERR_FILENOTOPEN);
    EXPECT_EQ(buffer.GetBuffer(&block), VXERR_FILENOTOPEN);

    EXPECT_EQ(stream.Open(nullptr, L"/plain/ten.bin"), E_INVALIDARG);
    EXPECT_EQ(stream.Open(&vfs, nullptr), E_INVALIDARG);
    EXPECT_EQ(buffer.Open(nullptr, L"/plain/ten.bin"), E_INVALIDARG);
    EXPECT_EQ(buffer.Open(&vfs, nullptr), E_INVALIDARG);

    ASSERT_EQ(stream.Open(&vfs, L"/plain/ten.bin"), VX_OK);
    ASSERT_EQ(buffer.Open(&vfs, L"/plain/ten.bin"), VX_OK);
    count = 1;
    EXPECT_EQ(stream.Read(nullptr, &count), E_INVALIDARG);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(stream.Read(&byte, nullptr), E_INVALIDARG);
    EXPECT_EQ(stream.GetFileInfo(nullptr), E_INVALIDARG);
    EXPECT_EQ(buffer.GetBuffer(nullptr), E_INVALIDARG);
    EXPECT_EQ(stream.Tell(), 0u);
}

// Failing allocations at Open are reported, and leave the object closed
// and counted nowhere.
TEST_P(FileReadTest, AllocationFailuresAtOpenLeaveTheObjectClosed)
{
    CVexaFileBuffer buffer;
    int failures = 0;
    HRESULT hr = E_OUTOFMEMORY;
    // Fails the first allocation, then the second, and so on until Open gets through. With two
    // allocations the third round succeeds, as its failure is never reached; the bound of 10 ends
    // the loop if Open keeps failing.
    while (hr == E_OUTOFMEMORY && failures < 10) {
        vexa::testing::FailAllocation(failures + 1);
        hr = buffer.Open(&vfs, L"/data/text.txt");
        vexa::testing::ClearAllocationFailure();
        if (hr == E_OUTOFMEMORY) {
            ++failures;
            EXPECT_EQ(OpenFiles(vfs), 0u) << "allocation " << failures;
        }
    }
    EXPECT_EQ(hr, VX_OK);
    EXPECT_EQ(failures, 2);  // the path and the block
}

}  // namespace
