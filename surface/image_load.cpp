/*
 * Picks a decoder by the leading bytes: the 8-byte PNG signature first, then the letters BM, and
 * the platform's picture decoder for everything else.
 */
#include <png.h>

#include "surface/image_decoders.h"

namespace vexa {

HRESULT VexaLoadImage(const BYTE* data, DWORD size, DWORD dwFlags, CVexaSurface* surface)
{
    if (!data || size == 0) return E_INVALIDARG;
    if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) return VexaLoadPng(data, size, dwFlags, surface);
    if (size >= 14 && data[0] == 'B' && data[1] == 'M') return VexaLoadBmp(data, size, BmpForm::kFile, dwFlags, surface);
    return VexaLoadPicture(data, size, dwFlags, surface);
}

}  // namespace vexa
