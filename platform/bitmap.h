// Device-independent bitmaps: blocks of 16-bit pixels, rows top-down, with
// the colour masks that describe their layout. They hold the offscreen
// display's pixels and the copies that device contexts draw into.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

struct BitmapDescription {
    LONG width;
    LONG height;  // negative: rows top-down
    DWORD bitCount;
    DWORD redMask;
    DWORD greenMask;
    DWORD blueMask;
    DWORD imageSize;  // bytes of pixel memory
};

// Creates a 16-bit bitfield bitmap; returns null when the description is not
// one or the memory cannot be had. *bits receives the pixel memory.
HBITMAP CreateDibSection(const BitmapDescription& description, void** bits);
// Also takes the bitmap out of every device context it is selected into.
void DeleteBitmap(HBITMAP bitmap);
// Null for a handle that is no live bitmap.
const BitmapDescription* DescribeBitmap(HBITMAP bitmap);
void* BitmapBits(HBITMAP bitmap);
// The bitmap's pixels, top row first; false for a handle that is no bitmap.
bool ViewBitmap(HBITMAP bitmap, PixelView* view);

}  // namespace vexa::platform
