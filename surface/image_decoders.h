// Decoders that turn encoded image bytes into surfaces. Each creates the
// surface at the image's size with the caller's creation flags and writes the
// pixels through the surface's buffer; every input is treated as hostile.
#pragma once

#include "core/pixel_format.h"
#include "vexadraw/classes.h"

namespace vexa {

// A BMP either starts with its 14-byte file header or, as a bitmap resource,
// with the information header, its bits right after the colour table.
enum class BmpForm { kFile, kResource };

// PNG, then BMP in the file form, recognised by their first bytes; anything
// else goes to the platform's picture decoder.
HRESULT VexaLoadImage(const BYTE* data, DWORD size, DWORD dwFlags, CVexaSurface* surface);
HRESULT VexaLoadBmp(const BYTE* data, DWORD size, BmpForm form, DWORD dwFlags, CVexaSurface* surface);
HRESULT VexaLoadPng(const BYTE* data, DWORD size, DWORD dwFlags, CVexaSurface* surface);
// Through the platform's picture decoder (JPEG, GIF), drawn into the
// surface's device context over the surface's colour key.
HRESULT VexaLoadPicture(const BYTE* data, DWORD size, DWORD dwFlags, CVexaSurface* surface);
HRESULT VexaLoadPngRgba(const BYTE* data, DWORD size, DWORD dwFlags, CVexaRGBASurface* surface);

// Images from module resources, named by the low 16 bits of the identifier.
// 16-bit surfaces: a null or bitmap type reads a bitmap resource; another
// type is decoded as image data, or, when absent, read as a bitmap resource.
HRESULT VexaLoadResource(HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType, DWORD dwFlags,
                         CVexaSurface* surface);
// RGBA surfaces: a PNG under exactly that type; VXERR_INVALIDBITMAP when
// there is none or it is empty.
HRESULT VexaLoadResourceRgba(HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType, DWORD dwFlags,
                             CVexaRGBASurface* surface);

// Images whose pixel memory (pixelBytes per pixel, sides raised to even) or
// whose rows of rowBytes bytes, one or all of them, would not fit 32 bits.
bool ExceedsImageLimits(DWORD width, DWORD height, DWORD pixelBytes, uint64_t rowBytes);

}  // namespace vexa
