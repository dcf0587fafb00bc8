/* The exported classes. Every class has a virtual destructor, cannot be
 * copied, and reports every failure through its result codes. */
#ifndef VEXADRAW_CLASSES_H
#define VEXADRAW_CLASSES_H

#include <type_traits>

#include "constants.h"
#include "drawing.h"
#include "results.h"

class CVexaSurfaceHelper;
class CVexaBitmapFont;
class CVexaGradient;
class CVexaRGBASurface;
class CVexaVFS;
class CVexaFileStream;
struct VexaAccess;
struct VexaKerningPair;
struct VexaWideGlyph;

#define VEXADRAW_NO_COPY(Class)          \
    Class(const Class&) = delete;        \
    Class& operator=(const Class&) = delete

/* Calls with plain integer arguments, such as CreateSurface(0, 0, 0), would
 * otherwise be ambiguous with the overloads that take a pointer second; this
 * makes them pick CreateSurface(DWORD flags, DWORD width, DWORD height). */
#define VEXADRAW_SIZED_CREATE_FROM_INTEGERS                                                        \
    template <class Flags, class Width, class Height>                                              \
    typename std::enable_if<std::is_integral<Flags>::value && std::is_integral<Width>::value &&    \
                                std::is_integral<Height>::value,                                   \
                            HRESULT>::type                                                         \
    CreateSurface(Flags dwFlags, Width dwWidth, Height dwHeight)                                   \
    {                                                                                              \
        return CreateSurface(static_cast<DWORD>(dwFlags), static_cast<DWORD>(dwWidth),             \
                             static_cast<DWORD>(dwHeight));                                        \
    }

/* The library context: every drawing object is created against one. */
class VXAPI CVexaDraw {
public:
    CVexaDraw();
    virtual ~CVexaDraw();
    VEXADRAW_NO_COPY(CVexaDraw);

    BOOL IsInitialized();

private:
    void FreeResources();

    CVexaSurfaceHelper* pHelper;

    friend struct VexaAccess;
};

/* A rectangular image of 16-bit pixels in the context's native format, laid
 * out in memory for the orientation that was current when it was created. */
class VXAPI CVexaSurface {
public:
    explicit CVexaSurface(CVexaDraw* pDraw);
    virtual ~CVexaSurface();
    VEXADRAW_NO_COPY(CVexaSurface);

    HRESULT CreateSurface(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight);
    HRESULT CreateSurface(CVexaSurface* pSrcSurface);
    /** From an encoded image (PNG, BMP, JPEG or GIF): dwSize bytes at pData, a
     * file, a module resource, an open archive file, or a file inside an
     * archive. A resource of a null or bitmap type (VXRT_BITMAP) is a bitmap
     * resource; one of another type is image data, and is looked for as a
     * bitmap resource under the same identifier when that type has none.
     *
     * BMPs are read bottom-up at 1, 4, 8 or 24 bits per pixel, uncompressed
     * or run-length encoded at 4 and 8 bits, with an information header of
     * 12 (16-bit sides, 3-byte colours), 16, 40, 52, 56, 64, 108 or 124
     * bytes; the colour table follows the header. VXERR_INVALIDBITMAP, with
     * the surface left as it was, for any other header size, bit count
     * (16 and 32 included) or compression (bit fields on 8 bits or fewer,
     * embedded images), a top-down picture, or headers, a colour table or
     * uncompressed bits that pass the end of the data; run-length data that
     * ends early is VXERR_INVALIDBITMAP after the surface was made at the
     * picture's size. */
    HRESULT CreateSurface(DWORD dwFlags, BYTE* pData, DWORD dwSize);
    HRESULT CreateSurface(DWORD dwFlags, const wchar_t* pFileName);
    HRESULT CreateSurface(DWORD dwFlags, HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType);
    HRESULT CreateSurface(DWORD dwFlags, CVexaFileStream* pFile);
    HRESULT CreateSurface(DWORD dwFlags, CVexaVFS* pVFS, const wchar_t* pPath);

    VEXADRAW_SIZED_CREATE_FROM_INTEGERS

