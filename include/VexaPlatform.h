/** @file
 * VexaDraw host API: what a program needs beside the classes to get windows,
 * reach device contexts, hold module resources and drive the platform layer
 * that the library draws through. Every function is callable from C.
 *
 * The library reaches windows, device contexts and the video device through
 * one platform implementation, chosen here. The headless implementation is
 * the default: its windows are rectangles on a simulated desktop, its video
 * device keeps every surface in memory, and what it presents lands in a
 * screen image that the program can read back. Its desktop, its video memory
 * and its failures can be configured, which is how tests reach every path of
 * the library.
 *
 * Threads: the platform in use, with its windows, message records, window
 * and screen device contexts, the video device behind window and full-screen
 * displays, the headless desktop and its counters, and the SDL platform with
 * its events and text input, is used from one thread only, called the
 * platform thread here: the thread that chooses and configures it and opens
 * the window display. With SDL it must be the program's main thread. Every
 * function below says whether it belongs to the platform thread or may be
 * called from any thread. Contexts (CVexaDraw) with offscreen displays never
 * touch the platform, so other threads may draw in contexts of their own
 * meanwhile. */
#ifndef VEXAPLATFORM_H
#define VEXAPLATFORM_H

#include "vexadraw/keys.h"
#include "vexadraw/types.h"
#include "vexadraw/truetype.h"
#include "vexadraw/version.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Version -------------------------------------------------------------- */

/**
 * The version of the library actually loaded, in the form of
 * VEXADRAW_MAKE_VERSION: major << 16 | minor << 8 | patch. A program built
 * against other headers than the library it runs with sees the difference
 * against VEXADRAW_VERSION_NUMBER, for example
 * `VexaGetVersion() >> 16 != VEXADRAW_VERSION_MAJOR` for an incompatible one.
 * Never fails.
 */
VXAPI DWORD VexaGetVersion(void);

/* ---- Choosing the implementation ---------------------------------------- */

#define VXPLATFORM_HEADLESS 1u /**< Simulated windows and video device, in memory (the default). */
#define VXPLATFORM_SDL      2u /**< Real windows through SDL2, when built with it. */

/** Makes dwPlatform (VXPLATFORM_...) the implementation in use.
 * VXPLATFORM_SDL is VexaUseSdlPlatform(NULL). Platform thread only; the
 * thread that calls it becomes the platform thread.
 * @return VX_OK; E_INVALIDARG for an unknown implementation;
 *         VXERR_DISPLAYOPEN while a video device of the current one is in use;
 *         the results of VexaUseSdlPlatform(). */
VXAPI HRESULT VexaSelectPlatform(DWORD dwPlatform);
/** The implementation in use, a VXPLATFORM_... value. Any thread. */
VXAPI DWORD VexaGetPlatform(void);

/* ---- Debug output --------------------------------------------------------- */

/** Receives every debug line of the library ("Lost Surface - ..."), exactly as
 * the library writes it, with the context given to VexaSetDebugSink. */
typedef void (*VXDEBUGSINK)(const char* pszText, void* pContext);
/** Sends the debug lines to pfnSink with pContext. A null sink restores the
 * default, which writes each text to standard error, ending it with a newline
 * when it has none.
 *
 * Any thread. The sink is process-wide: lines from several threads reach it
 * one at a time, never interleaved, and once VexaSetDebugSink returns the
 * sink it replaced is not called again, so its context may then be freed.
 * The sink runs under the library's debug lock: it may write further lines
 * or change the sink itself, but must not wait for another thread that
 * writes debug lines. */
VXAPI void VexaSetDebugSink(VXDEBUGSINK pfnSink, void* pContext);

/* ---- Kernel level --------------------------------------------------------- */

/* The instruction set the drawing kernels run on. Every level draws exactly
 * the same pixels; the library starts at the best level the processor offers,
 * and a program may force another one it offers, down to the scalar
 * reference, to rule the vector paths out. The scalar level is offered
 * everywhere; SSE2 and AVX2 on x86 processors that have them, NEON on ARM
 * processors that have it (every 64-bit one). */
