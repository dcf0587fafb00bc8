/* Painting into windows: a rectangle of a device context (normally one from
 * CVexaSurface::GetDC) copied into a window's client area, for programs that
 * draw into their own windows without opening a display. x and y are client
 * coordinates; the copy is clipped to the client area and not scaled. */
#ifndef VEXADRAW_PAINTING_H
#define VEXADRAW_PAINTING_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* E_INVALIDARG when hWnd is no window; VXERR_INVALIDSURFACE when the
 * window's device context cannot be had or hdcSource is null. */
VXAPI HRESULT PaintOntoHandleExt(HWND hWnd, HDC hdcSource, LONG x, LONG y, LONG width, LONG height, LONG sourceX,
                                 LONG sourceY);
VXAPI HRESULT PaintOntoHandle(HWND hWnd, HDC hdcSource, LONG x, LONG y, LONG width, LONG height);
/* The same on the window whose title is pszTitle. */
VXAPI HRESULT PaintOntoWindowExt(const WCHAR* pszTitle, HDC hdcSource, LONG x, LONG y, LONG width, LONG height,
                                 LONG sourceX, LONG sourceY);
VXAPI HRESULT PaintOntoWindow(const WCHAR* pszTitle, HDC hdcSource, LONG x, LONG y, LONG width, LONG height);

#ifdef __cplusplus
}
#endif

#endif
