#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/vexapack/commands.h"
#include "tools/vexapack/open_archive.h"
#include "vfs/inflate.h"

namespace vexapack {

namespace {

using vexa::EntryName;
using vexa::IsFile;
using vexa::NextEntry;

// Owns one file descriptor and closes it when destroyed. A negative value means there is none, so
// the result of a failed openat can be wrapped first and tested afterwards.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    // The source is left with -1, so that a descriptor moved when the vector of folders grows is
    // closed once and not twice.
    Descriptor(Descriptor&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor()
    {
        if (fd >= 0) close(fd);
    }
    int get() const { return fd; }

private:
    int fd;
};

std::runtime_error SystemError(const std::string& path, const char* what)
{
    return std::runtime_error(path + ": " + what + ": " + std::strerror(errno));
}

// Why a name cannot be one file or folder name below the target, or null.
const char* NameProblem(std::string_view name)
{
    if (name.empty()) return "empty name";
    if (name == "." || name == "..") return "the name leaves its folder";
    if (name.find('/') != std::string_view::npos) return "the name holds '/'";
    if (name.find('\\') != std::string_view::npos) return "the name holds '\\'";
    // The name is later passed on as a C string, which ends at the first NUL: the three bytes a,
    // NUL, b would create "a".
    if (name.find('\0') != std::string_view::npos) return "the name holds a NUL byte";
    return nullptr;
}

// Reports every entry that cannot be extracted as it stands: bad names, and
// names that repeat within one folder, where one entry would overwrite the
// other. Returns whether there was any.
bool ReportRefusedEntries(const VexaVfsEntry& root)
{
    bool refused = false;
    auto refuse = [&](const std::string& path, const char* problem) {
        std::fprintf(stderr, "vexapack: refusing %s: %s\n", path.c_str(), problem);
        refused = true;
    };
    for (const VexaVfsEntry* entry = &root; entry; entry = NextEntry(entry)) {
        if (entry != &root) {
            if (const char* problem = NameProblem(EntryName(*entry))) refuse(DisplayPath(*entry), problem);
        }
        if (IsFile(*entry) || !entry->pChildren) continue;
        // Pointers are sorted and not the entries, because the tree walk depends on their places
        // in the array. Equal names end up side by side: b, a, b becomes a, b, b, and the
        // comparison at i = 2 reports the repeated b.
        std::vector<const VexaVfsEntry*> children;
        for (DWORD i = 0; i < entry->dwChildCount; ++i) children.push_back(&entry->pChildren[i]);
        std::sort(children.begin(), children.end(),
                  [](auto* a, auto* b) { return EntryName(*a) < EntryName(*b); });
        for (size_t i = 1; i < children.size(); ++i) {
            if (EntryName(*children[i]) == EntryName(*children[i - 1]))
                refuse(DisplayPath(*children[i]), "the name appears twice in its folder");
        }
    }
    return refused;
}

// Below the target, folders are never entered through a symbolic link: it
// could lead out of the target. The target itself is the caller's to name.
Descriptor OpenFolder(int parent, const std::string& name, const std::string& path, bool followLink)
{
    // An existing folder is reused. EEXIST also comes back for a file or a link of that name;
    // openat then turns down the file through O_DIRECTORY and, unless followLink is set, the link
    // through O_NOFOLLOW.
    if (mkdirat(parent, name.c_str(), 0755) != 0 && errno != EEXIST) throw SystemError(path, "cannot make the folder");
    Descriptor folder(openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    if (folder.get() < 0) throw SystemError(path, "cannot enter the folder (a symbolic link or a file is in the way)");
    return folder;
}

// `path` names the file on disk in messages.
void WriteFile(int folder, const VexaVfsEntry& file, const OpenArchive& archive, const std::string& path)
{
    std::unique_ptr<BYTE[]> data(new BYTE[std::max<DWORD>(file.dwSize, 1)]);
    if (HRESULT hr = vexa::ReadWholeEntry(archive.Data(file), file.dwSize, file.dwPackedSize, data.get()); FAILED(hr))
        throw std::runtime_error(archive.Path() + ": " + DisplayPath(file) + ": " + DescribeResult(hr));

    // A file of that name goes first, so that a link in its place is
    // replaced instead of written through.
    const std::string name(EntryName(file));
    unlinkat(folder, name.c_str(), 0);
    Descriptor out(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.get() < 0) throw SystemError(path, "cannot create");
    for (DWORD written = 0; written < file.dwSize;) {
        const ssize_t count = write(out.get(), data.get() + written, file.dwSize - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) throw SystemError(path, "cannot write");
        written += static_cast<DWORD>(count);
    }
}

}  // namespace

int ExtractArchive(const char* archivePath, const char* folderPath)
{
    const OpenArchive archive(archivePath);
    const VexaVfsEntry& root = archive.Root();
    if (ReportRefusedEntries(root)) {
        std::fprintf(stderr, "vexapack: nothing extracted from %s\n", archivePath);
        return 1;
    }

    std::vector<std::pair<const VexaVfsEntry*, Descriptor>> folders;
    folders.emplace_back(&root, OpenFolder(AT_FDCWD, folderPath, folderPath, true));
    for (const VexaVfsEntry* entry = NextEntry(&root); entry; entry = NextEntry(entry)) {
        while (folders.back().first != entry->pParent) folders.pop_back();
        const int parent = folders.back().second.get();
        const std::string path = folderPath + DisplayPath(*entry);
        if (IsFile(*entry)) {
            WriteFile(parent, *entry, archive, path);
        } else {
            folders.emplace_back(entry, OpenFolder(parent, std::string(EntryName(*entry)), path, false));
        }
    }
    return 0;
}

}  // namespace vexapack