#define VXKERNEL_SCALAR 0u /**< The plain per-pixel reference kernels. */
#define VXKERNEL_SSE2   1u /**< SSE2 kernels (x86). */
#define VXKERNEL_AVX2   2u /**< AVX2 kernels (x86). */
#define VXKERNEL_NEON   3u /**< NEON kernels (ARM). */

/** Drawing calls that start after it returns use dwLevel (VXKERNEL_...).
 * Any thread, also while other threads draw: the level is one for the
 * process, and since every level draws the same pixels a change in the
 * middle of another thread's call changes none of its pixels.
 * @return VX_OK; E_INVALIDARG for a level this processor and build do not
 *         offer (above the best one, of another architecture, or unknown),
 *         which changes nothing. */
VXAPI HRESULT VexaSetKernelLevel(DWORD dwLevel);

/** The level drawing calls use now, a VXKERNEL_... value. Any thread. */
VXAPI DWORD VexaGetKernelLevel(void);

/* ---- Windows ------------------------------------------------------------- */

/* Styles that decide a window's frame. Caption and border add a frame line
 * on every side and a title bar above; a sizing frame thickens the frame. */
#define VXWS_POPUP        0x80000000u /**< A window without frame. */
#define VXWS_CAPTION      0x00C00000u /**< A title bar (and a border). */
#define VXWS_BORDER       0x00800000u /**< A thin border. */
#define VXWS_THICKFRAME   0x00040000u /**< A sizing frame: the window can be resized. */
#define VXWS_EX_TOPMOST   0x00000008u /**< Extended style: stays above other windows. */

/** What VexaCreateWindow makes. */
typedef struct VXWINDOWDESC {
    const WCHAR* pszTitle; /**< The title; null for none. */
    DWORD dwStyle;         /**< VXWS_... styles. */
    DWORD dwExStyle;       /**< VXWS_EX_... styles. */
    BOOL bMenu;            /**< A menu bar sits above the client area. */
    RECT rcWindow;         /**< Outer rectangle in screen coordinates. */
} VXWINDOWDESC;

/** Makes a window as pDesc describes; null when the description is null or
 * the window cannot be made. This and every other window and message box
 * function below: platform thread only. */
VXAPI HWND VexaCreateWindow(const VXWINDOWDESC* pDesc);
/** Destroys the window (a wrapped SDL window is only forgotten); FALSE when
 * hWnd is no window. */
VXAPI BOOL VexaDestroyWindow(HWND hWnd);
/** The first window whose title equals pszTitle; null when none does. */
VXAPI HWND VexaFindWindow(const WCHAR* pszTitle);
/** The outer rectangle, in screen coordinates; FALSE when hWnd is no window
 * or pRect is null. */
VXAPI BOOL VexaGetWindowRect(HWND hWnd, RECT* pRect);
/** The client area in screen coordinates; empty while the window is
 * minimised. FALSE when hWnd is no window or pRect is null. */
VXAPI BOOL VexaGetClientRect(HWND hWnd, RECT* pRect);
/** The window's VXWS_... styles and extended styles; either output may be
 * null. FALSE when hWnd is no window. */
VXAPI BOOL VexaGetWindowStyle(HWND hWnd, DWORD* pdwStyle, DWORD* pdwExStyle);
/** Minimises the window (bMinimized TRUE) or restores it; FALSE when hWnd is
 * no window. */
VXAPI BOOL VexaSetWindowMinimized(HWND hWnd, BOOL bMinimized);

/* Message boxes do not wait for an answer: each is recorded (and written to
 * standard error). Records are numbered from 0 in the order shown. */
#define VXMB_ICONERROR 0x00000010u /**< Message box style: an error. */

/** One message box that was shown. */
typedef struct VXMESSAGE {
    HWND hOwner;        /**< The window it was shown over, or null. */
    DWORD dwStyle;      /**< VXMB_ICONERROR for the library's failures. */
    char szCaption[64]; /**< The caption, UTF-8, cut to fit, always terminated. */
    char szText[192];   /**< The text, UTF-8, cut to fit, always terminated. */
} VXMESSAGE;

