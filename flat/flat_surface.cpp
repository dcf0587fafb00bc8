// The flat functions of CVexaSurface: each checks its handle and forwards.
#include <VexaDraw.h>

// Passes creation, pixel access, blitting, drawing and text on to a surface, which is the target
// of the drawing calls; sources, masks and fonts come in as further arguments. Displays, mask
// surfaces and fonts can be used here too, once their GetSurface function has converted the
// handle. Only the first handle is tested: a null source, rectangle or effects pointer goes on to
// the method, which decides what it means. Overloaded methods appear under several names, one for
// each argument list. No state is kept between calls.
HRESULT CVexaSurface_CreateSurface(CVexaSurface* surface, DWORD flags, DWORD width, DWORD height)
{
    return surface ? surface->CreateSurface(flags, width, height) : E_INVALIDARG;
}

// The single CVexaSurface* argument selects the overload that works from another surface, so no
// size or flags are given.
HRESULT CVexaSurface_CreateSurfaceFromSurface(CVexaSurface* surface, CVexaSurface* source)
{
    return surface ? surface->CreateSurface(source) : E_INVALIDARG;
}

DWORD CVexaSurface_GetWidth(CVexaSurface* surface)
{
    // Width and height are plain numbers, with no separate result. A null handle therefore gives
    // 0x80070057 cast to DWORD, which passes a test for nonzero.
    return surface ? surface->GetWidth() : static_cast<DWORD>(E_INVALIDARG);
}

DWORD CVexaSurface_GetHeight(CVexaSurface* surface)
{
    return surface ? surface->GetHeight() : static_cast<DWORD>(E_INVALIDARG);
}

HRESULT CVexaSurface_GetColorKey(CVexaSurface* surface, DWORD* colorKey)
{
    return surface ? surface->GetColorKey(colorKey) : E_INVALIDARG;
}

HRESULT CVexaSurface_SetColorKey(CVexaSurface* surface, DWORD colorKey)
{
    return surface ? surface->SetColorKey(colorKey) : E_INVALIDARG;
}

HRESULT CVexaSurface_GetClipper(CVexaSurface* surface, RECT* rect)
{
    return surface ? surface->GetClipper(rect) : E_INVALIDARG;
}

HRESULT CVexaSurface_SetClipper(CVexaSurface* surface, RECT* rect)
{
    return surface ? surface->SetClipper(rect) : E_INVALIDARG;
}

// The description is filled in by the method, so after a null handle desc holds whatever the
// caller left there. Each successful call is to be paired with CVexaSurface_ReleaseBuffer.
HRESULT CVexaSurface_GetBuffer(CVexaSurface* surface, VXBUFFERDESC* desc)
{
    return surface ? surface->GetBuffer(desc) : E_INVALIDARG;
}

HRESULT CVexaSurface_ReleaseBuffer(CVexaSurface* surface) { return surface ? surface->ReleaseBuffer() : E_INVALIDARG; }

HRESULT CVexaSurface_GetSurfaceFlags(CVexaSurface* surface, DWORD* flags)
{
    return surface ? surface->GetSurfaceFlags(flags) : E_INVALIDARG;
}

// The converted colour comes back through native, since the return value carries the result; a
// null surface leaves it unwritten. A surface is needed because the native form is asked of that
// surface.
HRESULT CVexaSurface_ColorrefToNative(CVexaSurface* surface, DWORD colorref, DWORD* native)
{
    return surface ? surface->ColorrefToNative(colorref, native) : E_INVALIDARG;
}

HRESULT CVexaSurface_NativeToColorref(CVexaSurface* surface, DWORD native, DWORD* colorref)
{
    return surface ? surface->NativeToColorref(native, colorref) : E_INVALIDARG;
}

// Takes a target point only, so there is no target size to give; CVexaSurface_Blt takes a target
// rectangle beside the source one.
HRESULT CVexaSurface_BltFast(CVexaSurface* surface, LONG x, LONG y, CVexaSurface* source, RECT* sourceRect,
                             DWORD flags, VXBLTFASTFX* fx)
{
    return surface ? surface->BltFast(x, y, source, sourceRect, flags, fx) : E_INVALIDARG;
}

// One source, one set of flags and one effects block serve the whole batch, and items must hold at
// least itemCount entries. With a null surface refusedItem is not written, so it must not be read
// as the index of an item.
HRESULT CVexaSurface_BltFastBatch(CVexaSurface* surface, CVexaSurface* source, const VXBLTBATCHITEM* items,
                                  DWORD itemCount, DWORD flags, VXBLTFASTFX* fx, DWORD* refusedItem)
{
    // The method takes the source first and the items after it, in the same order as the flat
    // function.
    return surface ? surface->BltFastBatch(source, items, itemCount, flags, fx, refusedItem) : E_INVALIDARG;
}

HRESULT CVexaSurface_Blt(CVexaSurface* surface, RECT* destRect, CVexaSurface* source, RECT* sourceRect, DWORD flags,
                         VXBLTFX* fx)
{
    return surface ? surface->Blt(destRect, source, sourceRect, flags, fx) : E_INVALIDARG;
}

HRESULT CVexaSurface_AlphaBltFast(CVexaSurface* surface, LONG x, LONG y, CVexaSurface* source, RECT* sourceRect,
                                  CVexaSurface* alpha, RECT* alphaRect, DWORD flags, VXALPHABLTFASTFX* fx)
{
    return surface ? surface->AlphaBltFast(x, y, source, sourceRect, alpha, alphaRect, flags, fx) : E_INVALIDARG;
}

