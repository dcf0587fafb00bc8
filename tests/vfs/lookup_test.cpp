#include "tests/vfs/archive_fixture.h"
#include "vfs/archive_parse.h"
#include "vfs/lookup.h"

namespace {

using namespace vexa::test;

// A tree parsed from archive bytes held by the test.
class ParsedTree {
public:
    explicit ParsedTree(Bytes archive) : bytes(std::move(archive))
    {
        EXPECT_EQ(vexa::ParseArchive(bytes.data(), static_cast<DWORD>(bytes.size()), &root), VX_OK);
    }
    explicit ParsedTree(const PackEntry& tree) : ParsedTree(vexapack::WriteArchive(tree, Packing::Store)) {}
    ~ParsedTree() { vexa::FreeEntryTree(root); }

    // The size of the file found under `path`, or -1 when there is none.
    int64_t SizeOf(const char* path) const
    {
        const VexaVfsEntry* entry = nullptr;
        const HRESULT hr = VexaVfsLookup(path, root, &entry);
        if (hr == VXERR_FILENOTINVFS) return -1;
        EXPECT_EQ(hr, VX_OK);
        return entry ? entry->dwSize : -2;
    }

private:
    Bytes bytes;
    VexaVfsEntry* root = nullptr;
};

TEST(Lookup, PathsNameFilesExactly)
{
    const ParsedTree tree(Folder("", {
                                         Folder("dir", {File("file", Bytes(1)), Folder("sub", {File("deep", Bytes(2))})}),
                                         File("ab", Bytes(3)),
                                         File("abc", Bytes(4)),
                                         File("twice", Bytes(5)),
                                         File("twice", Bytes(6)),
                                         Folder("", {File("x", Bytes(7))}),
                                         File("\xC3\xA9t\xC3\xA9", Bytes(8)),
                                     }));
    struct Case {
        const char* path;
        int64_t size;
    };
    const Case cases[] = {
        {"/dir/file", 1},
        {"/dir/sub/deep", 2},
        {"/ab", 3},
        {"/abc", 4},
        {"/twice", 5},          // the first of repeated names wins
        {"//x", 7},             // two '/' in a row: a component of length 0
        {"/\xC3\xA9t\xC3\xA9", 8},
        {"/dir", -1},           // a directory
        {"/dir/", -1},          // a trailing '/'
        {"/", -1},
        {"", -1},
        {"dir/file", -1},       // no leading '/'
        {"/Dir/file", -1},      // names keep their case
        {"/dir/file/", -1},
        {"/dir/file/x", -1},    // a file is no directory
        {"/dir//file", -1},
        {"/dir/fil", -1},
        {"/dir/filex", -1},
        {"/a", -1},
        {"/abcd", -1},
        {"/dir/sub", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(tree.SizeOf(c.path), c.size) << "'" << c.path << "'";
}

// The root's name is no component: it only has to begin every path.
TEST(Lookup, RootNameMustBeginThePath)
{
    const ParsedTree named(Folder("/d", {Folder("d", {File("x", Bytes(1))}), File("e", Bytes(2))}));
    EXPECT_EQ(named.SizeOf("/d/x"), 1);
    EXPECT_EQ(named.SizeOf("/e"), -1);
    // A root name longer than the path, with a NUL byte where the path ends.
    const ParsedTree longName(Folder(std::string("/e\0zz", 5), {File("e", Bytes(2))}));
    EXPECT_EQ(longName.SizeOf("/e"), -1);
}

TEST(Lookup, AnEmptyRootHoldsNothing)
{
    CVexaVFS vfs;
    ASSERT_EQ(OpenTree(vfs, Folder("", {})), VX_OK);
    CVexaFileStream file;
    for (const wchar_t* path : {L"/", L"/x", L"", L"//"}) EXPECT_EQ(file.Open(&vfs, path), VXERR_FILENOTINVFS);
    EXPECT_EQ(OpenFiles(vfs), 0u);
}

// Wide paths are compared in their UTF-8 form; one that has none names nothing.
TEST(Lookup, WidePathsAreComparedAsUtf8)
{
    CVexaVFS vfs;
    ASSERT_EQ(OpenTree(vfs, Folder("", {Folder("d\xC3\xAF", {File("\xF0\x9F\x8E\xAE.png", Bytes(9))})})), VX_OK);
    CVexaFileStream file;
    ASSERT_EQ(file.Open(&vfs, L"/d\u00EF/\U0001F3AE.png"), VX_OK);
    VFILEINFO info{};
    ASSERT_EQ(file.GetFileInfo(&info), VX_OK);
    EXPECT_EQ(info.dwSize, 9u);
    const wchar_t unpaired[] = {L'/', wchar_t(0xD800), 0};
    EXPECT_EQ(file.Open(&vfs, unpaired), VXERR_FILENOTINVFS);
    const wchar_t tooLarge[] = {L'/', wchar_t(0x110000), 0};
    EXPECT_EQ(file.Open(&vfs, tooLarge), VXERR_FILENOTINVFS);
    EXPECT_EQ(OpenFiles(vfs), 0u);
}

}  // namespace
