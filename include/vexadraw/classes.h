/** @file
 * The exported classes. Every class has a virtual destructor, cannot be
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
struct VexaKeyRuns;
struct VexaWideGlyph;

/** Deletes the copy constructor and copy assignment of Class (defined for
 * this header only). */
#define VEXADRAW_NO_COPY(Class)          \
    Class(const Class&) = delete;        \
    Class& operator=(const Class&) = delete

/** Calls with plain integer arguments, such as CreateSurface(0, 0, 0), would
 * otherwise be ambiguous with the overloads that take a pointer second; this
 * makes them pick CreateSurface(DWORD flags, DWORD width, DWORD height)
 * (defined for this header only). */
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

/** The library context: every drawing object is created against one and
 * keeps using it, so the context outlives every object made against it. It
 * holds what the objects share: the open display's format and orientation,
 * the input state and the two system fonts.
 *
 * Contexts are independent of each other: several threads may each use a
 * context of their own at the same time, with its offscreen display,
 * surfaces, fonts, gradients, timer, input and archives, and get the same
 * results, pictures and files as on one thread alone. One thread at a time
 * uses a given context and its objects. A process has at most one window or
 * full-screen display, which belongs to the platform thread (VexaPlatform.h);
 * offscreen displays may be open in any number of contexts at once. */
class VXAPI CVexaDraw {
public:
    /** Builds the context state. It cannot report a failure: a context whose
     * memory could not be had stays uninitialised (IsInitialized). */
    CVexaDraw();
    /** Releases the context state; destroy the context's objects first. */
    virtual ~CVexaDraw();
    VEXADRAW_NO_COPY(CVexaDraw);

    /** TRUE when the context was built completely and can be used. */
    BOOL IsInitialized();

private:
    void FreeResources();

    CVexaSurfaceHelper* pHelper;

    friend struct VexaAccess;
};

/** A rectangular image of 16-bit pixels in the context's native format, laid
 * out in memory for the orientation that was current when it was created.
 *
 * Coordinates are logical pixels: (0, 0) is the top-left corner of the
 * upright picture, whatever the orientation; rectangles exclude their right
 * and bottom edges, and a null rectangle means the whole surface. Colours are
 * COLORREF values (0x00BBGGRR), converted to the native format keeping the
 * top bits of each channel.
 *
 * Nearly every operation needs an open display (CVexaDisplay) and a surface
 * laid out for the current orientation. The drawing operations share these
 * results, checked in this order after their argument checks and clipping:
 * - VX_OK, also when clipping leaves nothing to draw;
 * - VXERR_NOTINITIALIZED: the destination or a source has no pixel memory;
 * - VXERR_LOCKEDSURFACES: the destination or a source is locked by
 *   GetBuffer or GetDC;
 * - VXERR_UNSUPPORTED: no display is open, a surface was laid out for
 *   another orientation, or the native format is neither 5-5-5 nor 5-6-5;
 * - VXERR_OUTOFBOUNDS: an empty rectangle, or one that reaches outside its
 *   surface. A surface clips only once it has a clip rectangle (SetClipper);
 *   without one it refuses whatever crosses its edge, unless it was created
 *   with VXSURFACE_NOBOUNDSCHECK;
 * - VXERR_SURFACELOST, VXERR_VIDEOOPERATION: a video-memory surface was lost
 *   or could not be mapped or drawn by the hardware.
 *
 * A drawing operation that fails changes no pixel (SetPixels, DrawRect and
 * DrawText excepted: they stop at the first failing pixel, edge or glyph).
 * The surface cannot be copied: use CreateSurface(CVexaSurface*). */
class VXAPI CVexaSurface {
public:
    /** An empty surface of the context pDraw: no pixel memory yet. */
    explicit CVexaSurface(CVexaDraw* pDraw);
    /** Frees the pixel memory and any device context still out. */
    virtual ~CVexaSurface();
    VEXADRAW_NO_COPY(CVexaSurface);

    /** Creates, recreates or frees the pixel memory. The same size and memory
     * kind (or, in system memory, width and height exchanged) keeps the
     * memory and lays it out anew for the current orientation; 0 x 0 frees
     * it. The colour key survives; the clip rectangle is reset when the
     * memory is made anew or the sides are exchanged.
     * @param dwFlags VXSURFACE_CLEAR, VXSURFACE_LOADALPHA,
     *        VXSURFACE_NOBOUNDSCHECK and at most one memory kind:
     *        VXSURFACE_SYSTEMMEMORY, or VXSURFACE_VIDEOMEMORY with at most one
     *        of VXSURFACE_LOCALVIDMEM and VXSURFACE_NONLOCALVIDMEM. Without a
     *        kind, video memory is tried first when a full-screen display
     *        offers it, then system memory.
     * @param dwWidth width in pixels, 0 to 65534 (0 only with a height of 0).
     * @param dwHeight height in pixels, 0 to 65534 (0 only with a width of 0).
     * @return VX_OK; VXERR_UNSUPPORTED when no display is open;
     *         VXERR_LOCKEDSURFACES when the surface is locked;
     *         VXERR_INVALIDSURFACE for a surface the display owns;
     *         E_INVALIDARG for unknown or contradicting flags, video memory
     *         without a full-screen display, or a size out of range;
     *         E_OUTOFMEMORY when the memory cannot be had (the surface is
     *         then empty); the video-memory results. */
    HRESULT CreateSurface(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight);
    /** Makes this surface a copy of pSrcSurface: same flags, size and pixels.
     * @return VX_OK; E_INVALIDARG for a null source or one whose flags carry
     *         state bits; VXERR_NOTINITIALIZED for a source without pixels;
     *         VXERR_LOCKEDSURFACES for a locked source; VXERR_UNSUPPORTED
     *         when no display is open or the source was laid out for another
     *         orientation; the results of CreateSurface() and BltFast() (a
     *         failed copy leaves this surface empty). */
    HRESULT CreateSurface(CVexaSurface* pSrcSurface);
    /** Creates the surface from an encoded image (PNG, BMP, JPEG or GIF) of
     * dwSize bytes at pData, at the image's size.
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
     * picture's size.
     * @param dwFlags as for CreateSurface(DWORD, DWORD, DWORD);
     *        VXSURFACE_LOADALPHA stores the image's alpha as grey levels.
     * @param pData the encoded image; it is not kept.
     * @param dwSize bytes at pData.
     * @return VX_OK; E_INVALIDARG for null data or a size of 0;
     *         VXERR_INVALIDBITMAP for data that is no image the loaders read;
     *         E_OUTOFMEMORY; VXERR_UNSUPPORTED, VXERR_LOCKEDSURFACES,
     *         VXERR_INVALIDSURFACE and the other results of
     *         CreateSurface(DWORD, DWORD, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, BYTE* pData, DWORD dwSize);
    /** Creates the surface from the image file pFileName (a path relative to
     * the current directory or absolute).
     * @return VX_OK; E_INVALIDARG for a null name; VXERR_FILENOTFOUND when
     *         the file cannot be opened; E_OUTOFMEMORY when it cannot be
     *         mapped; the results of CreateSurface(DWORD, BYTE*, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, const wchar_t* pFileName);
    /** Creates the surface from a module resource (VexaAddResource). A
     * resource of a null or bitmap type (VXRT_BITMAP) is a bitmap resource;
     * one of another type is image data, and is looked for as a bitmap
     * resource under the same identifier when that type has none.
     * @param dwFlags as for CreateSurface(DWORD, DWORD, DWORD).
     * @param hInstance the module.
     * @param dwResourceID the resource's identifier, 1 to 0xFFFF.
     * @param pResourceType its type: null, VXRT_BITMAP, another
     *        VXINTRESOURCE(n) or a string.
     * @return VX_OK; E_INVALIDARG for a null module or identifier 0;
     *         VXERR_FILENOTFOUND when there is no such resource;
     *         VXERR_INVALIDBITMAP for an empty or unreadable one; the results
     *         of CreateSurface(DWORD, BYTE*, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType);
    /** Creates the surface from the whole of an open archive file, whatever
     * its position; the position may move.
     * @return VX_OK; E_INVALIDARG for a null file; VXERR_DECOMPRESS for a
     *         damaged compressed entry; E_OUTOFMEMORY; the results of
     *         CVexaFileStream::GetFileInfo(), CVexaFileStream::Reset(),
     *         CVexaFileStream::Read() and CreateSurface(DWORD, BYTE*, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, CVexaFileStream* pFile);
    /** Creates the surface from the file pPath inside the archive pVFS.
     * @return VX_OK; E_INVALIDARG for a null archive or path; the results of
     *         CVexaFileStream::Open() (VXERR_INVALIDVFS, VXERR_FILENOTINVFS,
     *         E_OUTOFMEMORY) and of CreateSurface(DWORD, CVexaFileStream*). */
    HRESULT CreateSurface(DWORD dwFlags, CVexaVFS* pVFS, const wchar_t* pPath);

