/*
 * Checks how file names become full paths and how whole files are mapped into memory. The path
 * tests compare VexaFullPath with the process's current directory, and the mapping tests follow
 * one record from VexaMapFile through its view to VexaUnmapFile. The last test opens an archive
 * through CreateVFS by a name relative to its folder. The current directory is shared by the whole
 * process, so tests that change it do so through a scoped object.
 */
#include <sys/stat.h>

#include <climits>
#include <cwchar>

#include "tests/vfs/archive_fixture.h"
#include "vfs/mapped_file.h"

namespace {

using namespace vexa::test;

std::wstring CurrentDirectory()
{
    char directory[PATH_MAX];
    EXPECT_NE(getcwd(directory, sizeof(directory)), nullptr);
    return Widen(directory);
}

// Runs the test in another current directory and goes back afterwards.
class InDirectory {
public:
    explicit InDirectory(const std::string& directory)
    {
        EXPECT_NE(getcwd(previous, sizeof(previous)), nullptr);
        EXPECT_EQ(chdir(directory.c_str()), 0);
    }
    // Runs also when a failed ASSERT returns early from the test, so later tests still start in
    // the original directory.
    ~InDirectory() { EXPECT_EQ(chdir(previous), 0); }

private:
    char previous[PATH_MAX];
};

TEST(FullPath, AbsoluteNamesStayAndOthersJoinTheCurrentDirectory)
{
    wchar_t buffer[kVexaMaxPath];
    // With its terminating NUL this name fills the buffer exactly; one more character must be
    // refused.
    const std::wstring longest(kVexaMaxPath - 1, L'/');
    struct Case {
        std::wstring name;
        HRESULT expected;
        std::wstring result;
    };
    // Only a leading '/' makes a name absolute, so the drive-letter name is joined like any other,
    // and ".." is kept unresolved. The expected results read the current directory here, before
    // the test changes it.
    const Case cases[] = {
        {L"/data/game.vxa", VX_OK, L"/data/game.vxa"},
        {L"/", VX_OK, L"/"},
        {longest, VX_OK, longest},
        {longest + L"x", VXERR_FILENOTFOUND, L""},
        {L"game.vxa", VX_OK, CurrentDirectory() + L"/game.vxa"},
        {L"../up/\u00E9.vxa", VX_OK, CurrentDirectory() + L"/../up/\u00E9.vxa"},
        {L"C:\\game.vxa", VX_OK, CurrentDirectory() + L"/C:\\game.vxa"},
        {L"", VX_OK, CurrentDirectory() + L"/"},
        {std::wstring(kVexaMaxPath, L'x'), VXERR_FILENOTFOUND, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VexaFullPath(c.name.c_str(), buffer), c.expected) << c.name.size();
        if (c.expected == VX_OK) {
            EXPECT_EQ(std::wstring(buffer), c.result);
        }
    }
    EXPECT_EQ(VexaFullPath(nullptr, buffer), E_INVALIDARG);
    EXPECT_EQ(VexaFullPath(L"x", nullptr), E_INVALIDARG);

    // The root directory already ends in '/', so joining must not add a second one.
    const InDirectory root("/");
    ASSERT_EQ(VexaFullPath(L"game.vxa", buffer), VX_OK);
    EXPECT_EQ(std::wstring(buffer), L"/game.vxa");
}

TEST(MappedFile, MapsWholeFilesByTheirUtf8Names)
{
    const Bytes contents = Noise(5000);
    const std::string name = ::testing::TempDir() + "vexavfs-\xC3\xA9t\xC3\xA9";
    {
        const ScratchFile scratch(contents);
        ASSERT_EQ(rename(scratch.Path().c_str(), name.c_str()), 0);
    }
    VexaMappedFile record;
    std::wstring wideName = Widen(::testing::TempDir()) + L"vexavfs-\u00E9t\u00E9";
    ASSERT_EQ(VexaMapFile(wideName.c_str(), &record), VX_OK);
    // An existing mapping outlives its file's name, so the contents can still be compared below,
    // and no file is left behind if a check fails.
    std::remove(name.c_str());
    ASSERT_EQ(record.dwSize, contents.size());
    EXPECT_EQ(Bytes(record.pView, record.pView + record.dwSize), contents);
    VexaUnmapFile(&record);
    EXPECT_EQ(record.pView, nullptr);
    EXPECT_EQ(record.hFile, -1);
    EXPECT_EQ(record.dwSize, 0u);
    // Unmapping an already cleared record must do no harm.
    VexaUnmapFile(&record);
}

TEST(MappedFile, RefusesWhatCannotBeMapped)
{
    const ScratchFile empty({});
    const std::string folder = ::testing::TempDir();
    // A lone surrogate has no UTF-8 form, so it can name no file.
    const wchar_t unpaired[] = {L'/', wchar_t(0xDC00), 0};
    struct Case {
        std::wstring name;
        HRESULT expected;
    };
    const Case cases[] = {
        {Widen(folder + "vexavfs-missing"), VXERR_FILENOTFOUND},
        {Widen(folder), VXERR_FILENOTFOUND},
        {unpaired, VXERR_FILENOTFOUND},
        {empty.WidePath(), E_OUTOFMEMORY},
    };
    for (const Case& c : cases) {
        VexaMappedFile record;
        EXPECT_EQ(VexaMapFile(c.name.c_str(), &record), c.expected);
        EXPECT_EQ(record.pView, nullptr);
        VexaUnmapFile(&record);
        EXPECT_EQ(record.hFile, -1);
    }
    VexaMappedFile record;
    EXPECT_EQ(VexaMapFile(nullptr, &record), E_INVALIDARG);
}

TEST(MappedFile, ArchivesOpenByRelativeNames)
{
    const ScratchFile archive(vexapack::WriteArchive(Folder("", {File("f", Bytes(3))}), Packing::Store));
    const std::string path = archive.Path();
    // For "/tmp/a" the slash is at 4, giving the folder "/tmp" and the name "a".
    const size_t slash = path.rfind('/');
    const InDirectory folder(path.substr(0, slash));
    CVexaVFS vfs;
    ASSERT_EQ(vfs.CreateVFS(Widen(path.substr(slash + 1)).c_str()), VX_OK);
    CVexaFileStream file;
    EXPECT_EQ(file.Open(&vfs, L"/f"), VX_OK);
}

}  // namespace