/** The number of message boxes recorded so far. */
VXAPI DWORD VexaGetMessageCount(void);
/** Copies record dwIndex (from 0) into *pMessage; FALSE when there is no such
 * record or pMessage is null. */
VXAPI BOOL VexaGetMessage(DWORD dwIndex, VXMESSAGE* pMessage);

/* ---- Device contexts ----------------------------------------------------- */

/** The bitmap selected into a memory device context (for example one from
 * CVexaSurface::GetDC): its pixels may be read and written until the context
 * is released. Rows are lPitch bytes apart, the top row first. */
typedef struct VXDCBITMAP {
    void* pBits;       /**< The top row. */
    LONG lWidth;       /**< Width in pixels. */
    LONG lHeight;      /**< Height in pixels. */
    LONG lPitch;       /**< Bytes from one row to the next. */
    DWORD dwBitCount;  /**< Bits per pixel. */
    DWORD dwRedMask;   /**< Bits of red in a pixel. */
    DWORD dwGreenMask; /**< Bits of green in a pixel. */
    DWORD dwBlueMask;  /**< Bits of blue in a pixel. */
} VXDCBITMAP;

/** Describes the bitmap of hDC in *pBitmap; FALSE when hDC is no memory
 * device context or has no bitmap. Any thread, for a context that thread
 * uses (memory contexts from CVexaSurface::GetDC belong to the surface's
 * thread). */
VXAPI BOOL VexaGetDCBitmap(HDC hDC, VXDCBITMAP* pBitmap);
/** Device contexts alive now in the whole process: memory, window and
 * screen contexts. Any thread; while other threads make and release
 * contexts, the count is a snapshot. */
VXAPI DWORD VexaGetDCCount(void);

/* ---- Module resources --------------------------------------------------- */

/* A module is a store of resources that a program fills and hands to the
 * resource overloads of CreateSurface as their HINSTANCE. A resource is named
 * by an integer identifier (1 to 0xFFFF) and a type: an integer type (1 to
 * 0xFFFF, written VXINTRESOURCE(n)) or a non-empty string, compared exactly.
 * Bitmap resources (VXRT_BITMAP) hold a BMP without its 14-byte file header. */
/** The integer resource type n (1 to 0xFFFF), passed where a type string is expected. */
#define VXINTRESOURCE(n) ((const WCHAR*)(uintptr_t)(WORD)(n))
#define VXRT_BITMAP VXINTRESOURCE(2)  /**< Type of bitmap resources: a BMP without its file header. */
#define VXRT_RCDATA VXINTRESOURCE(10) /**< Type of raw data resources, such as encoded images. */

/* Any thread may use the module functions; the list of modules is guarded.
 * A module itself must not be changed or freed by one thread while another
 * reads from it. */
/** A new, empty module; null when memory runs out. Any thread. */
VXAPI HINSTANCE VexaCreateModule(void);
/** Copies dwSize bytes from pData (null when dwSize is 0) under the identifier
 * and type, replacing a resource already there. E_INVALIDARG for a module
 * that is not alive, an identifier or integer type outside 1 to 0xFFFF, an
 * empty string type, or null data with a size; E_OUTOFMEMORY. */
VXAPI HRESULT VexaAddResource(HINSTANCE hModule, DWORD dwResourceID, const WCHAR* pType, const void* pData,
                              DWORD dwSize);
/** The resource's bytes, valid until it is replaced or its module freed.
 * VXERR_FILENOTFOUND when the module is not alive or holds no such resource;
 * E_INVALIDARG for a null output. */
VXAPI HRESULT VexaFindResource(HINSTANCE hModule, DWORD dwResourceID, const WCHAR* pType, const void** ppData,
                               DWORD* pdwSize);
/** Frees the module and its resources; its handle then names nothing.
 * E_INVALIDARG for a module that is not alive. */
