/* The flat interface: every class operation as a plain function over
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
 *   and returns VX_OK; the handle is invalid from then on. */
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
VXAPI CVexaDraw* CVexaDraw_Create(void);
VXAPI HRESULT CVexaDraw_Destroy(CVexaDraw* draw);

VXAPI CVexaSurface* CVexaSurface_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaSurface_Destroy(CVexaSurface* surface);
VXAPI CVexaDisplay* CVexaDisplay_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaDisplay_Destroy(CVexaDisplay* display);
VXAPI CVexaMaskSurface* CVexaMaskSurface_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaMaskSurface_Destroy(CVexaMaskSurface* mask);
VXAPI CVexaBitmapFont* CVexaBitmapFont_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaBitmapFont_Destroy(CVexaBitmapFont* font);
VXAPI CVexaRGBASurface* CVexaRGBASurface_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaRGBASurface_Destroy(CVexaRGBASurface* surface);
VXAPI CVexaCursor* CVexaCursor_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaCursor_Destroy(CVexaCursor* cursor);
VXAPI CVexaGradient* CVexaGradient_Create(CVexaDraw* draw);
/* The result of CreateGradient is not reported: GetNumPixels tells whether
 * the gradient was made. */
VXAPI CVexaGradient* CVexaGradient_CreateWithParameters(CVexaDraw* draw, DWORD numPixels, DWORD firstColor,
                                                        DWORD lastColor);
VXAPI HRESULT CVexaGradient_Destroy(CVexaGradient* gradient);
VXAPI CVexaInput* CVexaInput_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaInput_Destroy(CVexaInput* input);
VXAPI CVexaTimer* CVexaTimer_Create(CVexaDraw* draw);
VXAPI HRESULT CVexaTimer_Destroy(CVexaTimer* timer);
VXAPI CVexaVFS* CVexaVFS_Create(void);
VXAPI HRESULT CVexaVFS_Destroy(CVexaVFS* vfs);
VXAPI CVexaFileBuffer* CVexaFileBuffer_Create(void);
VXAPI HRESULT CVexaFileBuffer_Destroy(CVexaFileBuffer* file);
VXAPI CVexaFileStream* CVexaFileStream_Create(void);
VXAPI HRESULT CVexaFileStream_Destroy(CVexaFileStream* file);

/* The same object as a CVexaSurface handle; null gives null. */
VXAPI CVexaSurface* CVexaDisplay_GetSurface(CVexaDisplay* display);
VXAPI CVexaSurface* CVexaMaskSurface_GetSurface(CVexaMaskSurface* mask);
VXAPI CVexaSurface* CVexaBitmapFont_GetSurface(CVexaBitmapFont* font);
/* The same object as a CVexaRGBASurface handle; null gives null. */
VXAPI CVexaRGBASurface* CVexaCursor_GetRGBASurface(CVexaCursor* cursor);

