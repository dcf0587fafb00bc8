/*
 * Turns a tree of PackEntry into the bytes of one archive: header, directory, then the data of the
 * files. Directory entries hold absolute data offsets, so the directory is measured first and the
 * data is placed from its end on. PutEntry then walks the tree, writes the entries and gathers
 * each file's data, which Write appends in the same order.
 */
#include "tools/vexapack/archive_writer.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>

#include "vfs/archive_format.h"

namespace vexapack {

namespace {

using namespace vexa::archive;

constexpr uint64_t kLargestArchive = UINT32_MAX;

class ArchiveWriter {
public:
    explicit ArchiveWriter(Packing packing) : packing(packing) {}

    std::vector<BYTE> Write(const PackEntry& root)
    {
        const uint64_t directoryEnd = kDirectoryStart + DirectorySize(root, "");
        CheckFits(directoryEnd, "the directory");
        dataOffset = directoryEnd;

        out.insert(out.end(), std::begin(kMagic), std::end(kMagic));
        PutDword(kVersion);
        PutDword(static_cast<DWORD>(directoryEnd));
        PutEntry(root);
        for (const std::vector<BYTE>& stored : storedData) out.insert(out.end(), stored.begin(), stored.end());
        // Moves the result out, so a writer serves for one archive only.
        return std::move(out);
    }

private:
    static void CheckFits(uint64_t end, const std::string& what)
    {
        if (end > kLargestArchive) throw std::runtime_error(what + " does not fit in a 4 GiB archive");
    }

    // Checks the names and child counts on the way.
    static uint64_t DirectorySize(const PackEntry& entry, const std::string& path)
    {
        if (entry.name.size() > kMaxNameLength)
            throw std::runtime_error("'" + path + "': name longer than 255 bytes");
        uint64_t size = NamedEntrySize(static_cast<DWORD>(entry.name.size()));
        if (!entry.isDirectory) {
            // Entries hold sizes in 32 bits, so a larger file is refused before PutEntry narrows
            // its size.
            CheckFits(entry.data.size(), "'" + path + "'");
            return size + kFileFieldsSize;
        }
        if (entry.children.size() > kMaxChildren)
            throw std::runtime_error("'" + path + "/': more than 65534 entries in one directory");
        for (const PackEntry& child : entry.children) size += DirectorySize(child, path + "/" + child.name);
        return size;
    }

    void PutEntry(const PackEntry& entry)
    {
        PutWord(entry.isDirectory ? static_cast<WORD>(entry.children.size()) : kFileKind);
        out.push_back(static_cast<BYTE>(entry.name.size()));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        // Keeps entries at even offsets: kind word, length byte and a 4-byte name make 7 bytes, so
        // one is added; a 3-byte name makes 6 and needs none.
        if (entry.name.size() % 2 == 0) out.push_back(0);
        if (entry.isDirectory) {
            for (const PackEntry& child : entry.children) PutEntry(child);
            return;
        }
        std::vector<BYTE> packed = packing == Packing::Store ? std::vector<BYTE>() : Deflate(entry.data);
        // Deflated data of equal size is not worth keeping. An empty file also stays plain, since
        // its zlib stream is longer than 0 bytes.
        const bool keepPlain = packing == Packing::Store || packed.size() >= entry.data.size();
        std::vector<BYTE> stored = keepPlain ? entry.data : std::move(packed);
        PutDword(static_cast<DWORD>(entry.data.size()));
        // A packed size of 0 marks data that is stored plain.
        PutDword(keepPlain ? 0 : static_cast<DWORD>(stored.size()));
        PutDword(static_cast<DWORD>(dataOffset));
        dataOffset += stored.size();
        // Checked after each file, so the offset written for the next one fits in 32 bits.
        CheckFits(dataOffset, "the data");
        storedData.push_back(std::move(stored));
    }

    static std::vector<BYTE> Deflate(const std::vector<BYTE>& data)
    {
        // The worst-case size goes in as the room available, and compress2 puts the real length in
        // its place.
        uLongf size = compressBound(data.size());
        std::vector<BYTE> packed(size);
        if (compress2(packed.data(), &size, data.data(), data.size(), kCompressionLevel) != Z_OK)
            throw std::runtime_error("deflate failed");
        packed.resize(size);
        return packed;
    }

    void PutWord(WORD value)
    {
        out.push_back(static_cast<BYTE>(value));
        out.push_back(static_cast<BYTE>(value >> 8));
    }

    // Low word first, and low byte first within it: 0x12345678 becomes 78 56 34 12.
    void PutDword(DWORD value)
    {
        PutWord(static_cast<WORD>(value));
        PutWord(static_cast<WORD>(value >> 16));
    }

    Packing packing;
    std::vector<BYTE> out;
    // Data in the order of the entries; the offsets already written depend on that order.
    std::vector<std::vector<BYTE>> storedData;
    uint64_t dataOffset = 0;
};

}  // namespace

std::vector<BYTE> WriteArchive(const PackEntry& root, Packing packing)
{
    if (!root.isDirectory) throw std::runtime_error("the root of an archive is a directory");
    return ArchiveWriter(packing).Write(root);
}

}  // namespace vexapack