    VEXADRAW_SIZED_CREATE_FROM_INTEGERS

    /** Frees the pixel memory, keeping the colour key: CreateSurface(0, 0, 0).
     * @return the results of CreateSurface(DWORD, DWORD, DWORD). */
    HRESULT FreeSurface();

    /** Width in logical pixels; 0 while the surface is empty. */
    DWORD GetWidth();
    /** Height in logical pixels; 0 while the surface is empty. */
    DWORD GetHeight();

    /** Writes the surface as a 24-bit BMP (VXSAVESURFACE_BMP, or 0) or an
     * 8-bit RGB PNG (VXSAVESURFACE_PNG), upright whatever the orientation.
     * @return VX_OK; E_INVALIDARG for a null name or flags naming both
     *         formats or neither; VXERR_NOTINITIALIZED for a surface without
     *         pixels; VXERR_LOCKEDSURFACES when it is locked;
     *         VXERR_FILEWRITE when the file cannot be created or written;
     *         E_OUTOFMEMORY; the video-memory results. */
    HRESULT SaveSurface(const wchar_t* pFileName, DWORD dwFlags);

    /** Sets the source colour key, a COLORREF: pixels of this colour are not
     * drawn by keyed operations that read this surface. It may be set before
     * the surface is created and survives freeing.
     * @return VX_OK. */
    HRESULT SetColorKey(DWORD dwColorKey);
    /** The source colour key, a COLORREF.
     * @return VX_OK; E_INVALIDARG for a null pointer. */
    HRESULT GetColorKey(DWORD* pdwColorKey);
    /** Sets the clip rectangle that restricts every drawing onto this
     * surface; null clips to the whole surface. The rectangle is put in order
     * and cut to the surface; one that ends empty removes the clipper, and
     * operations then refuse rectangles that cross the surface's edge.
     * @return VX_OK; VXERR_NOTINITIALIZED for a surface without pixels;
     *         VXERR_LOCKEDSURFACES when it is locked; VXERR_UNSUPPORTED when
     *         no display is open or the surface was laid out for another
     *         orientation; VXERR_VIDEOOPERATION when a video surface refuses
     *         the rectangle. */
    HRESULT SetClipper(RECT* pRect);
    /** The clip rectangle; an empty one means no clipper is set.
     * @return VX_OK; E_INVALIDARG for a null pointer; otherwise the results
     *         of SetClipper(). */
    HRESULT GetClipper(RECT* pRect);

    /** Hands the pixel memory to the application until ReleaseBuffer and
     * locks the surface. *pDesc receives the size, the byte pitches and the
     * address of logical pixel (0, 0).
     * @return VX_OK; VXERR_NOTINITIALIZED for a surface without pixels;
     *         E_INVALIDARG for a null pointer; VXERR_LOCKEDSURFACES when it is
     *         already locked; VXERR_UNSUPPORTED when no display is open or the
     *         surface was laid out for another orientation; the video-memory
     *         results. */
    HRESULT GetBuffer(VXBUFFERDESC* pDesc);
    /** Takes the pixel memory back after GetBuffer and unlocks the surface.
     * @return VX_OK; VXERR_NOTINITIALIZED for a surface without pixels;
     *         VXERR_NOTLOCKED when it is not locked; VXERR_DCOUTSTANDING while
     *         a device context from GetDC is out; VXERR_VIDEOOPERATION. */
    HRESULT ReleaseBuffer();
    /** The VXSURFACE_... creation flags and state bits.
     * @return VX_OK; E_INVALIDARG for a null pointer. */
    HRESULT GetSurfaceFlags(DWORD* pdwFlags);

    /** Converts a COLORREF to a native pixel of the context's format, keeping
     * the top bits of each channel.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED for
     *         a surface without pixels; VXERR_UNSUPPORTED when no display is
     *         open or its format is unknown. */
    HRESULT ColorrefToNative(DWORD dwColorref, DWORD* pdwNative);
    /** Converts a native pixel to a COLORREF; the low bits of each channel are
     * zero. Results as ColorrefToNative(). */
    HRESULT NativeToColorref(DWORD dwNative, DWORD* pdwColorref);

    /** A memory device context whose bitmap holds an upright copy of the
     * surface in the native format (the back buffer of an offscreen display
     * hands out its own bitmap); ReleaseDC copies the bitmap back. The surface
     * is locked in between.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED;
     *         VXERR_LOCKEDSURFACES; VXERR_UNSUPPORTED; E_OUTOFMEMORY or
     *         VXERR_GETDCFAILED when the bitmap or the device context cannot
     *         be made. */
    HRESULT GetDC(HDC* phDC);
    /** Gives back the device context from GetDC, copying its pixels onto the
     * surface, and unlocks the surface.
     * @return VX_OK; E_INVALIDARG for a null context; VXERR_NOTINITIALIZED;
     *         VXERR_NOTLOCKED when no device context is out; VXERR_INVALIDDC;
     *         the video-memory results. */
    HRESULT ReleaseDC(HDC hDC);
    /** Keeps a video-memory surface mapped across operations, saving a
     * mapping per call, until UnlockVideoSurface.
     * @return VX_OK; VXERR_NOTINITIALIZED; VXERR_LOCKEDSURFACES;
     *         VXERR_UNSUPPORTED; VXERR_NOTVIDEOSURFACE for a surface in system
     *         memory; VXERR_SURFACELOST, VXERR_VIDEOOPERATION. */
    HRESULT LockVideoSurface();
    /** Ends LockVideoSurface.
     * @return VX_OK; VXERR_NOTINITIALIZED; VXERR_LOCKEDSURFACES;
     *         VXERR_NOTVIDEOSURFACE; VXERR_VIDEOOPERATION. */
    HRESULT UnlockVideoSurface();