// Has its own name because the overload differs in the type of source: an RGBA surface comes
// without the separate alpha surface and rectangle that CVexaSurface_AlphaBltFast takes.
HRESULT CVexaSurface_AlphaBltFastRgba(CVexaSurface* surface, LONG x, LONG y, CVexaRGBASurface* source,
                                      RECT* sourceRect, DWORD flags, VXALPHABLTFASTFX* fx)
{
    return surface ? surface->AlphaBltFast(x, y, source, sourceRect, flags, fx) : E_INVALIDARG;
}

HRESULT CVexaSurface_AlphaBlt(CVexaSurface* surface, RECT* destRect, CVexaSurface* source, RECT* sourceRect,
                              CVexaSurface* alpha, RECT* alphaRect, DWORD flags, VXALPHABLTFX* fx)
{
    return surface ? surface->AlphaBlt(destRect, source, sourceRect, alpha, alphaRect, flags, fx) : E_INVALIDARG;
}

// The rectangle form of the RGBA blit; the type of source again selects the overload that has no
// alpha arguments.
HRESULT CVexaSurface_AlphaBltRgba(CVexaSurface* surface, RECT* destRect, CVexaRGBASurface* source,
                                  RECT* sourceRect, DWORD flags, VXALPHABLTFX* fx)
{
    return surface ? surface->AlphaBlt(destRect, source, sourceRect, flags, fx) : E_INVALIDARG;
}

HRESULT CVexaSurface_GetPixel(CVexaSurface* surface, LONG x, LONG y, DWORD* color)
{
    return surface ? surface->GetPixel(x, y, color) : E_INVALIDARG;
}

HRESULT CVexaSurface_SetPixel(CVexaSurface* surface, LONG x, LONG y, DWORD color)
{
    return surface ? surface->SetPixel(x, y, color) : E_INVALIDARG;
}

// The array form passes its length in elements and the size of one element along with it, while
// the list form below passes only its first node. Both reach SetPixels, told apart by the pointer
// type.
HRESULT CVexaSurface_SetPixelsArray(CVexaSurface* surface, VXPIXEL* pixels, DWORD elementSize, DWORD elements,
                                    DWORD flags)
{
    return surface ? surface->SetPixels(pixels, elementSize, elements, flags) : E_INVALIDARG;
}

HRESULT CVexaSurface_SetPixelsList(CVexaSurface* surface, VXPIXELNODE* nodes, DWORD flags)
{
    return surface ? surface->SetPixels(nodes, flags) : E_INVALIDARG;
}

HRESULT CVexaSurface_DrawLine(CVexaSurface* surface, LONG x1, LONG y1, LONG x2, LONG y2, DWORD color, DWORD flags,
                              VXLINEFX* fx)
{
    return surface ? surface->DrawLine(x1, y1, x2, y2, color, flags, fx) : E_INVALIDARG;
}

HRESULT CVexaSurface_DrawRect(CVexaSurface* surface, RECT* rect, DWORD color, DWORD flags, VXLINEFX* fx)
{
    return surface ? surface->DrawRect(rect, color, flags, fx) : E_INVALIDARG;
}

HRESULT CVexaSurface_FillRect(CVexaSurface* surface, RECT* rect, DWORD color, DWORD flags, VXFILLRECTFX* fx)
{
    return surface ? surface->FillRect(rect, color, flags, fx) : E_INVALIDARG;
}

HRESULT CVexaSurface_GradientRect(CVexaSurface* surface, RECT* rect, CVexaGradient* gradient, DWORD flags,
                                  VXGRADIENTRECTFX* fx)
{
    return surface ? surface->GradientRect(rect, gradient, flags, fx) : E_INVALIDARG;
}

// Carries two sets of options: flags and fx for the text itself, bltFastFlags and bltFastFx for
// the blits. Empty text is refused with E_INVALIDARG, and a font on which CreateFont has not
// succeeded gives VXERR_NOTINITIALIZED.
HRESULT CVexaSurface_DrawText(CVexaSurface* surface, LONG x, LONG y, const wchar_t* text, CVexaBitmapFont* font,
                              DWORD flags, VXDRAWTEXTFX* fx, DWORD bltFastFlags, VXBLTFASTFX* bltFastFx)
{
    return surface ? surface->DrawText(x, y, text, font, flags, fx, bltFastFlags, bltFastFx) : E_INVALIDARG;
}

// Each surface comes with its own position and rectangle, and the handle in first place is the one
// whose method runs. The point is not written when that handle is null.
HRESULT CVexaSurface_Intersect(CVexaSurface* surface, LONG x1, LONG y1, RECT* rect1, CVexaSurface* other, LONG x2,
                               LONG y2, RECT* rect2, POINT* intersection)
{
    return surface ? surface->Intersect(x1, y1, rect1, other, x2, y2, rect2, intersection) : E_INVALIDARG;
}

// The device context arrives through dc and is later handed back by value to
// CVexaSurface_ReleaseDC, on the same surface.
HRESULT CVexaSurface_GetDC(CVexaSurface* surface, HDC* dc) { return surface ? surface->GetDC(dc) : E_INVALIDARG; }

HRESULT CVexaSurface_ReleaseDC(CVexaSurface* surface, HDC dc)
{
    return surface ? surface->ReleaseDC(dc) : E_INVALIDARG;
}

HRESULT CVexaSurface_LockVideoSurface(CVexaSurface* surface)
{
    return surface ? surface->LockVideoSurface() : E_INVALIDARG;
}

HRESULT CVexaSurface_UnlockVideoSurface(CVexaSurface* surface)
{
    return surface ? surface->UnlockVideoSurface() : E_INVALIDARG;
}
