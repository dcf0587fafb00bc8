/** @file
 * Bitmap fonts made from TrueType and OpenType fonts. */
#ifndef VEXADRAW_TRUETYPE_H
#define VEXADRAW_TRUETYPE_H

#include "types.h"

#ifdef __cplusplus
class CVexaBitmapFont;
class CVexaVFS;
extern "C" {
#else
#include "flat.h" /* the handle types CVexaBitmapFont and CVexaVFS */
#endif

/** Leave the font's kerning out: every pair of characters is set apart by
 *  the advance of the first alone. */
#define VXTRUETYPE_NOKERNING 0x00000001u

/** The largest em size, in pixels, that a font is rendered at. */
#define VXTRUETYPE_MAXPIXELSIZE 1024u

/**
 * What is made of a TrueType or OpenType font.
 *
 * Glyphs are rendered by the font engine's monochrome rasteriser, with the
 * font's hinting for one-bit output: every pixel is either ink (crText) or
 * empty (crColorKey), which is what a keyed bitmap font can hold. The
 * monochrome rasteriser keeps stems and diagonals thinner than a pixel
 * connected, where cutting antialiased coverage at one half would break
 * them. Embedded grey bitmaps, where a font has them at this size, count a
 * pixel as ink from half coverage up.
 */
typedef struct VXTRUETYPEDESC {
    DWORD dwPixelSize;        /**< the em size in pixels, 1 to VXTRUETYPE_MAXPIXELSIZE */
    const WCHAR* pCharacters; /**< the characters to hold, codes 1 to 0xFFFF, in any
                                   order, repeats ignored; null: space (0x20) to '~' (0x7E) */
    COLORREF crText;          /**< the colour of ink pixels */
    COLORREF crColorKey;      /**< the colour of empty pixels: the font's colour key. It must
                                   differ from crText and from white in the display's format,
                                   since white marks the advances in row 0 of the picture */
    DWORD dwFlags;            /**< 0 or VXTRUETYPE_NOKERNING */
    DWORD dwFaceIndex;        /**< the face within a font collection; 0 for a plain font file */
} VXTRUETYPEDESC;

/** What a font made from a TrueType or OpenType font holds. */
typedef struct VXTRUETYPEMETRICS {
    DWORD dwAscent;       /**< rows from the top of the glyph boxes (the y that DrawText
                               takes) down to the baseline: the row just below it is the
                               first row under the baseline */
    DWORD dwGlyphHeight;  /**< rows of every glyph box, from the top above the tallest
                               glyph to the bottom below the deepest one */
    DWORD dwLineHeight;   /**< the font's distance from one baseline to the next, in pixels */
    DWORD dwCharacters;   /**< characters the font holds */
    DWORD dwKerningPairs; /**< kerning pairs the font was given with SetKerning */
} VXTRUETYPEMETRICS;

/**
 * Renders a TrueType or OpenType font held in memory at pDesc->dwPixelSize
 * pixels into a font picture, makes pFont's surface that picture and
 * creates the font from it (CVexaBitmapFont::CreateFont with a marker row),
 * then gives the font, with SetKerning, every pair of its characters that
 * the font kerns by a pixel or more at this size, in the order of the list
 * (first characters, then second ones). The kerning is the font's 'kern'
 * table as FreeType reads it; kerning held only in an OpenType 'GPOS'
 * table is not read.
 *
 * The picture holds the glyphs side by side, each under a run of white
 * marker pixels in row 0 that spans its advance, so that DrawText places
 * glyphs as the font does: the first glyph's box starts at x, and each
 * further one is its left bearing past the previous advance plus the pair's
 * kerning. All glyph boxes have the same height; the baseline lies
 * dwAscent rows below their top. The font's colour key is crColorKey.
 *
 * A character is left out of the picture, and so draws nothing and takes
 * no room, when the font has no glyph for it, when the font engine cannot
 * render its glyph, when its advance is not at least one pixel (combining
 * marks), or when its glyph has no ink at this size (blank characters),
 * the space (0x20) excepted, which is held as the width of its advance. A glyph whose ink falls into pieces outside its
 * advance, which a marker row cannot tie together, keeps the piece with the
 * most ink.
 *
 * The font must be made against a context with an open display. When this
 * call fails before the picture is made, pFont is unchanged; when making
 * the picture or the font fails, pFont is left not made (its surface and
 * glyph tables freed), keeping only the kerning pairs the program had
 * added to it.
 *
 * @param pFont the font to make.
 * @param pData the font file's bytes; they are read only during the call.
 * @param dwSize bytes at pData.
 * @param pDesc the size, characters, colours and flags.
 * @param pMetrics receives the font's metrics; may be null.
 * @return VX_OK;
 *   E_INVALIDARG for a null pFont, pData or pDesc, a dwSize of 0, a pixel
 *   size of 0 or above VXTRUETYPE_MAXPIXELSIZE, an empty character list or
 *   one with a code above 0xFFFF, colours that do not differ as required,
 *   a list none of whose characters the font can show, or glyphs that do
 *   not fit in one picture 65534 pixels wide;
 *   VXERR_INVALIDBITMAP when the bytes are no font the engine reads, the
 *   face index is not in the file, the font has no Unicode character map,
 *   it cannot be set to this size, or none of the glyphs asked for can be
 *   rendered;
 *   VXERR_UNSUPPORTED when the context has no open display;
 *   VXERR_LOCKEDSURFACES when pFont is locked;
 *   E_OUTOFMEMORY, also when FreeType ran out of memory.
 */
VXAPI HRESULT VexaCreateTrueTypeFontFromMemory(CVexaBitmapFont* pFont, const void* pData, DWORD dwSize,
                                               const VXTRUETYPEDESC* pDesc, VXTRUETYPEMETRICS* pMetrics);

/**
 * VexaCreateTrueTypeFontFromMemory on the bytes of a font file.
 *
 * @param pFont the font to make.
 * @param pszFileName the file, absolute or relative to the current directory.
 * @param pDesc the size, characters, colours and flags.
 * @param pMetrics receives the font's metrics; may be null.
 * @return the results of VexaCreateTrueTypeFontFromMemory, and
 *   E_INVALIDARG for a null file name;
 *   VXERR_FILENOTFOUND when the file cannot be opened as a regular file;
 *   VXERR_INVALIDBITMAP for an empty file;
 *   E_OUTOFMEMORY when the file cannot be mapped.
 */
VXAPI HRESULT VexaCreateTrueTypeFont(CVexaBitmapFont* pFont, const WCHAR* pszFileName,
                                     const VXTRUETYPEDESC* pDesc, VXTRUETYPEMETRICS* pMetrics);

/**
 * VexaCreateTrueTypeFontFromMemory on a font file inside an archive, read
 * whole (and inflated) for the call.
 *
 * @param pFont the font to make.
 * @param pVFS the open archive.
 * @param pszPath the entry, such as L"/fonts/title.ttf".
 * @param pDesc the size, characters, colours and flags.
 * @param pMetrics receives the font's metrics; may be null.
 * @return the results of VexaCreateTrueTypeFontFromMemory, and
 *   E_INVALIDARG for a null archive or path;
 *   VXERR_INVALIDVFS when the archive is not open;
 *   VXERR_FILENOTINVFS when it holds no such entry;
 *   VXERR_DECOMPRESS when a compressed entry cannot be inflated;
 *   VXERR_INVALIDBITMAP for an empty entry.
 */
VXAPI HRESULT VexaCreateTrueTypeFontFromVFS(CVexaBitmapFont* pFont, CVexaVFS* pVFS,
                                            const WCHAR* pszPath, const VXTRUETYPEDESC* pDesc,
                                            VXTRUETYPEMETRICS* pMetrics);

#ifdef __cplusplus
}
#endif

#endif
