// The flat functions of CVexaMaskSurface: each checks its handle and forwards.
#include <VexaDraw.h>

// Draws masks into a mask surface and reads mask IDs back from it. DrawMask and GetMaskID are
// overloaded by argument list, so each overload gets a flat name of its own: the bare names take a
// sprite, the Rect ones a rectangle and the Pixel ones a single point.
HRESULT CVexaMaskSurface_DrawMask(CVexaMaskSurface* mask, LONG x, LONG y, CVexaSurface* sprite, RECT* spriteRect,
                                  DWORD maskID)
{
    return mask ? mask->DrawMask(x, y, sprite, spriteRect, maskID) : E_INVALIDARG;
}

HRESULT CVexaMaskSurface_DrawMaskRect(CVexaMaskSurface* mask, RECT* rect, DWORD maskID)
{
    return mask ? mask->DrawMask(rect, maskID) : E_INVALIDARG;
}

HRESULT CVexaMaskSurface_DrawMaskPixel(CVexaMaskSurface* mask, LONG x, LONG y, DWORD maskID)
{
    return mask ? mask->DrawMask(x, y, maskID) : E_INVALIDARG;
}

HRESULT CVexaMaskSurface_GetMaskID(CVexaMaskSurface* mask, LONG x, LONG y, CVexaSurface* sprite, RECT* spriteRect,
                                   DWORD* maskID, POINT* point)
{
    return mask ? mask->GetMaskID(x, y, sprite, spriteRect, maskID, point) : E_INVALIDARG;
}

HRESULT CVexaMaskSurface_GetMaskIDRect(CVexaMaskSurface* mask, RECT* rect, DWORD* maskID, POINT* point)
{
    // The pixel form passes three arguments too; it is the leading RECT*, instead of two LONGs,
    // that picks this overload.
    return mask ? mask->GetMaskID(rect, maskID, point) : E_INVALIDARG;
}

HRESULT CVexaMaskSurface_GetMaskIDPixel(CVexaMaskSurface* mask, LONG x, LONG y, DWORD* maskID)
{
    return mask ? mask->GetMaskID(x, y, maskID) : E_INVALIDARG;
}