    HRESULT FreeSurface();

    DWORD GetWidth();
    DWORD GetHeight();

    /* Writes the surface as a 24-bit BMP (VXSAVESURFACE_BMP, or 0) or an
     * 8-bit RGB PNG (VXSAVESURFACE_PNG). */
    HRESULT SaveSurface(const wchar_t* pFileName, DWORD dwFlags);

    HRESULT SetColorKey(DWORD dwColorKey);
    HRESULT GetColorKey(DWORD* pdwColorKey);
    HRESULT SetClipper(RECT* pRect);
    HRESULT GetClipper(RECT* pRect);

    HRESULT GetBuffer(VXBUFFERDESC* pDesc);
    HRESULT ReleaseBuffer();
    HRESULT GetSurfaceFlags(DWORD* pdwFlags);

    HRESULT ColorrefToNative(DWORD dwColorref, DWORD* pdwNative);
    HRESULT NativeToColorref(DWORD dwNative, DWORD* pdwColorref);

    /* A memory device context whose bitmap holds a copy of the surface;
     * ReleaseDC copies the bitmap back. The surface is locked in between. */
    HRESULT GetDC(HDC* phDC);
    HRESULT ReleaseDC(HDC hDC);
    /* Keeps a video-memory surface mapped across operations. */
    HRESULT LockVideoSurface();
    HRESULT UnlockVideoSurface();

    /* Copies pSrcRect of the source (the whole source when null) with its
     * top-left corner at x, y: keyed, filled, translucent or with an effect. */
    HRESULT BltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                    _VXBLTFASTFX* pBltFastFx);
    /* Stretches pSrcRect into pDestRect, mirrored, or turned and scaled about a centre. */
    HRESULT Blt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags, _VXBLTFX* pBltFx);

    HRESULT FillRect(RECT* pRect, COLORREF dwColor, DWORD dwFlags, _VXFILLRECTFX* pFillRectFx);
    HRESULT GradientRect(RECT* pRect, CVexaGradient* pGradient, DWORD dwFlags, _VXGRADIENTRECTFX* pGradientRectFx);
    HRESULT GetPixel(LONG x, LONG y, COLORREF* pColor);
    HRESULT SetPixel(LONG x, LONG y, COLORREF dwColor);
    HRESULT SetPixels(_VXPIXEL* pPixels, DWORD dwElementSize, DWORD dwElements, DWORD dwFlags);
    HRESULT SetPixels(_VXPIXELNODE* pPixelNodes, DWORD dwFlags);

    /* Per-pixel alpha from an alpha surface (its green channel) or from an
     * RGBA surface; AlphaBlt stretches into pDestRect, AlphaBltFast copies to
     * x, y unscaled. */
    HRESULT AlphaBlt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, CVexaSurface* pAlphaSurface,
                     RECT* pAlphaRect, DWORD dwFlags, _VXALPHABLTFX* pAlphaBltFx);
    HRESULT AlphaBlt(RECT* pDestRect, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                     _VXALPHABLTFX* pAlphaBltFx);
    HRESULT AlphaBltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, CVexaSurface* pAlphaSurface,
                         RECT* pAlphaRect, DWORD dwFlags, _VXALPHABLTFASTFX* pAlphaBltFastFx);
    HRESULT AlphaBltFast(LONG x, LONG y, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                         _VXALPHABLTFASTFX* pAlphaBltFastFx);

    /* A one-pixel line from x1, y1 to x2, y2, both ends included: plain, translucent or antialiased. */
    HRESULT DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF dwColor, DWORD dwFlags, _VXLINEFX* pLineFx);
    /* The one-pixel outline of pRect (the whole surface when null), drawn as up to four lines. */
    HRESULT DrawRect(RECT* pRect, COLORREF dwColor, DWORD dwFlags, _VXLINEFX* pLineFx);
    /* Where solid pixels of pRect1 at x1, y1 and of pSurface2's pRect2 at x2, y2 first meet; (-1, -1) if nowhere. */
    HRESULT Intersect(LONG x1, LONG y1, RECT* pRect1, CVexaSurface* pSurface2, LONG x2, LONG y2, RECT* pRect2,
                      POINT* pIntersection);

    /** Draws pText with pFont, its glyph boxes' tops at y, aligned on x by
     * dwFlags; each glyph is a keyed BltFast with dwBltFastFlags and
     * pBltFastFx, so every BltFast effect applies to text. A character the
     * font's list does not hold, whatever its code, has no glyph: it draws
     * nothing and has width 0. */
    HRESULT DrawText(LONG x, LONG y, const WCHAR* pText, CVexaBitmapFont* pFont, DWORD dwFlags,
                     _VXDRAWTEXTFX* pDrawTextFx, DWORD dwBltFastFlags, _VXBLTFASTFX* pBltFastFx);

