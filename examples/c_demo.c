/* A C program drawing through the flat functions alone: it opens an
 * offscreen display, loads its pictures from an archive, draws a small scene
 * with a gradient, colour keys, opacity, the colour effects and text, and
 * saves the picture as a PNG.
 *
 * usage: c_demo ARCHIVE OUTPUT.png
 * ARCHIVE holds /tile.png (a 16 x 16 ground tile) and /sprites/ball.png (a
 * 32 x 32 ball on magenta, the colour key). */
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#include <VexaDraw.h>

/* Draws one fixed scene into an offscreen back buffer and saves it as a PNG. Run passes a single
   Demo through creating, loading, drawing and saving, and stops at the first failure, which the
   failing step has already reported. Each drawing step paints over the one before, so the
   background has to come first. Once Run has been called, main destroys the objects whatever the
   result. */
#define DEMO_WIDTH 320
#define DEMO_HEIGHT 240
/* Colours are COLORREF values with red in the low byte, so 0x00A05020 is red 0x20, green 0x50 and
   blue 0xA0. Magenta reads the same in both orders. */
#define DEMO_KEY 0x00FF00FFu /* magenta */
/* Counted in wide characters with the terminator, so the longest path has 1023. */
#define DEMO_MAX_PATH 1024

/* main sets every handle to NULL before use. One that was never created stays null, which lets
   DestroyObjects run after a creation that stopped halfway. */
typedef struct Demo {
    CVexaDraw* draw;
    CVexaDisplay* display;
    CVexaVFS* archive;
    CVexaFileStream* tileFile;
    CVexaSurface* tile;
    CVexaSurface* ball;
    CVexaGradient* sky;
} Demo;

/* Returns nonzero on failure, so a caller can report and leave in one if statement. A success
   prints nothing. */
static int Report(const char* what, HRESULT hr)
{
    if (FAILED(hr)) fprintf(stderr, "c_demo: %s failed with %s: %s\n", what, VexaResultName(hr), VexaResultText(hr));
    return FAILED(hr);
}

/* The program's arguments are multibyte text in the user's locale; the
 * library takes wide text. */
static HRESULT Widen(const char* text, wchar_t* wide)
{
    /* mbstowcs returns (size_t)-1 for an invalid sequence and the full count when no room was left
       for the terminator. A length of 1024 is therefore refused, while 1023 fits. */
    const size_t length = mbstowcs(wide, text, DEMO_MAX_PATH);
    return length == (size_t)-1 || length >= DEMO_MAX_PATH ? E_INVALIDARG : VX_OK;
}

static HRESULT MakeObjects(Demo* demo)
{
    /* The context comes first because the display, the surfaces and the gradient are made from it. */
    demo->draw = CVexaDraw_Create();
    if (!demo->draw) return E_OUTOFMEMORY;
    demo->display = CVexaDisplay_Create(demo->draw);
    demo->archive = CVexaVFS_Create();
    demo->tileFile = CVexaFileStream_Create();
    demo->tile = CVexaSurface_Create(demo->draw);
    demo->ball = CVexaSurface_Create(demo->draw);
    demo->sky = CVexaGradient_CreateWithParameters(demo->draw, 160, 0x00A05020, 0x00F0D0A0);
    /* One test after all the creations is enough: whatever was made is already stored in demo for
       DestroyObjects to release. */
    if (!demo->display || !demo->archive || !demo->tileFile || !demo->tile || !demo->ball || !demo->sky)
        return E_OUTOFMEMORY;
    /* The result of making the gradient is not reported: its size tells. */
    return CVexaGradient_GetNumPixels(demo->sky) == 160 ? VX_OK : E_OUTOFMEMORY;
}

/* Every destruction function takes a null handle and refuses it. */
static void DestroyObjects(Demo* demo)
{
    /* The tile's file was opened from the archive, so it is closed before the archive goes. The
       context goes last because the other drawing objects were created from it. */
    CVexaFileStream_Close(demo->tileFile);
    CVexaGradient_Destroy(demo->sky);
    CVexaSurface_Destroy(demo->ball);
    CVexaSurface_Destroy(demo->tile);
    CVexaFileStream_Destroy(demo->tileFile);
    CVexaVFS_Destroy(demo->archive);
    CVexaDisplay_Destroy(demo->display);
    CVexaDraw_Destroy(demo->draw);
}

/* The ball is read by its path in the archive, the tile through an open
 * archive file. */
