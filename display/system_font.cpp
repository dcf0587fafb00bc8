#include "display/system_font.h"

#include "core/pixel_format.h"
#include "display/display_state.h"

using namespace vexa;

namespace {

constexpr COLORREF kKeyColor = 0x00FF00FF;
constexpr COLORREF kMarkerColor = 0x00FFFFFF;
constexpr WORD kOutlinePixel = 0;  // black in both formats

// What tells the two system fonts apart.
struct SystemFontLayout {
    DWORD width;    // of the font surface
    DWORD height;
    LONG cellLeft;  // top-left pixel of the first cell
    LONG cellTop;
    LONG border;    // outline columns on each side of a glyph: 0 or 1
};

constexpr SystemFontLayout kPlainLayout = {460, 6, -1, 1, 0};
constexpr SystemFontLayout kBorderedLayout = {620, 8, 0, 2, 1};

// Every entry of the glyph table, in code order: both fonts hold them all.
struct SystemFontCharacters {
    WCHAR text[VexaGlyphTable::kCount + 1];

    constexpr SystemFontCharacters() : text{}
    {
        for (int entry = 0; entry < VexaGlyphTable::kCount; ++entry)
            text[entry] = WCHAR(VexaGlyphTable::kFirstCode + entry);
    }
};

constexpr SystemFontCharacters kCharacters;

// The distance from one cell (or marker) to the next: the outline columns
// keep bordered glyphs apart.
LONG CellAdvance(const VexaGlyphTable& glyphs, int entry, const SystemFontLayout& layout)
{
    return LONG(glyphs.widths[entry]) + 2 * layout.border;
}

// Row 0 marks the W - 1 glyph columns of each cell of width W: the line from
// (x, 0) to (x + W - 2, 0), both ends included.
void MarkGlyphs(CVexaBitmapFont* font, const VexaGlyphTable& glyphs, const SystemFontLayout& layout)
{
    LONG x = layout.border;
    for (int entry = 0; entry < VexaGlyphTable::kCount; ++entry) {
        font->DrawLine(x, 0, x + LONG(glyphs.widths[entry]) - 2, 0, kMarkerColor, 0, nullptr);
        x += CellAdvance(glyphs, entry, layout);
    }
}

// Pixels written through a buffer description, so that the glyphs stand
// upright in the logical picture whatever the memory layout. Positions
// outside the surface (negative ones turn into large ones) are left alone.
class GlyphPainter {
public:
    explicit GlyphPainter(const VXBUFFERDESC& desc) : desc(desc) {}

    void Set(LONG x, LONG y, WORD pixel) const
    {
        if (DWORD(x) >= desc.dwWidth || DWORD(y) >= desc.dwHeight) return;
        BYTE* address = static_cast<BYTE*>(desc.pBuffer) + ptrdiff_t(x) * desc.lXPitch + ptrdiff_t(y) * desc.lYPitch;
        *reinterpret_cast<WORD*>(address) = pixel;
    }

private:
    const VXBUFFERDESC& desc;
};

// Pixel (k, r) of the cell of entry is lit when bit W - 1 - k of row r is;
// rows have 8 bits, so columns further left are never lit.
bool IsLit(const VexaGlyphTable& glyphs, int entry, int k, int r)
{
    const int bit = glyphs.widths[entry] - 1 - k;
    return bit < 8 && (glyphs.rows[r][entry] >> bit & 1) != 0;
}

// Visits every lit pixel of a cell with its position in the cell.
template <class Visit>
void ForEachLitPixel(const VexaGlyphTable& glyphs, int entry, Visit&& visit)
{
    for (int r = 0; r < VexaGlyphTable::kRows; ++r)
        for (int k = 0; k < glyphs.widths[entry]; ++k)
            if (IsLit(glyphs, entry, k, r)) visit(k, r);
}

void PaintGlyphs(const GlyphPainter& painter, const VexaGlyphTable& glyphs, const SystemFontLayout& layout,
                 WORD color)
{
    LONG left = layout.cellLeft;
    const LONG top = layout.cellTop;
    for (int entry = 0; entry < VexaGlyphTable::kCount; ++entry) {
        // The whole outline first, so that it never covers a lit pixel.
        if (layout.border)
            ForEachLitPixel(glyphs, entry, [&](int k, int r) {
                painter.Set(left + k - 1, top + r, kOutlinePixel);
                painter.Set(left + k + 1, top + r, kOutlinePixel);
                painter.Set(left + k, top + r - 1, kOutlinePixel);
                painter.Set(left + k, top + r + 1, kOutlinePixel);
            });
        ForEachLitPixel(glyphs, entry, [&](int k, int r) { painter.Set(left + k, top + r, color); });
        left += CellAdvance(glyphs, entry, layout);
    }
}

HRESULT DrawSystemFontSurface(CVexaSurfaceHelper* helper, CVexaBitmapFont* font, const SystemFontLayout& layout)
{
    // A surface these two steps could not make or fill cannot be locked
    // below, which reports the failure.
    font->CreateSurface(VXSURFACE_SYSTEMMEMORY, layout.width, layout.height);
    font->FillRect(nullptr, kKeyColor, 0, nullptr);
    MarkGlyphs(font, helper->glyphs, layout);

    VXBUFFERDESC desc;
    if (HRESULT hr = font->GetBuffer(&desc); FAILED(hr)) return hr;
    WithFormat(helper->display.dwDisplayFormat, [&](auto format) {
        PaintGlyphs(GlyphPainter(desc), helper->glyphs, layout, WORD(format.FromColorref(helper->crSystemFont)));
    });
    if (HRESULT hr = font->ReleaseBuffer(); FAILED(hr)) return hr;

    _VXFONTFX fx = {1};
    return font->CreateFont(kCharacters.text, kKeyColor, VXFONT_FONTFX, &fx);
}

}  // namespace

namespace vexa {

HRESULT DrawSystemFonts(CVexaSurfaceHelper* helper, COLORREF color)
{
    if (!helper->bDisplayOpen) return VXERR_UNSUPPORTED;
    helper->crSystemFont = color;
    if (HRESULT hr = DrawSystemFontSurface(helper, helper->pSystemFont, kPlainLayout); FAILED(hr)) return hr;
    return DrawSystemFontSurface(helper, helper->pSystemFontBorder, kBorderedLayout);
}

}  // namespace vexa

HRESULT CVexaDisplay::RenderSystemFont(COLORREF color)
{
    if (!OwnsOpenDisplay(this)) return VXERR_UNSUPPORTED;
    return RenderSystemFonts(VexaAccess::Helper(pDraw), color);
}
