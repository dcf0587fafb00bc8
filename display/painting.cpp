/*
 * Copies pixels from a source device context straight onto a window, found by handle or by title.
 * All four functions end in PaintOntoHandleExt; the shorter forms fill in a source origin of (0,
 * 0), and the title forms look the window up first.
 */
#include "VexaDraw.h"
#include "platform/device_context.h"

using namespace vexa;

HRESULT PaintOntoHandleExt(HWND hWnd, HDC hdcSource, LONG x, LONG y, LONG width, LONG height, LONG sourceX,
                           LONG sourceY)
{
    // The title forms pass on the lookup's result unchecked, so this is its only test.
    if (!platform::Current().Windows().IsWindow(hWnd)) return E_INVALIDARG;
    HDC window = platform::GetWindowDC(hWnd);
    if (!window) return VXERR_INVALIDSURFACE;
    // What the copy itself reports is not looked at: it clips silently.
    if (hdcSource) platform::BitBlt(window, x, y, width, height, hdcSource, sourceX, sourceY);
    // Reached with a null source too, so the window's context is given back on both paths.
    platform::ReleaseDC(window);
    return hdcSource ? VX_OK : VXERR_INVALIDSURFACE;
}

HRESULT PaintOntoHandle(HWND hWnd, HDC hdcSource, LONG x, LONG y, LONG width, LONG height)
{
    return PaintOntoHandleExt(hWnd, hdcSource, x, y, width, height, 0, 0);
}

HRESULT PaintOntoWindowExt(const WCHAR* pszTitle, HDC hdcSource, LONG x, LONG y, LONG width, LONG height,
                           LONG sourceX, LONG sourceY)
{
    return PaintOntoHandleExt(platform::Current().Windows().FindWindow(pszTitle), hdcSource, x, y, width, height,
                              sourceX, sourceY);
}

HRESULT PaintOntoWindow(const WCHAR* pszTitle, HDC hdcSource, LONG x, LONG y, LONG width, LONG height)
{
    return PaintOntoWindowExt(pszTitle, hdcSource, x, y, width, height, 0, 0);
}
