// A TrueType font's glyphs laid out as a marker-row font picture: each glyph
// in a cell of its own, its advance marked in row 0 and its ink below, one
// empty column between cells; then CreateFont reads the picture back and
// the font's kerning is added pair by pair.
#include "sprites/truetype_font.h"

#include <algorithm>
#include <cstring>

#include "core/heap_array.h"
#include "core/pixel_format.h"
#include "sprites/glyph_tables.h"
#include "sprites/truetype_glyphs.h"
#include "sprites/truetype_kerning.h"
#include "surface/surface_state.h"

using namespace vexa;

namespace {

// Without a list the font holds the printable ASCII characters.
constexpr WCHAR kFirstDefault = 0x20, kLastDefault = 0x7E;

// The characters asked for, each once in the order of its first
// occurrence, in characters (room for kMaxHeldCharacters). E_INVALIDARG for
// an empty list or a code above 0xFFFF.
HRESULT ListCharacters(const WCHAR* list, HeapArray<WCHAR>& characters, size_t* count)
{
    if (!characters.Allocate(kMaxHeldCharacters)) return E_OUTOFMEMORY;
    *count = 0;
    if (!list) {
        for (WCHAR character = kFirstDefault; character <= kLastDefault; ++character)
            characters[(*count)++] = character;
        return VX_OK;
    }
    if (list[0] == 0) return E_INVALIDARG;
    HeapArray<BYTE> seen;
    if (!seen.Allocate(kMaxHeldCharacters / 8)) return E_OUTOFMEMORY;
    std::memset(seen.Data(), 0, kMaxHeldCharacters / 8);
    for (const WCHAR* character = list; *character != 0; ++character) {
        const uint32_t code = uint32_t(*character);
        if (code > 0xFFFF) return E_INVALIDARG;
        BYTE& bit = seen[code >> 3];
        if (bit & (1u << (code & 7))) continue;
        bit |= BYTE(1u << (code & 7));
        characters[(*count)++] = *character;
    }
    return VX_OK;
}

HRESULT CheckArguments(CVexaBitmapFont* font, const VXTRUETYPEDESC& desc)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(font);
    if (!IsDisplayOpen(helper)) return VXERR_UNSUPPORTED;
    if (IsLocked(VexaAccess::Info(font))) return VXERR_LOCKEDSURFACES;
    if (desc.dwPixelSize == 0 || desc.dwPixelSize > VXTRUETYPE_MAXPIXELSIZE) return E_INVALIDARG;
    // The key must tell ink from empty pixels, and white marks the advances.
    bool distinct = false;
    if (!WithFormat(helper->display.dwDisplayFormat, [&](auto format) {
            const DWORD key = format.FromColorref(desc.crColorKey);
            distinct = key != format.FromColorref(desc.crText) && key != format.FromColorref(0x00FFFFFF);
        }))
        return VXERR_UNSUPPORTED;
    return distinct ? VX_OK : E_INVALIDARG;
}

// Rows of the glyph boxes above and below the baseline: the font's own
// ascender and descender, grown to hold every glyph's bitmap.
struct VerticalExtent {
    LONG ascent = 0, descent = 0;

    LONG Height() const { return ascent + descent; }
};

VerticalExtent MeasureRows(FT_Face face, const GlyphPlan* plans, size_t count)
{
    constexpr long kLargest = 0xFFFF;
    const FT_Size_Metrics& metrics = face->size->metrics;
    VerticalExtent extent;
    extent.ascent = LONG(std::clamp<long>((metrics.ascender + 63) >> 6, 0, kLargest));
    extent.descent = LONG(std::clamp<long>((63 - metrics.descender) >> 6, 0, kLargest));
    for (size_t i = 0; i < count; ++i) {
        extent.ascent = std::max(extent.ascent, plans[i].top);
        extent.descent = std::max(extent.descent, plans[i].bottom);
    }
    if (extent.Height() == 0) extent.descent = 1;
    return extent;
}