    /** Copies pSrcRect of the source (the whole source when null) with its
     * top-left corner at x, y: keyed, filled, translucent or with an effect.
     * @param x, y destination of the rectangle's top-left corner.
     * @param pSrcSurface the source surface.
     * @param pSrcRect the source rectangle; null for the whole source.
     * @param dwFlags VXBLTFAST_... flags.
     * @param pBltFastFx their parameters, needed for a fill, an opacity or an
     *        effect.
     * @return VX_OK; E_INVALIDARG for a null source, a missing record, an
     *         opacity above 255 or an effect bit without an effect; the
     *         drawing results of the class. */
    HRESULT BltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                    _VXBLTFASTFX* pBltFastFx);
    /** Draws many rectangles of one source surface with one set of flags and
     * one FX record: item i is drawn exactly as
     * BltFast(pItems[i].lX, pItems[i].lY, pSrcSurface, &pItems[i].rcSrc,
     * dwFlags, pBltFastFx) draws it, with the same clipping, bounds checks and
     * pixels, while the surfaces, the flags and the record are checked once.
     *
     * Items are drawn in order, each wholly before the next, so items that
     * overlap one another, and a source that is this surface, give the pixels
     * of the calls made one by one.
     *
     * Every item is checked before the first is drawn. When the calls one by
     * one would fail, the batch returns the result of the first failing call
     * and draws nothing at all: a failed batch leaves this surface as it was.
     * Items wholly clipped away draw nothing and succeed, as their calls do; a
     * batch whose items are all clipped away succeeds whatever the surfaces'
     * state, as the calls would.
     *
     * @param pSrcSurface  the surface every item is taken from; may be this surface.
     * @param pItems       dwItemCount items; may be null when dwItemCount is 0.
     * @param dwItemCount  the number of items; 0 draws nothing and returns VX_OK.
     * @param dwFlags      VXBLTFAST_ flags, as for BltFast, for every item.
     * @param pBltFastFx   the FX record of every item, as for BltFast.
     * @param pdwRefusedItem null, or receives the index of the item whose own
     *        call fails first, or dwItemCount when none does or the batch fails
     *        as a whole (null source, null items).
     * @return VX_OK: every item drawn or clipped away.
     *   E_INVALIDARG: pSrcSurface null; pItems null with dwItemCount above 0;
     *   the flags need an FX record and pBltFastFx is null; an opacity or
     *   effect opacity above 255; an effect-range flag without an effect.
     *   VXERR_NOTINITIALIZED: a surface has no pixels. VXERR_LOCKEDSURFACES: a
     *   surface is locked. VXERR_UNSUPPORTED: no display is open, or a surface
     *   is not in the context's orientation. VXERR_OUTOFBOUNDS: an item's
     *   rectangle is empty or reversed, or (without a clip rectangle, or on
     *   the source) reaches outside its surface. Each of these is the result
     *   of the first item whose call fails, and leaves every pixel as it was.
     *   VXERR_SURFACELOST, VXERR_VIDEOOPERATION: the video hardware failed
     *   while copying between two video-memory surfaces; only the hardware
     *   can know, so the items before the failing one stay drawn. */
    HRESULT BltFastBatch(CVexaSurface* pSrcSurface, const _VXBLTBATCHITEM* pItems, DWORD dwItemCount, DWORD dwFlags,
                         _VXBLTFASTFX* pBltFastFx, DWORD* pdwRefusedItem);
    /** Stretches pSrcRect into pDestRect (nearest pixel), mirrored, or turned
     * and scaled about a centre (VXBLT_ROTATE, VXBLT_SCALE, VXBLT_CENTER).
     * Null rectangles mean whole surfaces. A scale of 0 or an opacity of 0
     * draws nothing.
     * @return VX_OK; E_INVALIDARG for a null source, a missing record or an
     *         opacity above 255; the drawing results of the class. */
    HRESULT Blt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags, _VXBLTFX* pBltFx);

    /** Fills pRect (the whole surface when null) with dwColor, a COLORREF,
     * opaque or with VXFILLRECT_OPACITY.
     * @return VX_OK; E_INVALIDARG for an opacity without its record or above
     *         255; the drawing results of the class. */
    HRESULT FillRect(RECT* pRect, COLORREF dwColor, DWORD dwFlags, _VXFILLRECTFX* pFillRectFx);
    /** Fills pRect (the whole surface when null) with the colour ramp of
     * pGradient along one direction (VXGRADIENTRECT_...), dithered or
     * translucent as asked. The gradient must have exactly as many pixels as
     * the rectangle, after clipping, is long in that direction: a rectangle
     * that the clip rectangle cuts is refused. Along rows without dither the
     * pixels go in pairs, both pixels of a 32-bit word taking the first one's
     * entry.
     * @return VX_OK; VXERR_NOTINITIALIZED for a surface without pixels;
     *         E_INVALIDARG for a null or empty gradient, more than one
     *         direction, a length that differs from the gradient's, or a bad
     *         opacity; the drawing results of the class. */
    HRESULT GradientRect(RECT* pRect, CVexaGradient* pGradient, DWORD dwFlags, _VXGRADIENTRECTFX* pGradientRectFx);
    /** Reads pixel x, y as a COLORREF.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_OUTOFBOUNDS
     *         outside the surface; the drawing results of the class. */
    HRESULT GetPixel(LONG x, LONG y, COLORREF* pColor);
    /** Writes pixel x, y; outside a clip rectangle in force nothing happens.
     * @return VX_OK; VXERR_OUTOFBOUNDS outside the surface; the drawing
     *         results of the class. */
    HRESULT SetPixel(LONG x, LONG y, COLORREF dwColor);
    /** Writes dwElements pixel records spaced dwElementSize bytes apart
     * (normally sizeof(VXPIXEL)), each with its own colour and flags. The
     * records are not clipped: one outside the surface is VXERR_OUTOFBOUNDS.
     * @param pPixels the first record.
     * @param dwElementSize bytes from one record to the next.
     * @param dwElements the number of records.
     * @param dwFlags 0 or VXSETPIXELS_FIXEDPOINT.
     * @return VX_OK; E_INVALIDARG for a null array, a size or count of 0, or
     *         a record with a bad opacity; the drawing results of the class.
     *         It stops at the first bad record, after drawing those before. */
    HRESULT SetPixels(_VXPIXEL* pPixels, DWORD dwElementSize, DWORD dwElements, DWORD dwFlags);
    /** Writes the pixel records of a list, as the array form does.
     * @return VX_OK; E_INVALIDARG for a null list; otherwise as the array
     *         form. */
    HRESULT SetPixels(_VXPIXELNODE* pPixelNodes, DWORD dwFlags);

    /** Per-pixel alpha from an alpha surface (its green channel, 0 clear to
     * full green opaque): pSrcRect of the source and pAlphaRect of the alpha
     * surface are stretched into pDestRect, mirrored as asked.
     * @return VX_OK; E_INVALIDARG for a null source or alpha surface, or a
     *         bad opacity; the drawing results of the class. */
    HRESULT AlphaBlt(RECT* pDestRect, CVexaSurface* pSrcSurface, RECT* pSrcRect, CVexaSurface* pAlphaSurface,
                     RECT* pAlphaRect, DWORD dwFlags, _VXALPHABLTFX* pAlphaBltFx);
    /** Per-pixel alpha from an RGBA surface, stretched into pDestRect.
     * @return VX_OK; E_INVALIDARG for a null source or a bad opacity; the
     *         drawing results of the class. */
    HRESULT AlphaBlt(RECT* pDestRect, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                     _VXALPHABLTFX* pAlphaBltFx);
    /** Per-pixel alpha from an alpha surface, copied to x, y unscaled; the
     * alpha rectangle moves with the source rectangle.
     * @return VX_OK; E_INVALIDARG for a null source or alpha surface, or a
     *         bad opacity; the drawing results of the class. */
    HRESULT AlphaBltFast(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, CVexaSurface* pAlphaSurface,
                         RECT* pAlphaRect, DWORD dwFlags, _VXALPHABLTFASTFX* pAlphaBltFastFx);
    /** Per-pixel alpha from an RGBA surface, copied to x, y unscaled.
     * @return VX_OK; E_INVALIDARG for a null source or a bad opacity; the
     *         drawing results of the class. */
    HRESULT AlphaBltFast(LONG x, LONG y, CVexaRGBASurface* pSrcSurface, RECT* pSrcRect, DWORD dwFlags,
                         _VXALPHABLTFASTFX* pAlphaBltFastFx);

    /** A one-pixel line from x1, y1 to x2, y2, both ends included: plain,
     * translucent or antialiased; clipped to the clip rectangle.
     * @return VX_OK; E_INVALIDARG for an opacity without its record or above
     *         255; the drawing results of the class. */
    HRESULT DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, COLORREF dwColor, DWORD dwFlags, _VXLINEFX* pLineFx);
    /** The one-pixel outline of pRect (the whole surface when null), drawn as
     * up to four lines.
     * @return VX_OK; VXERR_OUTOFBOUNDS for an empty rectangle; otherwise the
     *         results of DrawLine() (an edge that fails ends the outline). */
    HRESULT DrawRect(RECT* pRect, COLORREF dwColor, DWORD dwFlags, _VXLINEFX* pLineFx);
    /** Where solid pixels of pRect1 at x1, y1 and of pSurface2's pRect2 at
     * x2, y2 first meet, in the coordinates of the two positions; (-1, -1) if
     * nowhere. Pixels of each surface's colour key are empty. Null rectangles
     * mean whole surfaces. Nothing is drawn and the clip rectangles do not
     * apply; the rectangles must lie inside their surfaces, even with
     * VXSURFACE_NOBOUNDSCHECK.
     * @return VX_OK, also when nothing meets; E_INVALIDARG for a null second
     *         surface or result pointer; VXERR_OUTOFBOUNDS for an empty
     *         rectangle or one outside its surface; the drawing results of
     *         the class. */
    HRESULT Intersect(LONG x1, LONG y1, RECT* pRect1, CVexaSurface* pSurface2, LONG x2, LONG y2, RECT* pRect2,
                      POINT* pIntersection);

    /** Draws pText with pFont, its glyph boxes' tops at y, aligned on x by
     * dwFlags; the glyphs go through BltFastBatch, each drawn as a keyed
     * BltFast with dwBltFastFlags and pBltFastFx, so every BltFast effect
     * applies to text. A glyph its BltFast refuses ends the text with that
     * result, the glyphs before it drawn. A character the font's list does
     * not hold, whatever its code, has no glyph: it draws nothing and has
     * width 0.
     * @return VX_OK; E_INVALIDARG for a null font, a null or empty text;
     *         VXERR_NOTINITIALIZED for a font that is not made (or whose
     *         picture changed width since) or a surface without pixels; the
     *         drawing results of the class and of BltFast(). */
    HRESULT DrawText(LONG x, LONG y, const WCHAR* pText, CVexaBitmapFont* pFont, DWORD dwFlags,
                     _VXDRAWTEXTFX* pDrawTextFx, DWORD dwBltFastFlags, _VXBLTFASTFX* pBltFastFx);

