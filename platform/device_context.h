// Device contexts: memory contexts that hold a bitmap, and contexts of a
// window's client area or of the whole screen. Copies between them convert
// pixels to the destination's layout.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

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