// Pixels of the font picture by logical position, through its buffer
// description, so that the picture stands upright whatever the orientation.
class PicturePainter {
public:
    PicturePainter(const VXBUFFERDESC& desc) : desc(desc) {}

    void Set(LONG x, LONG y, WORD pixel) const
    {
        BYTE* address = static_cast<BYTE*>(desc.pBuffer) + ptrdiff_t(x) * desc.lXPitch + ptrdiff_t(y) * desc.lYPitch;
        *reinterpret_cast<WORD*>(address) = pixel;
    }

private:
    const VXBUFFERDESC& desc;
};

struct PictureColors {
    WORD key, ink, marker;
};

// Paints the key everywhere, then each glyph's marker run and its kept ink.
HRESULT PaintPicture(CVexaBitmapFont* font, const TrueTypeFace& engine, const GlyphPlan* plans, size_t count,
                     const VerticalExtent& extent, const PictureColors& colors)
{
    VXBUFFERDESC desc;
    if (HRESULT hr = font->GetBuffer(&desc); FAILED(hr)) return hr;
    const PicturePainter painter(desc);
    for (LONG y = 0; y < LONG(desc.dwHeight); ++y)
        for (LONG x = 0; x < LONG(desc.dwWidth); ++x) painter.Set(x, y, colors.key);

    const FT_Face face = engine.Face();
    HRESULT result = VX_OK;
    LONG cell = 0;
    for (size_t i = 0; i < count && result == VX_OK; ++i) {
        const GlyphPlan& plan = plans[i];
        const LONG origin = cell - plan.CellLeft();
        for (LONG x = 0; x < plan.advance; ++x) painter.Set(origin + x, 0, colors.marker);
        // The same glyph renders the same bitmap again.
        result = RenderGlyph(face, plan.glyph);
        if (engine.RanOutOfMemory()) result = E_OUTOFMEMORY;
        if (FAILED(result)) break;
        const FT_GlyphSlot slot = face->glyph;
        const LONG firstRow = 1 + extent.ascent - plan.top;
        for (LONG x = plan.inkLeft; x < plan.inkRight; ++x)
            for (unsigned row = 0; row < slot->bitmap.rows; ++row)
                if (IsInk(slot->bitmap, unsigned(x - slot->bitmap_left), row))
                    painter.Set(origin + x, firstRow + LONG(row), colors.ink);
        cell += plan.CellWidth() + 1;
    }
    const HRESULT released = font->ReleaseBuffer();
    return FAILED(result) ? result : released;
}

DWORD CountPairs(const VexaGlyphTables& tables)
{
    DWORD count = 0;
    for (const VexaKerningPair* pair = tables.pKerningList; pair; pair = pair->pNext) ++count;
    return count;
}

// Leaves the font not made after a failure: its surface and tables are
// freed, and so are the kerning pairs past the first `earlier`, which this
// call added; those the program added stay.
void UnmakeFont(CVexaBitmapFont* font, DWORD earlier)
{
    VexaGlyphTables& tables = VexaAccess::GlyphTables(font);
    VexaKerningPair** cut = &tables.pKerningList;
    for (DWORD i = 0; i < earlier && *cut; ++i) cut = &(*cut)->pNext;
    VexaKerningPair* const kept = earlier > 0 ? tables.pKerningList : nullptr;
    tables.pKerningList = *cut;
    *cut = nullptr;
    FreeGlyphTables(tables);
    tables.pKerningList = kept;
    font->FreeSurface();
}

