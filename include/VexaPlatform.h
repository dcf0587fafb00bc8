/* VexaDraw host API: what a program needs beside the classes to get windows,
 * reach device contexts and drive the platform layer that the library draws
 * through. Every function is callable from C.
 *
 * The library reaches windows, device contexts and the video device through
 * one platform implementation, chosen here. The headless implementation is
 * the default: its windows are rectangles on a simulated desktop, its video
 * device keeps every surface in memory, and what it presents lands in a
 * screen image that the program can read back. Its desktop, its video memory
 * and its failures can be configured, which is how tests reach every path of
 * the library. */
#ifndef VEXAPLATFORM_H
#define VEXAPLATFORM_H

#include "vexadraw/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Choosing the implementation ---------------------------------------- */

#define VXPLATFORM_HEADLESS 1u

/* E_INVALIDARG for an unknown implementation; VXERR_DISPLAYOPEN while a video
 * device of the current one is in use. */
VXAPI HRESULT VexaSelectPlatform(DWORD dwPlatform);
VXAPI DWORD VexaGetPlatform(void);

/* ---- Debug output --------------------------------------------------------- */

/* Receives every debug line of the library ("Lost Surface - ..."), exactly as
 * the library writes it. A null sink restores the default, which writes each
 * text to standard error, ending it with a newline when it has none. */
typedef void (*VXDEBUGSINK)(const char* pszText, void* pContext);
VXAPI void VexaSetDebugSink(VXDEBUGSINK pfnSink, void* pContext);

/* ---- Kernel level --------------------------------------------------------- */

/* The instruction set the drawing kernels run on. Every level draws exactly
 * the same pixels; the library starts at the best level the processor offers,
 * and a program may force a lower one, down to the scalar reference, to rule
 * the vector paths out. */
#define VXKERNEL_SCALAR 0u
#define VXKERNEL_SSE2   1u
#define VXKERNEL_AVX2   2u

/* Drawing calls that start after it returns use dwLevel. A level above the
 * best one of this processor and build is E_INVALIDARG and changes nothing. */
VXAPI HRESULT VexaSetKernelLevel(DWORD dwLevel);

/* The level drawing calls use now. */
VXAPI DWORD VexaGetKernelLevel(void);

/* ---- Windows ------------------------------------------------------------- */

/* Styles that decide a window's frame. Caption and border add a frame line
 * on every side and a title bar above; a sizing frame thickens the frame. */
#define VXWS_POPUP        0x80000000u
#define VXWS_CAPTION      0x00C00000u
#define VXWS_BORDER       0x00800000u
#define VXWS_THICKFRAME   0x00040000u
#define VXWS_EX_TOPMOST   0x00000008u

typedef struct VXWINDOWDESC {
    const WCHAR* pszTitle;
    DWORD dwStyle;
    DWORD dwExStyle;
    BOOL bMenu;    /* a menu bar sits above the client area */
    RECT rcWindow; /* outer rectangle in screen coordinates */
} VXWINDOWDESC;

/* Null when the description is null or the window cannot be made. */
VXAPI HWND VexaCreateWindow(const VXWINDOWDESC* pDesc);
VXAPI BOOL VexaDestroyWindow(HWND hWnd);
/* The first window whose title equals pszTitle; null when none does. */
VXAPI HWND VexaFindWindow(const WCHAR* pszTitle);
/* The outer rectangle, in screen coordinates. */
VXAPI BOOL VexaGetWindowRect(HWND hWnd, RECT* pRect);
/* The client area in screen coordinates; empty while the window is minimised. */
VXAPI BOOL VexaGetClientRect(HWND hWnd, RECT* pRect);
VXAPI BOOL VexaGetWindowStyle(HWND hWnd, DWORD* pdwStyle, DWORD* pdwExStyle);
VXAPI BOOL VexaSetWindowMinimized(HWND hWnd, BOOL bMinimized);

/* Message boxes do not wait for an answer: each is recorded (and written to
 * standard error). Records are numbered from 0 in the order shown. */
#define VXMB_ICONERROR 0x00000010u

typedef struct VXMESSAGE {
    HWND hOwner;
    DWORD dwStyle;     /* VXMB_ICONERROR for the library's failures */
    char szCaption[64];
    char szText[192];  /* cut to fit, always terminated */
} VXMESSAGE;

VXAPI DWORD VexaGetMessageCount(void);
VXAPI BOOL VexaGetMessage(DWORD dwIndex, VXMESSAGE* pMessage);

/* ---- Device contexts ----------------------------------------------------- */

/* The bitmap selected into a memory device context (for example one from
 * CVexaSurface::GetDC): its pixels may be read and written until the context
 * is released. Rows are lPitch bytes apart, the top row first. */
typedef struct VXDCBITMAP {
    void* pBits;
    LONG lWidth;
    LONG lHeight;
    LONG lPitch;
    DWORD dwBitCount;
    DWORD dwRedMask;
    DWORD dwGreenMask;
    DWORD dwBlueMask;
} VXDCBITMAP;

/* FALSE when hDC is no memory device context or has no bitmap. */
VXAPI BOOL VexaGetDCBitmap(HDC hDC, VXDCBITMAP* pBitmap);
/* Device contexts alive now: memory, window and screen contexts. */
VXAPI DWORD VexaGetDCCount(void);

