// Writers of a 16-bit surface's pixels to an image file, read in place in
// logical order through the surface record; formatWord is the context's.
#pragma once

#include <cstdio>

#include "vexadraw/constants.h"

namespace vexa {

// A 24-bit BMP, rows from the bottom up.
HRESULT VexaSaveBmp(const VexaSurfaceInfo& info, DWORD formatWord, const wchar_t* fileName);
// An 8-bit RGB PNG with no chunks besides the image's own.
HRESULT VexaSavePng(const VexaSurfaceInfo& info, DWORD formatWord, const wchar_t* fileName);

// Creates or replaces the named file for binary writing; null when it cannot.
std::FILE* OpenImageFile(const wchar_t* fileName);

inline WORD SurfacePixel(const VexaSurfaceInfo& info, DWORD x, DWORD y)
{
    return info.pBuffer[ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep + ptrdiff_t(y) * info.lYStep];
}

}  // namespace vexa