static HRESULT LoadPictures(Demo* demo, const wchar_t* archivePath)
{
    HRESULT hr = CVexaVFS_CreateVFS(demo->archive, archivePath);
    if (Report("opening the archive", hr)) return hr;
    hr = CVexaSurface_CreateSurfaceFromVFS(demo->ball, 0, demo->archive, L"/sprites/ball.png");
    if (Report("loading /sprites/ball.png", hr)) return hr;
    hr = CVexaSurface_SetColorKey(demo->ball, DEMO_KEY);
    if (Report("setting the colour key", hr)) return hr;
    /* The file stays open after the tile is loaded; DestroyObjects closes it. */
    hr = CVexaFileStream_Open(demo->tileFile, demo->archive, L"/tile.png");
    if (Report("opening /tile.png", hr)) return hr;
    hr = CVexaSurface_CreateSurfaceFromVFSFile(demo->tile, 0, demo->tileFile);
    if (Report("loading /tile.png", hr)) return hr;
    printf("loaded a %lux%lu ball and a %lux%lu tile from the archive\n",
           (unsigned long)CVexaSurface_GetWidth(demo->ball), (unsigned long)CVexaSurface_GetHeight(demo->ball),
           (unsigned long)CVexaSurface_GetWidth(demo->tile), (unsigned long)CVexaSurface_GetHeight(demo->tile));
    return VX_OK;
}

/* A dithered sky over ground tiles. */
static HRESULT DrawBackground(Demo* demo, CVexaSurface* back)
{
    /* The right and bottom edges are exclusive, so this covers rows 0 to 159, one row for each of
       the gradient's 160 colours. */
    RECT skyRect = {0, 0, DEMO_WIDTH, 160};
    VXGRADIENTRECTFX skyFx;
    HRESULT hr;
    LONG x, y;
    skyFx.dwOpacity = 255;
    skyFx.dwDitherShift = 2;
    hr = CVexaSurface_GradientRect(back, &skyRect, demo->sky, VXGRADIENTRECT_TOPTOBOTTOM | VXGRADIENTRECT_DITHER,
                                   &skyFx);
    if (Report("drawing the sky", hr)) return hr;
    /* The 80 rows below the sky take 5 rows of 20 tiles, 100 in all, with nothing left over at the
       edges. */
    for (y = 160; y < DEMO_HEIGHT; y += 16)
        for (x = 0; x < DEMO_WIDTH; x += 16) {
            hr = CVexaSurface_BltFast(back, x, y, demo->tile, NULL, 0, NULL);
            if (Report("drawing a ground tile", hr)) return hr;
        }
    printf("drew a %lu-row sky gradient and the ground tiles\n", (unsigned long)CVexaGradient_GetNumPixels(demo->sky));
    return VX_OK;
}

/* Keyed balls on the ground, then a translucent panel holding one ball at
 * half opacity and one through each colour effect. */
static HRESULT DrawBalls(Demo* demo, CVexaSurface* back)
{
    static const struct {
        DWORD flags;
        const char* name;
    } effects[] = {
        {VXBLTFAST_MULTIPLY, "multiply"}, {VXBLTFAST_SCREEN, "screen"}, {VXBLTFAST_OVERLAY, "overlay"},
        {VXBLTFAST_HUE, "hue"},           {VXBLTFAST_COLORIZE, "colourise"},
    };
    /* The panel covers rows 10 to 61. Balls drawn at y 20 end at row 51, which leaves 10 rows
       above and below. */
    RECT panel = {10, 10, DEMO_WIDTH - 10, 62};
    VXFILLRECTFX panelFx;
    VXBLTFASTFX fx;
    HRESULT hr;
    LONG i;
    /* The balls start at x 20, 80, 140, 200 and 260. From y 150 they cover the last 10 rows of sky
       and 22 rows of ground. */
    for (i = 0; i < 5; ++i) {
        hr = CVexaSurface_BltFast(back, 20 + i * 60, 150, demo->ball, NULL, VXBLTFAST_KEYSRC, NULL);
        if (Report("drawing a keyed ball", hr)) return hr;
    }
    printf("drew 5 colour-keyed balls\n");

    panelFx.dwOpacity = 128;
    hr = CVexaSurface_FillRect(back, &panel, 0x00000000, VXFILLRECT_OPACITY, &panelFx);
    if (Report("drawing the panel", hr)) return hr;
    /* The structure starts uninitialised, so its fields are filled once here and shared by the
       draws below, whose flags select the effect. Only the opacity changes between them. */
    fx.dwFillColor = 0;
    fx.dwOpacity = 128;
    fx.lHueAngle = 120;
    fx.dwEffectColor = 0x00FF8040;
    fx.dwEffectOpacity = 255;
    hr = CVexaSurface_BltFast(back, 20, 20, demo->ball, NULL, VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY, &fx);
    if (Report("drawing a translucent ball", hr)) return hr;
    fx.dwOpacity = 200;
    /* The balls start at x 70, 118, 166, 214 and 262, so the last one ends at 293, inside the
       panel's right edge at 310. */
    for (i = 0; i < 5; ++i) {
        const DWORD flags = effects[i].flags | VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY;
        hr = CVexaSurface_BltFast(back, 70 + i * 48, 20, demo->ball, NULL, flags, &fx);
        if (Report(effects[i].name, hr)) return hr;
    }
    printf("drew a ball at opacity 128 and one through each of the 5 colour effects on a translucent panel\n");
    return VX_OK;
}

