/*
 * Precomputes a two-colour ramp as a pair of arrays of native 16-bit pixels, one running from the
 * first colour towards the last and one the other way. CreateGradient allocates both and fills
 * them through FillTables for the display format in force at that moment; a later format change
 * does not repack them. The object owns the arrays, and FreeResources returns it to the empty
 * state, in which the pixel count is 0.
 */
#include "core/access.h"
#include "core/memory.h"

using namespace vexa;

namespace {

// The channels of a COLORREF, red in the low byte.
struct Channels {
    // Signed, so that a channel that falls from first to last gives a negative delta.
    int32_t red, green, blue;
};

Channels ChannelsOf(DWORD color)
{
    return Channels{int32_t(color & 0xFF), int32_t(color >> 8 & 0xFF), int32_t(color >> 16 & 0xFF)};
}

// Fills table[i] with the colour first + (numerator_i / n) per channel, where
// the numerator starts at start * (last - first) and moves by step * (last -
// first) per entry. The division truncates toward zero.
template <class Format>
void FillTable(WORD* table, DWORD n, Channels first, Channels last, int64_t start, int64_t step)
{
    // 64 bits are needed: the numerator can reach 255 * 0x7FFFFFFF.
    const int64_t count = n;
    const Channels delta = {last.red - first.red, last.green - first.green, last.blue - first.blue};
    int64_t red = start * delta.red, green = start * delta.green, blue = start * delta.blue;
    for (DWORD i = 0; i < n; ++i) {
        table[i] = static_cast<WORD>(Format::Pack(DWORD(first.red + red / count), DWORD(first.green + green / count),
                                                  DWORD(first.blue + blue / count)));
        red += step * delta.red;
        green += step * delta.green;
        blue += step * delta.blue;
    }
}

template <class Format>
void FillTables(WORD* forward, WORD* backward, DWORD n, DWORD firstColor, DWORD lastColor)
{
    const Channels first = ChannelsOf(firstColor);
    const Channels last = ChannelsOf(lastColor);
    // With n = 4 and red going from 0 to 255, forward holds 0, 63, 127, 191 and backward 255, 191,
    // 127, 63 before packing. Each table starts on its exact end colour and stops one step short
    // of the other.
    FillTable<Format>(forward, n, first, last, 0, 1);
    FillTable<Format>(backward, n, first, last, n, -1);
}

// The largest table: its entry count must fit a signed 32-bit count.
constexpr DWORD kMaxGradientPixels = 0x7FFFFFFF;

}  // namespace

CVexaGradient::CVexaGradient(CVexaDraw* pDraw)
    : pDraw(pDraw), dwNumPixels(0), dwFirstColor(0), dwLastColor(0), pForwardTable(nullptr), pBackwardTable(nullptr)
{
}

CVexaGradient::CVexaGradient(CVexaDraw* pDraw, DWORD dwNumPixels, DWORD dwFirstColor, DWORD dwLastColor)
    : CVexaGradient(pDraw)
{
    // The result is dropped here; after a failure GetNumPixels returns 0.
    CreateGradient(dwNumPixels, dwFirstColor, dwLastColor);
}

CVexaGradient::~CVexaGradient() { FreeResources(); }

HRESULT CVexaGradient::CreateGradient(DWORD numPixels, DWORD firstColor, DWORD lastColor)
{
    if (numPixels == 0 || numPixels > kMaxGradientPixels) return E_INVALIDARG;
    // A refused count leaves the previous gradient intact, but running out of memory below loses
    // it.
    FreeResources();
    dwNumPixels = numPixels;
    dwFirstColor = firstColor;
    dwLastColor = lastColor;
    pForwardTable = AllocateArray<WORD>(numPixels);
    // Stays null if the forward allocation failed, so one test covers both.
    pBackwardTable = pForwardTable ? AllocateArray<WORD>(numPixels) : nullptr;
    if (!pBackwardTable) {
        FreeResources();
        return E_OUTOFMEMORY;
    }

    WithFormatOr565(VexaAccess::Helper(pDraw)->display.dwDisplayFormat, [&](auto format) {
        FillTables<decltype(format)>(pForwardTable, pBackwardTable, numPixels, firstColor, lastColor);
    });
    return VX_OK;
}

DWORD CVexaGradient::GetNumPixels() { return dwNumPixels; }

HRESULT CVexaGradient::GetFirstColor(DWORD* pColor)
{
    if (!pColor) return E_INVALIDARG;
    *pColor = dwFirstColor;
    return VX_OK;
}

HRESULT CVexaGradient::GetLastColor(DWORD* pColor)
{
    if (!pColor) return E_INVALIDARG;
    *pColor = dwLastColor;
    return VX_OK;
}

HRESULT CVexaGradient::FreeResources()
{
    FreeBuffer(pForwardTable);
    FreeBuffer(pBackwardTable);
    // Cleared so that a second call, such as the destructor's, does not free the same arrays
    // again.
    pForwardTable = nullptr;
    pBackwardTable = nullptr;
    dwNumPixels = 0;
    dwFirstColor = 0;
    dwLastColor = 0;
    return VX_OK;
}
