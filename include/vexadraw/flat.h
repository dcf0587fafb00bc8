/** @file
 * The flat interface: every class operation as a plain function over
 * handles, for callers that cannot use the classes (C among them).
 *
 * A handle is the address of the object. In C++ it is the class pointer
 * itself, so class objects and handles mix freely and a derived handle
 * converts to its base handle. In C each class is an incomplete struct of
 * the same name; a CVexaDisplay, CVexaMaskSurface or CVexaBitmapFont handle
 * is passed where a CVexaSurface handle is expected through the GetSurface
 * function of its class, and a CVexaCursor handle where a CVexaRGBASurface
 * handle is expected through CVexaCursor_GetRGBASurface (or a cast: the base
 * part lies at the object's own address).
 *
 * Rules every function follows:
 * - A null first handle returns E_INVALIDARG and does nothing else. The
 *   functions that return a value instead of a result say below what a null
 *   handle gives. Further handles are checked by the operation itself.
 * - _Create returns the new object, or null when memory runs out or the
 *   context handle is null (an object without its context cannot work).
 * - _Destroy returns E_INVALIDARG for a null handle, else destroys the object
 *   and returns VX_OK; the handle is invalid from then on.
 * - Otherwise a function returns exactly what its method returns; the method
 *   documents the arguments, their units and ranges, and the result codes. */
#ifndef VEXADRAW_FLAT_H
#define VEXADRAW_FLAT_H

#include "constants.h"
#include "drawing.h"
#include "results.h"
#include "system.h"
#include "types.h"
#include "vfs_records.h"

