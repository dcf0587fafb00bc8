/* Flags and parameter records of the drawing operations. A record is needed
 * only when a set flag uses one of its fields. Opacities run from 0 (nothing
 * drawn) to 255 (opaque); 128 selects the exact 50 % blend. */
#ifndef VEXADRAW_DRAWING_H
#define VEXADRAW_DRAWING_H

#include "types.h"

/* BltFast */
#define VXBLTFAST_KEYSRC             0x00000001u
#define VXBLTFAST_COLORFILL          0x00000002u
#define VXBLTFAST_OPACITY            0x00000004u
#define VXBLTFAST_EFFECTOPACITY      0x00000008u
#define VXBLTFAST_MULTIPLY           0x00000010u
#define VXBLTFAST_SCREEN             0x00000020u
#define VXBLTFAST_OVERLAY            0x00000040u
#define VXBLTFAST_HUE                0x00000100u
#define VXBLTFAST_COLORIZE           0x00000200u

typedef struct _VXBLTFASTFX {
    DWORD dwFillColor;     /* COLORREF for VXBLTFAST_COLORFILL */
    DWORD dwOpacity;       /* VXBLTFAST_OPACITY */
    LONG lHueAngle;        /* degrees, -180..180, for VXBLTFAST_HUE */
    DWORD dwEffectColor;   /* COLORREF for multiply, screen, overlay, colourise */
    DWORD dwEffectOpacity; /**< VXBLTFAST_EFFECTOPACITY: 0 to 255, the share of the effect
                            * mixed onto the source pixel; 0 keeps the source's colours and,
                            * on 5-5-5 surfaces, clears its unused top bit */
} VXBLTFASTFX;

/* Blt: a stretched and mirrored copy, or, with any of VXBLT_ROTATE,
 * VXBLT_SCALE and VXBLT_CENTER, a copy turned and scaled about a centre. */
#define VXBLT_KEYSRC                 0x00000001u
#define VXBLT_COLORFILL              0x00000002u
#define VXBLT_OPACITY                0x00000004u
#define VXBLT_MIRRORLEFTRIGHT        0x00000010u
#define VXBLT_MIRRORUPDOWN           0x00000020u
#define VXBLT_ROTATE                 0x00000100u
#define VXBLT_SCALE                  0x00000200u
#define VXBLT_CENTER                 0x00000400u

typedef struct _VXBLTFX {
    DWORD dwFillColor; /* COLORREF for VXBLT_COLORFILL */
    DWORD dwOpacity;   /* VXBLT_OPACITY */
    LONG lRotation;    /* hundredths of a degree, for VXBLT_ROTATE */
    DWORD dwScale;     /* percent (100: unscaled), for VXBLT_SCALE */
    LONG lCenterX;     /* rotation centre relative to the destination */
    LONG lCenterY;     /* rectangle's top-left corner, for VXBLT_CENTER */
} VXBLTFX;

/* FillRect */
#define VXFILLRECT_OPACITY           0x00000001u

typedef struct _VXFILLRECTFX {
    DWORD dwOpacity;
} VXFILLRECTFX;

/* GradientRect: one direction flag at most; none means top to bottom. */
#define VXGRADIENTRECT_OPACITY       0x00000001u
#define VXGRADIENTRECT_TOPTOBOTTOM   0x00000010u
#define VXGRADIENTRECT_BOTTOMTOTOP   0x00000020u
#define VXGRADIENTRECT_LEFTTORIGHT   0x00000040u
#define VXGRADIENTRECT_RIGHTTOLEFT   0x00000080u
#define VXGRADIENTRECT_DITHER        0x00000100u

typedef struct _VXGRADIENTRECTFX {
    DWORD dwOpacity;
    DWORD dwDitherShift; /* low 5 bits used */
} VXGRADIENTRECTFX;

/* SetPixels */
#define VXPIXEL_OPACITY              0x00000001u
#define VXPIXEL_SKIP                 0x00000100u
#define VXSETPIXELS_FIXEDPOINT       0x00001000u

typedef struct _VXPIXEL {
    LONG lX;
    LONG lY;
    DWORD dwColor; /* COLORREF */
    DWORD dwFlags; /* VXPIXEL_OPACITY, VXPIXEL_SKIP */
    DWORD dwOpacity;
} VXPIXEL;

typedef struct _VXPIXELNODE {
    LONG lX;
    LONG lY;
    DWORD dwColor;
    DWORD dwFlags;
    DWORD dwOpacity;
    struct _VXPIXELNODE* pNext;
} VXPIXELNODE;

/* AlphaBlt and AlphaBltFast */
#define VXALPHABLT_OPACITY           0x00000001u
#define VXALPHABLT_MIRRORLEFTRIGHT   0x00000010u
#define VXALPHABLT_MIRRORUPDOWN      0x00000020u
#define VXALPHABLTFAST_OPACITY       0x00000001u

typedef struct _VXALPHABLTFX {
    DWORD dwOpacity;
} VXALPHABLTFX;

typedef struct _VXALPHABLTFASTFX {
    DWORD dwOpacity;
} VXALPHABLTFASTFX;

/* DrawLine and DrawRect */
#define VXLINE_OPACITY               0x00000001u
#define VXLINE_ANTIALIAS             0x00000002u

typedef struct _VXLINEFX {
    DWORD dwOpacity;
} VXLINEFX;

/* Mask surfaces: the largest mask ID; 0 means no region. */
#define VXMASKID_MAX                 0x00007FFFu

/* CreateFont. Without VXFONT_NOMARKERROW a run of white pixels in row 0
 * marks each glyph; with it, fully transparent columns separate the glyphs. */
#define VXFONT_FONTFX                0x00000001u
#define VXFONT_NOMARKERROW           0x00000002u

typedef struct _VXFONTFX {
    LONG lSpacing; /* extra pixels between two glyphs */
} VXFONTFX;

/* DrawText: x is the left edge, the centre or the right edge of the text;
 * right wins over centre, and no alignment bit means left. */
#define VXDRAWTEXT_LEFT              0x00000001u
#define VXDRAWTEXT_CENTER            0x00000002u
#define VXDRAWTEXT_RIGHT             0x00000004u

typedef struct _VXDRAWTEXTFX {
    DWORD dwReserved; /* not read */
} VXDRAWTEXTFX;

/* Cursors: a position coordinate that means "no position yet". */
#define VXCURSOR_NOPOSITION          (-1)

#endif