protected:
    /** Releases the pixel memory and any device context; keeps the colour key.
     * @return VX_OK. */
    HRESULT FreeResources();

    CVexaDraw* pDraw;      /**< The context the surface belongs to. */
    DWORD dwObjectFlags;   /**< VXOBJECT_...: what kind of surface this is and who owns its memory. */
    VexaSurfaceInfo info;  /**< Size, flags, memory layout, colour key, clip rectangle and memory. */
    HDC hDC;               /**< The device context handed out by GetDC, or null. */
    HBITMAP hDCBitmap;     /**< The bitmap selected into hDC, or null. */
    void* pDCBits;         /**< The pixels of hDCBitmap, or null. */

private:
    HRESULT ClearVideoMemory(CVexaSurfaceHelper* helper);

    VexaKeyRuns* pKeyRuns; /**< the opaque runs of the picture under its colour key, found by the first keyed
                                copy and dropped by anything that changes the pixels or the key; null when
                                none are known */

    friend struct VexaAccess;
};

/** Where each character's glyph lies in a font picture. The four tables
 * hold 256 entries, entry c for the character of code c (0 to 0xFF). Each
 * code above 0xFF that the font's character list holds has an entry of its
 * own in pWideGlyphs, so that codes sharing a low byte never share a glyph.
 * A character with no entry, one the list does not hold, has no glyph. Kept
 * by CVexaBitmapFont; the application does not fill it. */
struct VexaGlyphTables {
    DWORD bMarkerRow;    /**< 1 when row 0 marks the glyphs; also their first row. */
    DWORD dwFontWidth;   /**< Picture width when the font was made. */
    DWORD dwGlyphHeight; /**< Glyph height in pixels; 0 while the font is not made. */
    LONG lSpacing;       /**< Extra pixels between two glyphs. */
    DWORD* pStartTable;  /**< First column of each glyph box. */
    DWORD* pWidthTable;  /**< Width of each glyph box; 0: the character has no glyph. */
    LONG* pLeadTable;    /**< Box start minus marker start. */
    LONG* pTrailTable;   /**< Marker end minus box end. */
    VexaKerningPair* pKerningList; /**< The pairs given to SetKerning, in order. */
    VexaWideGlyph* pWideGlyphs;    /**< Entries of the listed codes above 0xFF, sorted by code; null if none. */
    DWORD dwWideGlyphCount;        /**< Entries in pWideGlyphs. */
};