VXAPI HRESULT VexaFreeModule(HINSTANCE hModule);

/* ---- The headless desktop and video device ------------------------------- */

#define VXDESKTOP_565 1u /**< 16 bits: red 0xF800, green 0x07E0, blue 0x001F. */
#define VXDESKTOP_555 2u /**< 16 bits: red 0x7C00, green 0x03E0, blue 0x001F. */
#define VXDESKTOP_32  3u /**< 32 bits: red 0xFF0000, green 0xFF00, blue 0xFF. */
#define VXDESKTOP_24  4u /**< 24 bits: red 0xFF0000, green 0xFF00, blue 0xFF. */
#define VXDESKTOP_8   5u /**< 8 bits: red 0xE0, green 0x1C, blue 0x03. */

/* Surface capability bits reported by the device. */
#define VXCAPS_BACKBUFFER   0x00000004u /**< Flip chains with a back buffer. */
#define VXCAPS_FLIP         0x00000010u /**< Flipping. */
#define VXCAPS_SYSTEMMEMORY 0x00000800u /**< Surfaces in system memory. */
#define VXCAPS_VIDEOMEMORY  0x00004000u /**< Surfaces in video memory. */

/** The simulated desktop and video device of the headless platform. */
typedef struct VXHEADLESSCONFIG {
    DWORD dwScreenWidth;         /**< Screen width in pixels. */
    DWORD dwScreenHeight;        /**< Screen height in pixels. */
    DWORD dwDesktopFormat;       /**< VXDESKTOP_...; 16-bit display modes keep a
                                      16-bit desktop's layout, else use 5-6-5. */
    RECT rcWorkArea;             /**< Where windows may be placed, in screen coordinates. */
    DWORD dwLocalVideoMemory;    /**< Bytes of local video memory for off-screen video surfaces. */
    DWORD dwNonLocalVideoMemory; /**< Bytes of non-local video memory. */
    DWORD dwPitchPadding;        /**< Bytes added to every surface row (rows
                                      stay a multiple of 4 bytes). */
    DWORD dwMonitorFrequency;    /**< Hz; display modes accept it or 0. */
    DWORD dwSurfaceCaps;         /**< VXCAPS_... the device reports. */
} VXHEADLESSCONFIG;

/** Fills *pConfig with the defaults (nothing for a null pointer): 640 x 480
 * 5-6-5 desktop, work area the whole screen, 8 MiB of local and 4 MiB of
 * non-local video memory, no padding, 60 Hz, every capability. Any thread. */
VXAPI void VexaGetDefaultHeadlessConfig(VXHEADLESSCONFIG* pConfig);
/** Starts the headless platform afresh with pConfig (null: the defaults): no
 * windows, no message records, no injected results, zero counters and a
 * black screen. E_INVALIDARG for a zero screen size, a work area outside the
 * screen or an unknown format; VXERR_DISPLAYOPEN while a video device
 * exists. Platform thread only. */
VXAPI HRESULT VexaConfigureHeadless(const VXHEADLESSCONFIG* pConfig);

/** Marks every surface of the headless video device lost: locks, blits,
 * fills and flips then report lost surface memory until the surfaces are
 * restored, and restoring leaves their contents undefined. Platform thread
 * only. */
VXAPI void VexaLoseVideoSurfaces(void);

