/** @file
 * Basic types shared by every VexaDraw interface. A program that already
 * declares these names defines VEXADRAW_HAVE_BASIC_TYPES before including
 * VexaDraw.h. Results and LONG are 32-bit on every platform. */
#ifndef VEXADRAW_TYPES_H
#define VEXADRAW_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifndef VEXADRAW_HAVE_BASIC_TYPES
/** Defined (to 1) once the basic types are declared; define it before
 * including VexaDraw.h to keep the program's own declarations of them. */
#define VEXADRAW_HAVE_BASIC_TYPES 1
typedef uint8_t BYTE;    /**< Unsigned 8-bit value. */
typedef uint16_t WORD;   /**< Unsigned 16-bit value; a 16-bit native pixel. */
typedef uint32_t DWORD;  /**< Unsigned 32-bit value. */
typedef int32_t LONG;    /**< Signed 32-bit value: coordinates and offsets (never the platform's long). */
typedef int32_t BOOL;    /**< 32-bit truth value: FALSE (0) or TRUE (1). */
typedef int32_t HRESULT; /**< Result code of every operation: VX_OK, a success (>= 0) or a failure (< 0). */
/** A colour as 0x00BBGGRR: red in the low byte, then green, then blue. */
typedef DWORD COLORREF;
typedef wchar_t WCHAR;   /**< Wide character (32-bit here) of file names, archive paths and text. */

/** A rectangle in pixels. left and top are inside it, right and bottom
 * exclusive: its width is right - left and its height bottom - top. */
typedef struct tagRECT {
    LONG left;   /**< First column. */
    LONG top;    /**< First row. */
    LONG right;  /**< One past the last column. */
    LONG bottom; /**< One past the last row. */
} RECT;

/** A point in pixels. */
typedef struct tagPOINT {
    LONG x; /**< Column. */
    LONG y; /**< Row. */
} POINT;

typedef struct VXHWND__* HWND;           /**< Handle of a window of the platform layer. */
typedef struct VXHDC__* HDC;             /**< Handle of a device context (memory, window or screen). */
typedef struct VXHBITMAP__* HBITMAP;     /**< Handle of a bitmap selected into a memory device context. */
typedef struct VXHINSTANCE__* HINSTANCE; /**< Handle of a module: a store of resources (VexaCreateModule). */
#endif

#ifndef TRUE
#define TRUE 1 /**< BOOL true. */
#endif
#ifndef FALSE
#define FALSE 0 /**< BOOL false. */
#endif
#ifndef SUCCEEDED
/** Non-zero when the result code hr is a success (VX_OK or another code >= 0). */
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
/** Non-zero when the result code hr is a failure (< 0). */
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif
#ifndef E_INVALIDARG
/** An argument is missing or malformed: a null handle, pointer or name,
 * flags outside the allowed set or contradicting each other, a zero size, an
 * opacity above 255. */
#define E_INVALIDARG ((HRESULT)0x80070057)
#endif
#ifndef E_OUTOFMEMORY
/** An allocation failed, a file could not be mapped, or a video-memory
 * surface could not be created. */
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#endif
#ifndef E_FAIL
/** An unspecified failure: the platform's general failure code, for
 * failures that have no code of their own. */
#define E_FAIL ((HRESULT)0x80004005)
#endif

#if defined(__GNUC__) || defined(__clang__)
/** Marks a class or function exported from the shared library. */
#define VXAPI __attribute__((visibility("default")))
#else
/** Marks a class or function exported from the shared library (nothing to
 * mark with this compiler). */
#define VXAPI
#endif

#endif