/** A font cut out of a picture: the surface holds the glyphs side by side,
 * and CreateFont finds them. Load or draw the picture first (any
 * CreateSurface overload), then call CreateFont. The system fonts of a
 * context are fonts too (CVexaDisplay::GetSystemFont). */
class VXAPI CVexaBitmapFont : public CVexaSurface {
public:
    /** An empty font of the context pDraw. */
    explicit CVexaBitmapFont(CVexaDraw* pDraw);
    /** Frees the glyph tables, the kerning pairs and the picture. */
    virtual ~CVexaBitmapFont();
    VEXADRAW_NO_COPY(CVexaBitmapFont);

    /** Finds the glyph of each character of pCharacters (null: space to '~'
     * and a second '_') in the picture; pixels of dwColorKey are empty, and
     * the key becomes the surface's colour key. The list may hold any
     * character codes: each code has a glyph of its own, codes that share
     * their low byte included, and a code listed twice takes the glyph of its
     * later place. Characters the list does not hold, and those beyond the
     * glyphs of the picture, have no glyph: they measure 0 and draw nothing.
     * With a marker row, a run of white pixels in row 0 marks each glyph, and
     * the runs must match the glyph boxes found; with VXFONT_NOMARKERROW,
     * fully transparent columns separate the glyphs (and a leading space
     * takes the blank columns before the first glyph). The kerning pairs are
     * dropped when the font had been made already or the picture is refused
     * (VXERR_INVALIDBITMAP).
     * @param pCharacters the characters of the glyphs from left to right,
     *        null-terminated; null for the default list.
     * @param dwColorKey COLORREF of the empty pixels.
     * @param dwFlags VXFONT_FONTFX (read pFontFx), VXFONT_NOMARKERROW.
     * @param pFontFx the spacing, read with VXFONT_FONTFX.
     * @return VX_OK; E_INVALIDARG for VXFONT_FONTFX without its record or an
     *         empty character list; VXERR_NOTINITIALIZED for a font without a
     *         picture; VXERR_LOCKEDSURFACES; VXERR_UNSUPPORTED;
     *         VXERR_INVALIDBITMAP when a marker row has no row below it or
     *         its runs do not match the characters; E_OUTOFMEMORY; the
     *         video-memory results. */
    HRESULT CreateFont(const WCHAR* pCharacters, COLORREF dwColorKey, DWORD dwFlags, _VXFONTFX* pFontFx);
    /** Adds lOffset pixels (negative: closer) between wFirst followed by
     * wSecond, on top of the spacing. The first pair given for two
     * characters counts. Pairs given before the first CreateFont survive it
     * when it succeeds.
     * @return VX_OK; E_OUTOFMEMORY. */
    HRESULT SetKerning(WCHAR wFirst, WCHAR wSecond, LONG lOffset);
    /** The width of wCharacter's glyph box in pixels; 0 for a character the
     * font's list does not hold.
     * @return VX_OK; E_INVALIDARG for character 0 or a null pointer;
     *         VXERR_NOTINITIALIZED before CreateFont. */
    HRESULT GetCharWidth(WCHAR wCharacter, DWORD* pdwWidth);
    /** The width in pixels DrawText gives pText: glyphs, spacing and kerning.
     * @return VX_OK; E_INVALIDARG for a null or empty text or a null
     *         pointer; VXERR_NOTINITIALIZED before CreateFont. */
    HRESULT GetStringWidth(const WCHAR* pText, DWORD* pdwWidth);
    /** The gap DrawText leaves between the glyphs of wFirst and wSecond, in
     * pixels, as a 32-bit value (a gap of -1 reads 0xFFFFFFFF).
     * @return VX_OK; E_INVALIDARG for a character 0 or a null pointer;
     *         VXERR_NOTINITIALIZED before CreateFont. */
    HRESULT GetSpacing(WCHAR wFirst, WCHAR wSecond, DWORD* pdwSpacing);

private:
    VexaGlyphTables glyphTables;

    friend struct VexaAccess;
};

/** A hit-test map: numbered regions (mask IDs 1 to VXMASKID_MAX, 0 for none)
 * drawn as colours and looked up under a point, inside a rectangle or under
 * the opaque pixels of a sprite. The searches report the first region they
 * meet and, when asked, its position. Create the surface first (clear it
 * with VXSURFACE_CLEAR for "no region" everywhere). A mask ID above
 * VXMASKID_MAX is E_INVALIDARG. */
class VXAPI CVexaMaskSurface : public CVexaSurface {
public:
    /** An empty mask surface of the context pDraw. */
    explicit CVexaMaskSurface(CVexaDraw* pDraw);
    virtual ~CVexaMaskSurface();
    VEXADRAW_NO_COPY(CVexaMaskSurface);

    /** Marks pixel x, y with dwMaskID.
     * @return VX_OK; E_INVALIDARG for a bad ID; the results of SetPixel(). */
    HRESULT DrawMask(LONG x, LONG y, DWORD dwMaskID);
    /** Marks pRect (the whole surface when null) with dwMaskID.
     * @return VX_OK; E_INVALIDARG for a bad ID; the results of FillRect(). */
    HRESULT DrawMask(RECT* pRect, DWORD dwMaskID);
    /** Marks with dwMaskID the pixels under the non-key pixels of pSrcRect of
     * pSrcSurface placed at x, y.
     * @return VX_OK; E_INVALIDARG for a bad ID; the results of a keyed,
     *         filled BltFast(). */
    HRESULT DrawMask(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD dwMaskID);

    /** The mask ID at pixel x, y (0: none).
     * @return VX_OK; E_INVALIDARG for a null pointer; the results of
     *         GetPixel(). */
    HRESULT GetMaskID(LONG x, LONG y, DWORD* pdwMaskID);
    /** The first mask ID other than 0 inside pRect (the whole surface when
     * null), in the order of the surface's memory (upright: rows top to
     * bottom, each left to right); 0 when there is none. *pPoint, when given,
     * receives its position, or (-1, -1).
     * @return VX_OK, also when the rectangle is clipped away (the outputs are
     *         then left as they are); E_INVALIDARG for a null ID pointer; the
     *         drawing results of the class. */
    HRESULT GetMaskID(RECT* pRect, DWORD* pdwMaskID, POINT* pPoint);
    /** The first mask ID other than 0 under the non-key pixels of pSrcRect of
     * pSrcSurface placed at x, y, with its position as above.
     * @return VX_OK, also when the sprite is clipped away (the outputs are
     *         then left as they are); E_INVALIDARG for a null ID pointer or a
     *         null sprite; the drawing results of the class. */
    HRESULT GetMaskID(LONG x, LONG y, CVexaSurface* pSrcSurface, RECT* pSrcRect, DWORD* pdwMaskID, POINT* pPoint);

