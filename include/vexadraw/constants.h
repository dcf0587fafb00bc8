/* Flags, codes and records shared by the class and the flat interfaces. */
#ifndef VEXADRAW_CONSTANTS_H
#define VEXADRAW_CONSTANTS_H

#include "types.h"

/* Surface creation flags and state bits (GetSurfaceFlags). */
#define VXSURFACE_CLEAR              0x00000001u
#define VXSURFACE_LOADALPHA          0x00000002u
#define VXSURFACE_NOBOUNDSCHECK      0x00000004u
#define VXSURFACE_RGBA16             0x00000010u
#define VXSURFACE_RGBA32             0x00000020u
#define VXSURFACE_SYSTEMMEMORY       0x00000100u
#define VXSURFACE_VIDEOMEMORY        0x00000200u
#define VXSURFACE_LOCALVIDMEM        0x00000400u
#define VXSURFACE_NONLOCALVIDMEM     0x00000800u
#define VXSURFACE_LOCKED             0x00001000u
#define VXSURFACE_MAPPED             0x00002000u
#define VXSURFACE_PRIMARY            0x00004000u
#define VXSURFACE_OFFSCREENDISPLAY   0x00008000u

/* What kind of object a surface is and who owns its memory. */
#define VXOBJECT_OWNSMEMORY          0x00000001u
#define VXOBJECT_DISPLAYOWNED        0x00000002u
#define VXOBJECT_DIBMEMORY           0x00000004u

/* Native format word of the open display. */
#define VXFORMAT_DIRECT              0x00000020u
#define VXFORMAT_555                 0x00000040u
#define VXFORMAT_565                 0x00000080u

/* Pixel format codes reported by GetBuffer. */
#define VXPIXELFORMAT_555            2u
#define VXPIXELFORMAT_565            4u
#define VXPIXELFORMAT_4444           16u
#define VXPIXELFORMAT_555A8          32u
#define VXPIXELFORMAT_565A8          64u

/* Display orientations: how the logical picture lies in display memory. */
#define VXORIENTATION_0              0x00000001u
#define VXORIENTATION_90             0x00000002u
#define VXORIENTATION_270            0x00000004u
#define VXORIENTATION_180            0x00000008u

/* OpenDisplay flags. */
#define VXDISPLAY_FULLSCREEN         0x00000010u
#define VXDISPLAY_SYSTEMMEMORY       0x00000040u
#define VXDISPLAY_VIDEOMEMORY        0x00000080u
#define VXDISPLAY_QUARTERSIZE        0x00000100u
#define VXDISPLAY_VSYNC              0x00001000u

/* GetHWStatus bits. */
#define VXHWSTATUS_VIDEOMEMORY       0x00000001u
#define VXHWSTATUS_VSYNC             0x00000010u

struct VexaVideoSurface;

/* The record behind every 16-bit and RGBA surface. Logical pixel (x, y) is
 * element dwOrigin + x * lXStep + y * lYStep of pBuffer. */
typedef struct VexaSurfaceInfo {
    DWORD dwFlags;
    DWORD dwWidth;
    DWORD dwHeight;
    LONG lXStep;
    LONG lYStep;
    DWORD dwOrigin;
    DWORD dwBufferSize;
    DWORD dwOrientation;
    COLORREF crColorKey;
    RECT rcClip;
    DWORD dwOpenCount;
    struct VexaVideoSurface* pVideoSurface;
    WORD* pBuffer;
} VexaSurfaceInfo;

/* Filled by GetBuffer: pitches in bytes, pBuffer at logical pixel (0, 0). */
typedef struct _VXBUFFERDESC {
    DWORD dwWidth;
    DWORD dwHeight;
    LONG lXPitch;
    LONG lYPitch;
    void* pBuffer;
    DWORD dwPixelFormat;
} VXBUFFERDESC;

/* SaveSurface: one format; 0 means VXSAVESURFACE_BMP, other bits are ignored. */
#define VXSAVESURFACE_BMP            0x00000001u
#define VXSAVESURFACE_PNG            0x00000002u

#endif
