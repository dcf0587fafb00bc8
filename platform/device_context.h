// Device contexts: memory contexts that hold a bitmap, and contexts of a
// window's client area or of the whole screen. Copies between them convert
// pixels to the destination's layout.
//
// The live contexts and bitmaps are kept in lists of the process, so that a
// stale or foreign handle is recognised; every function here and in
// bitmap.h takes the handle lock while it walks or changes them, so that
// contexts on different threads can make and drop their handles at once.
// A handle itself belongs to whoever made it: two threads must not use or
// delete the same one at once.
#pragma once

#include <mutex>

#include "platform/platform.h"

namespace vexa::platform {

// Held while the handle lists are read or changed; the same thread may take
// it again.
std::unique_lock<std::recursive_mutex> LockHandles();

// The screen's context; released with ReleaseDC.
HDC GetScreenDC();
// The client area's context; null when window is no window.
HDC GetWindowDC(HWND window);
bool ReleaseDC(HDC dc);

// A memory context compatible with dc (null: with the screen), holding no
// bitmap yet; deleted with DeleteDC, which leaves its bitmap alone.
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
bool SelectBitmap(HDC dc, HBITMAP bitmap);
// Takes bitmap out of every memory context that holds it.
void DeselectBitmap(HBITMAP bitmap);

// Copies width x height pixels from (sourceX, sourceY) of source, a memory
// context, to (x, y) of destination; both sides are clipped to what exists.
bool BitBlt(HDC destination, LONG x, LONG y, LONG width, LONG height, HDC source, LONG sourceX, LONG sourceY);
// Finishes drawing that a context still holds back; contexts here draw at
// once, so there is never any.
inline void Flush() {}

bool GetDCBitmap(HDC dc, VXDCBITMAP* bitmap);
DWORD DCCount();

}  // namespace vexa::platform
