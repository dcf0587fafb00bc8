/* A windowed C program on the flat functions and the host API: a keyed,
 * translucent ball bounces over ground tiles under a caption and the frame
 * rate. The arrow keys push the ball, a click puts it under the pointer,
 * Escape or the window's close button ends the program.
 *
 * Without a display to open a window on it plays offscreen for a number of
 * frames instead and can save the last one.
 *
 * usage: c_window ARCHIVE [--frames N] [--out PICTURE.png]
 * ARCHIVE holds /tile.png and /sprites/ball.png, as for c_demo; --frames ends
 * the program after N frames (offscreen the default is 120); --out saves the
 * last frame as a PNG. */
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include <VexaDraw.h>
#include <VexaPlatform.h>

#define WIDTH 320
#define HEIGHT 240
#define BALL_SIZE 32
#define OFFSCREEN_FRAMES 120
#define MAX_PATH_LENGTH 1024

typedef struct Options {
    const char* archive;
    const char* picture; /* null: nothing saved */
    long frames;         /* 0: until the player quits */
} Options;

typedef struct Scene {
    CVexaDraw* draw;
    CVexaDisplay* display;
    CVexaVFS* archive;
    CVexaSurface* tile;
    CVexaSurface* ball;
    CVexaTimer* timer;
    HWND window;
} Scene;

typedef struct Ball {
    LONG x, y, dx, dy;
} Ball;

static int Report(const char* what, HRESULT hr)
{
    if (FAILED(hr)) fprintf(stderr, "c_window: %s: %s (%s)\n", what, VexaResultText(hr), VexaResultName(hr));
    return FAILED(hr);
}

