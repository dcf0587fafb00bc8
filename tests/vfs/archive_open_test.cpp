#include <functional>
#include <memory>

#include "tests/vfs/archive_fixture.h"
#include "vfs/archive_parse.h"
#include "vfs/inflate.h"
#include "vfs/lookup.h"

namespace {

using namespace vexa::test;

// Root "" with the files "ab" (one pad byte after the name) and "abc" (none),
// their data right after the directory: 4 bytes at 52 and 5 bytes at 56.
constexpr DWORD kDirectoryEnd = 52;
constexpr DWORD kFileSize = 61;

ArchiveBytes TwoFiles()
{
    ArchiveBytes archive;
    archive.Header(kDirectoryEnd).Directory(2).FileEntry("ab", 4, 0, 52).FileEntry("abc", 5, 0, 56);
    archive.Append({'1', '2', '3', '4', 'v', 'w', 'x', 'y', 'z'});
    return archive;
}

// Offsets of fields in TwoFiles().
constexpr size_t kRootKind = 12;
constexpr size_t kSecondNameLength = 36;
constexpr size_t kSecondSize = 40;
constexpr size_t kSecondPackedSize = 44;
constexpr size_t kSecondOffset = 48;

void PutDword(Bytes& bytes, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

HRESULT ReadThrough(CVexaVFS& vfs, const wchar_t* path, Bytes* contents)
{
    CVexaFileBuffer file;
    if (HRESULT hr = file.Open(&vfs, path); FAILED(hr)) return hr;
    VEXAFILEBUFFER buffer{};
    EXPECT_EQ(file.GetBuffer(&buffer), VX_OK);
    contents->assign(buffer.pBuffer, buffer.pBuffer + buffer.dwSize);
    return VX_OK;
}

TEST(ArchiveOpen, ReadsNamesWithAndWithoutPadByte)
{
    CVexaVFS vfs;
    ASSERT_EQ(OpenBytes(vfs, TwoFiles().bytes), VX_OK);
    Bytes contents;
    ASSERT_EQ(ReadThrough(vfs, L"/ab", &contents), VX_OK);
    EXPECT_EQ(contents, (Bytes{'1', '2', '3', '4'}));
    ASSERT_EQ(ReadThrough(vfs, L"/abc", &contents), VX_OK);
    EXPECT_EQ(contents, (Bytes{'v', 'w', 'x', 'y', 'z'}));
}

TEST(ArchiveOpen, MalformedArchivesAreRefusedAndLeaveTheObjectEmpty)
{
    struct Case {
        const char* name;
        std::function<void(Bytes&)> edit;
        HRESULT expected;
    };
    const Case cases[] = {
        {"one byte", [](Bytes& b) { b.resize(1); }, VXERR_VFSCORRUPT},
        {"shorter than the header", [](Bytes& b) { b.resize(11); }, VXERR_VFSCORRUPT},
        {"first magic byte", [](Bytes& b) { b[0] ^= 0x20; }, VXERR_VFSHEADER},
        {"second magic byte", [](Bytes& b) { b[1] ^= 0x20; }, VXERR_VFSHEADER},
        {"third magic byte", [](Bytes& b) { b[2] ^= 0x20; }, VXERR_VFSHEADER},
        {"fourth magic byte", [](Bytes& b) { b[3] ^= 0x20; }, VXERR_VFSHEADER},
        {"version 2", [](Bytes& b) { PutDword(b, 4, 2); }, VXERR_VFSVERSION},
        {"version 0", [](Bytes& b) { PutDword(b, 4, 0); }, VXERR_VFSVERSION},
        {"directory end at the end of the file", [](Bytes& b) { PutDword(b, 8, kFileSize); }, VX_OK},
        {"directory end past the file", [](Bytes& b) { PutDword(b, 8, kFileSize + 1); }, VXERR_VFSCORRUPT},
        {"directory end one byte into the last file fields", [](Bytes& b) { PutDword(b, 8, kDirectoryEnd - 1); },
         VXERR_VFSCORRUPT},
        {"directory end inside the root's kind", [](Bytes& b) { PutDword(b, 8, 13); }, VXERR_VFSCORRUPT},
        {"directory end before the directory", [](Bytes& b) { PutDword(b, 8, 0); }, VXERR_VFSCORRUPT},
        {"root announces a child more", [](Bytes& b) { b[kRootKind] = 3; }, VXERR_VFSCORRUPT},
        {"root announces 65534 children", [](Bytes& b) { b[kRootKind] = 0xFE, b[kRootKind + 1] = 0xFF; },
         VXERR_VFSCORRUPT},
        {"name runs past the directory end", [](Bytes& b) { b[kSecondNameLength] = 200; }, VXERR_VFSCORRUPT},
        {"data one byte past the file", [](Bytes& b) { PutDword(b, kSecondSize, 6); }, VXERR_VFSCORRUPT},
        {"data offset past the file", [](Bytes& b) { PutDword(b, kSecondOffset, kFileSize); }, VXERR_VFSCORRUPT},
        {"data whose end wraps around 32 bits", [](Bytes& b) { PutDword(b, kSecondOffset, 0xFFFFFFFE); },
         VXERR_VFSCORRUPT},
        {"packed data past the file", [](Bytes& b) { PutDword(b, kSecondPackedSize, 6); }, VXERR_VFSCORRUPT},
        {"packed data that fits, of any stated size",
         [](Bytes& b) { PutDword(b, kSecondPackedSize, 5), PutDword(b, kSecondSize, 0xFFFFFFFF); }, VX_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = TwoFiles().bytes;
        c.edit(bytes);
        CVexaVFS vfs;
        EXPECT_EQ(OpenBytes(vfs, bytes), c.expected);
        if (c.expected != VX_OK) {
            CVexaFileStream file;
            EXPECT_EQ(file.Open(&vfs, L"/ab"), VXERR_INVALIDVFS);
        }
        EXPECT_EQ(vfs.FreeVFS(), VX_OK);
    }
}

// The pad byte is not part of what the directory end bounds: a following
// field catches a directory that ends inside it, and after the last entry
// it may lie past the end.
TEST(ArchiveOpen, PadBytesAreBoundedOnlyByTheFieldThatFollows)
{
    ArchiveBytes lastPadOutside;
    lastPadOutside.Header(19).Directory(1).Directory(0);
    lastPadOutside.bytes.pop_back();
    CVexaVFS vfs;
    EXPECT_EQ(OpenBytes(vfs, lastPadOutside.bytes), VX_OK);

    ArchiveBytes endsInPad;
    endsInPad.Header(15).Directory(1).Directory(0);
    EXPECT_EQ(OpenBytes(vfs, endsInPad.bytes), VXERR_VFSCORRUPT);
}

// A directory is refused before its child array is made when the bytes left
// cannot hold the children it announces (four bytes each at least, the last
// pad byte excepted), so that a tree never outgrows its archive. The array
// would be the second allocation, after the root.
TEST(ArchiveOpen, ChildCountsAreBoundedByTheBytesLeftBeforeAllocating)
{
    struct Case {
        WORD announced;
        HRESULT expected;
    };
    for (const Case c : {Case{3, VX_OK}, Case{4, VXERR_VFSCORRUPT}, Case{0xFFFE, VXERR_VFSCORRUPT}}) {
        SCOPED_TRACE(c.announced);
        ArchiveBytes archive;
        archive.Header(0).Directory(c.announced).Directory(0).Directory(0).Directory(0);
        archive.SetDirectoryEnd(archive.Size() - 1);
        VexaVfsEntry* root = nullptr;
        vexa::testing::FailAllocation(c.expected == VX_OK ? 0 : 2);
        EXPECT_EQ(vexa::ParseArchive(archive.bytes.data(), archive.Size(), &root), c.expected);
        vexa::testing::ClearAllocationFailure();
        vexa::FreeEntryTree(root);
    }
}

TEST(ArchiveOpen, FilesThatAreNoArchives)
{
    CVexaVFS vfs;
    EXPECT_EQ(vfs.CreateVFS(nullptr), E_INVALIDARG);
    EXPECT_EQ(vfs.CreateVFS(Widen(::testing::TempDir() + "no-such-archive.vxa").c_str()), VXERR_VFSNOTFOUND);
    EXPECT_EQ(vfs.CreateVFS(Widen(::testing::TempDir()).c_str()), VXERR_VFSNOTFOUND);
    EXPECT_EQ(OpenBytes(vfs, {}), E_OUTOFMEMORY);
    EXPECT_EQ(vfs.FreeVFS(), VX_OK);
}

// Nesting as deep as the bytes allow is walked without recursion, when the
// tree is built, looked up and freed.
TEST(ArchiveOpen, DeeplyNestedDirectoriesOpenAndFree)
{
    constexpr int kDepth = 100000;
    ArchiveBytes archive;
    archive.Header(0);
    for (int i = 0; i <= kDepth; ++i) archive.Directory(1);
    archive.FileEntry("f", 1, 0, 0);
    archive.SetDirectoryEnd(archive.Size());
    CVexaVFS vfs;
    ASSERT_EQ(OpenBytes(vfs, archive.bytes), VX_OK);
    CVexaFileStream file;
    const std::wstring path = std::wstring(kDepth + 1, L'/') + L"f";
    EXPECT_EQ(file.Open(&vfs, path.c_str()), VX_OK);
    file.Close();
    EXPECT_EQ(vfs.FreeVFS(), VX_OK);
}

TEST(ArchiveOpen, EveryAllocationFailureIsReportedAndLeavesTheObjectEmpty)
{
    const Bytes bytes = vexapack::WriteArchive(Folder("", {Folder("d", {File("x", Text(50))}), File("y", {})}),
                                               Packing::DeflateWhenSmaller);
    const ScratchFile scratch(bytes);
    CVexaVFS vfs;
    int failures = 0;
    HRESULT hr = E_OUTOFMEMORY;
    while (hr == E_OUTOFMEMORY && failures < 20) {
        vexa::testing::FailAllocation(failures + 1);
        hr = vfs.CreateVFS(scratch.WidePath().c_str());
        vexa::testing::ClearAllocationFailure();
        if (hr == E_OUTOFMEMORY) {
            ++failures;
            CVexaFileStream file;
            EXPECT_EQ(file.Open(&vfs, L"/d/x"), VXERR_INVALIDVFS) << "allocation " << failures;
        }
    }
    EXPECT_EQ(hr, VX_OK);
    EXPECT_EQ(failures, 5);  // the record, the name, the root and two child arrays
}

// Every truncation and every single-byte change of an archive either opens
// or is refused, and an archive that opens reads only inside its bytes. The
// image lies in a heap block of its exact size, so that the address
// sanitizer sees any read past it.
TEST(ArchiveOpen, TruncatedAndCorruptedArchivesNeverReadOutsideTheirBytes)
{
    const Bytes original = vexapack::WriteArchive(
        Folder("", {File("a.txt", Text(120)), File("bb", Noise(12)), Folder("sub", {File("c", Text(40))})}),
        Packing::DeflateWhenSmaller);

    int opened = 0;
    auto check = [&](const Bytes& bytes, const std::string& what) {
        SCOPED_TRACE(what);
        std::unique_ptr<BYTE[]> image(new BYTE[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), image.get());
        VexaVfsEntry* root = nullptr;
        const HRESULT hr = vexa::ParseArchive(image.get(), static_cast<DWORD>(bytes.size()), &root);
        if (hr != VX_OK) {
            EXPECT_TRUE(hr == VXERR_VFSCORRUPT || hr == VXERR_VFSHEADER || hr == VXERR_VFSVERSION) << hr;
            return;
        }
        ++opened;
        for (const VexaVfsEntry* e = root; e; e = vexa::NextEntry(e)) {
            if (!vexa::IsFile(*e)) continue;
            const DWORD stored = e->dwPackedSize ? e->dwPackedSize : e->dwSize;
            ASSERT_LE(uint64_t(e->dwDataOffset) + stored, bytes.size());
            if (e->dwSize > (1u << 20)) continue;
            std::unique_ptr<BYTE[]> out(new BYTE[e->dwSize + 1]);
            const HRESULT read = vexa::ReadWholeEntry(image.get() + e->dwDataOffset, e->dwSize, e->dwPackedSize, out.get());
            EXPECT_TRUE(read == VX_OK || read == VXERR_DECOMPRESS || read == E_OUTOFMEMORY) << read;
        }
        const VexaVfsEntry* found = nullptr;
        for (const char* path : {"/a.txt", "/bb", "/sub/c", "/sub/", "//"}) VexaVfsLookup(path, root, &found);
        vexa::FreeEntryTree(root);
    };

    for (size_t size = 0; size < original.size(); ++size)
        check(Bytes(original.begin(), original.begin() + size), "truncated to " + std::to_string(size));
    for (size_t at = 0; at < original.size(); ++at) {
        for (const BYTE value : {BYTE(0x00), BYTE(0xFF), BYTE(original[at] ^ 0x01), BYTE(original[at] ^ 0x80)}) {
            Bytes bytes = original;
            bytes[at] = value;
            check(bytes, "byte " + std::to_string(at) + " set to " + std::to_string(value));
        }
    }
    EXPECT_GT(opened, 100);
}

}  // namespace
