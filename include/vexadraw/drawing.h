/** @file
 * Flags and parameter records of the drawing operations. A record is needed
 * only when a set flag uses one of its fields. Opacities run from 0 (nothing
 * drawn) to 255 (opaque); 128 selects the exact 50 % blend; above 255 is
 * E_INVALIDARG. Colours are COLORREF values, 0x00BBGGRR. */
#ifndef VEXADRAW_DRAWING_H
#define VEXADRAW_DRAWING_H

#include "types.h"

/* BltFast. Any bit above VXBLTFAST_OPACITY asks for an effect and needs
 * one effect flag; when several are set one applies, in the order hue,
 * colourise, multiply, screen, overlay. */
/** Source pixels equal to the source's colour key are not drawn. */
#define VXBLTFAST_KEYSRC             0x00000001u
/** Drawn pixels take dwFillColor; the source still decides which are drawn
 * with VXBLTFAST_KEYSRC. Ignored together with an effect. */
#define VXBLTFAST_COLORFILL          0x00000002u
/** The result is blended onto the destination with dwOpacity. */
#define VXBLTFAST_OPACITY            0x00000004u
/** The effect's result is blended with the unaltered source pixel by
 * dwEffectOpacity (0: the source, 255: the full effect); only with an effect. */
#define VXBLTFAST_EFFECTOPACITY      0x00000008u
/** Effect: each channel multiplied by dwEffectColor's (c * k / 256). */
#define VXBLTFAST_MULTIPLY           0x00000010u
/** Effect: screen with dwEffectColor (255 - (255 - c) * (255 - k) / 256). */
#define VXBLTFAST_SCREEN             0x00000020u
/** Effect: overlay with dwEffectColor (multiply below 128, screen from 128). */
#define VXBLTFAST_OVERLAY            0x00000040u
/** Effect: the hue turned by lHueAngle degrees; an angle outside -180..180 gives grey. */
#define VXBLTFAST_HUE                0x00000100u
/** Effect: the source's luminance mapped onto a ramp black, dwEffectColor, white. */
#define VXBLTFAST_COLORIZE           0x00000200u

/** Parameters of BltFast. */
typedef struct _VXBLTFASTFX {
    DWORD dwFillColor;     /**< COLORREF for VXBLTFAST_COLORFILL. */
    DWORD dwOpacity;       /**< 0 to 255, for VXBLTFAST_OPACITY. */
    LONG lHueAngle;        /**< Degrees, -180 to 180, for VXBLTFAST_HUE. */
    DWORD dwEffectColor;   /**< COLORREF for multiply, screen, overlay and colourise. */
    DWORD dwEffectOpacity; /**< 0 to 255, for VXBLTFAST_EFFECTOPACITY: the share of the effect
                            *   mixed onto the source pixel; 0 keeps the source's colours and,
                            *   on 5-5-5 surfaces, clears its unused top bit. */
} VXBLTFASTFX;

/** One item of CVexaSurface::BltFastBatch: the source rectangle rcSrc drawn
 * with its top-left corner at lX, lY, exactly as
 * BltFast(lX, lY, source, &rcSrc, flags, fx) draws it. */
typedef struct _VXBLTBATCHITEM {
    LONG lX;     /**< destination x of the rectangle's left edge, any 32-bit value */
    LONG lY;     /**< destination y of the rectangle's top edge, any 32-bit value */
    RECT rcSrc;  /**< the rectangle of the source surface to draw, in its logical pixels */
} VXBLTBATCHITEM;

/* Blt: a stretched and mirrored copy, or, with any of VXBLT_ROTATE,
 * VXBLT_SCALE and VXBLT_CENTER, a copy turned and scaled about a centre. */
