// The flat functions of CVexaBitmapFont and CVexaGradient: each checks its
// handle and forwards.
#include <VexaDraw.h>

// Builds fonts and gradients and answers questions about their measures and colours. A font is
// itself a surface, so its picture must be created and painted first, through
// CVexaBitmapFont_GetSurface; CreateFont then works on that picture. A null character list asks
// for the default one, while an empty list is refused with E_INVALIDARG. Kerning and the width
// queries come after that.
HRESULT CVexaBitmapFont_CreateFont(CVexaBitmapFont* font, const wchar_t* characters, DWORD colorKey, DWORD flags,
                                   VXFONTFX* fx)
{
    return font ? font->CreateFont(characters, colorKey, flags, fx) : E_INVALIDARG;
}

// The pair is ordered, first then second, and the offset is signed, so it can be negative.
HRESULT CVexaBitmapFont_SetKerning(CVexaBitmapFont* font, wchar_t first, wchar_t second, LONG offset)
{
    return font ? font->SetKerning(first, second, offset) : E_INVALIDARG;
}

HRESULT CVexaBitmapFont_GetStringWidth(CVexaBitmapFont* font, const wchar_t* text, DWORD* width)
{
    return font ? font->GetStringWidth(text, width) : E_INVALIDARG;
}

HRESULT CVexaBitmapFont_GetCharWidth(CVexaBitmapFont* font, wchar_t character, DWORD* width)
{
    return font ? font->GetCharWidth(character, width) : E_INVALIDARG;
}

HRESULT CVexaBitmapFont_GetSpacing(CVexaBitmapFont* font, wchar_t first, wchar_t second, DWORD* spacing)
{
    return font ? font->GetSpacing(first, second, spacing) : E_INVALIDARG;
}

HRESULT CVexaGradient_CreateGradient(CVexaGradient* gradient, DWORD numPixels, DWORD firstColor, DWORD lastColor)
{
    return gradient ? gradient->CreateGradient(numPixels, firstColor, lastColor) : E_INVALIDARG;
}

DWORD CVexaGradient_GetNumPixels(CVexaGradient* gradient)
{
    // The count is returned directly, so the error has to be cast into it: a null gradient gives
    // 0x80070057, not 0.
    return gradient ? gradient->GetNumPixels() : static_cast<DWORD>(E_INVALIDARG);
}

HRESULT CVexaGradient_GetFirstColor(CVexaGradient* gradient, DWORD* color)
{
    return gradient ? gradient->GetFirstColor(color) : E_INVALIDARG;
}

HRESULT CVexaGradient_GetLastColor(CVexaGradient* gradient, DWORD* color)
{
    return gradient ? gradient->GetLastColor(color) : E_INVALIDARG;
}