protected:
    HRESULT FreeResources();

    CVexaDraw* pDraw;
    DWORD dwObjectFlags;
    VexaSurfaceInfo info;
    HDC hDC;
    HBITMAP hDCBitmap;
    void* pDCBits;

private:
    HRESULT ClearVideoMemory(CVexaSurfaceHelper* helper);

    friend struct VexaAccess;
};

/** Where each character's glyph lies in a font picture. The four tables
 * hold 256 entries, entry c for the character of code c (0 to 0xFF). Each
 * code above 0xFF that the font's character list holds has an entry of its
 * own in pWideGlyphs, so that codes sharing a low byte never share a glyph.
 * A character with no entry, one the list does not hold, has no glyph. */
struct VexaGlyphTables {
    DWORD bMarkerRow;    /**< 1 when row 0 marks the glyphs; also their first row */
    DWORD dwFontWidth;   /**< picture width when the font was made */
    DWORD dwGlyphHeight; /**< 0 while the font is not made */
    LONG lSpacing;       /**< extra pixels between two glyphs */
    DWORD* pStartTable;  /**< first column of each glyph box */
    DWORD* pWidthTable;  /**< 0: the character has no glyph */
    LONG* pLeadTable;    /**< box start minus marker start */
    LONG* pTrailTable;   /**< marker end minus box end */
    VexaKerningPair* pKerningList; /**< pairs in the order they were added */
    VexaWideGlyph* pWideGlyphs;    /**< entries of the listed codes above 0xFF, sorted by code; null if none */
    DWORD dwWideGlyphCount;        /**< entries in pWideGlyphs */
};

/* A font cut out of a picture. The system fonts of a context are fonts too. */
class VXAPI CVexaBitmapFont : public CVexaSurface {
public:
    explicit CVexaBitmapFont(CVexaDraw* pDraw);
    virtual ~CVexaBitmapFont();
    VEXADRAW_NO_COPY(CVexaBitmapFont);

    /** Finds the glyph of each character of pCharacters (null: space to '~'
     * and a second '_') in the picture; pixels of dwColorKey are empty. The
     * list may hold any character codes: each code has a glyph of its own,
     * codes that share their low byte included, and a code listed twice
     * takes the glyph of its later place. Characters the list does not hold
     * have no glyph: they measure 0 and draw nothing. */
    HRESULT CreateFont(const WCHAR* pCharacters, COLORREF dwColorKey, DWORD dwFlags, _VXFONTFX* pFontFx);
    HRESULT SetKerning(WCHAR wFirst, WCHAR wSecond, LONG lOffset);
    /** The width of wCharacter's glyph box; 0 for a character the font's
     * list does not hold. */
    HRESULT GetCharWidth(WCHAR wCharacter, DWORD* pdwWidth);
    HRESULT GetStringWidth(const WCHAR* pText, DWORD* pdwWidth);
    /* The gap DrawText leaves between the glyphs of wFirst and wSecond. */
    HRESULT GetSpacing(WCHAR wFirst, WCHAR wSecond, DWORD* pdwSpacing);

private:
    VexaGlyphTables glyphTables;

    friend struct VexaAccess;
};

