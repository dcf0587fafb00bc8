#include <cwchar>

#include "core/pixel_format.h"
#include "sprites/glyph_tables.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// Space to '~' in code order, then '_' once more: the second '_' glyph
// replaces the first.
constexpr WCHAR kDefaultCharacters[] =
    L" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~_";
static_assert(sizeof(kDefaultCharacters) / sizeof(WCHAR) == 96 + 1, "96 characters");

// The logical pixels of a font picture, and the two colours a scan looks for.
class FontPicture {
public:
    FontPicture(const VexaSurfaceInfo& info, WORD key, WORD marker) : info(info), key(key), marker(marker) {}

    DWORD Width() const { return info.dwWidth; }

    bool IsMarker(DWORD x) const { return At(x, 0) == marker; }

    // Whether some pixel of column x, from firstRow down, is not the key.
    bool HasContent(DWORD x, DWORD firstRow) const
    {
        for (DWORD y = firstRow; y < info.dwHeight; ++y)
            if (At(x, y) != key) return true;
        return false;
    }

private:
    WORD At(DWORD x, DWORD y) const
    {
        return info.pBuffer[ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep + ptrdiff_t(y) * info.lYStep];
    }

    const VexaSurfaceInfo& info;
    WORD key;
    WORD marker;
};

// No box or run is open; columns are below 65535.
constexpr DWORD kNotOpen = 0xFFFFFFFF;

void RecordBox(VexaGlyphTables& tables, WCHAR character, DWORD start, DWORD end)
{
    GlyphMetrics metrics = MetricsOf(tables, character);
    metrics.start = start;
    metrics.width = end - start;
    StoreMetrics(tables, character, metrics);
}

// Boxes are the columns with content; a marker column continues an open box
// but does not open one, so an empty column inside a glyph keeps it whole. A
// space has no pixels: its marker alone makes its box. Lead and trail are
// recorded when a marker run ends, so a run that reaches the right edge, like
// the box under it, is not recorded. False when the runs and the boxes do not
// pair up.
bool ScanMarkerRow(const FontPicture& picture, const WCHAR* list, size_t length, VexaGlyphTables& tables)
{
    size_t boxes = 0;
    DWORD open = kNotOpen;
    for (DWORD x = 0; x < picture.Width() && boxes < length; ++x) {
        const WCHAR character = list[boxes];
        const bool marker = picture.IsMarker(x);
        if (picture.HasContent(x, 1) || (marker && character == L' ')) {
            if (open == kNotOpen) open = x;
        } else if (!marker && open != kNotOpen) {
            RecordBox(tables, character, open, x);
            open = kNotOpen;
            ++boxes;
        }
    }

    size_t runs = 0;
    DWORD run = kNotOpen;
    for (DWORD x = 0; x < picture.Width() && runs < length; ++x) {
        const bool marker = picture.IsMarker(x);
        if (marker && run == kNotOpen) {
            run = x;
        } else if (!marker && run != kNotOpen) {
            GlyphMetrics metrics = MetricsOf(tables, list[runs]);
            const LONG start = LONG(metrics.start);
            metrics.lead = start - LONG(run);
            metrics.trail = LONG(x) - start - LONG(metrics.width);
            StoreMetrics(tables, list[runs], metrics);
            run = kNotOpen;
            ++runs;
        }
    }
    return runs == boxes;
}

// Boxes are runs of columns with content. A list that starts with a space
// gives it the blank columns before the first glyph.
void ScanTransparentColumns(const FontPicture& picture, const WCHAR* list, size_t length, VexaGlyphTables& tables)
{
    size_t boxes = 0;
    DWORD open = kNotOpen;
    for (DWORD x = 0; x < picture.Width() && boxes < length; ++x) {
        const bool content = picture.HasContent(x, 0);
        if (content && open == kNotOpen) {
            if (boxes == 0 && list[0] == L' ') {
                RecordBox(tables, L' ', 0, x);
                boxes = 1;
            }
            open = x;
        } else if (!content && open != kNotOpen) {
            RecordBox(tables, list[boxes], open, x);
            open = kNotOpen;
            ++boxes;
        }
    }
}

}  // namespace

HRESULT CVexaBitmapFont::CreateFont(const WCHAR* pCharacters, COLORREF dwColorKey, DWORD dwFlags, _VXFONTFX* pFontFx)
{
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    CVexaVideoAccess access(helper, &info);
    if (HRESULT hr = access.BeginSoftware(); FAILED(hr)) return hr;

    if ((dwFlags & VXFONT_FONTFX) && !pFontFx) return E_INVALIDARG;
    if (!IsCreated(info)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info)) return VXERR_LOCKEDSURFACES;
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper)) return VXERR_UNSUPPORTED;
    if (FormatOf(helper->display.dwDisplayFormat) == NativeFormat::kUnsupported) return VXERR_UNSUPPORTED;
    const WCHAR* list = pCharacters ? pCharacters : kDefaultCharacters;
    if (list[0] == 0) return E_INVALIDARG;
    const bool markerRow = !(dwFlags & VXFONT_NOMARKERROW);
    // A marker row needs a glyph row below it.
    if (markerRow && info.dwHeight < 2) return VXERR_INVALIDBITMAP;
    if (HRESULT hr = SetColorKey(dwColorKey); FAILED(hr)) return hr;

    const size_t length = std::wcslen(list);
    if (glyphTables.pStartTable) FreeGlyphTables(glyphTables);
    if (!AllocateGlyphTables(glyphTables, list, length)) return E_OUTOFMEMORY;

    WORD key = 0, white = 0;
    WithFormat(helper->display.dwDisplayFormat, [&](auto format) {
        key = WORD(format.FromColorref(info.crColorKey));
        white = WORD(format.FromColorref(0x00FFFFFF));
    });
    const FontPicture picture(info, key, white);
    if (markerRow) {
        if (!ScanMarkerRow(picture, list, length, glyphTables)) {
            FreeGlyphTables(glyphTables);
            return VXERR_INVALIDBITMAP;
        }
    } else {
        ScanTransparentColumns(picture, list, length, glyphTables);
    }

    glyphTables.bMarkerRow = markerRow ? 1 : 0;
    glyphTables.dwGlyphHeight = info.dwHeight - glyphTables.bMarkerRow;
    glyphTables.dwFontWidth = info.dwWidth;
    glyphTables.lSpacing = (dwFlags & VXFONT_FONTFX) ? pFontFx->lSpacing : 0;
    return VX_OK;
}
