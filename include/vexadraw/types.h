/* Basic types shared by every VexaDraw interface. A program that already
 * declares these names defines VEXADRAW_HAVE_BASIC_TYPES before including
 * VexaDraw.h. Results and LONG are 32-bit on every platform. */
#ifndef VEXADRAW_TYPES_H
#define VEXADRAW_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifndef VEXADRAW_HAVE_BASIC_TYPES
#define VEXADRAW_HAVE_BASIC_TYPES 1
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef int32_t BOOL;
typedef int32_t HRESULT;
typedef DWORD COLORREF;
typedef wchar_t WCHAR;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT;

typedef struct VXHWND__* HWND;
typedef struct VXHDC__* HDC;
typedef struct VXHBITMAP__* HBITMAP;
typedef struct VXHINSTANCE__* HINSTANCE;
#endif

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057)
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005)
#endif

#if defined(__GNUC__) || defined(__clang__)
#define VXAPI __attribute__((visibility("default")))
#else
#define VXAPI
#endif

#endif
