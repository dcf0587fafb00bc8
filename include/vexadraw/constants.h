/** @file
 * Flags, codes and records shared by the class and the flat interfaces. */
#ifndef VEXADRAW_CONSTANTS_H
#define VEXADRAW_CONSTANTS_H

#include "types.h"

/* Surface creation flags and state bits (GetSurfaceFlags). CreateSurface of
 * a 16-bit surface takes the creation bits 0x0F07; an RGBA surface takes
 * VXSURFACE_CLEAR, one depth bit and VXSURFACE_SYSTEMMEMORY. */
/** Creation: fill the pixel memory with zero bytes each time the surface is created or recreated. */
#define VXSURFACE_CLEAR              0x00000001u
/** Creation: image loaders store the image's alpha channel as grey levels,
 * making the surface an alpha surface for AlphaBlt. */
#define VXSURFACE_LOADALPHA          0x00000002u
/** Creation: drawing onto this surface skips the check that the clipped
 * rectangles lie inside it; the caller guarantees them. */
#define VXSURFACE_NOBOUNDSCHECK      0x00000004u
/** Creation, RGBA surfaces only: 16 bits per pixel, 4-4-4-4 (red in the top bits, alpha in the low ones). */
#define VXSURFACE_RGBA16             0x00000010u
/** Creation, RGBA surfaces only: 32 bits per pixel, the native colour in
 * bits 31-16 and alpha in bits 7-0 (the default depth). */
#define VXSURFACE_RGBA32             0x00000020u
/** Creation: pixel memory in system memory (the default unless a full-screen display offers video memory). */
#define VXSURFACE_SYSTEMMEMORY       0x00000100u
/** Creation: pixel memory is a video surface of the platform; only while a
 * full-screen display is open. Without an explicit memory bit the library
 * tries video memory first and falls back to system memory. */
#define VXSURFACE_VIDEOMEMORY        0x00000200u
/** Creation, with VXSURFACE_VIDEOMEMORY: local video memory. */
#define VXSURFACE_LOCALVIDMEM        0x00000400u
/** Creation, with VXSURFACE_VIDEOMEMORY: non-local video memory. */
#define VXSURFACE_NONLOCALVIDMEM     0x00000800u
/** State: the pixel memory is handed out by GetBuffer or GetDC; on the display object, the display is suspended. */
#define VXSURFACE_LOCKED             0x00001000u
/** State: a video surface is mapped into memory by the library. */
#define VXSURFACE_MAPPED             0x00002000u
/** State: set on the display object while its memory is the full-screen primary surface. */
#define VXSURFACE_PRIMARY            0x00004000u
/** State: the surface is the back buffer of an offscreen display. */
#define VXSURFACE_OFFSCREENDISPLAY   0x00008000u

/* What kind of object a surface is and who owns its memory. */
/** An ordinary surface that owns and frees its system memory. */
#define VXOBJECT_OWNSMEMORY          0x00000001u
/** The display object or its full-screen back buffer: the application
 * cannot create, load or free it (VXERR_INVALIDSURFACE). */
#define VXOBJECT_DISPLAYOWNED        0x00000002u
/** The back buffer of an offscreen display: its memory is the display's bitmap. */
#define VXOBJECT_DIBMEMORY           0x00000004u

/* Native format word of the open display: VXFORMAT_DIRECT with one of the
 * two layouts. */
/** Set in every native format word: direct colour. */
#define VXFORMAT_DIRECT              0x00000020u
/** 5-5-5 pixels: red 0x7C00, green 0x03E0, blue 0x001F. */
#define VXFORMAT_555                 0x00000040u
/** 5-6-5 pixels: red 0xF800, green 0x07E0, blue 0x001F. */
#define VXFORMAT_565                 0x00000080u

/* Pixel format codes reported by GetBuffer. */
#define VXPIXELFORMAT_555            2u  /**< 16-bit 5-5-5 surface. */
#define VXPIXELFORMAT_565            4u  /**< 16-bit 5-6-5 surface. */
#define VXPIXELFORMAT_4444           16u /**< RGBA surface of 16 bits: 4-4-4-4. */
#define VXPIXELFORMAT_555A8          32u /**< RGBA surface of 32 bits over a 5-5-5 context. */
#define VXPIXELFORMAT_565A8          64u /**< RGBA surface of 32 bits over a 5-6-5 context. */