/* Platform operations whose results can be injected. */
#define VXOP_CREATEDEVICE       1u  /**< Creating the video device. */
#define VXOP_SETCOOPERATION     2u  /**< Setting the window and full-screen cooperation. */
#define VXOP_SETDISPLAYMODE     3u  /**< Setting a screen mode. */
#define VXOP_CREATESURFACE      4u  /**< Creating a surface (primary, flip chain, off-screen). */
#define VXOP_GETATTACHED        5u  /**< Finding the back surface of a flip chain. */
#define VXOP_GETPIXELFORMAT     6u  /**< Reading a surface's pixel format. */
#define VXOP_GETCAPS            7u  /**< Reading the device's capabilities. */
#define VXOP_GETMONITORFREQ     8u  /**< Reading the monitor frequency. */
#define VXOP_GETAVAILABLEVIDMEM 9u  /**< Reading the free video memory. */
#define VXOP_LOCK               10u /**< Locking a surface's memory. */
#define VXOP_UNLOCK             11u /**< Unlocking it. */
#define VXOP_FLIP               12u /**< Flipping a flip chain. */
#define VXOP_BLT                13u /**< A hardware copy. */
#define VXOP_COLORFILL          14u /**< A hardware colour fill. */
#define VXOP_CREATECLIPPER      15u /**< Creating a clipper. */
#define VXOP_SETCLIPPER         16u /**< Attaching a clipper to a surface. */
#define VXOP_SETCLIPLIST        17u /**< Giving a clipper its rectangles. */
#define VXOP_CLIPPERWINDOW      18u /**< Giving a clipper its window. */
#define VXOP_GETDC              19u /**< Window and screen device contexts. */
#define VXOP_CREATEDC           20u /**< Memory device contexts. */
#define VXOP_COUNT              21u /**< One past the last operation. */

/* Platform codes that the library tells apart from other failures. */
/** A platform result: the surface's memory was lost (the library reports VXERR_SURFACELOST). */
#define VXPLATFORM_SURFACELOST  ((HRESULT)0x887601C2)
/** A platform result: the device is still drawing (the library presents again until it is not). */
#define VXPLATFORM_STILLDRAWING ((HRESULT)0x8876021C)

/** After dwSkip more calls of dwOperation have run as usual, the next dwCount
 * calls fail with hr without doing anything (device context operations fail
 * whatever hr is). A count of 0 cancels. Any thread: the plan is one for the
 * process, and an injected failure falls on whichever thread makes the
 * call when it is due. */
VXAPI void VexaInjectResult(DWORD dwOperation, HRESULT hr, DWORD dwSkip, DWORD dwCount);

/** One pixel of the headless screen image: its raw value in the screen's
 * format and its colour with every channel in the top bits of its byte.
 * Either output may be null. FALSE outside the screen. Platform thread only. */
VXAPI BOOL VexaReadScreen(LONG x, LONG y, DWORD* pdwPixel, COLORREF* pcrColor);
/** The headless screen's size in pixels; either output may be null. FALSE
 * while there is no screen image. Platform thread only. */
VXAPI BOOL VexaGetScreenSize(DWORD* pdwWidth, DWORD* pdwHeight);

/** What the headless video device has done since it was configured. */
typedef struct VXVIDEOCOUNTERS {
    DWORD dwFlips;           /**< Flips of a flip chain that took place. */
    DWORD dwPresents;        /**< Blits onto the primary surface that took place. */
    DWORD dwLocks;           /**< Successful locks. */
    DWORD dwSurfaces;        /**< Surfaces alive. */
    DWORD dwVideoMemoryUsed; /**< Bytes held by off-screen video surfaces. */
} VXVIDEOCOUNTERS;

/** Fills *pCounters with the headless device's counters (nothing for a null
 * pointer). Platform thread only. */
VXAPI void VexaGetVideoCounters(VXVIDEOCOUNTERS* pCounters);

/* ---- The SDL platform ----------------------------------------------------- */

/* Windows are SDL windows on the real desktop and every display presents
 * through an SDL renderer. Window sizes are client sizes: the frame belongs
 * to the desktop's window manager, which draws it outside the client area, so
 * a window's outer rectangle is its client area grown by the borders the
 * manager reports (none without a manager). The styles keep the bits given;
 * of them, SDL has a frame (caption, border or sizing frame), resizing (sizing
 * frame) and staying on top. There is no video memory: off-screen video
 * surfaces are refused and the memory queries fail. */

/** How the SDL platform works. */
typedef struct VXSDLCONFIG {
    DWORD dwPixelFormat;     /**< VXDESKTOP_565 or VXDESKTOP_555: the format
                                  of the back surfaces, and so of the library's
                                  drawing. */
    BOOL bShowMessageBoxes;  /**< Show each message box and wait for its OK;
                                  either way it is recorded and written to
                                  standard error. */
} VXSDLCONFIG;

