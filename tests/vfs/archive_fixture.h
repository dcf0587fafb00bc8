// Archives for the tests: well-formed ones laid out by vexapack's writer,
// malformed ones put together field by field, and scratch files to open
// them from.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/access.h"
#include "core/memory.h"
#include "tools/vexapack/archive_writer.h"

namespace vexa::test {

using vexapack::PackEntry;
using vexapack::Packing;
using Bytes = std::vector<BYTE>;

inline PackEntry Folder(std::string name, std::vector<PackEntry> children)
{
    return PackEntry{std::move(name), true, std::move(children), {}};
}

inline PackEntry File(std::string name, Bytes data) { return PackEntry{std::move(name), false, {}, std::move(data)}; }

// Text that deflates well but differs along its whole length.
inline Bytes Text(size_t size)
{
    Bytes text;
    for (size_t line = 0; text.size() < size; ++line) {
        const std::string piece = "line " + std::to_string(line * line % 977) + " of the sample text\n";
        text.insert(text.end(), piece.begin(), piece.end());
    }
    text.resize(size);
    return text;
}

// Bytes that do not deflate, so that the writer keeps them plain.
inline Bytes Noise(size_t size, unsigned seed = 1)
{
    Bytes noise(size);
    for (BYTE& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<BYTE>(seed >> 23);
    }
    return noise;
}

// Puts an archive together field by field.
class ArchiveBytes {
public:
    ArchiveBytes& Header(DWORD directoryEnd, DWORD version = 1)
    {
        bytes.insert(bytes.end(), {'V', 'X', 'v', 'f'});
        return Dword(version).Dword(directoryEnd);
    }
    // Kind, length byte, name and its pad byte.
    ArchiveBytes& Entry(WORD kind, std::string_view name)
    {
        Word(kind);
        bytes.push_back(static_cast<BYTE>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        if (name.size() % 2 == 0) bytes.push_back(0);
        return *this;
    }
    ArchiveBytes& Directory(WORD children, std::string_view name = "") { return Entry(children, name); }
    ArchiveBytes& FileEntry(std::string_view name, DWORD size, DWORD packedSize, DWORD offset)
    {
        return Entry(0xFFFF, name).Dword(size).Dword(packedSize).Dword(offset);
    }
    ArchiveBytes& Word(WORD value)
    {
        bytes.push_back(static_cast<BYTE>(value));
        bytes.push_back(static_cast<BYTE>(value >> 8));
        return *this;
    }
    ArchiveBytes& Dword(DWORD value) { return Word(static_cast<WORD>(value)).Word(static_cast<WORD>(value >> 16)); }
    ArchiveBytes& Append(const Bytes& data)
    {
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }
    // Writes the directory end field of the header.
    ArchiveBytes& SetDirectoryEnd(DWORD end)
    {
        for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<BYTE>(end >> (8 * i));
        return *this;
    }
    DWORD Size() const { return static_cast<DWORD>(bytes.size()); }

    Bytes bytes;
};

inline std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A file in the scratch folder, removed with the object.
class ScratchFile {
public:
    explicit ScratchFile(const Bytes& contents)
    {
        std::string pattern = ::testing::TempDir() + "vexavfs-XXXXXX";
        const int fd = mkstemp(pattern.data());
        EXPECT_GE(fd, 0);
        if (fd < 0) return;
        path = pattern;
        EXPECT_EQ(write(fd, contents.data(), contents.size()), static_cast<ssize_t>(contents.size()));
        close(fd);
    }
    ~ScratchFile()
    {
        if (!path.empty()) std::remove(path.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& Path() const { return path; }
    std::wstring WidePath() const { return Widen(path); }

private:
    std::string path;
};

// Opens the archive `bytes` from a scratch file into `vfs`.
inline HRESULT OpenBytes(CVexaVFS& vfs, const Bytes& bytes)
{
    const ScratchFile file(bytes);
    // The mapping stays valid after the name is gone.
    return vfs.CreateVFS(file.WidePath().c_str());
}

inline HRESULT OpenTree(CVexaVFS& vfs, const PackEntry& root, Packing packing = Packing::DeflateWhenSmaller)
{
    return OpenBytes(vfs, vexapack::WriteArchive(root, packing));
}

inline DWORD OpenFiles(const CVexaVFS& vfs) { return VexaAccess::OpenFileCount(&vfs); }

}  // namespace vexa::test
