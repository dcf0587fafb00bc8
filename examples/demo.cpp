// Opens an offscreen display, paints a sky ramp and a colour-keyed sprite
// into the back buffer through its pixel memory, and reports what it did.
#include <VexaDraw.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr DWORD kWidth = 320;
constexpr DWORD kHeight = 240;

WORD* Pixel(const VXBUFFERDESC& desc, DWORD x, DWORD y)
{
    return reinterpret_cast<WORD*>(static_cast<uint8_t*>(desc.pBuffer) + LONG(x) * desc.lXPitch +
                                   LONG(y) * desc.lYPitch);
}

COLORREF Mix(COLORREF a, COLORREF b, DWORD step, DWORD steps)
{
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int ca = int(a >> shift & 0xFF), cb = int(b >> shift & 0xFF);
        out |= COLORREF(ca + (cb - ca) * int(step) / int(steps)) << shift;
    }
    return out;
}

int Fail(const char* what, HRESULT hr)
{
    std::fprintf(stderr, "demo: %s failed (0x%08X)\n", what, unsigned(hr));
    return 1;
}

}  // namespace

int main()
{
    CVexaDraw draw;
    if (!draw.IsInitialized()) return Fail("creating the context", E_OUTOFMEMORY);
    CVexaDisplay display(&draw);
    if (HRESULT hr = display.CreateOffscreenDisplay(0, kWidth, kHeight); FAILED(hr))
        return Fail("opening the offscreen display", hr);
    CVexaSurface* back = display.GetBackBuffer();
    std::printf("opened a %ux%u offscreen display\n", back->GetWidth(), back->GetHeight());

    CVexaGradient sky(&draw, kHeight, 0x00A05020, 0x00F0D0A0);
    DWORD first = 0, last = 0;
    sky.GetFirstColor(&first);
    sky.GetLastColor(&last);

    VXBUFFERDESC screen;
    if (HRESULT hr = back->GetBuffer(&screen); FAILED(hr)) return Fail("locking the back buffer", hr);
    for (DWORD y = 0; y < kHeight; ++y) {
        DWORD native = 0;
        back->ColorrefToNative(Mix(first, last, y, sky.GetNumPixels()), &native);
        for (DWORD x = 0; x < kWidth; ++x) *Pixel(screen, x, y) = WORD(native);
    }
    std::printf("painted a %u-row ramp from 0x%06X to 0x%06X\n", sky.GetNumPixels(), first, last);

    // A 32 x 32 sprite: a yellow disc on a magenta background that serves as
    // its colour key.
    CVexaSurface sprite(&draw);
    sprite.SetColorKey(0x00FF00FF);
    if (HRESULT hr = sprite.CreateSurface(0, 32, 32); FAILED(hr)) return Fail("creating the sprite", hr);
    DWORD key = 0, yellow = 0, keyColor = 0;
    sprite.GetColorKey(&keyColor);
    sprite.ColorrefToNative(keyColor, &key);
    sprite.ColorrefToNative(0x0000E0FF, &yellow);
    VXBUFFERDESC art;
    sprite.GetBuffer(&art);
    for (DWORD y = 0; y < 32; ++y)
        for (DWORD x = 0; x < 32; ++x) {
            const int dx = int(x) - 16, dy = int(y) - 16;
            *Pixel(art, x, y) = WORD(dx * dx + dy * dy < 14 * 14 ? yellow : key);
        }

    DWORD drawn = 0;
    for (DWORD copy = 0; copy < 5; ++copy)
        for (DWORD y = 0; y < 32; ++y)
            for (DWORD x = 0; x < 32; ++x) {
                const WORD value = *Pixel(art, x, y);
                if (value == key) continue;
                *Pixel(screen, 20 + copy * 60 + x, 100 + y) = value;
                ++drawn;
            }
    sprite.ReleaseBuffer();
    back->ReleaseBuffer();
    std::printf("drew 5 colour-keyed sprites (%u opaque pixels, key 0x%06X)\n", drawn, keyColor);

    uint32_t checksum = 2166136261u;
    back->GetBuffer(&screen);
    for (DWORD y = 0; y < kHeight; ++y)
        for (DWORD x = 0; x < kWidth; ++x) checksum = (checksum ^ *Pixel(screen, x, y)) * 16777619u;
    back->ReleaseBuffer();
    std::printf("back buffer checksum 0x%08X\n", checksum);

    display.CloseDisplay();
    std::printf("closed the display\n");
    return 0;
}
