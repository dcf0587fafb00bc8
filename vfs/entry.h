// The in-memory directory tree of an open archive. Names are not copied: they
// point into the mapped archive and stay valid exactly as long as it.
#pragma once

#include <string_view>

#include "vfs/archive_format.h"

struct VexaVfsEntry {
    DWORD dwSize;        // files: bytes after decompression
    DWORD dwPackedSize;  // files: bytes stored, 0 for a plain file
    DWORD dwDataOffset;  // files: offset of the data in the archive
    DWORD dwChildCount;  // archive::kFileKind for a file, else the number of children
    VexaVfsEntry* pChildren;  // owned; null for files and empty directories
    const BYTE* pName;        // the name length byte in the archive, the name after it
    // The directory that holds this entry, null for the root. Trees are
    // walked through it instead of recursively, because a hostile archive can
    // nest directories as deep as its size allows.
    VexaVfsEntry* pParent;
};

namespace vexa {

inline bool IsFile(const VexaVfsEntry& entry) { return entry.dwChildCount == archive::kFileKind; }

inline std::string_view EntryName(const VexaVfsEntry& entry)
{
    return {reinterpret_cast<const char*>(entry.pName + 1), entry.pName[0]};
}

// The entry after this one and all its descendants in depth-first order, or
// null at the end of the tree.
template <class Entry>
Entry* NextAfterSubtree(Entry* entry)
{
    for (; entry->pParent; entry = entry->pParent) {
        if (entry + 1 < entry->pParent->pChildren + entry->pParent->dwChildCount) return entry + 1;
    }
    return nullptr;
}

// The entry after this one in depth-first order, or null at the end.
template <class Entry>
Entry* NextEntry(Entry* entry)
{
    return entry->pChildren ? entry->pChildren : NextAfterSubtree(entry);
}

}  // namespace vexa
