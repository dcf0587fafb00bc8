/* Compiled as strict C99: the public header must need nothing else. */
#include <VexaDraw.h>
#include <VexaPlatform.h>

HRESULT vexadraw_c99_check(RECT* rect, POINT* point);
/* In C, empty parentheses would leave the arguments unchecked; void makes this a full prototype. */
HRESULT vexadraw_c99_flat_check(void);
const char* vexadraw_c99_result_check(HRESULT hr);
HRESULT vexadraw_c99_truetype_check(CVexaBitmapFont* font, CVexaVFS* vfs);

/* Colours are constant expressions, usable in static initialisers. */
static const COLORREF kSky = VXRGB(160, 208, 240);

const char* vexadraw_c99_result_check(HRESULT hr)
{
    /* Comparing with kSky puts the static constant to use, cast because HRESULT is signed. Both
       branches must yield a string that converts to const char*. */
    return hr == (HRESULT)kSky ? VexaResultName(hr) : VexaResultText(hr);
}

/* Needs non-null rect and point. Only rect->left is written, and the kernel level stays at scalar
   after success. */
HRESULT vexadraw_c99_check(RECT* rect, POINT* point)
{
    VXBUFFERDESC desc;
    VexaSurfaceInfo info;
    VXKEYLIST keys;
    VXEVENT event;
    desc.dwPixelFormat = VXPIXELFORMAT_565;
    info.dwFlags = VXSURFACE_CLEAR;
    keys.dwUp = VXKEY_UP;
    event.dwKey = VXK_ESCAPE;
    event.szText[0] = '\0';
    /* Fails only if storing one event member disturbed the other. */
    if (event.dwKey != VXK_ESCAPE || event.szText[0] != '\0') return E_FAIL;
    rect->left = point->x + (LONG)desc.dwPixelFormat + (LONG)info.dwFlags + (LONG)keys.dwUp;
    if (VexaGetKernelLevel() > VXKERNEL_AVX2) return E_FAIL;
    return FAILED(VexaSetKernelLevel(VXKERNEL_SCALAR)) ? E_FAIL : VX_OK;
}

/* A C program's frame through the flat functions: derived handles reach the
 * surface functions through GetSurface or a cast. */
HRESULT vexadraw_c99_flat_check(void)
{
    /* The draw object comes first because the other handles are created from it, and it is
       destroyed last. */
    CVexaDraw* draw = CVexaDraw_Create();
    CVexaDisplay* display = CVexaDisplay_Create(draw);
    CVexaSurface* sprite = CVexaSurface_Create(draw);
    CVexaGradient* gradient = CVexaGradient_CreateWithParameters(draw, 64, 0x0000FF, 0xFF0000);
    CVexaSurface* back;
    VXBLTFASTFX fx;
    RECT area = {0, 0, 32, 16};
    /* Two 8 x 8 cells of the 16 x 16 sprite: its upper left and lower right quarters. */
    VXBLTBATCHITEM tiles[2] = {{0, 0, {0, 0, 8, 8}}, {8, 0, {8, 8, 16, 16}}};
    DWORD width;
    /* From here hr carries the first failure: each later step runs only while it holds success,
       and the clean-up below runs either way. */
    HRESULT hr = CVexaDisplay_CreateOffscreenDisplay(display, 0, 320, 240);
    back = CVexaDisplay_GetBackBuffer(display);
    if (SUCCEEDED(hr)) hr = CVexaSurface_CreateSurface(sprite, VXSURFACE_CLEAR, 16, 16);
    /* The one field set, to go with the VXBLTFAST_OPACITY flag of the next call. */
    fx.dwOpacity = 128;
    if (SUCCEEDED(hr)) hr = CVexaSurface_BltFast(back, 4, 4, sprite, NULL, VXBLTFAST_OPACITY, &fx);
    if (SUCCEEDED(hr)) hr = CVexaSurface_BltFastBatch(back, sprite, tiles, 2, VXBLTFAST_KEYSRC, NULL, NULL);
    if (SUCCEEDED(hr)) hr = CVexaSurface_GradientRect(back, &area, gradient, VXGRADIENTRECT_LEFTTORIGHT, NULL);
    if (SUCCEEDED(hr))
        hr = CVexaSurface_DrawText(back, 0, 0, L"VexaDraw", CVexaDisplay_GetSystemFont(display), VXDRAWTEXT_LEFT,
                                   NULL, 0, NULL);
    if (SUCCEEDED(hr)) hr = CVexaBitmapFont_GetCharWidth(CVexaDisplay_GetSystemFont(display), L'M', &width);
    /* C knows no inheritance between the handle types, so the display is passed as a surface by a
       cast; GetSurface below is the other way. */
    if (SUCCEEDED(hr)) hr = CVexaSurface_SetColorKey((CVexaSurface*)display, 0);
    CVexaFileStream_Close(NULL);
    CVexaGradient_Destroy(gradient);
    CVexaSurface_Destroy(sprite);
    CVexaSurface_GetWidth(CVexaDisplay_GetSurface(display));
    CVexaDisplay_Destroy(display);
    CVexaDraw_Destroy(draw);
    return hr;
}

/* A font from a TrueType file, and from an archive entry, through the flat
 * handle types. */
HRESULT vexadraw_c99_truetype_check(CVexaBitmapFont* font, CVexaVFS* vfs)
{
    VXTRUETYPEDESC desc = {16, NULL, VXRGB(255, 255, 255), VXRGB(255, 0, 255), VXTRUETYPE_NOKERNING, 0};
    VXTRUETYPEMETRICS metrics;
    HRESULT hr = VexaCreateTrueTypeFont(font, L"sans.ttf", &desc, &metrics);
    /* The archive is tried only when the file fails, and its result then replaces the first error.
       This second call passes NULL for the metrics. */
    return FAILED(hr) ? VexaCreateTrueTypeFontFromVFS(font, vfs, L"/fonts/sans.ttf", &desc, NULL) : hr;
}