/* CVexaSurface */
VXAPI HRESULT CVexaSurface_CreateSurface(CVexaSurface* surface, DWORD flags, DWORD width, DWORD height);
VXAPI HRESULT CVexaSurface_CreateSurfaceFromSurface(CVexaSurface* surface, CVexaSurface* source);
/* From an encoded image: size bytes at data, a file, a file inside an
 * archive, or an archive file already open. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromMem(CVexaSurface* surface, DWORD flags, BYTE* data, DWORD size);
VXAPI HRESULT CVexaSurface_CreateSurfaceFromFile(CVexaSurface* surface, DWORD flags, const wchar_t* fileName);
VXAPI HRESULT CVexaSurface_CreateSurfaceFromVFS(CVexaSurface* surface, DWORD flags, CVexaVFS* vfs,
                                                const wchar_t* path);
VXAPI HRESULT CVexaSurface_CreateSurfaceFromVFSFile(CVexaSurface* surface, DWORD flags, CVexaFileStream* file);
VXAPI HRESULT CVexaSurface_SaveSurface(CVexaSurface* surface, const wchar_t* fileName, DWORD flags);
/* A null handle gives 0x80070057 in place of the size. */
VXAPI DWORD CVexaSurface_GetWidth(CVexaSurface* surface);
VXAPI DWORD CVexaSurface_GetHeight(CVexaSurface* surface);
VXAPI HRESULT CVexaSurface_GetColorKey(CVexaSurface* surface, DWORD* colorKey);
VXAPI HRESULT CVexaSurface_SetColorKey(CVexaSurface* surface, DWORD colorKey);
VXAPI HRESULT CVexaSurface_GetClipper(CVexaSurface* surface, RECT* rect);
VXAPI HRESULT CVexaSurface_SetClipper(CVexaSurface* surface, RECT* rect);
VXAPI HRESULT CVexaSurface_GetBuffer(CVexaSurface* surface, VXBUFFERDESC* desc);
VXAPI HRESULT CVexaSurface_ReleaseBuffer(CVexaSurface* surface);
VXAPI HRESULT CVexaSurface_GetSurfaceFlags(CVexaSurface* surface, DWORD* flags);
VXAPI HRESULT CVexaSurface_ColorrefToNative(CVexaSurface* surface, DWORD colorref, DWORD* native);
VXAPI HRESULT CVexaSurface_NativeToColorref(CVexaSurface* surface, DWORD native, DWORD* colorref);
VXAPI HRESULT CVexaSurface_GetDC(CVexaSurface* surface, HDC* dc);
VXAPI HRESULT CVexaSurface_ReleaseDC(CVexaSurface* surface, HDC dc);
VXAPI HRESULT CVexaSurface_LockVideoSurface(CVexaSurface* surface);
VXAPI HRESULT CVexaSurface_UnlockVideoSurface(CVexaSurface* surface);
VXAPI HRESULT CVexaSurface_BltFast(CVexaSurface* surface, LONG x, LONG y, CVexaSurface* source, RECT* sourceRect,
                                   DWORD flags, VXBLTFASTFX* fx);
/** CVexaSurface::BltFastBatch: items drawn from source, each as its own
 * CVexaSurface_BltFast would draw it, checked before the first is drawn; see
 * the method for the results. A null surface handle returns E_INVALIDARG and
 * leaves refusedItem untouched. */
VXAPI HRESULT CVexaSurface_BltFastBatch(CVexaSurface* surface, CVexaSurface* source, const VXBLTBATCHITEM* items,
                                        DWORD itemCount, DWORD flags, VXBLTFASTFX* fx, DWORD* refusedItem);
VXAPI HRESULT CVexaSurface_Blt(CVexaSurface* surface, RECT* destRect, CVexaSurface* source, RECT* sourceRect,
                               DWORD flags, VXBLTFX* fx);
VXAPI HRESULT CVexaSurface_AlphaBltFast(CVexaSurface* surface, LONG x, LONG y, CVexaSurface* source,
                                        RECT* sourceRect, CVexaSurface* alpha, RECT* alphaRect, DWORD flags,
                                        VXALPHABLTFASTFX* fx);
VXAPI HRESULT CVexaSurface_AlphaBltFastRgba(CVexaSurface* surface, LONG x, LONG y, CVexaRGBASurface* source,
                                            RECT* sourceRect, DWORD flags, VXALPHABLTFASTFX* fx);
VXAPI HRESULT CVexaSurface_AlphaBlt(CVexaSurface* surface, RECT* destRect, CVexaSurface* source, RECT* sourceRect,
                                    CVexaSurface* alpha, RECT* alphaRect, DWORD flags, VXALPHABLTFX* fx);
VXAPI HRESULT CVexaSurface_AlphaBltRgba(CVexaSurface* surface, RECT* destRect, CVexaRGBASurface* source,
                                        RECT* sourceRect, DWORD flags, VXALPHABLTFX* fx);
VXAPI HRESULT CVexaSurface_GetPixel(CVexaSurface* surface, LONG x, LONG y, DWORD* color);
VXAPI HRESULT CVexaSurface_SetPixel(CVexaSurface* surface, LONG x, LONG y, DWORD color);
VXAPI HRESULT CVexaSurface_SetPixelsArray(CVexaSurface* surface, VXPIXEL* pixels, DWORD elementSize,
                                          DWORD elements, DWORD flags);