    friend struct VexaAccess;
};

/** The application's screen and the owner of the back buffer. A display is
 * opened on a window (OpenDisplay) or in memory (CreateOffscreenDisplay);
 * while it is open the context knows its native format and the surfaces of
 * the context can be created. The program draws onto GetBackBuffer() and
 * shows it with Flip(). A context has one open display at a time. */
class VXAPI CVexaDisplay : public CVexaSurface {
public:
    /** A closed display of the context pDraw. */
    explicit CVexaDisplay(CVexaDraw* pDraw);
    /** Closes the display and destroys the back buffer. */
    virtual ~CVexaDisplay();
    VEXADRAW_NO_COPY(CVexaDisplay);

    /** Opens a display in memory with a 5-6-5 back buffer of dwWidth x
     * dwHeight pixels (1 to 65534 each), for tools, tests and offscreen
     * rendering. It has no window: Flip() is VXERR_UNSUPPORTED, and the back
     * buffer is read with GetBuffer or SaveSurface. It never touches the
     * platform, so contexts on any number of threads may each have one open
     * at the same time.
     * @param dwFlags 0.
     * @param dwWidth, dwHeight back-buffer size in pixels.
     * @return VX_OK; E_INVALIDARG for flags other than 0 or a size out of
     *         range; VXERR_DISPLAYOPEN when a display is open; E_OUTOFMEMORY. */
    HRESULT CreateOffscreenDisplay(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight);
    /** Closes the display and frees the back buffer; the display can be
     * opened again. Closing a closed display does nothing.
     * @return VX_OK. */
    HRESULT CloseDisplay();
    /** The surface to draw onto; null while the display is not open or its
     * window is gone. It has no clip rectangle until one is set: call
     * SetClipper(nullptr) on it to have drawing clipped at its edges. */
    CVexaSurface* GetBackBuffer();

    /** Opens the display on hWnd: the whole screen in a 16-bit mode of
     * dwWidth x dwHeight (VXDISPLAY_FULLSCREEN), or the window's client
     * area, dwWindowWidth x dwWindowHeight, showing a back buffer of
     * dwWidth x dwHeight. dwBPP is 0 or 16; dwRefreshRate 0 means 60. When
     * the platform refuses, a message box says why. A process has one window
     * or full-screen display at a time, opened, flipped and closed on the
     * platform thread (VexaPlatform.h).
     * @param hWnd the window (VexaCreateWindow, VexaWrapSdlWindow).
     * @param dwFlags VXDISPLAY_... flags: at most one of
     *        VXDISPLAY_SYSTEMMEMORY and VXDISPLAY_VIDEOMEMORY (video memory
     *        only full screen).
     * @param dwWidth, dwHeight back-buffer size in pixels, 1 to 65534.
     * @param dwWindowWidth, dwWindowHeight client size when windowed; 0 for
     *        either means the back-buffer size.
     * @param dwBPP 0 or 16.
     * @param dwRefreshRate screen refresh rate in Hz when full screen; 0
     *        means 60.
     * @return VX_OK; E_INVALIDARG when hWnd is no window, for bad flags,
     *         sizes or bit depth; VXERR_DISPLAYOPEN when a display is open;
     *         VXERR_UNSUPPORTEDMODE when the screen mode or the desktop depth
     *         cannot be used; VXERR_UNSUPPORTED when the pixel format cannot be
     *         read; E_OUTOFMEMORY when a window display or the back buffer
     *         cannot be set up; VXERR_SURFACELOST or VXERR_VIDEOOPERATION when
     *         the full-screen surfaces cannot be cleared. */
    HRESULT OpenDisplay(DWORD dwFlags, HWND hWnd, DWORD dwWidth, DWORD dwHeight, DWORD dwWindowWidth,
                        DWORD dwWindowHeight, DWORD dwBPP, DWORD dwRefreshRate);
    /** Brings the back buffer to the screen: a flip full screen; when
     * windowed, a copy scaled to the client area (nothing while the window is
     * minimised).
     * @return VX_OK; VXERR_NOTINITIALIZED when the display is not open or its
     *         window is gone; VXERR_LOCKEDSURFACES while it is suspended;
     *         VXERR_UNSUPPORTED for an offscreen display; VXERR_SURFACELOST
     *         when video memory was lost; VXERR_VIDEOOPERATION. */
    HRESULT Flip();
    /** Not offered by this platform: presents nothing.
     * @return E_INVALIDARG for a null surface; VXERR_NOTINITIALIZED when the
     *         display is not open; VXERR_LOCKEDSURFACES while it is suspended;
     *         otherwise VXERR_UNSUPPORTED. */
    HRESULT PresentQuarterSize(CVexaSurface* pSurface);

    /** Stops presenting, for example while the window is minimised: Flip,
     * SetDisplayMode and PresentQuarterSize then report
     * VXERR_LOCKEDSURFACES.
     * @return VX_OK; VXERR_NOTINITIALIZED when the display is not open or its
     *         window is gone; VXERR_LOCKEDSURFACES when already suspended. */
    HRESULT SuspendDisplay();
    /** Ends SuspendDisplay.
     * @return VX_OK; VXERR_NOTINITIALIZED when the display is not open or its
     *         window is gone; VXERR_NOTLOCKED when it is not suspended. */
    HRESULT ResumeDisplay();

    /** VXERR_SURFACELOST while video memory is lost; RestoreAllVideoSurfaces
     * gives it back, and the application then redraws its video surfaces.
     * @return VX_OK when nothing is lost; VXERR_SURFACELOST;
     *         VXERR_NOTINITIALIZED when the display is not open. */
    HRESULT SurfacesAreLost();
    /** Gives lost video memory back; the surfaces' contents are undefined
     * until redrawn.
     * @return VX_OK; VXERR_NOTINITIALIZED when the display is not open;
     *         VXERR_UNSUPPORTED for an offscreen display. */
    HRESULT RestoreAllVideoSurfaces();

    /** The monitor's refresh rate in Hz.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED
     *         when the display is not open; VXERR_UNSUPPORTED for an
     *         offscreen display; VXERR_NOVIDEOHW when the query fails. */
    HRESULT GetMonitorFrequency(DWORD* pdwFrequency);
    /** Total and free video memory in bytes; either pointer may be null.
     * @param dwFlags 0 or VXSURFACE_VIDEOMEMORY (all video memory), or
     *        VXSURFACE_LOCALVIDMEM or VXSURFACE_NONLOCALVIDMEM (one kind).
     * @param pdwTotal, pdwFree receive the bytes; either may be null.
     * @return VX_OK; E_INVALIDARG for two null pointers or bad flags;
     *         VXERR_NOTINITIALIZED; VXERR_UNSUPPORTED for an offscreen
     *         display; VXERR_NOVIDEOHW when the query fails. */
    HRESULT GetAvailableVidMem(DWORD dwFlags, DWORD* pdwTotal, DWORD* pdwFree);
    /** VXHWSTATUS_... bits of the open display.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED
     *         when the display is not open. */
    HRESULT GetHWStatus(DWORD* pdwStatus);
    /** The platform layer's video device, for the program's own use; null
     * when the display has none, as when another context holds the window
     * display. */
    void* GetDirectDrawInterface();
    /** The platform layer's primary surface; null when the display has none. */
    void* GetDirectDrawPrimarySurface();

