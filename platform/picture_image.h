// The pixels a picture decoder produces, shared by the format decoders and
// the picture that draws them.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

// A picture pixel: the COLORREF in the low 24 bits, kOpaque set where the
// picture covers what lies beneath; 0 is transparent.
constexpr DWORD kOpaque = 0x01000000;

// Pictures are held at 4 bytes a pixel, and no larger than a surface side.
constexpr DWORD kMaxPictureSide = 65534;
constexpr uint64_t kMaxPictureBytes = 0x7FFFFFFF;

struct PictureImage {
    DWORD width = 0;
    DWORD height = 0;
    DWORD* pixels = nullptr;  // rows top-down, from AllocateArray
};

// Whether a block of width x height pixels stays within the limits above.
bool FitsPictureLimits(DWORD width, DWORD height);
// Allocates the pixels of a width x height picture, all transparent:
// VXERR_INVALIDBITMAP for a side of 0 or sizes beyond the limits above,
// E_OUTOFMEMORY.
HRESULT AllocatePicturePixels(DWORD width, DWORD height, PictureImage* image);

// Each decoder fills image, which the caller frees whatever the result.
HRESULT DecodeJpeg(const BYTE* data, DWORD size, PictureImage* image);
HRESULT DecodeGif(const BYTE* data, DWORD size, PictureImage* image);

}  // namespace vexa::platform