#define VXBLT_KEYSRC                 0x00000001u /**< Source pixels equal to the source's colour key are not drawn. */
#define VXBLT_COLORFILL              0x00000002u /**< Drawn pixels take dwFillColor. */
#define VXBLT_OPACITY                0x00000004u /**< The result is blended onto the destination with dwOpacity. */
#define VXBLT_MIRRORLEFTRIGHT        0x00000010u /**< Mirrored left to right. */
#define VXBLT_MIRRORUPDOWN           0x00000020u /**< Mirrored top to bottom. */
#define VXBLT_ROTATE                 0x00000100u /**< Turned by lRotation. */
#define VXBLT_SCALE                  0x00000200u /**< Scaled by dwScale percent. */
/** Turned about (lCenterX, lCenterY) instead of the middle of the destination rectangle. */
#define VXBLT_CENTER                 0x00000400u

/** Parameters of Blt. */
typedef struct _VXBLTFX {
    DWORD dwFillColor; /**< COLORREF for VXBLT_COLORFILL. */
    DWORD dwOpacity;   /**< 0 to 255, for VXBLT_OPACITY. */
    LONG lRotation;    /**< Hundredths of a degree, for VXBLT_ROTATE. */
    DWORD dwScale;     /**< Percent (100: unscaled), for VXBLT_SCALE. */
    LONG lCenterX;     /**< Rotation centre, relative to the destination rectangle's left edge, for VXBLT_CENTER. */
    LONG lCenterY;     /**< Rotation centre, relative to the destination rectangle's top edge, for VXBLT_CENTER. */
} VXBLTFX;

/* FillRect */
#define VXFILLRECT_OPACITY           0x00000001u /**< The colour is blended onto the surface with dwOpacity. */

/** Parameters of FillRect. */
typedef struct _VXFILLRECTFX {
    DWORD dwOpacity; /**< 0 to 255, for VXFILLRECT_OPACITY. */
} VXFILLRECTFX;

/* GradientRect: one direction flag at most; none means top to bottom. */
#define VXGRADIENTRECT_OPACITY       0x00000001u /**< The gradient is blended onto the surface with dwOpacity. */
#define VXGRADIENTRECT_TOPTOBOTTOM   0x00000010u /**< Row r takes entry r: the first colour at the top. */
#define VXGRADIENTRECT_BOTTOMTOTOP   0x00000020u /**< Row r takes entry r from the end: the last colour at the top. */
#define VXGRADIENTRECT_LEFTTORIGHT   0x00000040u /**< Column c takes entry c: the first colour at the left. */
#define VXGRADIENTRECT_RIGHTTOLEFT   0x00000080u /**< Column c takes entry c from the end: the last colour left. */
/** Ordered dither between neighbouring entries, of strength dwDitherShift. */
#define VXGRADIENTRECT_DITHER        0x00000100u

/** Parameters of GradientRect. */
typedef struct _VXGRADIENTRECTFX {
    DWORD dwOpacity;     /**< 0 to 255, for VXGRADIENTRECT_OPACITY. */
    DWORD dwDitherShift; /**< Dither strength for VXGRADIENTRECT_DITHER; the low 5 bits are used. */
} VXGRADIENTRECTFX;

/* SetPixels */
#define VXPIXEL_OPACITY              0x00000001u /**< Per record: its colour is blended with its dwOpacity. */
#define VXPIXEL_SKIP                 0x00000100u /**< Per record: the record is not drawn. */
/** SetPixels flag: coordinates are 16.16 fixed point; their integer parts are used. */
#define VXSETPIXELS_FIXEDPOINT       0x00001000u

/** One pixel of an array given to SetPixels. */
typedef struct _VXPIXEL {
    LONG lX;         /**< Column (16.16 fixed point with VXSETPIXELS_FIXEDPOINT). */
    LONG lY;         /**< Row (16.16 fixed point with VXSETPIXELS_FIXEDPOINT). */
    DWORD dwColor;   /**< COLORREF. */
    DWORD dwFlags;   /**< VXPIXEL_OPACITY, VXPIXEL_SKIP. */
    DWORD dwOpacity; /**< 0 to 255, for VXPIXEL_OPACITY. */
} VXPIXEL;

