/** @file
 * Painting into windows: a rectangle of a device context (normally one from
 * CVexaSurface::GetDC) copied into a window's client area, for programs that
 * draw into their own windows without opening a display. x and y are client
 * coordinates; the copy is clipped to the client area and not scaled.
 *
 * Windows belong to the platform thread (VexaPlatform.h): call these from it. */
#ifndef VEXADRAW_PAINTING_H
#define VEXADRAW_PAINTING_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Copies the width x height rectangle at (sourceX, sourceY) of hdcSource to
 * (x, y) of hWnd's client area. All values are pixels.
 * @return VX_OK; E_INVALIDARG when hWnd is no window; VXERR_INVALIDSURFACE
 *         when the window's device context cannot be had or hdcSource is
 *         null (nothing is copied then). */
VXAPI HRESULT PaintOntoHandleExt(HWND hWnd, HDC hdcSource, LONG x, LONG y, LONG width, LONG height, LONG sourceX,
                                 LONG sourceY);
/** PaintOntoHandleExt() from the source's top-left corner (0, 0); same results. */
VXAPI HRESULT PaintOntoHandle(HWND hWnd, HDC hdcSource, LONG x, LONG y, LONG width, LONG height);
/** PaintOntoHandleExt() on the top-level window whose title is exactly
 * pszTitle; a title that names no window gives E_INVALIDARG. */
VXAPI HRESULT PaintOntoWindowExt(const WCHAR* pszTitle, HDC hdcSource, LONG x, LONG y, LONG width, LONG height,
                                 LONG sourceX, LONG sourceY);
/** PaintOntoWindowExt() from the source's top-left corner (0, 0); same results. */
VXAPI HRESULT PaintOntoWindow(const WCHAR* pszTitle, HDC hdcSource, LONG x, LONG y, LONG width, LONG height);

#ifdef __cplusplus
}
#endif

#endif
