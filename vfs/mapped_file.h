// Read-only mappings of whole files, and absolute file names.
#pragma once

#include "vexadraw/types.h"

// One whole file mapped read-only.
struct VexaMappedFile {
    int hFile = -1;                // the open file; -1 when none
    const BYTE* pView = nullptr;   // the file's first byte; null when not mapped
    DWORD dwSize = 0;              // bytes in the file
};

// Wide characters in a file name made by VexaFullPath, terminator included.
inline constexpr size_t kVexaMaxPath = 260;

// Makes `name` absolute into `buffer` of kVexaMaxPath wide characters. A name
// that begins with '/' is absolute already; any other is taken relative to
// the current directory. E_INVALIDARG for a null argument, VXERR_FILENOTFOUND
// when the result does not fit or the current directory has no name.
HRESULT VexaFullPath(const wchar_t* name, wchar_t* buffer);

// Opens the named file and maps it whole into `record`: VX_OK,
// VXERR_FILENOTFOUND when it cannot be opened as a regular file, E_OUTOFMEMORY
// when it cannot be mapped (an empty file cannot). Whatever was made before a
// failure stays in the record for VexaUnmapFile.
HRESULT VexaMapFile(const wchar_t* name, VexaMappedFile* record);

// Releases the view and the file, each only if present; the record is new again.
void VexaUnmapFile(VexaMappedFile* record);