    /** The context's orientation, a VXORIENTATION_... value; works with the
     * display closed too.
     * @return VX_OK; E_INVALIDARG for a null pointer. */
    HRESULT GetDisplayMode(DWORD* pMode);
    /** Sets the context's orientation (VXORIENTATION_...; only the low four
     * bits are read, and a value of several bits leaves the orientation as it
     * is). The display's own surfaces are laid out anew (the back buffer's
     * pixels are not moved) and the system fonts redrawn; every other
     * surface must be recreated.
     * @return VX_OK; VXERR_LOCKEDSURFACES while suspended; VXERR_INVALIDMODE
     *         when no orientation bit is set. */
    HRESULT SetDisplayMode(DWORD dwMode);
    /** Turns a point in window client coordinates (VXEVENT::pt) into back
     * buffer coordinates, in place, undoing the window's scaling (not while
     * the window is minimised) and the orientation.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED
     *         when the display is not open or its window is gone. */
    HRESULT DeviceToLogical(POINT* pt);
    /** The same for the two corners of a rectangle, in place. The corners
     * are not put back in order: under a turn, left may exceed right.
     * @return VX_OK; E_INVALIDARG for a null pointer; VXERR_NOTINITIALIZED
     *         when the display is not open. */
    HRESULT DeviceToLogical(RECT* rc);

    /** The plain system font, 5 pixels high; null while the display is not
     * open. */
    CVexaBitmapFont* GetSystemFont();
    /** The system font with a black outline, 7 pixels high; null while the
     * display is not open. */
    CVexaBitmapFont* GetSystemFontBorder();
    /** Redraws both system fonts in color, a COLORREF.
     * @return VX_OK; VXERR_UNSUPPORTED when no display is open; the results
     *         of creating the font surfaces. */
    HRESULT RenderSystemFont(COLORREF color);
    /** Prints a short report on the display (mode, format, video memory,
     * hardware) onto pTarget; a null font means the bordered system font.
     * @return VX_OK; VXERR_NOTINITIALIZED when the display is not open;
     *         E_INVALIDARG for a null target; VXERR_LOCKEDSURFACES for a
     *         locked target; the results of DrawText(). */
    HRESULT DrawDisplayInformation(CVexaSurface* pTarget, CVexaBitmapFont* pFont);

private:
    CVexaSurface* pBackBuffer;

    friend struct VexaAccess;
};

/** A colour ramp between two colours, precomputed in the native format in
 * both directions, for CVexaSurface::GradientRect. The tables take the
 * format of the display open when the gradient is made (5-6-5 when none is):
 * make gradients after opening the display. */
class VXAPI CVexaGradient {
public:
    /** An empty gradient of the context pDraw. */
    explicit CVexaGradient(CVexaDraw* pDraw);
    /** A gradient made at once by CreateGradient; its result is not
     * reported: GetNumPixels() is 0 when it failed. */
    CVexaGradient(CVexaDraw* pDraw, DWORD dwNumPixels, DWORD dwFirstColor, DWORD dwLastColor);
    /** Frees the tables. */
    virtual ~CVexaGradient();
    VEXADRAW_NO_COPY(CVexaGradient);

    /** Makes the ramp of dwNumPixels entries between dwFirstColor and
     * dwLastColor (COLORREF values), replacing any earlier one. Entry i of
     * the forward table is first + i * (last - first) / dwNumPixels per
     * channel: it starts at the first colour and stops one step short of the
     * last; the backward table starts at the last colour and stops one step
     * short of the first.
     * @return VX_OK; E_INVALIDARG for 0 pixels (or more than 0x7FFFFFFF);
     *         E_OUTOFMEMORY. */
    HRESULT CreateGradient(DWORD dwNumPixels, DWORD dwFirstColor, DWORD dwLastColor);
    /** The number of entries; 0 while the gradient is not made. */
    DWORD GetNumPixels();
    /** The first colour, a COLORREF.
     * @return VX_OK; E_INVALIDARG for a null pointer. */
    HRESULT GetFirstColor(DWORD* pColor);
    /** The last colour, a COLORREF.
     * @return VX_OK; E_INVALIDARG for a null pointer. */
    HRESULT GetLastColor(DWORD* pColor);

protected:
    /** Frees the tables.
     * @return VX_OK. */
    HRESULT FreeResources();

    CVexaDraw* pDraw;      /**< The context the gradient belongs to. */
    DWORD dwNumPixels;     /**< Entries of each table; 0 while not made. */
    DWORD dwFirstColor;    /**< COLORREF of the first entry. */
    DWORD dwLastColor;     /**< COLORREF of the last entry. */
    WORD* pForwardTable;   /**< Native pixels from the first colour to the last. */
    WORD* pBackwardTable;  /**< Native pixels from the last colour to the first. */

    friend struct VexaAccess;
};

/** An image with an alpha value per pixel, for alpha blits and cursors. It
 * lives in system memory, laid out like a 16-bit surface for the orientation
 * that was current when it was created. A pixel is a 32-bit word (the colour
 * as a native 16-bit pixel in bits 31-16, alpha in bits 7-0) or, with
 * VXSURFACE_RGBA16, a 4-4-4-4 value. Like CVexaSurface it needs an open
 * display, and its operations give the same results for the same causes. */
class VXAPI CVexaRGBASurface {
public:
    /** An empty RGBA surface of the context pDraw. */
    explicit CVexaRGBASurface(CVexaDraw* pDraw);
    /** Frees the pixel memory. */
    virtual ~CVexaRGBASurface();
    VEXADRAW_NO_COPY(CVexaRGBASurface);

