#include "platform/pixel_buffer.h"

#include <cstring>

#include "core/memory.h"

namespace vexa::platform {

bool PixelBuffer::Allocate(DWORD width, DWORD height, const PixelLayout& pixelLayout, DWORD padding)
{
    Free();
    const uint64_t rowBytes = (uint64_t{width} * BytesPerPixel(pixelLayout) + padding + 3) / 4 * 4;
    const uint64_t bytes = rowBytes * height;
    if (width == 0 || height == 0 || bytes > 0x7FFFFFFF) return false;
    pBits = static_cast<BYTE*>(AllocateBuffer(size_t(bytes)));
    if (!pBits) return false;
    std::memset(pBits, 0, size_t(bytes));
    lPitch = LONG(rowBytes);
    dwWidth = width;
    dwHeight = height;
    layout = pixelLayout;
    return true;
}

void PixelBuffer::Free()
{
    FreeBuffer(pBits);
    *this = PixelBuffer{};
}

}  // namespace vexa::platform