// From the planned glyphs on: a failure leaves no font half made.
HRESULT BuildFont(CVexaBitmapFont* font, const TrueTypeFace& engine, const GlyphPlan* plans, size_t count,
                  const VXTRUETYPEDESC& desc, VXTRUETYPEMETRICS* metrics, WCHAR* held)
{
    const FT_Face face = engine.Face();
    const VerticalExtent extent = MeasureRows(face, plans, count);
    uint64_t width = 0;
    for (size_t i = 0; i < count; ++i) width += uint64_t(plans[i].CellWidth()) + 1;
    const uint64_t height = 1 + uint64_t(extent.Height());
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide) return E_INVALIDARG;

    HeapArray<WCHAR> characters;
    if (!characters.Allocate(count + 1)) return E_OUTOFMEMORY;
    for (size_t i = 0; i < count; ++i) characters[i] = plans[i].character;
    characters[count] = 0;

    PictureColors colors{};
    WithFormat(VexaAccess::Helper(font)->display.dwDisplayFormat, [&](auto format) {
        colors = {WORD(format.FromColorref(desc.crColorKey)), WORD(format.FromColorref(desc.crText)),
                  WORD(format.FromColorref(0x00FFFFFF))};
    });
    DWORD pairs = 0, earlierPairs = CountPairs(VexaAccess::GlyphTables(font));
    HRESULT hr = font->CreateSurface(0, DWORD(width), DWORD(height));
    if (SUCCEEDED(hr)) hr = PaintPicture(font, engine, plans, count, extent, colors);
    if (SUCCEEDED(hr)) hr = font->CreateFont(characters.Data(), desc.crColorKey, 0, nullptr);
    // CreateFont frees the pairs of a font made before.
    if (SUCCEEDED(hr)) earlierPairs = CountPairs(VexaAccess::GlyphTables(font));
    if (SUCCEEDED(hr) && !(desc.dwFlags & VXTRUETYPE_NOKERNING)) hr = AddKerning(font, face, plans, count, &pairs);
    if (FAILED(hr)) {
        UnmakeFont(font, earlierPairs);
        return hr;
    }

    if (held) std::memcpy(held, characters.Data(), (count + 1) * sizeof(WCHAR));
    if (metrics) {
        const long lineHeight = RoundedPixels(face->size->metrics.height);
        *metrics = VXTRUETYPEMETRICS{DWORD(extent.ascent), DWORD(extent.Height()),
                                     DWORD(std::clamp<long>(lineHeight, 0, 0xFFFF)), DWORD(count), pairs};
    }
    return VX_OK;
}

}  // namespace

namespace vexa {

HRESULT MakeTrueTypeFont(CVexaBitmapFont* font, const BYTE* data, DWORD size, const VXTRUETYPEDESC* desc,
                         VXTRUETYPEMETRICS* metrics, WCHAR* held)
{
    if (!font || !data || size == 0 || !desc) return E_INVALIDARG;
    if (HRESULT hr = CheckArguments(font, *desc); FAILED(hr)) return hr;
    HeapArray<WCHAR> characters;
    size_t count = 0;
    if (HRESULT hr = ListCharacters(desc->pCharacters, characters, &count); FAILED(hr)) return hr;

    TrueTypeFace face;
    if (HRESULT hr = face.Open(data, size, desc->dwFaceIndex, desc->dwPixelSize); FAILED(hr)) return hr;
    HeapArray<GlyphPlan> plans;
    if (!plans.Allocate(count)) return E_OUTOFMEMORY;
    // A glyph FreeType cannot render is left out; a font none of whose
    // glyphs render is a damaged file.
    size_t planned = 0;
    bool damaged = false;
    for (size_t i = 0; i < count; ++i) {
        // CreateFont takes the space's marker columns as its box.
        const bool markerIsContent = characters[i] == L' ';
        const HRESULT hr = PlanGlyph(face.Face(), characters[i], markerIsContent, &plans[planned]);
        // A glyph FreeType could not render for want of memory is not left out.
        if (face.RanOutOfMemory()) return E_OUTOFMEMORY;
        if (hr == VXERR_INVALIDBITMAP) damaged = true;
        else if (FAILED(hr)) return hr;
        else if (hr == VX_OK) ++planned;
    }
    if (planned == 0) return damaged ? VXERR_INVALIDBITMAP : E_INVALIDARG;
    return BuildFont(font, face, plans.Data(), planned, *desc, metrics, held);
}

}  // namespace vexa