    /** Creates, recreates or frees (0 x 0) the pixel memory.
     * @param dwFlags VXSURFACE_CLEAR, VXSURFACE_SYSTEMMEMORY and at most one
     *        depth: VXSURFACE_RGBA32 (the default) or VXSURFACE_RGBA16.
     * @param dwWidth, dwHeight size in pixels, 0 to 65534 each (0 only for
     *        both).
     * @return VX_OK; VXERR_UNSUPPORTED when no display is open;
     *         VXERR_LOCKEDSURFACES when the surface is locked; E_INVALIDARG for
     *         other flags, both depths or a size out of range; E_OUTOFMEMORY
     *         (the surface is then empty). */
    HRESULT CreateSurface(DWORD dwFlags, DWORD dwWidth, DWORD dwHeight);
    /** Makes this surface a copy of pSrcSurface: same depth, size and pixels.
     * @return VX_OK; E_INVALIDARG for a null source; VXERR_NOTINITIALIZED for
     *         a source without pixels; VXERR_LOCKEDSURFACES for a locked
     *         source; VXERR_UNSUPPORTED when no display is open or the source
     *         was laid out for another orientation; the results of
     *         CreateSurface(DWORD, DWORD, DWORD). */
    HRESULT CreateSurface(CVexaRGBASurface* pSrcSurface);
    /** From a PNG image: dwSize bytes at pData, a file, a module resource
     * (under exactly the type given), an open archive file, or a file inside
     * an archive. The image's alpha (or its transparent colour) gives the
     * alpha; an image without one is opaque.
     * @return VX_OK; E_INVALIDARG for null data or a size of 0;
     *         VXERR_INVALIDBITMAP for data that is no PNG the loader reads;
     *         E_OUTOFMEMORY; the results of
     *         CreateSurface(DWORD, DWORD, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, BYTE* pData, DWORD dwSize);
    /** From the PNG file pFileName.
     * @return VX_OK; E_INVALIDARG for a null name; VXERR_FILENOTFOUND when the
     *         file cannot be opened; E_OUTOFMEMORY when it cannot be mapped;
     *         the results of CreateSurface(DWORD, BYTE*, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, const wchar_t* pFileName);
    /** From a PNG module resource stored under exactly the type pResourceType.
     * @return VX_OK; E_INVALIDARG for a null module or identifier 0;
     *         VXERR_INVALIDBITMAP when there is no such resource or it cannot
     *         be read; the results of CreateSurface(DWORD, BYTE*, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, HINSTANCE hInstance, DWORD dwResourceID, const wchar_t* pResourceType);
    /** From the whole of an open archive file, whatever its position.
     * @return VX_OK; E_INVALIDARG for a null file; VXERR_DECOMPRESS for a
     *         damaged compressed entry; E_OUTOFMEMORY; the results of
     *         CVexaFileStream::GetFileInfo(), CVexaFileStream::Reset(),
     *         CVexaFileStream::Read() and CreateSurface(DWORD, BYTE*, DWORD). */
    HRESULT CreateSurface(DWORD dwFlags, CVexaFileStream* pFile);
    /** From the file pPath inside the archive pVFS.
     * @return VX_OK; E_INVALIDARG for a null archive or path; the results of
     *         CVexaFileStream::Open() and of CreateSurface(DWORD, CVexaFileStream*). */
    HRESULT CreateSurface(DWORD dwFlags, CVexaVFS* pVFS, const wchar_t* pPath);

    VEXADRAW_SIZED_CREATE_FROM_INTEGERS

    /** Frees the pixel memory: CreateSurface(0, 0, 0).
     * @return the results of CreateSurface(DWORD, DWORD, DWORD). */
    HRESULT FreeSurface();

    /** Width in pixels; 0 while the surface is empty. */
    DWORD GetWidth();
    /** Height in pixels; 0 while the surface is empty. */
    DWORD GetHeight();

    /** Hands the pixel memory to the application until ReleaseBuffer;
     * dwPixelFormat is VXPIXELFORMAT_555A8 or VXPIXELFORMAT_565A8 (32-bit) or
     * VXPIXELFORMAT_4444.
     * @return VX_OK; VXERR_NOTINITIALIZED for a surface without pixels;
     *         E_INVALIDARG for a null pointer; VXERR_LOCKEDSURFACES when it is
     *         already locked; VXERR_UNSUPPORTED when no display is open or the
     *         surface was laid out for another orientation. */
    HRESULT GetBuffer(VXBUFFERDESC* pDesc);
    /** Takes the pixel memory back after GetBuffer.
     * @return VX_OK; VXERR_NOTINITIALIZED; VXERR_NOTLOCKED when it is not
     *         locked. */
    HRESULT ReleaseBuffer();

protected:
    /** Frees the pixel memory.
     * @return VX_OK. */
    HRESULT FreeResources();

    CVexaDraw* pDraw;      /**< The context the surface belongs to. */
    VexaSurfaceInfo info;  /**< Size, depth flags, memory layout and memory. */

    friend struct VexaAccess;
};

/** A software mouse pointer: animation frames of equal width side by side in
 * an RGBA picture, drawn with their alpha so that the hot spot lands on the
 * position. DrawCursor shows the current frame and moves on to the next one
 * after every dwDuration successful draws, back to the first after the last.
 * Load the picture with CreateSurface, then call CreateCursor. */
class VXAPI CVexaCursor : public CVexaRGBASurface {
public:
    /** A cursor of the context pDraw, without picture or frames, not placed. */
    explicit CVexaCursor(CVexaDraw* pDraw);
    virtual ~CVexaCursor();
    VEXADRAW_NO_COPY(CVexaCursor);

    /** The picture holds dwNumFrames frames, each shown for dwDuration draws;
     * dwFlags is kept. The current frame and the draw count stay as they are.
     * @return VX_OK; E_INVALIDARG for 0 frames or a duration of 0. */
    HRESULT CreateCursor(DWORD dwFlags, DWORD dwNumFrames, DWORD dwDuration);
    /** Places the hot spot at x, y of the target; VXCURSOR_NOPOSITION in
     * either coordinate: nothing to draw.
     * @return VX_OK. */
    HRESULT SetPosition(LONG x, LONG y);
    /** The hot spot as an offset in pixels from a frame's top-left corner.
     * @return VX_OK. */
    HRESULT SetHotSpot(LONG x, LONG y);
    /** Shows frame dwIndex (from 0) next and starts its duration afresh.
     * @return VX_OK; E_INVALIDARG for an index past the last frame. */
    HRESULT SetFrameIndex(DWORD dwIndex);
    /** Draws the current frame onto pTarget with its alpha and counts the draw.
     * @return VX_OK; E_INVALIDARG for a null target; VXERR_NOTINITIALIZED
     *         before CreateCursor or without a picture; VXERR_OUTOFBOUNDS
     *         while the cursor is not placed or when the picture is narrower
     *         than its frames; the results of AlphaBltFast(). */
    HRESULT DrawCursor(CVexaSurface* pTarget);

protected:
    POINT ptPosition;       /**< Where the hot spot is drawn. */
    POINT ptHotSpot;        /**< Offset of the hot spot in a frame. */
    DWORD dwFrameCount;     /**< Frames in the picture; 0 before CreateCursor. */
    DWORD dwFrameDuration;  /**< Draws per frame. */
    DWORD dwFrameIndex;     /**< The frame drawn next. */
    DWORD dwDrawCount;      /**< Successful draws counted towards the next frame. */
    DWORD dwCursorFlags;    /**< The flags given to CreateCursor. */

    friend struct VexaAccess;
};

#undef VEXADRAW_NO_COPY
#undef VEXADRAW_SIZED_CREATE_FROM_INTEGERS

#endif
