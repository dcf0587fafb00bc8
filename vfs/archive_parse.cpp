#include "vfs/archive_parse.h"

#include <cstdint>
#include <cstring>

#include "core/memory.h"
#include "vexadraw/results.h"

using namespace vexa;
using namespace vexa::archive;

namespace {

// Reads the entries of a directory one after another. Positions are kept in
// 64 bits, so that no sum of 32-bit fields can wrap.
class DirectoryReader {
public:
    DirectoryReader(const BYTE* image, DWORD directoryEnd, DWORD imageSize)
        : image(image), end(directoryEnd), imageSize(imageSize)
    {
    }

    // Reads the entry at the current position into `entry`, which is zero;
    // a directory gets its child array, zeroed, for the following reads.
    HRESULT Read(VexaVfsEntry& entry)
    {
        if (!Fits(2)) return VXERR_VFSCORRUPT;
        const WORD kind = ReadWord(image + position);
        position += 2;
        if (!Fits(1) || !Fits(1 + uint64_t(image[position]))) return VXERR_VFSCORRUPT;
        entry.pName = image + position;
        const DWORD nameLength = image[position];
        // The pad byte is not checked: a field that follows catches a
        // directory that ends inside it.
        position += NamedEntrySize(nameLength) - 2;
        --owed;
        if (kind == kFileKind) return ReadFileFields(entry);
        entry.dwChildCount = kind;
        return kind == 0 ? VX_OK : MakeChildren(entry);
    }

private:
    bool Fits(uint64_t bytes) const { return position + bytes <= end; }

    HRESULT ReadFileFields(VexaVfsEntry& entry)
    {
        if (!Fits(kFileFieldsSize)) return VXERR_VFSCORRUPT;
        entry.dwChildCount = kFileKind;
        entry.dwSize = ReadDword(image + position);
        entry.dwPackedSize = ReadDword(image + position + 4);
        entry.dwDataOffset = ReadDword(image + position + 8);
        position += kFileFieldsSize;
        const DWORD stored = entry.dwPackedSize != 0 ? entry.dwPackedSize : entry.dwSize;
        if (uint64_t(entry.dwDataOffset) + stored > imageSize) return VXERR_VFSCORRUPT;
        return VX_OK;
    }

    HRESULT MakeChildren(VexaVfsEntry& entry)
    {
        // Every entry still to come takes at least kMinEntrySize bytes, of
        // which only the pad byte of the very last may lie past the end. A
        // directory that announces more children than that is refused before
        // its array is made, so the tree never outgrows the archive's size.
        owed += entry.dwChildCount;
        if (position + owed * kMinEntrySize > end + 1) return VXERR_VFSCORRUPT;
        VexaVfsEntry* children = AllocateArray<VexaVfsEntry>(entry.dwChildCount);
        if (!children) return E_OUTOFMEMORY;
        for (DWORD i = 0; i < entry.dwChildCount; ++i) {
            children[i] = VexaVfsEntry{};
            children[i].pParent = &entry;
        }
        entry.pChildren = children;
        return VX_OK;
    }

    const BYTE* image;
    uint64_t end;
    uint64_t imageSize;
    uint64_t position = kDirectoryStart;
    // Entries announced and not read yet; at first the root.
    uint64_t owed = 1;
};

}  // namespace

namespace vexa {

HRESULT ParseArchive(const BYTE* image, DWORD size, VexaVfsEntry** ppRoot)
{
    if (size < kHeaderSize) return VXERR_VFSCORRUPT;
    if (std::memcmp(image, kMagic, sizeof(kMagic)) != 0) return VXERR_VFSHEADER;
    if (ReadDword(image + 4) != kVersion) return VXERR_VFSVERSION;
    const DWORD directoryEnd = ReadDword(image + 8);
    if (directoryEnd > size) return VXERR_VFSCORRUPT;

    VexaVfsEntry* root = AllocateArray<VexaVfsEntry>(1);
    if (!root) return E_OUTOFMEMORY;
    *root = VexaVfsEntry{};
    DirectoryReader reader(image, directoryEnd, size);
    for (VexaVfsEntry* entry = root; entry; entry = NextEntry(entry)) {
        if (HRESULT hr = reader.Read(*entry); FAILED(hr)) {
            FreeEntryTree(root);
            return hr;
        }
    }
    *ppRoot = root;
    return VX_OK;
}

void FreeEntryTree(VexaVfsEntry* root)
{
    if (!root) return;
    // Children before their parents: down to the first entry without
    // children, along its siblings, and each child array once its last
    // entry is done.
    VexaVfsEntry* entry = root;
    while (entry->pChildren || entry->pParent) {
        if (entry->pChildren) {
            entry = entry->pChildren;
            continue;
        }
        VexaVfsEntry* parent = entry->pParent;
        if (entry + 1 < parent->pChildren + parent->dwChildCount) {
            ++entry;
            continue;
        }
        FreeBuffer(parent->pChildren);
        parent->pChildren = nullptr;
        entry = parent;
    }
    FreeBuffer(root);
}

}  // namespace vexa