VXAPI HRESULT CVexaSurface_SetPixelsList(CVexaSurface* surface, VXPIXELNODE* nodes, DWORD flags);
VXAPI HRESULT CVexaSurface_DrawLine(CVexaSurface* surface, LONG x1, LONG y1, LONG x2, LONG y2, DWORD color,
                                    DWORD flags, VXLINEFX* fx);
VXAPI HRESULT CVexaSurface_DrawRect(CVexaSurface* surface, RECT* rect, DWORD color, DWORD flags, VXLINEFX* fx);
VXAPI HRESULT CVexaSurface_FillRect(CVexaSurface* surface, RECT* rect, DWORD color, DWORD flags,
                                    VXFILLRECTFX* fx);
VXAPI HRESULT CVexaSurface_GradientRect(CVexaSurface* surface, RECT* rect, CVexaGradient* gradient, DWORD flags,
                                        VXGRADIENTRECTFX* fx);
VXAPI HRESULT CVexaSurface_DrawText(CVexaSurface* surface, LONG x, LONG y, const wchar_t* text,
                                    CVexaBitmapFont* font, DWORD flags, VXDRAWTEXTFX* fx, DWORD bltFastFlags,
                                    VXBLTFASTFX* bltFastFx);
VXAPI HRESULT CVexaSurface_Intersect(CVexaSurface* surface, LONG x1, LONG y1, RECT* rect1, CVexaSurface* other,
                                     LONG x2, LONG y2, RECT* rect2, POINT* intersection);

/* CVexaRGBASurface */
VXAPI HRESULT CVexaRGBASurface_CreateSurface(CVexaRGBASurface* surface, DWORD flags, DWORD width, DWORD height);
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromSurface(CVexaRGBASurface* surface, CVexaRGBASurface* source);
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromMem(CVexaRGBASurface* surface, DWORD flags, BYTE* data,
                                                    DWORD size);
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromFile(CVexaRGBASurface* surface, DWORD flags,
                                                     const wchar_t* fileName);
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromVFS(CVexaRGBASurface* surface, DWORD flags, CVexaVFS* vfs,
                                                    const wchar_t* path);
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromVFSFile(CVexaRGBASurface* surface, DWORD flags,
                                                        CVexaFileStream* file);
VXAPI HRESULT CVexaRGBASurface_FreeSurface(CVexaRGBASurface* surface);
/* A null handle gives 0x80070057 in place of the size. */
VXAPI DWORD CVexaRGBASurface_GetWidth(CVexaRGBASurface* surface);
VXAPI DWORD CVexaRGBASurface_GetHeight(CVexaRGBASurface* surface);
VXAPI HRESULT CVexaRGBASurface_GetBuffer(CVexaRGBASurface* surface, VXBUFFERDESC* desc);
VXAPI HRESULT CVexaRGBASurface_ReleaseBuffer(CVexaRGBASurface* surface);

/* CVexaMaskSurface */
VXAPI HRESULT CVexaMaskSurface_DrawMask(CVexaMaskSurface* mask, LONG x, LONG y, CVexaSurface* sprite,
                                        RECT* spriteRect, DWORD maskID);
VXAPI HRESULT CVexaMaskSurface_DrawMaskRect(CVexaMaskSurface* mask, RECT* rect, DWORD maskID);
VXAPI HRESULT CVexaMaskSurface_DrawMaskPixel(CVexaMaskSurface* mask, LONG x, LONG y, DWORD maskID);
VXAPI HRESULT CVexaMaskSurface_GetMaskID(CVexaMaskSurface* mask, LONG x, LONG y, CVexaSurface* sprite,
                                         RECT* spriteRect, DWORD* maskID, POINT* point);
VXAPI HRESULT CVexaMaskSurface_GetMaskIDRect(CVexaMaskSurface* mask, RECT* rect, DWORD* maskID, POINT* point);
VXAPI HRESULT CVexaMaskSurface_GetMaskIDPixel(CVexaMaskSurface* mask, LONG x, LONG y, DWORD* maskID);

