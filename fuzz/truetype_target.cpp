// Bitmap fonts made from fuzzed TrueType font files, then text drawn with
// them. The input is a context byte, a pixel-size byte, an options byte and
// the font file.
#include <VexaPlatform.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_context.h"

namespace {

using vexa::fuzz::ByteReader;

constexpr COLORREF kKey = 0x00FF00FF;
// ASCII, a code sharing a low byte with one of them, Cyrillic and a code no
// font of the seeds holds.
constexpr WCHAR kCharacters[] = L" AVo!x\x441\x420\x4E00";
constexpr WCHAR kText[] = L"AVo \x441x\x420!";
// Pictures are skipped, as the image targets skip them, when the font claims
// glyphs or lines larger than this many pixels: they are rightly refused or
// made at a size the fuzzer's memory limit does not hold.
constexpr long kLargestClaim = 1024;

void Check(bool condition)
{
    if (!condition) __builtin_trap();
}

bool Fits(FT_Pos position) { return position > -(kLargestClaim << 6) && position < (kLargestClaim << 6); }

// Whether FreeType, asked apart from the library, claims only modest sizes
// for the characters of list (null: the library's default list).
bool ClaimsModestSizes(const uint8_t* data, size_t size, DWORD pixels, const WCHAR* list)
{
    WCHAR defaultList[0x7F - 0x20 + 1] = {};
    for (WCHAR c = 0x20; c < 0x7F; ++c) defaultList[c - 0x20] = c;
    if (!list) list = defaultList;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return false;
    bool modest = true;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, data, FT_Long(size), 0, &face) == 0) {
        if (FT_Set_Pixel_Sizes(face, 0, pixels) == 0) {
            const FT_Size_Metrics& metrics = face->size->metrics;
            modest = Fits(metrics.ascender) && Fits(metrics.descender) && Fits(metrics.height);
            for (const WCHAR* c = list; *c && modest; ++c) {
                if (FT_Load_Char(face, FT_ULong(*c), FT_LOAD_TARGET_MONO) != 0) continue;
                const FT_Glyph_Metrics& glyph = face->glyph->metrics;
                modest = Fits(glyph.width) && Fits(glyph.height) && Fits(glyph.horiBearingX) &&
                         Fits(glyph.horiBearingY) && Fits(face->glyph->advance.x);
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return modest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteReader input(data, size);
    vexa::fuzz::FuzzContext& context = vexa::fuzz::Context(input.Byte());
    const DWORD pixels = 1 + input.Byte() % 48;
    const uint8_t options = input.Byte();
    size_t length = 0;
    const uint8_t* font = input.Take(input.Remaining(), &length);
    const WCHAR* list = (options & 1) ? nullptr : kCharacters;
    if (!ClaimsModestSizes(font, length, pixels, list)) return 0;

    CVexaBitmapFont bitmapFont(&context.draw);
    const VXTRUETYPEDESC desc{pixels, list, 0x00FFFFFF, kKey,
                              (options & 2) ? VXTRUETYPE_NOKERNING : 0u, DWORD(options >> 6)};
    VXTRUETYPEMETRICS metrics{};
    const HRESULT made = VexaCreateTrueTypeFontFromMemory(&bitmapFont, font, DWORD(length), &desc, &metrics);
    if (length == 0) Check(made == E_INVALIDARG);
    Check(made == VX_OK || made == VXERR_INVALIDBITMAP || made == E_INVALIDARG || made == E_OUTOFMEMORY);

    DWORD width = 0;
    const HRESULT measured = bitmapFont.GetStringWidth(kText, &width);
    const HRESULT drawn = context.BackBuffer().DrawText(LONG(options & 0x3C) - 8, 2, kText, &bitmapFont,
                                                        VXDRAWTEXT_LEFT, nullptr, 0, nullptr);
    if (made == VX_OK) {
        Check(measured == VX_OK);
        Check(metrics.dwCharacters > 0 && metrics.dwGlyphHeight + 1 == bitmapFont.GetHeight());
        // Text that leaves the back buffer is refused as BltFast refuses it.
        Check(drawn == VX_OK || drawn == VXERR_OUTOFBOUNDS);
    } else {
        // A font that was never made measures and draws nothing.
        Check(measured == VXERR_NOTINITIALIZED && drawn == VXERR_NOTINITIALIZED);
    }
    return 0;
}