/* A hit-test map: numbered regions (mask IDs 1 to VXMASKID_MAX, 0 for none)
 * drawn as colours and looked up under a point, inside a rectangle or under
 * the opaque pixels of a sprite. The searches report the first region they
 * meet and, when asked, its position. */
class VXAPI CVexaMaskSurface : public CVexaSurface {
public:
    explicit CVexaMaskSurface(CVexaDraw* pDraw);
    virtual ~CVexaMaskSurface();
    VEXADRAW_NO_COPY(CVexaMaskSurface);

    HRESULT DrawMask(LONG x, LONG y, DWORD dwMaskID);
    HRESULT DrawMask(RECT* pRect, DWORD dwMaskID);
    HRESULT DrawMask(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwMaskID);

    HRESULT GetMaskID(LONG x, LONG y, DWORD* pdwMaskID);
    HRESULT GetMaskID(RECT* pRect, DWORD* pdwMaskID, POINT* pPoint);
    HRESULT GetMaskID(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD* pdwMaskID, POINT* pPoint);

    friend struct VexaAccess;
};

/* The application's screen and the owner of the back buffer. */
class VXAPI CVexaDisplay : public CVexaSurface {
public:
    explicit CVexaDisplay(CVexaDraw* pDraw);
    virtual ~CVexaDisplay();
    VEXADRAW_NO_COPY(CVexaDisplay);

    HRESULT CreateOffscreenDisplay(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight);
    HRESULT CloseDisplay();
    CVexaSurface* GetBackBuffer();

    /* Opens the display on hWnd: the whole screen in a 16-bit mode of
     * dwWidth x dwHeight (VXDISPLAY_FULLSCREEN), or the window's client
     * area, dwWindowWidth x dwWindowHeight, showing a back buffer of
     * dwWidth x dwHeight. dwBPP is 0 or 16; dwRefreshRate 0 means 60. */
    HRESULT OpenDisplay(DWORD dwFlags, HWND hWnd, DWORD dwWidth, DWORD dwHeight, DWORD dwWindowWidth,
                        DWORD dwWindowHeight, DWORD dwBPP, DWORD dwRefreshRate);
    /* Brings the back buffer to the screen. */
    HRESULT Flip();
    HRESULT PresentQuarterSize(CVexaSurface* pSurface);

    HRESULT SuspendDisplay();
    HRESULT ResumeDisplay();

    /* VXERR_SURFACELOST while video memory is lost; RestoreAllVideoSurfaces
     * gives it back, and the application then redraws its video surfaces. */
    HRESULT SurfacesAreLost();
    HRESULT RestoreAllVideoSurfaces();

    HRESULT GetMonitorFrequency(DWORD* pdwFrequency);
    HRESULT GetAvailableVidMem(DWORD dwFlags, DWORD* pdwTotal, DWORD* pdwFree);
    HRESULT GetHWStatus(DWORD* pdwStatus);
    /* The platform layer's video device and primary surface. */
    void* GetDirectDrawInterface();
    void* GetDirectDrawPrimarySurface();

    HRESULT GetDisplayMode(DWORD* pMode);
    HRESULT SetDisplayMode(DWORD dwMode);
    HRESULT DeviceToLogical(POINT* pt);
    HRESULT DeviceToLogical(RECT* rc);

    CVexaBitmapFont* GetSystemFont();
    CVexaBitmapFont* GetSystemFontBorder();
    HRESULT RenderSystemFont(COLORREF color);
    /* Prints a short report on the display; a null font means the bordered
     * system font. */
    HRESULT DrawDisplayInformation(CVexaSurface* pTarget, CVexaBitmapFont* pFont);

private:
    CVexaSurface* pBackBuffer;

    friend struct VexaAccess;
};

/* A colour ramp between two colours, precomputed in the native format in
 * both directions. */
class VXAPI CVexaGradient {
public:
    explicit CVexaGradient(CVexaDraw* pDraw);
    CVexaGradient(CVexaDraw* pDraw, DWORD dwNumPixels, DWORD dwFirstColor, DWORD dwLastColor);
    virtual ~CVexaGradient();
    VEXADRAW_NO_COPY(CVexaGradient);