/** Fills *pConfig with the defaults (nothing for a null pointer): 5-6-5,
 * message boxes shown. Any thread. */
VXAPI void VexaGetDefaultSdlConfig(VXSDLCONFIG* pConfig);
/** Starts SDL's video and makes it the implementation in use (null config:
 * the defaults). VXERR_UNSUPPORTED when the library was built without SDL;
 * VXERR_NOVIDEOHW when SDL cannot reach a display (also when all it has is
 * a driver whose windows nobody sees); E_INVALIDARG for an
 * unknown pixel format; VXERR_DISPLAYOPEN while a video device is in use.
 * Called again, it only takes the new configuration. Call it from the
 * program's main thread, which SDL's video needs: that thread becomes the
 * platform thread. It and every SDL and event function below: platform
 * thread only. */
VXAPI HRESULT VexaUseSdlPlatform(const VXSDLCONFIG* pConfig);

struct SDL_Window;
/** A handle for a window the program made with SDL; the window stays the
 * program's (VexaDestroyWindow only forgets the handle). The same handle
 * for the same window; null when the SDL platform is not in use. */
VXAPI HWND VexaWrapSdlWindow(struct SDL_Window* pWindow);
/** The SDL window behind a handle; null for no window of the SDL platform. */
VXAPI struct SDL_Window* VexaGetSdlWindow(HWND hWnd);

/* ---- Events --------------------------------------------------------------- */

/** A key was pressed: dwKey is its virtual-key code (VXK_...), bRepeat tells
 * a held key's repeats from the first press, hWnd is the window with the
 * keyboard focus. */
#define VXEVENT_KEYDOWN   1u
#define VXEVENT_KEYUP     2u  /**< A key was released: dwKey, hWnd. */
#define VXEVENT_MOUSEMOVE 3u  /**< The pointer moved: pt, dwButtons held, hWnd under the pointer. */
#define VXEVENT_MOUSEDOWN 4u  /**< A mouse button was pressed: pt, dwButton pressed, dwButtons held (it included). */
#define VXEVENT_MOUSEUP   5u  /**< A mouse button was released: pt, dwButton released, dwButtons held (it excluded). */
#define VXEVENT_CLOSE     6u  /**< The user asks to close hWnd. */
#define VXEVENT_MINIMIZE  7u  /**< hWnd was minimised. */
#define VXEVENT_RESTORE   8u  /**< hWnd shows its client area again. */
#define VXEVENT_SIZE      9u  /**< hWnd's client area changed size: pt.x is the new width, pt.y the new height, in pixels. */
#define VXEVENT_QUIT      10u /**< The program is asked to end; hWnd is null. */
/** Text was typed while text input is on (VexaStartTextInput): szText holds
 * it in UTF-8, one event per piece of text the keyboard or input method
 * composed (a single character for plain typing, a whole word from an
 * input method; text longer than 31 bytes comes in several events in
 * order, each holding whole characters). hWnd is the window with the
 * keyboard focus. The key events of the keys typed arrive as well. */
#define VXEVENT_TEXTINPUT 11u
/** The mouse wheel turned by one or more whole steps: lWheelY steps away
 * from the user (negative: toward), lWheelX steps to the right (negative:
 * left) for wheels that tilt or scroll sideways; pt is the pointer in hWnd's
 * client coordinates and dwButtons the mouse buttons held. The steps count
 * the way the wheel turned, whichever way the desktop scrolls its windows. */
#define VXEVENT_MOUSEWHEEL 12u
/** A game controller was connected (also once for each controller already
 * connected when the SDL platform starts): dwController is the number that
 * its other events carry, szText its name in UTF-8 (cut to whole characters
 * within 31 bytes). hWnd is null for every controller event. */
#define VXEVENT_CONTROLLERADDED 13u
/** The controller dwController was disconnected; its number is not used
 * again. */
