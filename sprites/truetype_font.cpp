// A TrueType font's glyphs laid out as a marker-row font picture: each glyph
// in a cell of its own, its advance marked in row 0 and its ink below, one
// empty column between cells; then CreateFont reads the picture back and
// the font's kerning is added pair by pair.
#include "sprites/truetype_font.h"

#include <algorithm>
#include <cstring>

#include "core/memory.h"
#include "render/kernels/pixel_format.h"
#include "sprites/glyph_tables.h"
#include "sprites/truetype_glyphs.h"
#include "surface/surface_state.h"

using namespace vexa;

namespace {

// A block of the library heap, freed with its owner.
template <class T>
class HeapArray {
public:
    HeapArray() = default;
    ~HeapArray() { FreeBuffer(items); }
    HeapArray(const HeapArray&) = delete;
    HeapArray& operator=(const HeapArray&) = delete;

    bool Allocate(size_t count) { return (items = AllocateArray<T>(count)) != nullptr; }
    T& operator[](size_t index) { return items[index]; }
    T* Data() { return items; }

private:
    T* items = nullptr;
};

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
    if (VexaAccess::ObjectFlags(font) & VXOBJECT_DISPLAYOWNED) return VXERR_INVALIDSURFACE;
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
HRESULT PaintPicture(CVexaBitmapFont* font, FT_Face face, const GlyphPlan* plans, size_t count,
                     const VerticalExtent& extent, const PictureColors& colors)
{
    VXBUFFERDESC desc;
    if (HRESULT hr = font->GetBuffer(&desc); FAILED(hr)) return hr;
    const PicturePainter painter(desc);
    for (LONG y = 0; y < LONG(desc.dwHeight); ++y)
        for (LONG x = 0; x < LONG(desc.dwWidth); ++x) painter.Set(x, y, colors.key);

    HRESULT result = VX_OK;
    LONG cell = 0;
    for (size_t i = 0; i < count && result == VX_OK; ++i) {
        const GlyphPlan& plan = plans[i];
        const LONG origin = cell - plan.CellLeft();
        for (LONG x = 0; x < plan.advance; ++x) painter.Set(origin + x, 0, colors.marker);
        // The same glyph renders the same bitmap again.
        if (result = RenderGlyph(face, plan.glyph); FAILED(result)) break;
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

// Every pair of held characters that the font kerns, in list order of the
// first character, then of the second.
HRESULT AddKerning(CVexaBitmapFont* font, FT_Face face, const GlyphPlan* plans, size_t count, DWORD* pairs)
{
    *pairs = 0;
    if (!FT_HAS_KERNING(face)) return VX_OK;
    for (size_t first = 0; first < count; ++first) {
        for (size_t second = 0; second < count; ++second) {
            FT_Vector kerning;
            if (FT_Get_Kerning(face, plans[first].glyph, plans[second].glyph, FT_KERNING_DEFAULT, &kerning) != 0)
                continue;
            const long offset = RoundedPixels(kerning.x);
            if (offset == 0) continue;
            if (HRESULT hr = font->SetKerning(plans[first].character, plans[second].character, LONG(offset));
                FAILED(hr))
                return hr;
            ++*pairs;
        }
    }
    return VX_OK;
}

// From the planned glyphs on: a failure frees the font's surface, so that
// no font is left half made.
HRESULT BuildFont(CVexaBitmapFont* font, FT_Face face, const GlyphPlan* plans, size_t count,
                  const VXTRUETYPEDESC& desc, VXTRUETYPEMETRICS* metrics, WCHAR* held)
{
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
    DWORD pairs = 0;
    HRESULT hr = font->CreateSurface(0, DWORD(width), DWORD(height));
    if (SUCCEEDED(hr)) hr = PaintPicture(font, face, plans, count, extent, colors);
    if (SUCCEEDED(hr)) hr = font->CreateFont(characters.Data(), desc.crColorKey, 0, nullptr);
    if (SUCCEEDED(hr) && !(desc.dwFlags & VXTRUETYPE_NOKERNING)) hr = AddKerning(font, face, plans, count, &pairs);
    if (FAILED(hr)) {
        font->FreeSurface();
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
        const bool markerIsContent = GlyphIndex(characters[i]) == ' ';
        const HRESULT hr = PlanGlyph(face.Face(), characters[i], markerIsContent, &plans[planned]);
        if (hr == VXERR_INVALIDBITMAP) damaged = true;
        else if (FAILED(hr)) return hr;
        else if (hr == VX_OK) ++planned;
    }
    if (planned == 0) return damaged ? VXERR_INVALIDBITMAP : E_INVALIDARG;
    return BuildFont(font, face.Face(), plans.Data(), planned, *desc, metrics, held);
}

}  // namespace vexa