/* ---- The headless desktop and video device ------------------------------- */

#define VXDESKTOP_565 1u /* 16 bits: red 0xF800, green 0x07E0, blue 0x001F */
#define VXDESKTOP_555 2u /* 16 bits: red 0x7C00, green 0x03E0, blue 0x001F */
#define VXDESKTOP_32  3u /* 32 bits: red 0xFF0000, green 0xFF00, blue 0xFF */
#define VXDESKTOP_24  4u /* 24 bits: red 0xFF0000, green 0xFF00, blue 0xFF */
#define VXDESKTOP_8   5u /* 8 bits: red 0xE0, green 0x1C, blue 0x03 */

/* Surface capability bits reported by the device. */
#define VXCAPS_BACKBUFFER   0x00000004u
#define VXCAPS_FLIP         0x00000010u
#define VXCAPS_SYSTEMMEMORY 0x00000800u
#define VXCAPS_VIDEOMEMORY  0x00004000u

typedef struct VXHEADLESSCONFIG {
    DWORD dwScreenWidth;
    DWORD dwScreenHeight;
    DWORD dwDesktopFormat;       /* VXDESKTOP_...; 16-bit display modes keep a
                                    16-bit desktop's layout, else use 5-6-5 */
    RECT rcWorkArea;             /* where windows may be placed */
    DWORD dwLocalVideoMemory;    /* bytes for off-screen video surfaces */
    DWORD dwNonLocalVideoMemory;
    DWORD dwPitchPadding;        /* bytes added to every surface row (rows
                                    stay a multiple of 4 bytes) */
    DWORD dwMonitorFrequency;    /* Hz; display modes accept it or 0 */
    DWORD dwSurfaceCaps;         /* VXCAPS_... */
} VXHEADLESSCONFIG;

/* 640 x 480 5-6-5 desktop, work area the whole screen, 8 MiB of local and
 * 4 MiB of non-local video memory, no padding, 60 Hz, every capability. */
VXAPI void VexaGetDefaultHeadlessConfig(VXHEADLESSCONFIG* pConfig);
/* Starts the headless platform afresh with pConfig (null: the defaults): no
 * windows, no message records, no injected results, zero counters and a
 * black screen. E_INVALIDARG for a zero screen size, a work area outside the
 * screen or an unknown format; VXERR_DISPLAYOPEN while a video device
 * exists. */
VXAPI HRESULT VexaConfigureHeadless(const VXHEADLESSCONFIG* pConfig);

/* Marks every surface of the video device lost: locks, blits, fills and
 * flips then report lost surface memory until the surfaces are restored,
 * and restoring leaves their contents undefined. */
VXAPI void VexaLoseVideoSurfaces(void);

/* Platform operations whose results can be injected. */
#define VXOP_CREATEDEVICE       1u
#define VXOP_SETCOOPERATION     2u
#define VXOP_SETDISPLAYMODE     3u
#define VXOP_CREATESURFACE      4u
#define VXOP_GETATTACHED        5u
#define VXOP_GETPIXELFORMAT     6u
#define VXOP_GETCAPS            7u
#define VXOP_GETMONITORFREQ     8u
#define VXOP_GETAVAILABLEVIDMEM 9u
#define VXOP_LOCK               10u
#define VXOP_UNLOCK             11u
#define VXOP_FLIP               12u
#define VXOP_BLT                13u
#define VXOP_COLORFILL          14u
#define VXOP_CREATECLIPPER      15u
#define VXOP_SETCLIPPER         16u
#define VXOP_SETCLIPLIST        17u
#define VXOP_CLIPPERWINDOW      18u
#define VXOP_GETDC              19u /* window and screen device contexts */
#define VXOP_CREATEDC           20u /* memory device contexts */
#define VXOP_COUNT              21u

/* Platform codes that the library tells apart from other failures. */
#define VXPLATFORM_SURFACELOST  ((HRESULT)0x887601C2)
#define VXPLATFORM_STILLDRAWING ((HRESULT)0x8876021C)

/* After dwSkip more calls of dwOperation have run as usual, the next dwCount
 * calls fail with hr without doing anything (device context operations fail
 * whatever hr is). A count of 0 cancels. */
VXAPI void VexaInjectResult(DWORD dwOperation, HRESULT hr, DWORD dwSkip, DWORD dwCount);

/* One pixel of the screen image: its raw value in the screen's format and
 * its colour with every channel in the top bits of its byte. Either output
 * may be null. FALSE outside the screen. */
VXAPI BOOL VexaReadScreen(LONG x, LONG y, DWORD* pdwPixel, COLORREF* pcrColor);
VXAPI BOOL VexaGetScreenSize(DWORD* pdwWidth, DWORD* pdwHeight);

typedef struct VXVIDEOCOUNTERS {
    DWORD dwFlips;           /* flips of a flip chain that took place */
    DWORD dwPresents;        /* blits onto the primary surface that took place */
    DWORD dwLocks;           /* successful locks */
    DWORD dwSurfaces;        /* surfaces alive */
    DWORD dwVideoMemoryUsed; /* bytes held by off-screen video surfaces */
} VXVIDEOCOUNTERS;

VXAPI void VexaGetVideoCounters(VXVIDEOCOUNTERS* pCounters);

#ifdef __cplusplus
}
#endif

#endif