/* Display orientations: how the logical picture lies in display memory. */
#define VXORIENTATION_0              0x00000001u /**< Upright (the default). */
#define VXORIENTATION_90             0x00000002u /**< Turned 90 degrees counter-clockwise. */
#define VXORIENTATION_270            0x00000004u /**< Turned 90 degrees clockwise. */
#define VXORIENTATION_180            0x00000008u /**< Turned 180 degrees. */

/* OpenDisplay flags. */
/** The whole screen in a 16-bit mode; without it the display is windowed. */
#define VXDISPLAY_FULLSCREEN         0x00000010u
/** The back buffer lies in system memory (the default when windowed). */
#define VXDISPLAY_SYSTEMMEMORY       0x00000040u
/** The back buffer is the flip chain's back surface; full screen only (the default there). */
#define VXDISPLAY_VIDEOMEMORY        0x00000080u
/** Kept with the display's flags; the information overlay reports it. */
#define VXDISPLAY_QUARTERSIZE        0x00000100u
/** A full-screen Flip waits for the vertical blank; ignored when windowed. */
#define VXDISPLAY_VSYNC              0x00001000u

/* GetHWStatus bits. */
#define VXHWSTATUS_VIDEOMEMORY       0x00000001u /**< Video-memory surfaces can be created. */
#define VXHWSTATUS_VSYNC             0x00000010u /**< Flip waits for the vertical blank. */

struct VexaVideoSurface;

/** The record behind every 16-bit and RGBA surface. Logical pixel (x, y) is
 * element dwOrigin + x * lXStep + y * lYStep of pBuffer. The library keeps
 * it; applications read pixels through GetBuffer. */
typedef struct VexaSurfaceInfo {
    DWORD dwFlags;       /**< VXSURFACE_... creation flags and state bits. */
    DWORD dwWidth;       /**< Logical width in pixels. */
    DWORD dwHeight;      /**< Logical height in pixels. */
    LONG lXStep;         /**< Elements from logical (x, y) to (x + 1, y). */
    LONG lYStep;         /**< Elements from logical (x, y) to (x, y + 1). */
    DWORD dwOrigin;      /**< Element of logical pixel (0, 0). */
    DWORD dwBufferSize;  /**< Bytes of pixel memory. */
    DWORD dwOrientation; /**< VXORIENTATION_... the layout was computed for. */
    COLORREF crColorKey; /**< Source colour key; survives freeing. */
    RECT rcClip;         /**< Clip rectangle; an empty one means no clipper. */
    DWORD dwOpenCount;   /**< Which opening of the display the memory was created under. */
    struct VexaVideoSurface* pVideoSurface; /**< The platform video surface, or null. */
    WORD* pBuffer;       /**< Pixel memory; null while the surface is not created. */
} VexaSurfaceInfo;

/** Filled by GetBuffer: pitches in bytes, pBuffer at logical pixel (0, 0).
 * Pixel (x, y) lies at (BYTE*)pBuffer + x * lXPitch + y * lYPitch; the
 * pitches may be negative when the display is turned. */
typedef struct _VXBUFFERDESC {
    DWORD dwWidth;       /**< Logical width in pixels. */
    DWORD dwHeight;      /**< Logical height in pixels. */
    LONG lXPitch;        /**< Bytes from logical (x, y) to (x + 1, y). */
    LONG lYPitch;        /**< Bytes from logical (x, y) to (x, y + 1). */
    void* pBuffer;       /**< Address of logical pixel (0, 0). */
    DWORD dwPixelFormat; /**< VXPIXELFORMAT_... */
} VXBUFFERDESC;

/* SaveSurface: one format; 0 means VXSAVESURFACE_BMP, other bits are ignored. */
#define VXSAVESURFACE_BMP            0x00000001u /**< A 24-bit BMP file (also the format of flags 0). */
#define VXSAVESURFACE_PNG            0x00000002u /**< An 8-bit-per-channel RGB PNG file. */

#endif
