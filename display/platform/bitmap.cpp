/*
 * Implements bitmap handles as small heap objects that pair a description with the pixel buffer
 * they own; DeleteBitmap frees both, so pointers from BitmapBits and DescribeBitmap end with the
 * handle.
 */
#include "display/platform/bitmap.h"

#include <cstdlib>

#include "core/memory.h"

struct VXHBITMAP__ {
    vexa::platform::BitmapDescription description;
    void* bits;
};

namespace vexa::platform {

HBITMAP CreateDibSection(const BitmapDescription& description, void** bits)
{
    if (bits) *bits = nullptr;
    const int64_t width = description.width;
    // A height of -240 means 240 rows; widening before negating keeps the lowest 32-bit value from
    // overflowing.
    const int64_t rows = description.height < 0 ? -int64_t{description.height} : description.height;
    if (description.bitCount != 16 || width <= 0 || rows <= 0) return nullptr;
    // The caller's imageSize must hold every 16-bit pixel: 320x240 needs at least 153600 bytes.
    if (uint64_t(width) * uint64_t(rows) * 2 > description.imageSize) return nullptr;

    VXHBITMAP__* bitmap = NewObject<VXHBITMAP__>();
    if (!bitmap) return nullptr;
    bitmap->description = description;
    bitmap->bits = AllocateBuffer(description.imageSize);
    if (!bitmap->bits) {
        delete bitmap;
        return nullptr;
    }
    if (bits) *bits = bitmap->bits;
    return bitmap;
}

void DeleteBitmap(HBITMAP bitmap)
{
    if (!bitmap) return;
    FreeBuffer(bitmap->bits);
    delete bitmap;
}

const BitmapDescription* DescribeBitmap(HBITMAP bitmap) { return bitmap ? &bitmap->description : nullptr; }

void* BitmapBits(HBITMAP bitmap) { return bitmap ? bitmap->bits : nullptr; }

}  // namespace vexa::platform