#define VXEVENT_CONTROLLERREMOVED 14u
/** A button of the controller dwController was pressed: dwControllerButton
 * (VXCONTROLLER_BUTTON_...). */
#define VXEVENT_CONTROLLERBUTTONDOWN 15u
/** A button of the controller dwController was released: dwControllerButton. */
#define VXEVENT_CONTROLLERBUTTONUP 16u
/** An axis of the controller dwController moved: dwAxis (VXCONTROLLER_AXIS_...)
 * now reads lAxisValue. Sticks read -32768 to 32767, near 0 at rest, negative to
 * the left and up; triggers read 0 (released) to 32767 (fully pressed). */
#define VXEVENT_CONTROLLERAXIS 17u

#define VXMOUSE_LEFT   0x1u /**< The left mouse button. */
#define VXMOUSE_RIGHT  0x2u /**< The right mouse button. */
#define VXMOUSE_MIDDLE 0x4u /**< The middle mouse button (often the wheel pressed). */

/* Controller buttons, named by where they sit on a controller laid out with
 * four face buttons in a diamond on the right, two sticks, a direction pad
 * and shoulder buttons. */
#define VXCONTROLLER_BUTTON_SOUTH         0u  /**< The bottom face button. */
#define VXCONTROLLER_BUTTON_EAST          1u  /**< The right face button. */
#define VXCONTROLLER_BUTTON_WEST          2u  /**< The left face button. */
#define VXCONTROLLER_BUTTON_NORTH         3u  /**< The top face button. */
#define VXCONTROLLER_BUTTON_BACK          4u  /**< The small button left of the centre (back, select or share). */
#define VXCONTROLLER_BUTTON_GUIDE         5u  /**< The centre button (home, system or logo button). */
#define VXCONTROLLER_BUTTON_START         6u  /**< The small button right of the centre (start, options or menu). */
#define VXCONTROLLER_BUTTON_LEFTSTICK     7u  /**< The left stick pressed in. */
#define VXCONTROLLER_BUTTON_RIGHTSTICK    8u  /**< The right stick pressed in. */
#define VXCONTROLLER_BUTTON_LEFTSHOULDER  9u  /**< The left shoulder button (above the left trigger). */
#define VXCONTROLLER_BUTTON_RIGHTSHOULDER 10u /**< The right shoulder button. */
#define VXCONTROLLER_BUTTON_DPAD_UP       11u /**< Up on the direction pad. */
#define VXCONTROLLER_BUTTON_DPAD_DOWN     12u /**< Down on the direction pad. */
#define VXCONTROLLER_BUTTON_DPAD_LEFT     13u /**< Left on the direction pad. */
#define VXCONTROLLER_BUTTON_DPAD_RIGHT    14u /**< Right on the direction pad. */
#define VXCONTROLLER_BUTTON_MISC          15u /**< An extra centre button (capture, share or microphone), where there is one. */
#define VXCONTROLLER_BUTTON_PADDLE1       16u /**< The first back paddle, where there are paddles. */
#define VXCONTROLLER_BUTTON_PADDLE2       17u /**< The second back paddle. */
#define VXCONTROLLER_BUTTON_PADDLE3       18u /**< The third back paddle. */
#define VXCONTROLLER_BUTTON_PADDLE4       19u /**< The fourth back paddle. */
#define VXCONTROLLER_BUTTON_TOUCHPAD      20u /**< The touchpad pressed, where there is one. */

#define VXCONTROLLER_AXIS_LEFTX        0u /**< The left stick, left (-32768) to right (32767). */
#define VXCONTROLLER_AXIS_LEFTY        1u /**< The left stick, up (-32768) to down (32767). */
#define VXCONTROLLER_AXIS_RIGHTX       2u /**< The right stick, left (-32768) to right (32767). */
#define VXCONTROLLER_AXIS_RIGHTY       3u /**< The right stick, up (-32768) to down (32767). */
#define VXCONTROLLER_AXIS_TRIGGERLEFT  4u /**< The left trigger, released (0) to fully pressed (32767). */
#define VXCONTROLLER_AXIS_TRIGGERRIGHT 5u /**< The right trigger, released (0) to fully pressed (32767). */

