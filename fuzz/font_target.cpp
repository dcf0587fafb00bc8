// CreateFont on fuzzed font pictures and character lists (codes above 0xFF
// among them), then kerning, widths and DrawText at fuzzed positions with
// fuzzed BltFast flags. The picture's pixels come two bits each: key, marker
// white, ink, or a colour from the input.
#include <cstdint>
#include <string>

#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_context.h"

namespace {

using vexa::fuzz::ByteReader;

// One input drives one run: it picks a context, paints a font's surface, calls CreateFont, then
// makes up to eight rounds of metric calls and DrawText onto the back buffer. A broken expectation
// traps, which the fuzzer sees as a crash. The order of reads is the input format, so changing it
// gives saved inputs another meaning.
constexpr COLORREF kKey = 0x00FF00FF;

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

// Pixels take their bits lowest pair first and run on across row ends: byte 0x24 gives key, white,
// 0x000000FF, key.
void PaintPicture(CVexaSurface& picture, ByteReader& input)
{
    // Neither side can be zero: a width byte of 95 gives 96, and 96 wraps to 1.
    const DWORD width = 1 + input.Byte() % 96, height = 1 + input.Byte() % 24;
    Check(picture.CreateSurface(0, width, height) == VX_OK);
    const COLORREF other = input.Dword() & 0xFFFFFF;
    uint8_t bits = 0;
    for (DWORD i = 0; i < width * height; ++i) {
        if (i % 4 == 0) bits = input.Byte();
        const COLORREF palette[] = {kKey, 0x00FFFFFF, 0x000000FF, other};
        Check(picture.SetPixel(LONG(i % width), LONG(i / width), palette[bits & 3]) == VX_OK);
        bits >>= 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader input(data, size);
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(input.Byte());

    CVexaBitmapFont font(&context.draw);
    PaintPicture(font, input);
    const DWORD flags = input.Byte() & 3;
    _VXFONTFX fx{input.Long()};
    const bool defaultList = input.Byte() & 1;
    const std::wstring characters = input.WideText(200);
    const HRESULT made =
        font.CreateFont(defaultList ? nullptr : characters.c_str(), kKey, flags, (flags & VXFONT_FONTFX) ? &fx : nullptr);
    if (!defaultList && characters.empty()) Check(made == E_INVALIDARG);

    for (int step = 0; step < 8 && !input.Empty(); ++step) {
        const WCHAR first = WCHAR(input.Word()), second = WCHAR(input.Word());
        font.SetKerning(first, second, input.Long() % 1000);
        const std::wstring text = input.WideText(40);
        DWORD width = 0;
        font.GetStringWidth(text.c_str(), &width);
        font.GetCharWidth(first, &width);
        font.GetSpacing(first, second, &width);
        _VXBLTFASTFX bltFx{input.Dword(), input.Dword() & 0x1FF, input.Long(), input.Dword(), input.Dword() & 0x1FF};
        const LONG x = input.Long(), y = input.Long();
        const DWORD textFlags = input.Byte(), bltFlags = input.Word() & 0x37F;
        const HRESULT drawn = context.BackBuffer().DrawText(x, y, text.c_str(), &font, textFlags, nullptr, bltFlags, &bltFx);
        if (text.empty()) Check(drawn == E_INVALIDARG);
        // A font that was never made draws nothing.
        if (made != VX_OK && !text.empty()) Check(drawn == VXERR_NOTINITIALIZED);
    }
    return 0;
}
