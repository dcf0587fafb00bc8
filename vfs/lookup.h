// Finding a file entry by its path.
#pragma once

#include "vfs/entry.h"

// Finds the file entry under an 8-bit path such as "/sprites/hero.png",
// compared byte for byte. The path begins with '/' and with the root's name;
// its components are separated by single '/' and name directories down to
// a file. When names repeat in one directory the first one wins.
// VXERR_FILENOTINVFS when there is no such file.
HRESULT VexaVfsLookup(const char* pPath, const VexaVfsEntry* pRoot, const VexaVfsEntry** ppEntry);
