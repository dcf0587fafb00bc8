// Alpha sources for the alpha blit tests: RGBA elements reached through a
// surface's record, and alpha surfaces and RGBA surfaces filled from a seed
// with the values that skip, store and blend mixed in.
#pragma once

#include <cstdint>
#include <random>

#include "support/drawing.h"

namespace vexa::test {

inline DWORD WhiteOf(bool format555) { return format555 ? 0x7FFF : 0xFFFF; }

template <class Element>
Element& RgbaElement(CVexaRGBASurface& surface, LONG x, LONG y)
{
    const VexaSurfaceInfo& info = VexaAccess::Info(&surface);
    return reinterpret_cast<Element*>(
        info.pBuffer)[ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep + ptrdiff_t(y) * info.lYStep];
}

inline bool IsRgba16Surface(CVexaRGBASurface& surface) { return VexaAccess::Info(&surface).dwFlags & VXSURFACE_RGBA16; }

inline void SetRgba(CVexaRGBASurface& surface, LONG x, LONG y, DWORD element)
{
    if (IsRgba16Surface(surface))
        RgbaElement<WORD>(surface, x, y) = WORD(element);
    else
        RgbaElement<uint32_t>(surface, x, y) = element;
}

// Random alpha pixels with black (nothing drawn) and white (a plain store)
// mixed in.
inline void FillAlpha(CVexaSurface& surface, std::mt19937& random, bool format555)
{
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) {
            const DWORD kind = random() % 3;
            const DWORD value = kind == 0 ? 0 : kind == 1 ? WhiteOf(format555) : random() & WhiteOf(format555);
            LogicalPixel(surface, x, y) = WORD(value);
        }
}

// Random RGBA elements with the alphas that skip, store and blend mixed in:
// 0, 254 and 255 in the 32-bit layout (colour in native form), 0 and 15 in
// the 16-bit layout.
inline void FillRgba(CVexaRGBASurface& surface, std::mt19937& random, bool format555)
{
    const DWORD alphas[] = {0, 254, 255, DWORD(random() & 0xFF)};
    for (LONG y = 0; y < LONG(surface.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(surface.GetWidth()); ++x) {
            if (IsRgba16Surface(surface)) {
                const DWORD value = random() & 0xFFFF, kind = random() % 3;
                SetRgba(surface, x, y, kind == 0 ? value & ~0xFu : kind == 1 ? value | 0xF : value);
            } else {
                SetRgba(surface, x, y, (random() & WhiteOf(format555)) << 16 | alphas[random() % 4]);
            }
        }
}

}  // namespace vexa::test