static HRESULT DrawCaption(Demo* demo, CVexaSurface* back)
{
    /* The font belongs to the display and is not destroyed here. */
    CVexaBitmapFont* font = CVexaDisplay_GetSystemFontBorder(demo->display);
    DWORD width = 0;
    HRESULT hr = CVexaSurface_DrawText(back, DEMO_WIDTH / 2, 80, L"FLAT C DEMO", font, VXDRAWTEXT_CENTER, NULL, 0,
                                       NULL);
    if (Report("drawing the caption", hr)) return hr;
    hr = CVexaBitmapFont_GetStringWidth(font, L"FLAT C DEMO", &width);
    if (Report("measuring the caption", hr)) return hr;
    printf("wrote a %lu-pixel-wide caption in the bordered system font\n", (unsigned long)width);
    return VX_OK;
}

static HRESULT Run(Demo* demo, const wchar_t* archivePath, const wchar_t* outputPath)
{
    CVexaSurface* back;
    HRESULT hr = MakeObjects(demo);
    if (Report("creating the objects", hr)) return hr;
    hr = CVexaDisplay_CreateOffscreenDisplay(demo->display, 0, DEMO_WIDTH, DEMO_HEIGHT);
    if (Report("opening the offscreen display", hr)) return hr;
    /* The back buffer is the display's own surface, so it is neither stored in demo nor destroyed
       separately. */
    back = CVexaDisplay_GetBackBuffer(demo->display);
    printf("opened a %lux%lu offscreen display\n", (unsigned long)CVexaSurface_GetWidth(back),
           (unsigned long)CVexaSurface_GetHeight(back));

    hr = LoadPictures(demo, archivePath);
    if (SUCCEEDED(hr)) hr = DrawBackground(demo, back);
    if (SUCCEEDED(hr)) hr = DrawBalls(demo, back);
    if (SUCCEEDED(hr)) hr = DrawCaption(demo, back);
    if (FAILED(hr)) return hr;

    hr = CVexaSurface_SaveSurface(back, outputPath, VXSAVESURFACE_PNG);
    if (Report("saving the picture", hr)) return hr;
    printf("saved the picture\n");
    /* Closed here rather than left to destruction, so that a failure can still be reported and
       reach the exit code. */
    hr = CVexaDisplay_CloseDisplay(demo->display);
    if (Report("closing the display", hr)) return hr;
    return VX_OK;
}

int main(int argc, char** argv)
{
    static wchar_t archivePath[DEMO_MAX_PATH];
    static wchar_t outputPath[DEMO_MAX_PATH];
    Demo demo = {NULL, NULL, NULL, NULL, NULL, NULL, NULL};
    HRESULT hr;
    if (argc != 3) {
        fprintf(stderr, "usage: c_demo ARCHIVE OUTPUT.png\n");
        return 2;
    }
    /* A C program starts in the "C" locale. Without this call Widen would not read the arguments
       in the user's encoding. */
    setlocale(LC_CTYPE, "");
    /* The second name is not tried when the first fails. No objects exist yet, so leaving here
       needs no cleanup. */
    if (Report("reading the archive name", Widen(argv[1], archivePath)) ||
        Report("reading the output name", Widen(argv[2], outputPath)))
        return 2;
    hr = Run(&demo, archivePath, outputPath);
    DestroyObjects(&demo);
    return FAILED(hr) ? EXIT_FAILURE : EXIT_SUCCESS;
}
