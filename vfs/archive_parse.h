// Checking an archive image and building its directory tree.
#pragma once

#include "vfs/entry.h"

namespace vexa {

// Reads the header and the directory of an archive image of `size` bytes
// into a new tree. Every field and all file data must lie within the image;
// otherwise VXERR_VFSCORRUPT, as for a directory field past the directory
// end. VXERR_VFSHEADER or VXERR_VFSVERSION for a header that is not ours,
// E_OUTOFMEMORY when the tree cannot be allocated. *ppRoot is set only on
// success.
HRESULT ParseArchive(const BYTE* image, DWORD size, VexaVfsEntry** ppRoot);

// Frees a tree made by ParseArchive, root included; null is allowed.
void FreeEntryTree(VexaVfsEntry* root);

}  // namespace vexa