/* CVexaDisplay */
VXAPI HRESULT CVexaDisplay_OpenDisplay(CVexaDisplay* display, DWORD flags, HWND window, DWORD width, DWORD height,
                                       DWORD windowWidth, DWORD windowHeight, DWORD bitsPerPixel,
                                       DWORD refreshRate);
/* On the top-level window titled exactly windowTitle; E_INVALIDARG when
 * there is none. */
VXAPI HRESULT CVexaDisplay_OpenDisplayByName(CVexaDisplay* display, DWORD flags, const wchar_t* windowTitle,
                                             DWORD width, DWORD height, DWORD windowWidth, DWORD windowHeight,
                                             DWORD bitsPerPixel, DWORD refreshRate);
VXAPI HRESULT CVexaDisplay_CreateOffscreenDisplay(CVexaDisplay* display, DWORD flags, DWORD width, DWORD height);
VXAPI HRESULT CVexaDisplay_CloseDisplay(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_Flip(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_PresentQuarterSize(CVexaDisplay* display, CVexaSurface* surface);
VXAPI HRESULT CVexaDisplay_SetDisplayMode(CVexaDisplay* display, DWORD mode);
VXAPI HRESULT CVexaDisplay_GetDisplayMode(CVexaDisplay* display, DWORD* mode);
/* These five give null for a null handle. */
VXAPI CVexaSurface* CVexaDisplay_GetBackBuffer(CVexaDisplay* display);
VXAPI CVexaBitmapFont* CVexaDisplay_GetSystemFont(CVexaDisplay* display);
VXAPI CVexaBitmapFont* CVexaDisplay_GetSystemFontBorder(CVexaDisplay* display);
VXAPI void* CVexaDisplay_GetDirectDrawInterface(CVexaDisplay* display);
VXAPI void* CVexaDisplay_GetDirectDrawPrimarySurface(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_RenderSystemFont(CVexaDisplay* display, DWORD color);
VXAPI HRESULT CVexaDisplay_DrawDisplayInformation(CVexaDisplay* display, CVexaSurface* target,
                                                  CVexaBitmapFont* font);
VXAPI HRESULT CVexaDisplay_SuspendDisplay(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_ResumeDisplay(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_SurfacesAreLost(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_RestoreAllVideoSurfaces(CVexaDisplay* display);
VXAPI HRESULT CVexaDisplay_GetMonitorFrequency(CVexaDisplay* display, DWORD* frequency);
VXAPI HRESULT CVexaDisplay_GetAvailableVidMem(CVexaDisplay* display, DWORD flags, DWORD* totalMemory,
                                             DWORD* freeMemory);
VXAPI HRESULT CVexaDisplay_GetHWStatus(CVexaDisplay* display, DWORD* status);
VXAPI HRESULT CVexaDisplay_DeviceToLogicalRect(CVexaDisplay* display, RECT* rect);
VXAPI HRESULT CVexaDisplay_DeviceToLogicalPoint(CVexaDisplay* display, POINT* point);

/* CVexaBitmapFont */
VXAPI HRESULT CVexaBitmapFont_CreateFont(CVexaBitmapFont* font, const wchar_t* characters, DWORD colorKey,
                                         DWORD flags, VXFONTFX* fx);
VXAPI HRESULT CVexaBitmapFont_SetKerning(CVexaBitmapFont* font, wchar_t first, wchar_t second, LONG offset);
VXAPI HRESULT CVexaBitmapFont_GetStringWidth(CVexaBitmapFont* font, const wchar_t* text, DWORD* width);
VXAPI HRESULT CVexaBitmapFont_GetCharWidth(CVexaBitmapFont* font, wchar_t character, DWORD* width);
VXAPI HRESULT CVexaBitmapFont_GetSpacing(CVexaBitmapFont* font, wchar_t first, wchar_t second, DWORD* spacing);

/* CVexaCursor */
VXAPI HRESULT CVexaCursor_CreateCursor(CVexaCursor* cursor, DWORD flags, DWORD numFrames, DWORD duration);
VXAPI HRESULT CVexaCursor_SetHotSpot(CVexaCursor* cursor, LONG x, LONG y);
VXAPI HRESULT CVexaCursor_SetFrameIndex(CVexaCursor* cursor, DWORD index);
VXAPI HRESULT CVexaCursor_SetPosition(CVexaCursor* cursor, LONG x, LONG y);
VXAPI HRESULT CVexaCursor_DrawCursor(CVexaCursor* cursor, CVexaSurface* target);

/* CVexaGradient */
VXAPI HRESULT CVexaGradient_CreateGradient(CVexaGradient* gradient, DWORD numPixels, DWORD firstColor,
                                           DWORD lastColor);
/* A null handle gives 0x80070057 in place of the count. */
VXAPI DWORD CVexaGradient_GetNumPixels(CVexaGradient* gradient);
VXAPI HRESULT CVexaGradient_GetFirstColor(CVexaGradient* gradient, DWORD* color);
VXAPI HRESULT CVexaGradient_GetLastColor(CVexaGradient* gradient, DWORD* color);

/* CVexaInput */
VXAPI HRESULT CVexaInput_GetKeyList(CVexaInput* input, VXKEYLIST* keyList);
VXAPI HRESULT CVexaInput_OpenInput(CVexaInput* input);
VXAPI HRESULT CVexaInput_CloseInput(CVexaInput* input);

/* CVexaTimer */
VXAPI HRESULT CVexaTimer_StartTimer(CVexaTimer* timer, DWORD framesPerSecond);
VXAPI HRESULT CVexaTimer_UpdateTimer(CVexaTimer* timer);
VXAPI HRESULT CVexaTimer_GetActualFrameRate(CVexaTimer* timer, float* frameRate);
VXAPI HRESULT CVexaTimer_GetActualFrameTime(CVexaTimer* timer, float* frameTime);

/* CVexaVFS, CVexaFileBuffer, CVexaFileStream */
VXAPI HRESULT CVexaVFS_CreateVFS(CVexaVFS* vfs, const wchar_t* fileName);
VXAPI HRESULT CVexaVFS_FreeVFS(CVexaVFS* vfs);

VXAPI HRESULT CVexaFileBuffer_Open(CVexaFileBuffer* file, CVexaVFS* vfs, const wchar_t* path);
VXAPI HRESULT CVexaFileBuffer_GetFileInfo(CVexaFileBuffer* file, VFILEINFO* info);
/* Does nothing for a null handle. */
VXAPI void CVexaFileBuffer_Close(CVexaFileBuffer* file);
VXAPI HRESULT CVexaFileBuffer_GetBuffer(CVexaFileBuffer* file, VEXAFILEBUFFER* buffer);

VXAPI HRESULT CVexaFileStream_Open(CVexaFileStream* file, CVexaVFS* vfs, const wchar_t* path);
VXAPI HRESULT CVexaFileStream_GetFileInfo(CVexaFileStream* file, VFILEINFO* info);
/* Does nothing for a null handle. */
VXAPI void CVexaFileStream_Close(CVexaFileStream* file);
VXAPI HRESULT CVexaFileStream_Read(CVexaFileStream* file, void* block, DWORD* count);
VXAPI HRESULT CVexaFileStream_Seek(CVexaFileStream* file, DWORD position);
/* A null handle gives 0x80070057 in place of the position. */
VXAPI DWORD CVexaFileStream_Tell(CVexaFileStream* file);
VXAPI HRESULT CVexaFileStream_Reset(CVexaFileStream* file);
/* A null handle gives 0x80070057 in place of TRUE or FALSE. */
VXAPI BOOL CVexaFileStream_IsEOF(CVexaFileStream* file);

/* Surfaces from module resources (VexaPlatform.h): a CVexaSurface takes a
 * bitmap or image resource, a CVexaRGBASurface a PNG under exactly the type
 * given. */
VXAPI HRESULT CVexaSurface_CreateSurfaceFromRes(CVexaSurface* surface, DWORD flags, HINSTANCE module,
                                                DWORD resourceID, const wchar_t* resourceType);
VXAPI HRESULT CVexaRGBASurface_CreateSurfaceFromRes(CVexaRGBASurface* surface, DWORD flags, HINSTANCE module,
                                                    DWORD resourceID, const wchar_t* resourceType);

#ifdef __cplusplus
}
#endif

#endif
