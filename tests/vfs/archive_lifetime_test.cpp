#include <memory>

#include "tests/vfs/archive_fixture.h"

namespace {

using namespace vexa::test;

const Bytes kText = Text(4000);
const Bytes kNoise = Noise(30);

PackEntry Tree() { return Folder("", {File("text", kText), File("noise", kNoise)}); }

// A packed stream part way through, a stored stream and a whole-file buffer,
// all open on one archive.
struct OpenFilesOnArchive {
    explicit OpenFilesOnArchive(CVexaVFS& vfs)
    {
        EXPECT_EQ(packed.Open(&vfs, L"/text"), VX_OK);
        EXPECT_EQ(stored.Open(&vfs, L"/noise"), VX_OK);
        EXPECT_EQ(buffer.Open(&vfs, L"/text"), VX_OK);
        EXPECT_EQ(packed.Seek(1500), VX_OK);
        EXPECT_EQ(stored.Seek(7), VX_OK);
    }

    // Reading, seeking and resetting are refused without touching anything
    // of the released archive; what the objects hold themselves stays.
    void ExpectReleased()
    {
        for (CVexaFileStream* stream : {&packed, &stored}) {
            const DWORD position = stream->Tell();
            BYTE byte = 0;
            DWORD count = 1;
            EXPECT_EQ(stream->Read(&byte, &count), VXERR_INVALIDVFS);
            EXPECT_EQ(count, 0u);
            EXPECT_EQ(stream->Seek(0), VXERR_INVALIDVFS);
            EXPECT_EQ(stream->Reset(), VXERR_INVALIDVFS);
            EXPECT_EQ(stream->Tell(), position);
            VFILEINFO info{};
            EXPECT_EQ(stream->GetFileInfo(&info), VX_OK);
        }
        VEXAFILEBUFFER block{};
        ASSERT_EQ(buffer.GetBuffer(&block), VX_OK);
        EXPECT_EQ(Bytes(block.pBuffer, block.pBuffer + block.dwSize), kText);
    }

    CVexaFileStream packed;
    CVexaFileStream stored;
    CVexaFileBuffer buffer;
};

TEST(ArchiveLifetime, FreeingWithFilesOpenReleasesTheArchiveAndCountsThem)
{
    CVexaVFS vfs;
    ASSERT_EQ(OpenTree(vfs, Tree()), VX_OK);
    OpenFilesOnArchive files(vfs);
    EXPECT_EQ(vfs.FreeVFS(), VXERR_VFSINUSE);
    files.ExpectReleased();
    CVexaFileStream late;
    EXPECT_EQ(late.Open(&vfs, L"/text"), VXERR_INVALIDVFS);

    files.stored.Close();
    EXPECT_EQ(vfs.FreeVFS(), VXERR_VFSINUSE);
    files.packed.Close();
    files.buffer.Close();
    EXPECT_EQ(OpenFiles(vfs), 0u);
    EXPECT_EQ(vfs.FreeVFS(), VX_OK);
}

// CreateVFS releases the archive it holds first, also with files open on it;
// their count carries over, so closing them later keeps it balanced.
TEST(ArchiveLifetime, CreatingAgainReleasesTheOldArchive)
{
    CVexaVFS vfs;
    ASSERT_EQ(OpenTree(vfs, Tree()), VX_OK);
    OpenFilesOnArchive files(vfs);
    ASSERT_EQ(OpenTree(vfs, Folder("", {File("other", kNoise)})), VX_OK);
    files.ExpectReleased();

    CVexaFileStream other;
    ASSERT_EQ(other.Open(&vfs, L"/other"), VX_OK);
    BYTE bytes[30];
    DWORD count = 30;
    ASSERT_EQ(other.Read(bytes, &count), VX_OK);
    EXPECT_EQ(Bytes(bytes, bytes + count), kNoise);
    EXPECT_EQ(OpenFiles(vfs), 4u);

    // A failed CreateVFS leaves the object empty as well.
    EXPECT_EQ(OpenBytes(vfs, Bytes(5, 0)), VXERR_VFSCORRUPT);
    count = 1;
    EXPECT_EQ(other.Read(bytes, &count), VXERR_INVALIDVFS);
    other.Close();
    files.packed.Close();
    files.stored.Close();
    files.buffer.Close();
    EXPECT_EQ(vfs.FreeVFS(), VX_OK);
}

// The archive object may go first: the files it leaves behind forget it,
// refuse to read, and can be closed, reopened elsewhere and destroyed.
TEST(ArchiveLifetime, FilesOutliveTheArchiveObject)
{
    auto vfs = std::make_unique<CVexaVFS>();
    ASSERT_EQ(OpenTree(*vfs, Tree()), VX_OK);
    CVexaFileStream first;
    ASSERT_EQ(first.Open(vfs.get(), L"/noise"), VX_OK);
    auto files = std::make_unique<OpenFilesOnArchive>(*vfs);
    CVexaFileStream fourth;
    ASSERT_EQ(fourth.Open(vfs.get(), L"/noise"), VX_OK);
    first.Close();
    EXPECT_EQ(OpenFiles(*vfs), 4u);
    vfs.reset();
    files->ExpectReleased();

    CVexaVFS second;
    ASSERT_EQ(OpenTree(second, Tree()), VX_OK);
    ASSERT_EQ(files->packed.Open(&second, L"/noise"), VX_OK);
    EXPECT_EQ(OpenFiles(second), 1u);
    fourth.Close();
    files.reset();
    EXPECT_EQ(OpenFiles(second), 0u);
    EXPECT_EQ(second.FreeVFS(), VX_OK);
}

TEST(ArchiveLifetime, ClosingInAnyOrderKeepsTheCount)
{
    CVexaVFS vfs;
    ASSERT_EQ(OpenTree(vfs, Tree()), VX_OK);
    CVexaFileStream files[4];
    for (CVexaFileStream& file : files) ASSERT_EQ(file.Open(&vfs, L"/noise"), VX_OK);
    DWORD open = 4;
    for (const int i : {1, 3, 0, 2}) {
        files[i].Close();
        files[i].Close();
        EXPECT_EQ(OpenFiles(vfs), --open);
    }
    EXPECT_EQ(vfs.FreeVFS(), VX_OK);
}

}  // namespace