#ifdef __cplusplus
#include "classes.h"
#include "vfs.h"
extern "C" {
#else
typedef struct CVexaDraw CVexaDraw;
typedef struct CVexaSurface CVexaSurface;
typedef struct CVexaDisplay CVexaDisplay;
typedef struct CVexaMaskSurface CVexaMaskSurface;
typedef struct CVexaBitmapFont CVexaBitmapFont;
typedef struct CVexaRGBASurface CVexaRGBASurface;
typedef struct CVexaCursor CVexaCursor;
typedef struct CVexaGradient CVexaGradient;
typedef struct CVexaInput CVexaInput;
typedef struct CVexaTimer CVexaTimer;
typedef struct CVexaVFS CVexaVFS;
typedef struct CVexaFileBuffer CVexaFileBuffer;
typedef struct CVexaFileStream CVexaFileStream;
#endif

/* Object life */
/** Creates a library context (CVexaDraw::CVexaDraw()); null when memory runs out or the context could not be
 * initialised. */
VXAPI CVexaDraw* CVexaDraw_Create(void);
/** Destroys a context; destroy its objects first. */
VXAPI HRESULT CVexaDraw_Destroy(CVexaDraw* draw);

/** Creates a CVexaSurface of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaSurface* CVexaSurface_Create(CVexaDraw* draw);
/** Destroys the CVexaSurface; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaSurface_Destroy(CVexaSurface* surface);
/** Creates a CVexaDisplay of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaDisplay* CVexaDisplay_Create(CVexaDraw* draw);
/** Destroys the CVexaDisplay; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaDisplay_Destroy(CVexaDisplay* display);
/** Creates a CVexaMaskSurface of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaMaskSurface* CVexaMaskSurface_Create(CVexaDraw* draw);
/** Destroys the CVexaMaskSurface; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaMaskSurface_Destroy(CVexaMaskSurface* mask);
/** Creates a CVexaBitmapFont of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaBitmapFont* CVexaBitmapFont_Create(CVexaDraw* draw);
/** Destroys the CVexaBitmapFont; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaBitmapFont_Destroy(CVexaBitmapFont* font);
/** Creates a CVexaRGBASurface of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaRGBASurface* CVexaRGBASurface_Create(CVexaDraw* draw);
/** Destroys the CVexaRGBASurface; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaRGBASurface_Destroy(CVexaRGBASurface* surface);
/** Creates a CVexaCursor of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaCursor* CVexaCursor_Create(CVexaDraw* draw);
/** Destroys the CVexaCursor; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaCursor_Destroy(CVexaCursor* cursor);
/** Creates a CVexaGradient of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaGradient* CVexaGradient_Create(CVexaDraw* draw);
/** Creates a gradient and makes its ramp (CVexaGradient::CreateGradient()); null when memory runs out or draw is
 * null. The result of CreateGradient is not reported: CVexaGradient_GetNumPixels() gives 0 when the ramp was not
 * made. */
VXAPI CVexaGradient* CVexaGradient_CreateWithParameters(CVexaDraw* draw, DWORD numPixels, DWORD firstColor,
                                                        DWORD lastColor);
/** Destroys the CVexaGradient; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaGradient_Destroy(CVexaGradient* gradient);
/** Creates a CVexaInput of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaInput* CVexaInput_Create(CVexaDraw* draw);
/** Destroys the CVexaInput; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaInput_Destroy(CVexaInput* input);
/** Creates a CVexaTimer of the context draw; null when memory runs out or draw is null. */
VXAPI CVexaTimer* CVexaTimer_Create(CVexaDraw* draw);
/** Destroys the CVexaTimer; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaTimer_Destroy(CVexaTimer* timer);
/** Creates an archive object holding no archive; null when memory runs out. */
VXAPI CVexaVFS* CVexaVFS_Create(void);
/** Destroys the CVexaVFS; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaVFS_Destroy(CVexaVFS* vfs);
/** Creates a closed file buffer; null when memory runs out. */
VXAPI CVexaFileBuffer* CVexaFileBuffer_Create(void);
/** Destroys the CVexaFileBuffer; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaFileBuffer_Destroy(CVexaFileBuffer* file);
/** Creates a closed file stream; null when memory runs out. */
VXAPI CVexaFileStream* CVexaFileStream_Create(void);
/** Destroys the CVexaFileStream; E_INVALIDARG for a null handle, else VX_OK. */
VXAPI HRESULT CVexaFileStream_Destroy(CVexaFileStream* file);

/** The same object as a CVexaSurface handle; null gives null. */
VXAPI CVexaSurface* CVexaDisplay_GetSurface(CVexaDisplay* display);
/** The same object as a CVexaSurface handle; null gives null. */
VXAPI CVexaSurface* CVexaMaskSurface_GetSurface(CVexaMaskSurface* mask);
/** The same object as a CVexaSurface handle; null gives null. */
VXAPI CVexaSurface* CVexaBitmapFont_GetSurface(CVexaBitmapFont* font);
/** The same object as a CVexaRGBASurface handle; null gives null. */
VXAPI CVexaRGBASurface* CVexaCursor_GetRGBASurface(CVexaCursor* cursor);

/* CVexaSurface */
/** CVexaSurface::CreateSurface(DWORD, DWORD, DWORD): creates, recreates or frees (0 x 0) the pixel memory. */
VXAPI HRESULT CVexaSurface_CreateSurface(CVexaSurface* surface, DWORD flags, DWORD width, DWORD height);
/** CVexaSurface::CreateSurface(CVexaSurface*): a copy of source. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromSurface(CVexaSurface* surface, CVexaSurface* source);
/** CVexaSurface::CreateSurface(DWORD, BYTE*, DWORD): from an encoded image of size bytes at data. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromMem(CVexaSurface* surface, DWORD flags, BYTE* data, DWORD size);
/** CVexaSurface::CreateSurface(DWORD, const wchar_t*): from an image file. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromFile(CVexaSurface* surface, DWORD flags, const wchar_t* fileName);
/** CVexaSurface::CreateSurface(DWORD, CVexaVFS*, const wchar_t*): from a file inside an archive. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromVFS(CVexaSurface* surface, DWORD flags, CVexaVFS* vfs,
                                                const wchar_t* path);
/** CVexaSurface::CreateSurface(DWORD, CVexaFileStream*): from an archive file already open. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromVFSFile(CVexaSurface* surface, DWORD flags, CVexaFileStream* file);
/** CVexaSurface::SaveSurface() through a handle. */
VXAPI HRESULT CVexaSurface_SaveSurface(CVexaSurface* surface, const wchar_t* fileName, DWORD flags);
/** CVexaSurface::GetWidth(); a null handle gives 0x80070057 in place of the width. */
VXAPI DWORD CVexaSurface_GetWidth(CVexaSurface* surface);
/** CVexaSurface::GetHeight(); a null handle gives 0x80070057 in place of the height. */
VXAPI DWORD CVexaSurface_GetHeight(CVexaSurface* surface);
/** CVexaSurface::GetColorKey() through a handle. */
VXAPI HRESULT CVexaSurface_GetColorKey(CVexaSurface* surface, DWORD* colorKey);
/** CVexaSurface::SetColorKey() through a handle. */
VXAPI HRESULT CVexaSurface_SetColorKey(CVexaSurface* surface, DWORD colorKey);
/** CVexaSurface::GetClipper() through a handle. */
VXAPI HRESULT CVexaSurface_GetClipper(CVexaSurface* surface, RECT* rect);
/** CVexaSurface::SetClipper() through a handle. */
VXAPI HRESULT CVexaSurface_SetClipper(CVexaSurface* surface, RECT* rect);
/** CVexaSurface::GetBuffer() through a handle. */
VXAPI HRESULT CVexaSurface_GetBuffer(CVexaSurface* surface, VXBUFFERDESC* desc);
/** CVexaSurface::ReleaseBuffer() through a handle. */
VXAPI HRESULT CVexaSurface_ReleaseBuffer(CVexaSurface* surface);
/** CVexaSurface::GetSurfaceFlags() through a handle. */
VXAPI HRESULT CVexaSurface_GetSurfaceFlags(CVexaSurface* surface, DWORD* flags);
/** CVexaSurface::ColorrefToNative() through a handle. */
VXAPI HRESULT CVexaSurface_ColorrefToNative(CVexaSurface* surface, DWORD colorref, DWORD* native);
/** CVexaSurface::NativeToColorref() through a handle. */
VXAPI HRESULT CVexaSurface_NativeToColorref(CVexaSurface* surface, DWORD native, DWORD* colorref);
/** CVexaSurface::GetDC() through a handle. */
VXAPI HRESULT CVexaSurface_GetDC(CVexaSurface* surface, HDC* dc);
/** CVexaSurface::ReleaseDC() through a handle. */
VXAPI HRESULT CVexaSurface_ReleaseDC(CVexaSurface* surface, HDC dc);
/** CVexaSurface::LockVideoSurface() through a handle. */
VXAPI HRESULT CVexaSurface_LockVideoSurface(CVexaSurface* surface);
/** CVexaSurface::UnlockVideoSurface() through a handle. */
VXAPI HRESULT CVexaSurface_UnlockVideoSurface(CVexaSurface* surface);
/** CVexaSurface::BltFast() through a handle. */
VXAPI HRESULT CVexaSurface_BltFast(CVexaSurface* surface, LONG x, LONG y, CVexaSurface* source, RECT* sourceRect,
                                   DWORD flags, VXBLTFASTFX* fx);
/** CVexaSurface::BltFastBatch: items drawn from source, each as its own
 * CVexaSurface_BltFast would draw it, checked before the first is drawn; see
 * the method for the results. A null surface handle returns E_INVALIDARG and
 * leaves refusedItem untouched. */
VXAPI HRESULT CVexaSurface_BltFastBatch(CVexaSurface* surface, CVexaSurface* source, const VXBLTBATCHITEM* items,
                                        DWORD itemCount, DWORD flags, VXBLTFASTFX* fx, DWORD* refusedItem);
/** CVexaSurface::Blt() through a handle. */
VXAPI HRESULT CVexaSurface_Blt(CVexaSurface* surface, RECT* destRect, CVexaSurface* source, RECT* sourceRect,
                               DWORD flags, VXBLTFX* fx);
/** CVexaSurface::AlphaBltFast(LONG, LONG, CVexaSurface*, RECT*, CVexaSurface*, RECT*, DWORD, _VXALPHABLTFASTFX*):
 * per-pixel alpha from an alpha surface, unscaled. */
VXAPI HRESULT CVexaSurface_AlphaBltFast(CVexaSurface* surface, LONG x, LONG y, CVexaSurface* source,
                                        RECT* sourceRect, CVexaSurface* alpha, RECT* alphaRect, DWORD flags,
                                        VXALPHABLTFASTFX* fx);
/** CVexaSurface::AlphaBltFast(LONG, LONG, CVexaRGBASurface*, RECT*, DWORD, _VXALPHABLTFASTFX*): per-pixel alpha
 * from an RGBA surface, unscaled. */
VXAPI HRESULT CVexaSurface_AlphaBltFastRgba(CVexaSurface* surface, LONG x, LONG y, CVexaRGBASurface* source,
                                            RECT* sourceRect, DWORD flags, VXALPHABLTFASTFX* fx);
/** CVexaSurface::AlphaBlt(RECT*, CVexaSurface*, RECT*, CVexaSurface*, RECT*, DWORD, _VXALPHABLTFX*): per-pixel
 * alpha from an alpha surface, stretched. */
VXAPI HRESULT CVexaSurface_AlphaBlt(CVexaSurface* surface, RECT* destRect, CVexaSurface* source, RECT* sourceRect,
                                    CVexaSurface* alpha, RECT* alphaRect, DWORD flags, VXALPHABLTFX* fx);
/** CVexaSurface::AlphaBlt(RECT*, CVexaRGBASurface*, RECT*, DWORD, _VXALPHABLTFX*): per-pixel alpha from an RGBA
 * surface, stretched. */
VXAPI HRESULT CVexaSurface_AlphaBltRgba(CVexaSurface* surface, RECT* destRect, CVexaRGBASurface* source,
                                        RECT* sourceRect, DWORD flags, VXALPHABLTFX* fx);
/** CVexaSurface::GetPixel() through a handle. */
VXAPI HRESULT CVexaSurface_GetPixel(CVexaSurface* surface, LONG x, LONG y, DWORD* color);
/** CVexaSurface::SetPixel() through a handle. */
VXAPI HRESULT CVexaSurface_SetPixel(CVexaSurface* surface, LONG x, LONG y, DWORD color);
/** CVexaSurface::SetPixels(_VXPIXEL*, DWORD, DWORD, DWORD): an array of pixel records. */
VXAPI HRESULT CVexaSurface_SetPixelsArray(CVexaSurface* surface, VXPIXEL* pixels, DWORD elementSize,
                                          DWORD elements, DWORD flags);
/** CVexaSurface::SetPixels(_VXPIXELNODE*, DWORD): a list of pixel records. */
VXAPI HRESULT CVexaSurface_SetPixelsList(CVexaSurface* surface, VXPIXELNODE* nodes, DWORD flags);
/** CVexaSurface::DrawLine() through a handle. */
VXAPI HRESULT CVexaSurface_DrawLine(CVexaSurface* surface, LONG x1, LONG y1, LONG x2, LONG y2, DWORD color,
                                    DWORD flags, VXLINEFX* fx);
/** CVexaSurface::DrawRect() through a handle. */
VXAPI HRESULT CVexaSurface_DrawRect(CVexaSurface* surface, RECT* rect, DWORD color, DWORD flags, VXLINEFX* fx);
/** CVexaSurface::FillRect() through a handle. */
VXAPI HRESULT CVexaSurface_FillRect(CVexaSurface* surface, RECT* rect, DWORD color, DWORD flags,
                                    VXFILLRECTFX* fx);
/** CVexaSurface::GradientRect() through a handle. */
VXAPI HRESULT CVexaSurface_GradientRect(CVexaSurface* surface, RECT* rect, CVexaGradient* gradient, DWORD flags,
                                        VXGRADIENTRECTFX* fx);
/** CVexaSurface::DrawText() through a handle. */
VXAPI HRESULT CVexaSurface_DrawText(CVexaSurface* surface, LONG x, LONG y, const wchar_t* text,
                                    CVexaBitmapFont* font, DWORD flags, VXDRAWTEXTFX* fx, DWORD bltFastFlags,
                                    VXBLTFASTFX* bltFastFx);
/** CVexaSurface::Intersect() through a handle. */
VXAPI HRESULT CVexaSurface_Intersect(CVexaSurface* surface, LONG x1, LONG y1, RECT* rect1, CVexaSurface* other,
                                     LONG x2, LONG y2, RECT* rect2, POINT* intersection);

/* CVexaRGBASurface */
/** CVexaRGBASurface::CreateSurface(DWORD, DWORD, DWORD): creates, recreates or frees (0 x 0) the pixel memory. */
VXAPI HRESULT CVexaRGBASurface_CreateSurface(CVexaRGBASurface* surface, DWORD flags, DWORD width, DWORD height);
/** CVexaRGBASurface::CreateSurface(CVexaRGBASurface*): a copy of source. */
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromSurface(CVexaRGBASurface* surface, CVexaRGBASurface* source);
/** CVexaRGBASurface::CreateSurface(DWORD, BYTE*, DWORD): from a PNG image of size bytes at data. */
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromMem(CVexaRGBASurface* surface, DWORD flags, BYTE* data,
                                                    DWORD size);
/** CVexaRGBASurface::CreateSurface(DWORD, const wchar_t*): from a PNG file. */
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromFile(CVexaRGBASurface* surface, DWORD flags,
                                                     const wchar_t* fileName);
/** CVexaRGBASurface::CreateSurface(DWORD, CVexaVFS*, const wchar_t*): from a PNG file inside an archive. */
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromVFS(CVexaRGBASurface* surface, DWORD flags, CVexaVFS* vfs,
                                                    const wchar_t* path);
/** CVexaRGBASurface::CreateSurface(DWORD, CVexaFileStream*): from an archive file already open. */
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromVFSFile(CVexaRGBASurface* surface, DWORD flags,
                                                        CVexaFileStream* file);
/** CVexaRGBASurface::FreeSurface() through a handle. */
VXAPI HRESULT CVexaRGBASurface_FreeSurface(CVexaRGBASurface* surface);
/** CVexaRGBASurface::GetWidth(); a null handle gives 0x80070057 in place of the width. */
VXAPI DWORD CVexaRGBASurface_GetWidth(CVexaRGBASurface* surface);
/** CVexaRGBASurface::GetHeight(); a null handle gives 0x80070057 in place of the height. */
VXAPI DWORD CVexaRGBASurface_GetHeight(CVexaRGBASurface* surface);
/** CVexaRGBASurface::GetBuffer() through a handle. */
VXAPI HRESULT CVexaRGBASurface_GetBuffer(CVexaRGBASurface* surface, VXBUFFERDESC* desc);
/** CVexaRGBASurface::ReleaseBuffer() through a handle. */
VXAPI HRESULT CVexaRGBASurface_ReleaseBuffer(CVexaRGBASurface* surface);

/* CVexaMaskSurface */
/** CVexaMaskSurface::DrawMask(LONG, LONG, CVexaSurface*, RECT*, DWORD): marks the pixels under a sprite. */
VXAPI HRESULT CVexaMaskSurface_DrawMask(CVexaMaskSurface* mask, LONG x, LONG y, CVexaSurface* sprite,
                                        RECT* spriteRect, DWORD maskID);
/** CVexaMaskSurface::DrawMask(RECT*, DWORD): marks a rectangle. */
VXAPI HRESULT CVexaMaskSurface_DrawMaskRect(CVexaMaskSurface* mask, RECT* rect, DWORD maskID);
/** CVexaMaskSurface::DrawMask(LONG, LONG, DWORD): marks a pixel. */
VXAPI HRESULT CVexaMaskSurface_DrawMaskPixel(CVexaMaskSurface* mask, LONG x, LONG y, DWORD maskID);
/** CVexaMaskSurface::GetMaskID(LONG, LONG, CVexaSurface*, RECT*, DWORD*, POINT*): the first region under a sprite. */
VXAPI HRESULT CVexaMaskSurface_GetMaskID(CVexaMaskSurface* mask, LONG x, LONG y, CVexaSurface* sprite,
                                         RECT* spriteRect, DWORD* maskID, POINT* point);
/** CVexaMaskSurface::GetMaskID(RECT*, DWORD*, POINT*): the first region inside a rectangle. */
VXAPI HRESULT CVexaMaskSurface_GetMaskIDRect(CVexaMaskSurface* mask, RECT* rect, DWORD* maskID, POINT* point);
/** CVexaMaskSurface::GetMaskID(LONG, LONG, DWORD*): the region at a pixel. */
VXAPI HRESULT CVexaMaskSurface_GetMaskIDPixel(CVexaMaskSurface* mask, LONG x, LONG y, DWORD* maskID);

/* CVexaDisplay */
/** CVexaDisplay::OpenDisplay() through a handle. */
VXAPI HRESULT CVexaDisplay_OpenDisplay(CVexaDisplay* display, DWORD flags, HWND window, DWORD width, DWORD height,
                                       DWORD windowWidth, DWORD windowHeight, DWORD bitsPerPixel,
                                       DWORD refreshRate);
/** CVexaDisplay::OpenDisplay() on the top-level window titled exactly windowTitle; E_INVALIDARG when there is
 * none (or the title is null). */
VXAPI HRESULT CVexaDisplay_OpenDisplayByName(CVexaDisplay* display, DWORD flags, const wchar_t* windowTitle,
                                             DWORD width, DWORD height, DWORD windowWidth, DWORD windowHeight,
                                             DWORD bitsPerPixel, DWORD refreshRate);
/** CVexaDisplay::CreateOffscreenDisplay() through a handle. */
VXAPI HRESULT CVexaDisplay_CreateOffscreenDisplay(CVexaDisplay* display, DWORD flags, DWORD width, DWORD height);
/** CVexaDisplay::CloseDisplay() through a handle. */
VXAPI HRESULT CVexaDisplay_CloseDisplay(CVexaDisplay* display);
/** CVexaDisplay::Flip() through a handle. */
VXAPI HRESULT CVexaDisplay_Flip(CVexaDisplay* display);
/** CVexaDisplay::PresentQuarterSize() through a handle. */
VXAPI HRESULT CVexaDisplay_PresentQuarterSize(CVexaDisplay* display, CVexaSurface* surface);
/** CVexaDisplay::SetDisplayMode() through a handle. */
VXAPI HRESULT CVexaDisplay_SetDisplayMode(CVexaDisplay* display, DWORD mode);
/** CVexaDisplay::GetDisplayMode() through a handle. */
VXAPI HRESULT CVexaDisplay_GetDisplayMode(CVexaDisplay* display, DWORD* mode);
/** CVexaDisplay::GetBackBuffer(); null for a null handle. */
VXAPI CVexaSurface* CVexaDisplay_GetBackBuffer(CVexaDisplay* display);
/** CVexaDisplay::GetSystemFont(); null for a null handle. */
VXAPI CVexaBitmapFont* CVexaDisplay_GetSystemFont(CVexaDisplay* display);
/** CVexaDisplay::GetSystemFontBorder(); null for a null handle. */
VXAPI CVexaBitmapFont* CVexaDisplay_GetSystemFontBorder(CVexaDisplay* display);
/** CVexaDisplay::GetDirectDrawInterface(); null for a null handle. */
VXAPI void* CVexaDisplay_GetDirectDrawInterface(CVexaDisplay* display);
/** CVexaDisplay::GetDirectDrawPrimarySurface(); null for a null handle. */
VXAPI void* CVexaDisplay_GetDirectDrawPrimarySurface(CVexaDisplay* display);
/** CVexaDisplay::RenderSystemFont() through a handle. */
VXAPI HRESULT CVexaDisplay_RenderSystemFont(CVexaDisplay* display, DWORD color);
/** CVexaDisplay::DrawDisplayInformation() through a handle. */
VXAPI HRESULT CVexaDisplay_DrawDisplayInformation(CVexaDisplay* display, CVexaSurface* target,
                                                  CVexaBitmapFont* font);
/** CVexaDisplay::SuspendDisplay() through a handle. */
VXAPI HRESULT CVexaDisplay_SuspendDisplay(CVexaDisplay* display);
/** CVexaDisplay::ResumeDisplay() through a handle. */
VXAPI HRESULT CVexaDisplay_ResumeDisplay(CVexaDisplay* display);
/** CVexaDisplay::SurfacesAreLost() through a handle. */
VXAPI HRESULT CVexaDisplay_SurfacesAreLost(CVexaDisplay* display);
/** CVexaDisplay::RestoreAllVideoSurfaces() through a handle. */
VXAPI HRESULT CVexaDisplay_RestoreAllVideoSurfaces(CVexaDisplay* display);
/** CVexaDisplay::GetMonitorFrequency() through a handle. */
VXAPI HRESULT CVexaDisplay_GetMonitorFrequency(CVexaDisplay* display, DWORD* frequency);
/** CVexaDisplay::GetAvailableVidMem() through a handle. */
VXAPI HRESULT CVexaDisplay_GetAvailableVidMem(CVexaDisplay* display, DWORD flags, DWORD* totalMemory,
                                             DWORD* freeMemory);
/** CVexaDisplay::GetHWStatus() through a handle. */
VXAPI HRESULT CVexaDisplay_GetHWStatus(CVexaDisplay* display, DWORD* status);
/** CVexaDisplay::DeviceToLogical(RECT*): a rectangle from window to back-buffer coordinates. */
VXAPI HRESULT CVexaDisplay_DeviceToLogicalRect(CVexaDisplay* display, RECT* rect);
/** CVexaDisplay::DeviceToLogical(POINT*): a point from window to back-buffer coordinates. */
VXAPI HRESULT CVexaDisplay_DeviceToLogicalPoint(CVexaDisplay* display, POINT* point);

/* CVexaBitmapFont */
/** CVexaBitmapFont::CreateFont() through a handle. */
VXAPI HRESULT CVexaBitmapFont_CreateFont(CVexaBitmapFont* font, const wchar_t* characters, DWORD colorKey,
                                         DWORD flags, VXFONTFX* fx);
/** CVexaBitmapFont::SetKerning() through a handle. */
VXAPI HRESULT CVexaBitmapFont_SetKerning(CVexaBitmapFont* font, wchar_t first, wchar_t second, LONG offset);
/** CVexaBitmapFont::GetStringWidth() through a handle. */
VXAPI HRESULT CVexaBitmapFont_GetStringWidth(CVexaBitmapFont* font, const wchar_t* text, DWORD* width);
/** CVexaBitmapFont::GetCharWidth() through a handle. */
VXAPI HRESULT CVexaBitmapFont_GetCharWidth(CVexaBitmapFont* font, wchar_t character, DWORD* width);
/** CVexaBitmapFont::GetSpacing() through a handle. */
VXAPI HRESULT CVexaBitmapFont_GetSpacing(CVexaBitmapFont* font, wchar_t first, wchar_t second, DWORD* spacing);

/* CVexaCursor */
/** CVexaCursor::CreateCursor() through a handle. */
VXAPI HRESULT CVexaCursor_CreateCursor(CVexaCursor* cursor, DWORD flags, DWORD numFrames, DWORD duration);
/** CVexaCursor::SetHotSpot() through a handle. */
VXAPI HRESULT CVexaCursor_SetHotSpot(CVexaCursor* cursor, LONG x, LONG y);
/** CVexaCursor::SetFrameIndex() through a handle. */
VXAPI HRESULT CVexaCursor_SetFrameIndex(CVexaCursor* cursor, DWORD index);
/** CVexaCursor::SetPosition() through a handle. */
VXAPI HRESULT CVexaCursor_SetPosition(CVexaCursor* cursor, LONG x, LONG y);
/** CVexaCursor::DrawCursor() through a handle. */
VXAPI HRESULT CVexaCursor_DrawCursor(CVexaCursor* cursor, CVexaSurface* target);

/* CVexaGradient */
/** CVexaGradient::CreateGradient() through a handle. */
VXAPI HRESULT CVexaGradient_CreateGradient(CVexaGradient* gradient, DWORD numPixels, DWORD firstColor,
                                           DWORD lastColor);
/** CVexaGradient::GetNumPixels(); a null handle gives 0x80070057 in place of the count. */
VXAPI DWORD CVexaGradient_GetNumPixels(CVexaGradient* gradient);
/** CVexaGradient::GetFirstColor() through a handle. */
VXAPI HRESULT CVexaGradient_GetFirstColor(CVexaGradient* gradient, DWORD* color);
/** CVexaGradient::GetLastColor() through a handle. */
VXAPI HRESULT CVexaGradient_GetLastColor(CVexaGradient* gradient, DWORD* color);

/* CVexaInput */
/** CVexaInput::GetKeyList() through a handle. */
VXAPI HRESULT CVexaInput_GetKeyList(CVexaInput* input, VXKEYLIST* keyList);
/** CVexaInput::OpenInput() through a handle. */
VXAPI HRESULT CVexaInput_OpenInput(CVexaInput* input);
/** CVexaInput::CloseInput() through a handle. */
VXAPI HRESULT CVexaInput_CloseInput(CVexaInput* input);

/* CVexaTimer */
/** CVexaTimer::StartTimer() through a handle. */
VXAPI HRESULT CVexaTimer_StartTimer(CVexaTimer* timer, DWORD framesPerSecond);
/** CVexaTimer::UpdateTimer() through a handle. */
VXAPI HRESULT CVexaTimer_UpdateTimer(CVexaTimer* timer);
/** CVexaTimer::GetActualFrameRate() through a handle. */
VXAPI HRESULT CVexaTimer_GetActualFrameRate(CVexaTimer* timer, float* frameRate);
/** CVexaTimer::GetActualFrameTime() through a handle. */
VXAPI HRESULT CVexaTimer_GetActualFrameTime(CVexaTimer* timer, float* frameTime);

/* CVexaVFS, CVexaFileBuffer, CVexaFileStream */
/** CVexaVFS::CreateVFS() through a handle. */
VXAPI HRESULT CVexaVFS_CreateVFS(CVexaVFS* vfs, const wchar_t* fileName);
/** CVexaVFS::FreeVFS() through a handle. */
VXAPI HRESULT CVexaVFS_FreeVFS(CVexaVFS* vfs);

/** CVexaFileBuffer::Open(): opens a file of an archive and reads it whole. */
VXAPI HRESULT CVexaFileBuffer_Open(CVexaFileBuffer* file, CVexaVFS* vfs, const wchar_t* path);
/** CVexaFile::GetFileInfo() of a file buffer. */
VXAPI HRESULT CVexaFileBuffer_GetFileInfo(CVexaFileBuffer* file, VFILEINFO* info);
/** CVexaFileBuffer::Close(); does nothing for a null handle. */
VXAPI void CVexaFileBuffer_Close(CVexaFileBuffer* file);
/** CVexaFileBuffer::GetBuffer() through a handle. */
VXAPI HRESULT CVexaFileBuffer_GetBuffer(CVexaFileBuffer* file, VEXAFILEBUFFER* buffer);

/** CVexaFileStream::Open() through a handle. */
VXAPI HRESULT CVexaFileStream_Open(CVexaFileStream* file, CVexaVFS* vfs, const wchar_t* path);
/** CVexaFile::GetFileInfo() of a file stream. */
VXAPI HRESULT CVexaFileStream_GetFileInfo(CVexaFileStream* file, VFILEINFO* info);
/** CVexaFileStream::Close(); does nothing for a null handle. */
VXAPI void CVexaFileStream_Close(CVexaFileStream* file);
/** CVexaFileStream::Read() through a handle. */
VXAPI HRESULT CVexaFileStream_Read(CVexaFileStream* file, void* block, DWORD* count);
/** CVexaFileStream::Seek() through a handle. */
VXAPI HRESULT CVexaFileStream_Seek(CVexaFileStream* file, DWORD position);
/** CVexaFileStream::Tell(); a null handle gives 0x80070057 in place of the position. */
VXAPI DWORD CVexaFileStream_Tell(CVexaFileStream* file);
/** CVexaFileStream::Reset() through a handle. */
VXAPI HRESULT CVexaFileStream_Reset(CVexaFileStream* file);
/** CVexaFileStream::IsEOF(); a null handle gives 0x80070057 in place of TRUE or FALSE. */
VXAPI BOOL CVexaFileStream_IsEOF(CVexaFileStream* file);

/** CVexaSurface::CreateSurface(DWORD, HINSTANCE, DWORD, const wchar_t*): from a bitmap or image resource of a
 * module (VexaPlatform.h). */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromRes(CVexaSurface* surface, DWORD flags, HINSTANCE module,
                                                DWORD resourceID, const wchar_t* resourceType);
/** CVexaRGBASurface::CreateSurface(DWORD, HINSTANCE, DWORD, const wchar_t*): from a PNG resource of a module
 * under exactly the type given (VexaPlatform.h). */
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromRes(CVexaRGBASurface* surface, DWORD flags, HINSTANCE module,
                                                    DWORD resourceID, const wchar_t* resourceType);

#ifdef __cplusplus
}
#endif

#endif