/** One pixel of a list given to SetPixels: the fields of VXPIXEL and a link. */
typedef struct _VXPIXELNODE {
    LONG lX;         /**< Column (16.16 fixed point with VXSETPIXELS_FIXEDPOINT). */
    LONG lY;         /**< Row (16.16 fixed point with VXSETPIXELS_FIXEDPOINT). */
    DWORD dwColor;   /**< COLORREF. */
    DWORD dwFlags;   /**< VXPIXEL_OPACITY, VXPIXEL_SKIP. */
    DWORD dwOpacity; /**< 0 to 255, for VXPIXEL_OPACITY. */
    struct _VXPIXELNODE* pNext; /**< The next record; null ends the list. */
} VXPIXELNODE;

/* AlphaBlt and AlphaBltFast */
#define VXALPHABLT_OPACITY           0x00000001u /**< AlphaBlt: every pixel's alpha is scaled by dwOpacity. */
#define VXALPHABLT_MIRRORLEFTRIGHT   0x00000010u /**< AlphaBlt: mirrored left to right. */
#define VXALPHABLT_MIRRORUPDOWN      0x00000020u /**< AlphaBlt: mirrored top to bottom. */
#define VXALPHABLTFAST_OPACITY       0x00000001u /**< AlphaBltFast: every pixel's alpha is scaled by dwOpacity. */

/** Parameters of AlphaBlt. */
typedef struct _VXALPHABLTFX {
    DWORD dwOpacity; /**< 0 to 255, for VXALPHABLT_OPACITY. */
} VXALPHABLTFX;

/** Parameters of AlphaBltFast. */
typedef struct _VXALPHABLTFASTFX {
    DWORD dwOpacity; /**< 0 to 255, for VXALPHABLTFAST_OPACITY. */
} VXALPHABLTFASTFX;

/* DrawLine and DrawRect */
#define VXLINE_OPACITY               0x00000001u /**< The line is blended onto the surface with dwOpacity. */
#define VXLINE_ANTIALIAS             0x00000002u /**< Lines that are neither horizontal nor vertical are antialiased. */

/** Parameters of DrawLine and DrawRect. */
typedef struct _VXLINEFX {
    DWORD dwOpacity; /**< 0 to 255, for VXLINE_OPACITY. */
} VXLINEFX;

/* Mask surfaces: the largest mask ID; 0 means no region. */
#define VXMASKID_MAX                 0x00007FFFu /**< The largest mask ID of a mask surface. */

/* CreateFont. Without VXFONT_NOMARKERROW a run of white pixels in row 0
 * marks each glyph; with it, fully transparent columns separate the glyphs. */
#define VXFONT_FONTFX                0x00000001u /**< The _VXFONTFX record is read. */
#define VXFONT_NOMARKERROW           0x00000002u /**< Glyphs are separated by empty columns, not marked in row 0. */

/** Parameters of CreateFont. */
typedef struct _VXFONTFX {
    LONG lSpacing; /**< Extra pixels between two glyphs (may be negative). */
} VXFONTFX;

/* DrawText: x is the left edge, the centre or the right edge of the text;
 * right wins over centre, and no alignment bit means left. */
#define VXDRAWTEXT_LEFT              0x00000001u /**< x is the left edge of the text. */
#define VXDRAWTEXT_CENTER            0x00000002u /**< x is the centre of the text. */
#define VXDRAWTEXT_RIGHT             0x00000004u /**< x is the right edge of the text. */

/** Parameters of DrawText; none yet. */
typedef struct _VXDRAWTEXTFX {
    DWORD dwReserved; /**< Not read. */
} VXDRAWTEXTFX;

/* Cursors: a position coordinate that means "no position yet". */
#define VXCURSOR_NOPOSITION          (-1) /**< A cursor coordinate meaning "not placed": nothing is drawn. */

#endif