/** The bytes VXEVENT::szText holds, its terminating zero included. */
#define VXEVENT_TEXTSIZE 32u

/** One event of the SDL platform. Every field an event kind does not name
 * is zero (szText is then the empty string). */
typedef struct VXEVENT {
    DWORD dwType;    /**< VXEVENT_...: which fields below mean something. */
    HWND hWnd;       /**< The window the event concerns; null for VXEVENT_QUIT, for controller events and for windows without a handle. */
    DWORD dwKey;     /**< Key events: the key's virtual-key code (VXK_..., as GetKeyList reports keys); 0 for a key that has none. */
    BOOL bRepeat;    /**< VXEVENT_KEYDOWN: TRUE for the repeats of a key held down, FALSE for its first press. */
    POINT pt;        /**< Mouse events: the pointer in client coordinates, in pixels, for CVexaDisplay::DeviceToLogical; VXEVENT_SIZE: the new client width and height. */
    DWORD dwButton;  /**< VXEVENT_MOUSEDOWN and VXEVENT_MOUSEUP: the button (VXMOUSE_...), 0 for a button that has no name. */
    DWORD dwButtons; /**< Mouse events: the buttons held after the event (VXMOUSE_... bits). */
    LONG lWheelX;    /**< VXEVENT_MOUSEWHEEL: whole steps to the right (negative: to the left). */
    LONG lWheelY;    /**< VXEVENT_MOUSEWHEEL: whole steps away from the user (negative: toward). */
    DWORD dwController;       /**< Controller events: the controller's number, from its VXEVENT_CONTROLLERADDED to its VXEVENT_CONTROLLERREMOVED. */
    DWORD dwControllerButton; /**< VXEVENT_CONTROLLERBUTTONDOWN and _UP: the button (VXCONTROLLER_BUTTON_...). */
    DWORD dwAxis;             /**< VXEVENT_CONTROLLERAXIS: the axis (VXCONTROLLER_AXIS_...). */
    LONG lAxisValue;          /**< VXEVENT_CONTROLLERAXIS: where the axis now is: -32768 to 32767 for sticks, 0 to 32767 for triggers. */
    char szText[VXEVENT_TEXTSIZE]; /**< VXEVENT_TEXTINPUT: the text typed; VXEVENT_CONTROLLERADDED: the controller's name. UTF-8, zero-terminated, whole characters. */
} VXEVENT;

/** Takes the next waiting event into *pEvent. Returns FALSE when none waits,
 * when pEvent is null, and always on the headless platform, whose windows
 * have no input. Windows that are uncovered are drawn again while events
 * are taken. */
VXAPI BOOL VexaPollEvent(VXEVENT* pEvent);
/** Receives one event of VexaPumpEvents; the event is valid during the call. */
typedef void (*VXEVENTHANDLER)(const VXEVENT* pEvent, void* pContext);
/** Calls pfnHandler with every waiting event, in order, passing pContext
 * through; returns how many there were. A null handler discards them. */
VXAPI DWORD VexaPumpEvents(VXEVENTHANDLER pfnHandler, void* pContext);

/** Turns text input on: from now on typed text arrives as VXEVENT_TEXTINPUT
 * events, and an input method, where the desktop has one, may compose text
 * from several keys. Off when the library starts, so that a game's keys reach
 * it as keys only; turn it on while a text field has the focus. The setting
 * holds across platforms: the headless platform keeps it (it has no typing
 * to report), and the SDL platform applies it when it starts. */
VXAPI void VexaStartTextInput(void);
/** Turns text input off: VXEVENT_TEXTINPUT events stop; key events go on. */
VXAPI void VexaStopTextInput(void);
/** TRUE between VexaStartTextInput and VexaStopTextInput. */
VXAPI BOOL VexaIsTextInputActive(void);

#ifdef __cplusplus
}
#endif

#endif
