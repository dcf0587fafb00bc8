#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/vexapack/commands.h"

namespace vexapack {

namespace {

// Reads errno, so it has to be called before anything else can change it.
std::runtime_error SystemError(const std::string& path, const char* what)
{
    return std::runtime_error(path + ": " + what + ": " + std::strerror(errno));
}

// Device and inode together identify a file whatever path leads to it; an inode number alone can
// repeat on another file system. While `known` is false nothing matches.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
};

// Reads a folder tree with its entries sorted by name, byte for byte, so that
// the same tree always gives the same archive. Symbolic links and special
// files are left out; so is the archive being written, should it lie inside.
class FolderScanner {
public:
    explicit FolderScanner(FileIdentity archive) : archive(archive) {}

    PackEntry ScanFolder(const std::string& path, std::string name)
    {
        PackEntry folder{std::move(name), true, {}, {}};
        for (const std::string& childName : SortedNames(path)) {
            const std::string childPath = path + "/" + childName;
            struct stat status;
            // lstat describes a link itself and not its target, so a link to a parent folder
            // cannot send the recursion round in circles.
            if (lstat(childPath.c_str(), &status) != 0) throw SystemError(childPath, "cannot read");
            if (archive.known && status.st_dev == archive.device && status.st_ino == archive.inode) continue;
            if (S_ISDIR(status.st_mode)) {
                folder.children.push_back(ScanFolder(childPath, childName));
            } else if (S_ISREG(status.st_mode)) {
                folder.children.push_back(PackEntry{childName, false, {}, ReadFile(childPath)});
            } else {
                std::fprintf(stderr, "vexapack: leaving out %s: not a regular file or folder\n", childPath.c_str());
            }
        }
        return folder;
    }

private:
    static std::vector<std::string> SortedNames(const std::string& path)
    {
        DIR* folder = opendir(path.c_str());
        if (!folder) throw SystemError(path, "cannot read the folder");
        std::vector<std::string> names;
        // readdir returns null both at the end and on failure; only errno, cleared beforehand,
        // tells the two apart.
        errno = 0;
        while (const dirent* entry = readdir(folder)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        }
        // closedir may change errno, so the value is saved first and put back for SystemError.
        const int readError = errno;
        closedir(folder);
        if (readError != 0) {
            errno = readError;
            throw SystemError(path, "cannot read the folder");
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<BYTE> ReadFile(const std::string& path)
    {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0) throw SystemError(path, "cannot open");
        std::vector<BYTE> data;
        BYTE chunk[1 << 16];
        for (;;) {
            const ssize_t count = read(file, chunk, sizeof(chunk));
            if (count < 0 && errno == EINTR) continue;
            // Zero is the end of the file, a negative count a failure; both leave through the same
            // close.
            if (count <= 0) {
                const int readError = count < 0 ? errno : 0;
                close(file);
                if (readError == 0) return data;
                errno = readError;
                throw SystemError(path, "cannot read");
            }
            data.insert(data.end(), chunk, chunk + count);
        }
    }

    FileIdentity archive;
};

// stat follows links, as the later open for writing does, so a link given as the archive path
// yields the file behind it. An archive that does not exist yet has no identity and needs none,
// being created after the scan.
FileIdentity IdentityOf(const char* path)
{
    struct stat status;
    if (stat(path, &status) != 0) return {};
    return {status.st_dev, status.st_ino, true};
}

}  // namespace

int CreateArchive(const char* archivePath, const char* folderPath, Packing packing, bool verbose)
{
    struct stat status;
    if (stat(folderPath, &status) != 0 || !S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "vexapack: %s: not a folder\n", folderPath);
        return 1;
    }
    const std::vector<BYTE> bytes =
        WriteArchive(FolderScanner(IdentityOf(archivePath)).ScanFolder(folderPath, ""), packing);

    std::ofstream out(archivePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "vexapack: %s: cannot write the archive\n", archivePath);
        std::remove(archivePath);
        return 1;
    }
    return verbose ? ListArchive(archivePath) : 0;
}

}  // namespace vexapack