    HRESULT CreateGradient(DWORD dwNumPixels, DWORD dwFirstColor, DWORD dwLastColor);
    DWORD GetNumPixels();
    HRESULT GetFirstColor(DWORD* pColor);
    HRESULT GetLastColor(DWORD* pColor);

protected:
    HRESULT FreeResources();

    CVexaDraw* pDraw;
    DWORD dwNumPixels;
    DWORD dwFirstColor;
    DWORD dwLastColor;
    WORD* pForwardTable;
    WORD* pBackwardTable;

    friend struct VexaAccess;
};

/* An image with an alpha value per pixel, for alpha blits and cursors. It
 * lives in system memory, laid out like a 16-bit surface for the orientation
 * that was current when it was created. A pixel is a 32-bit word (the colour
 * as a native 16-bit pixel in bits 31-16, alpha in bits 7-0) or, with
 * VXSURFACE_RGBA16, a 4-4-4-4 value. */
class VXAPI CVexaRGBASurface {
public:
    explicit CVexaRGBASurface(CVexaDraw* pDraw);
    virtual ~CVexaRGBASurface();
    VEXADRAW_NO_COPY(CVexaRGBASurface);

    HRESULT CreateSurface(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight);
    HRESULT CreateSurface(CVexaRGBASurface* pSrcSurface);
    /* From a PNG image: dwSize bytes at pData, a file, a module resource
     * (under exactly the type given), an open archive file, or a file inside
     * an archive. */
    HRESULT CreateSurface(DWORD dwFlags, BYTE* pData, DWORD dwSize);
    HRESULT CreateSurface(DWORD dwFlags, const wchar_t* pFileName);
    HRESULT CreateSurface(DWORD dwFlags, HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType);
    HRESULT CreateSurface(DWORD dwFlags, CVexaFileStream* pFile);
    HRESULT CreateSurface(DWORD dwFlags, CVexaVFS* pVFS, const wchar_t* pPath);

    VEXADRAW_SIZED_CREATE_FROM_INTEGERS

    HRESULT FreeSurface();

    DWORD GetWidth();
    DWORD GetHeight();

    HRESULT GetBuffer(VXBUFFERDESC* pDesc);
    HRESULT ReleaseBuffer();

protected:
    HRESULT FreeResources();

    CVexaDraw* pDraw;
    VexaSurfaceInfo info;

    friend struct VexaAccess;
};

/* A software mouse pointer: animation frames of equal width side by side in
 * an RGBA picture, drawn with their alpha so that the hot spot lands on the
 * position. DrawCursor shows the current frame and moves on to the next one
 * after every dwDuration successful draws, back to the first after the last. */
class VXAPI CVexaCursor : public CVexaRGBASurface {
public:
    explicit CVexaCursor(CVexaDraw* pDraw);
    virtual ~CVexaCursor();
    VEXADRAW_NO_COPY(CVexaCursor);

    /* The picture holds dwNumFrames frames, each shown for dwDuration draws;
     * dwFlags is kept. The current frame and the draw count stay as they are. */
    HRESULT CreateCursor(DWORD dwFlags, DWORD dwNumFrames, DWORD dwDuration);
    /* VXCURSOR_NOPOSITION in either coordinate: nothing to draw. */
    HRESULT SetPosition(LONG x, LONG y);
    /* The hot spot as an offset from a frame's top-left corner. */
    HRESULT SetHotSpot(LONG x, LONG y);
    /* Shows frame dwIndex next and starts its duration afresh. */
    HRESULT SetFrameIndex(DWORD dwIndex);
    HRESULT DrawCursor(CVexaSurface* pTarget);

protected:
    POINT ptPosition;
    POINT ptHotSpot;
    DWORD dwFrameCount;
    DWORD dwFrameDuration;
    DWORD dwFrameIndex;
    DWORD dwDrawCount;
    DWORD dwCursorFlags;

    friend struct VexaAccess;
};

#undef VEXADRAW_NO_COPY
#undef VEXADRAW_SIZED_CREATE_FROM_INTEGERS

#endif
