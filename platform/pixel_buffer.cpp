/*
 * Obtains and releases a pixel buffer's memory, working out the row pitch from width, pixel size
 * and padding.
 */
#include "platform/pixel_buffer.h"

#include <cstring>

#include "core/memory.h"

namespace vexa::platform {

bool PixelBuffer::Allocate(DWORD columns, DWORD rows, const PixelLayout& pixelLayout, DWORD padding)
{
    Free();
    // Padding is added before rounding up to 4: 3 columns of 16 bits with padding 0 need 6 bytes,
    // so 8.
    const uint64_t rowBytes = (uint64_t{columns} * BytesPerPixel(pixelLayout) + padding + 3) / 4 * 4;
    const uint64_t bytes = rowBytes * rows;
    if (columns == 0 || rows == 0 || bytes > 0x7FFFFFFF) return false;
    bits = static_cast<BYTE*>(AllocateBuffer(size_t(bytes)));
    if (!bits) return false;
    std::memset(bits, 0, size_t(bytes));
    pitch = LONG(rowBytes);
    width = columns;
    height = rows;
    layout = pixelLayout;
    return true;
}

void PixelBuffer::Free()
{
    FreeBuffer(bits);
    *this = PixelBuffer{};
}

}  // namespace vexa::platform