static int ParseOptions(int argc, char** argv, Options* options)
{
    int i;
    if (argc < 2) return 0;
    options->archive = argv[1];
    for (i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            options->frames = strtol(argv[++i], NULL, 10);
        else if (strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            options->picture = argv[++i];
        else
            return 0;
    }
    return options->frames >= 0;
}

/* The program's arguments are multibyte text in the user's locale; the
 * library takes wide text. */
static HRESULT Widen(const char* text, wchar_t* wide)
{
    const size_t length = mbstowcs(wide, text, MAX_PATH_LENGTH);
    return length == (size_t)-1 || length >= MAX_PATH_LENGTH ? E_INVALIDARG : VX_OK;
}

/* A window on the SDL platform when a display can be reached; otherwise an
 * offscreen display on the headless platform. */
static HRESULT OpenDisplay(Scene* scene)
{
    HRESULT hr = VexaUseSdlPlatform(NULL);
    if (SUCCEEDED(hr)) {
        VXWINDOWDESC desc;
        desc.pszTitle = L"VexaDraw from C";
        desc.dwStyle = VXWS_CAPTION;
        desc.dwExStyle = 0;
        desc.bMenu = FALSE;
        desc.rcWindow.left = 80;
        desc.rcWindow.top = 60;
        desc.rcWindow.right = 80 + 2 * WIDTH;
        desc.rcWindow.bottom = 60 + 2 * HEIGHT;
        scene->window = VexaCreateWindow(&desc);
        if (scene->window)
            return CVexaDisplay_OpenDisplay(scene->display, 0, scene->window, WIDTH, HEIGHT, 2 * WIDTH,
                                            2 * HEIGHT, 16, 0);
        VexaSelectPlatform(VXPLATFORM_HEADLESS);
    }
    printf("no display to open a window on (%s): playing offscreen\n", VexaResultName(hr));
    return CVexaDisplay_CreateOffscreenDisplay(scene->display, 0, WIDTH, HEIGHT);
}

static HRESULT MakeScene(Scene* scene, const wchar_t* archivePath)
{
    HRESULT hr;
    scene->draw = CVexaDraw_Create();
    if (!scene->draw) return E_OUTOFMEMORY;
    scene->display = CVexaDisplay_Create(scene->draw);
    scene->archive = CVexaVFS_Create();
    scene->tile = CVexaSurface_Create(scene->draw);
    scene->ball = CVexaSurface_Create(scene->draw);
    scene->timer = CVexaTimer_Create(scene->draw);
    if (!scene->display || !scene->archive || !scene->tile || !scene->ball || !scene->timer) return E_OUTOFMEMORY;

    hr = OpenDisplay(scene);
    if (Report("opening the display", hr)) return hr;
    hr = CVexaSurface_SetClipper(CVexaDisplay_GetBackBuffer(scene->display), NULL);
    if (Report("setting the back buffer's clip rectangle", hr)) return hr;
    hr = CVexaVFS_CreateVFS(scene->archive, archivePath);
    if (Report("opening the archive", hr)) return hr;
    hr = CVexaSurface_CreateSurfaceFromVFS(scene->tile, 0, scene->archive, L"/tile.png");
    if (Report("loading /tile.png", hr)) return hr;
    hr = CVexaSurface_CreateSurfaceFromVFS(scene->ball, 0, scene->archive, L"/sprites/ball.png");
    if (Report("loading /sprites/ball.png", hr)) return hr;
    hr = CVexaSurface_SetColorKey(scene->ball, VXRGB(255, 0, 255));
    if (Report("setting the colour key", hr)) return hr;
    return CVexaTimer_StartTimer(scene->timer, 60);
}

/* Every destruction function takes a null handle. */
static void FreeScene(Scene* scene)
{
    CVexaTimer_Destroy(scene->timer);
    CVexaSurface_Destroy(scene->ball);
    CVexaSurface_Destroy(scene->tile);
    CVexaVFS_Destroy(scene->archive);
    if (scene->display) CVexaDisplay_CloseDisplay(scene->display);
    CVexaDisplay_Destroy(scene->display);
    CVexaDraw_Destroy(scene->draw);
    if (scene->window) VexaDestroyWindow(scene->window);
}

/* Takes the waiting events; FALSE once the player asks to quit. */
static BOOL HandleEvents(Scene* scene, Ball* ball)
{
    VXEVENT event;
    while (VexaPollEvent(&event)) {
        switch (event.dwType) {
        case VXEVENT_CLOSE:
        case VXEVENT_QUIT:
            return FALSE;
        case VXEVENT_KEYDOWN:
            if (event.dwKey == VXK_ESCAPE) return FALSE;
            if (event.dwKey == VXK_LEFT) ball->dx -= 1;
            if (event.dwKey == VXK_RIGHT) ball->dx += 1;
            if (event.dwKey == VXK_UP) ball->dy -= 1;
            if (event.dwKey == VXK_DOWN) ball->dy += 1;
            break;
        case VXEVENT_MOUSEDOWN:
            /* Window coordinates to back-buffer coordinates (the window
             * shows the back buffer at twice its size). */
            if (SUCCEEDED(CVexaDisplay_DeviceToLogicalPoint(scene->display, &event.pt))) {
                ball->x = event.pt.x - BALL_SIZE / 2;
                ball->y = event.pt.y - BALL_SIZE / 2;
            }
            break;
        default:
            break;
        }
    }
    return TRUE;
}

static void MoveBall(Ball* ball)
{
    ball->x += ball->dx;
    ball->y += ball->dy;
    /* The ball may hang over an edge by a quarter: the clip rectangle cuts it. */
    if ((ball->x < -BALL_SIZE / 4 && ball->dx < 0) || (ball->x > WIDTH - 3 * BALL_SIZE / 4 && ball->dx > 0))
        ball->dx = -ball->dx;
    if ((ball->y < 16 && ball->dy < 0) || (ball->y > HEIGHT - 3 * BALL_SIZE / 4 && ball->dy > 0))
        ball->dy = -ball->dy;
}

static HRESULT DrawFrame(Scene* scene, const Ball* ball)
{
    CVexaSurface* back = CVexaDisplay_GetBackBuffer(scene->display);
    CVexaBitmapFont* font = CVexaDisplay_GetSystemFontBorder(scene->display);
    VXBLTFASTFX fx;
    wchar_t caption[32];
    float rate = 0;
    HRESULT hr;
    LONG x, y;
    for (y = 0; y < HEIGHT; y += 16)
        for (x = 0; x < WIDTH; x += 16) {
            hr = CVexaSurface_BltFast(back, x, y, scene->tile, NULL, 0, NULL);
            if (FAILED(hr)) return hr;
        }
    hr = CVexaSurface_DrawText(back, WIDTH / 2, 4, L"ARROWS PUSH, A CLICK PLACES, ESC QUITS", font,
                               VXDRAWTEXT_CENTER, NULL, 0, NULL);
    if (FAILED(hr)) return hr;
    CVexaTimer_GetActualFrameRate(scene->timer, &rate);
    swprintf(caption, sizeof caption / sizeof caption[0], L"%.0f FPS", rate < 0 ? 0.0 : (double)rate);
    hr = CVexaSurface_DrawText(back, WIDTH - 4, HEIGHT - 12, caption, font, VXDRAWTEXT_RIGHT, NULL, 0, NULL);
    if (FAILED(hr)) return hr;
    memset(&fx, 0, sizeof fx);
    fx.dwOpacity = 176;
    return CVexaSurface_BltFast(back, ball->x, ball->y, scene->ball, NULL, VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
                                &fx);
}

static HRESULT Play(Scene* scene, const Options* options)
{
    Ball ball = {40, 60, 3, 2};
    const long frames = options->frames ? options->frames : scene->window ? 0 : OFFSCREEN_FRAMES;
    long frame;
    HRESULT hr = VX_OK;
    for (frame = 0; frames == 0 || frame < frames; ++frame) {
        if (!HandleEvents(scene, &ball)) break;
        hr = DrawFrame(scene, &ball);
        if (Report("drawing a frame", hr)) return hr;
        if (scene->window) {
            hr = CVexaDisplay_Flip(scene->display);
            if (Report("showing a frame", hr)) return hr;
        }
        CVexaTimer_UpdateTimer(scene->timer);
        MoveBall(&ball);
    }
    printf("played %ld frames\n", frame);
    return hr;
}

int main(int argc, char** argv)
{
    static wchar_t archivePath[MAX_PATH_LENGTH];
    static wchar_t picturePath[MAX_PATH_LENGTH];
    Options options = {NULL, NULL, 0};
    Scene scene;
    HRESULT hr;
    if (!ParseOptions(argc, argv, &options)) {
        fprintf(stderr, "usage: c_window ARCHIVE [--frames N] [--out PICTURE.png]\n");
        return 2;
    }
    setlocale(LC_CTYPE, "");
    if (Report("reading the archive name", Widen(options.archive, archivePath)) ||
        (options.picture && Report("reading the picture name", Widen(options.picture, picturePath))))
        return 2;

    memset(&scene, 0, sizeof scene);
    hr = MakeScene(&scene, archivePath);
    if (SUCCEEDED(hr)) hr = Play(&scene, &options);
    if (SUCCEEDED(hr) && options.picture) {
        hr = CVexaSurface_SaveSurface(CVexaDisplay_GetBackBuffer(scene.display), picturePath, VXSAVESURFACE_PNG);
        Report("saving the last frame", hr);
    }
    FreeScene(&scene);
    return FAILED(hr) ? EXIT_FAILURE : EXIT_SUCCESS;
}
