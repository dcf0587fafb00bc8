/* Compiled as strict C99: the public header must need nothing else. */
#include <VexaDraw.h>
#include <VexaPlatform.h>

HRESULT vexadraw_c99_check(RECT* rect, POINT* point);

HRESULT vexadraw_c99_check(RECT* rect, POINT* point)
{
    VXBUFFERDESC desc;
    VexaSurfaceInfo info;
    VXKEYLIST keys;
    desc.dwPixelFormat = VXPIXELFORMAT_565;
    info.dwFlags = VXSURFACE_CLEAR;
    keys.dwUp = VXKEY_UP;
    rect->left = point->x + (LONG)desc.dwPixelFormat + (LONG)info.dwFlags + (LONG)keys.dwUp;
    return FAILED(VXERR_NOTLOCKED) ? VX_OK : E_FAIL;
}
