// A small game on VexaDraw. In a window when a display can be reached (the
// SDL platform: arrows steer, a click pops an orb, R turns the display, Esc
// or closing the window quits); otherwise, or with --offscreen, it plays a
// scripted round on an offscreen display and saves a few frames as PNGs.
//
//   game [--offscreen] [--frames N] [--out DIRECTORY]
#include <VexaDraw.h>
#include <VexaPlatform.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "world.h"

namespace {

constexpr DWORD kWidth = 320;
constexpr DWORD kHeight = 240;
constexpr DWORD kVirtualKeyEscape = 0x1B;
constexpr DWORD kVirtualKeyR = 'R';

struct Options {
    bool offscreen = false;
    DWORD frames = 0;  // 0: until the player quits (offscreen: the script's length)
    std::string out = "out";
};

int Fail(const char* what, HRESULT hr)
{
    std::fprintf(stderr, "game: %s failed with %s: %s\n", what, VexaResultName(hr), VexaResultText(hr));
    return 1;
}

bool ParseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--offscreen") == 0)
            options->offscreen = true;
        else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            options->frames = DWORD(std::strtoul(argv[++i], nullptr, 10));
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            options->out = argv[++i];
        else
            return false;
    }
    return true;
}

// The keys held down, by virtual-key code.
struct Keyboard {
    bool held[256] = {};
    bool Held(DWORD key) const { return key < 256 && held[key]; }
};

// A window of the SDL platform with a windowed display at twice the size;
// null when no display can be reached.
HWND OpenWindow(CVexaDisplay& display)
{
    VXSDLCONFIG config;
    VexaGetDefaultSdlConfig(&config);
    if (HRESULT hr = VexaUseSdlPlatform(&config); FAILED(hr)) {
        std::printf("no display to open a window on (%s): playing offscreen\n", VexaResultName(hr));
        return nullptr;
    }
    const VXWINDOWDESC description = {L"VexaDraw game", VXWS_CAPTION, 0, FALSE,
                                      RECT{80, 60, 80 + 2 * LONG(kWidth), 60 + 2 * LONG(kHeight)}};
    HWND window = VexaCreateWindow(&description);
    if (window && SUCCEEDED(display.OpenDisplay(0, window, kWidth, kHeight, 2 * kWidth, 2 * kHeight, 16, 0)))
        return window;
    std::printf("could not open a window: playing offscreen\n");
    if (window) VexaDestroyWindow(window);
    VexaSelectPlatform(VXPLATFORM_HEADLESS);
    return nullptr;
}

// The window's events since the last frame: keys, the pointer, quitting.
bool TakeEvents(CVexaDisplay& display, Keyboard& keyboard, game::Controls& controls, bool* turn)
{
    VXEVENT event;
    while (VexaPollEvent(&event)) {
        switch (event.dwType) {
        case VXEVENT_KEYDOWN:
        case VXEVENT_KEYUP:
            if (event.dwKey < 256) keyboard.held[event.dwKey] = event.dwType == VXEVENT_KEYDOWN;
            if (event.dwType == VXEVENT_KEYDOWN && event.dwKey == kVirtualKeyEscape) return false;
            if (event.dwType == VXEVENT_KEYDOWN && event.dwKey == kVirtualKeyR && !event.bRepeat) *turn = true;
            break;
        case VXEVENT_MOUSEMOVE:
        case VXEVENT_MOUSEDOWN: {
            POINT logical = event.pt;
            display.DeviceToLogical(&logical);
            controls.pointer = logical;
            if (event.dwType == VXEVENT_MOUSEDOWN && event.dwButton == VXMOUSE_LEFT) {
                controls.click = true;
                controls.clickAt = logical;
            }
            break;
        }
        case VXEVENT_CLOSE:
        case VXEVENT_QUIT: return false;
        default: break;
        }
    }
    return true;
}

// The offscreen round: fly right, then up, pop an orb, turn the display,
// fly left.
void Script(DWORD frame, const game::World& world, game::Controls& controls, bool* turn)
{
    controls.right = frame < 40;
    controls.up = frame >= 40 && frame < 60;
    controls.left = frame >= 80;
    controls.pointer = POINT{LONG(40 + frame * 2 % 200), LONG(60 + frame % 100)};
    if (frame == 50) {
        controls.click = true;
        controls.clickAt = world.OrbCentre(2);
        controls.pointer = controls.clickAt;
    }
    *turn = frame == 70;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::fprintf(stderr, "usage: game [--offscreen] [--frames N] [--out DIRECTORY]\n");
        return 2;
    }
    CVexaDraw draw;
    if (!draw.IsInitialized()) return Fail("creating the context", E_OUTOFMEMORY);
    CVexaDisplay display(&draw);
    HWND window = options.offscreen ? nullptr : OpenWindow(display);
    if (!window) {
        if (HRESULT hr = display.CreateOffscreenDisplay(0, kWidth, kHeight); FAILED(hr))
            return Fail("opening the offscreen display", hr);
        if (options.frames == 0) options.frames = 120;
    }

    game::World world(&draw, display);
    if (HRESULT hr = world.Start(); FAILED(hr)) return Fail("painting the pictures", hr);
    CVexaInput input(&draw);
    input.OpenInput();
    CVexaTimer timer(&draw);
    // Offscreen frames are not paced: the round runs as fast as it draws.
    if (HRESULT hr = timer.StartTimer(window ? 60 : 0); FAILED(hr)) return Fail("starting the timer", hr);

    std::error_code ignored;
    if (!window) std::filesystem::create_directories(options.out, ignored);
    Keyboard keyboard;
    for (DWORD frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        game::Controls controls;
        bool turn = false;
        if (window) {
            if (!TakeEvents(display, keyboard, controls, &turn)) break;
        } else {
            Script(frame, world, controls, &turn);
        }
        if (turn)
            if (HRESULT hr = world.Turn(); FAILED(hr)) return Fail("turning the display", hr);

        // The key list names the direction keys for the current turn.
        VXKEYLIST keys;
        input.GetKeyList(&keys);
        if (window) {
            controls.up = keyboard.Held(keys.dwUp);
            controls.down = keyboard.Held(keys.dwDown);
            controls.left = keyboard.Held(keys.dwLeft);
            controls.right = keyboard.Held(keys.dwRight);
        }
        world.Update(controls);
        float framesPerSecond = 0;
        timer.GetActualFrameRate(&framesPerSecond);
        if (HRESULT hr = world.Draw(framesPerSecond < 0 ? 0 : framesPerSecond); FAILED(hr))
            return Fail("drawing a frame", hr);

        if (window) {
            if (HRESULT hr = display.Flip(); FAILED(hr)) return Fail("presenting a frame", hr);
        } else if (frame % 30 == 10) {
            const std::wstring name =
                std::filesystem::path(options.out + "/game_frame" + std::to_string(frame) + ".png").wstring();
            if (HRESULT hr = display.GetBackBuffer()->SaveSurface(name.c_str(), VXSAVESURFACE_PNG); FAILED(hr))
                return Fail("saving a frame", hr);
            std::printf("saved %s/game_frame%u.png (score %u)\n", options.out.c_str(), unsigned(frame),
                        unsigned(world.Score()));
        }
        timer.UpdateTimer();
    }
    std::printf("final score %u\n", unsigned(world.Score()));
    display.CloseDisplay();
    if (window) VexaDestroyWindow(window);
    return 0;
}
