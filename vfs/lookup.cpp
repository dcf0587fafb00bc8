/*
 * Walks the entry tree down from the root, taking one path component per turn and searching that
 * directory's children in order. A component before the last must be a directory, the last a file;
 * `*ppEntry` is written only on success.
 */
#include "vfs/lookup.h"

#include <string_view>

#include "vexadraw/results.h"

using namespace vexa;

namespace {

const VexaVfsEntry* FindChild(const VexaVfsEntry& directory, std::string_view name)
{
    if (IsFile(directory) || !directory.pChildren) return nullptr;
    for (DWORD i = 0; i < directory.dwChildCount; ++i) {
        if (EntryName(directory.pChildren[i]) == name) return &directory.pChildren[i];
    }
    return nullptr;
}

}  // namespace

HRESULT VexaVfsLookup(const char* pPath, const VexaVfsEntry* pRoot, const VexaVfsEntry** ppEntry)
{
    if (!pPath || !pRoot || !ppEntry || pPath[0] != '/') return VXERR_FILENOTINVFS;
    const std::string_view path(pPath);
    // The root's name is no component; it only has to begin the path.
    if (!path.starts_with(EntryName(*pRoot))) return VXERR_FILENOTINVFS;

    const VexaVfsEntry* directory = pRoot;
    // Starts after the leading '/': for "/sprites/hero.png" the first turn takes "sprites" (1 to
    // 7), the next starts at 9 and takes "hero.png" as the last.
    for (size_t start = 1;;) {
        const size_t slash = path.find('/', start);
        const bool last = slash == std::string_view::npos;
        const std::string_view component = path.substr(start, last ? std::string_view::npos : slash - start);
        // "/" alone and a trailing '/' name no file.
        if (last && component.empty()) return VXERR_FILENOTINVFS;
        // An empty component from "//" is searched for like any other name.
        const VexaVfsEntry* child = FindChild(*directory, component);
        if (!child) return VXERR_FILENOTINVFS;
        if (last) {
            if (!IsFile(*child)) return VXERR_FILENOTINVFS;
            *ppEntry = child;
            return VX_OK;
        }
        if (IsFile(*child)) return VXERR_FILENOTINVFS;
        directory = child;
        start = slash + 1;
    }
}
