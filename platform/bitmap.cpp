/*
 * Creates, finds and deletes bitmaps kept as heap objects on one linked list. A handle is the
 * address of its object, and lookups compare addresses along the list, so a dead handle is never
 * dereferenced. The list is guarded by the same handle lock as the device contexts. Pointers
 * handed out by the lookups outlive that lock and stay good only until the bitmap is deleted.
 */
#include "platform/bitmap.h"

#include "core/memory.h"
#include "platform/device_context.h"

namespace vexa::platform {

namespace {

struct Bitmap {
    BitmapDescription description;
    void* bits;
    Bitmap* next;
};

// Every live bitmap, so that a stale or foreign handle is recognised instead
// of being followed.
Bitmap* bitmaps = nullptr;

Bitmap* Find(HBITMAP handle)
{
    for (Bitmap* bitmap = bitmaps; bitmap; bitmap = bitmap->next)
        if (reinterpret_cast<HBITMAP>(bitmap) == handle) return bitmap;
    return nullptr;
}

// Rows of 16-bit pixels, each a whole number of 32-bit words.
int64_t RowBytes(const BitmapDescription& description) { return (int64_t{description.width} * 16 + 31) / 32 * 4; }

int64_t RowCount(const BitmapDescription& description)
{
    // Widened before negating, because the most negative LONG has no positive counterpart in 32
    // bits.
    return description.height < 0 ? -int64_t{description.height} : description.height;
}

}  // namespace

HBITMAP CreateDibSection(const BitmapDescription& description, void** bits)
{
    if (bits) *bits = nullptr;
    if (description.bitCount != 16 || description.width <= 0 || description.height == 0) return nullptr;
    // A row 3 pixels wide takes (48 + 31) / 32 = 2 words or 8 bytes, so 2 rows need an imageSize
    // of at least 16.
    if (RowBytes(description) * RowCount(description) > int64_t{description.imageSize}) return nullptr;

    Bitmap* bitmap = NewObject<Bitmap>();
    if (!bitmap) return nullptr;
    bitmap->description = description;
    bitmap->bits = AllocateBuffer(description.imageSize);
    if (!bitmap->bits) {
        delete bitmap;
        return nullptr;
    }
    const auto lock = LockHandles();
    bitmap->next = bitmaps;
    bitmaps = bitmap;
    if (bits) *bits = bitmap->bits;
    return reinterpret_cast<HBITMAP>(bitmap);
}

void DeleteBitmap(HBITMAP handle)
{
    const auto lock = LockHandles();
    for (Bitmap** link = &bitmaps; *link; link = &(*link)->next) {
        if (reinterpret_cast<HBITMAP>(*link) != handle) continue;
        Bitmap* bitmap = *link;
        *link = bitmap->next;
        // Contexts store only the handle, so one left selected could match a later bitmap
        // allocated at the same address.
        DeselectBitmap(handle);
        FreeBuffer(bitmap->bits);
        delete bitmap;
        return;
    }
}

const BitmapDescription* DescribeBitmap(HBITMAP handle)
{
    const auto lock = LockHandles();
    const Bitmap* bitmap = Find(handle);
    return bitmap ? &bitmap->description : nullptr;
}

void* BitmapBits(HBITMAP handle)
{
    const auto lock = LockHandles();
    const Bitmap* bitmap = Find(handle);
    return bitmap ? bitmap->bits : nullptr;
}

bool ViewBitmap(HBITMAP handle, PixelView* view)
{
    const auto lock = LockHandles();
    const Bitmap* bitmap = Find(handle);
    if (!bitmap) return false;
    const BitmapDescription& d = bitmap->description;
    const int64_t rowBytes = RowBytes(d), rows = RowCount(d);
    // A bitmap with a positive height stores its bottom row first.
    const bool bottomUp = d.height > 0;
    // For 4 rows of 8 bytes stored bottom row first, the top row starts at byte 24 and the pitch
    // is -8.
    const BYTE* top = static_cast<const BYTE*>(bitmap->bits) + (bottomUp ? (rows - 1) * rowBytes : 0);
    *view = PixelView{top, LONG(bottomUp ? -rowBytes : rowBytes), d.width, LONG(rows),
                      PixelLayout{d.bitCount, d.redMask, d.greenMask, d.blueMask}};
    return true;
}

}  // namespace vexa::platform
