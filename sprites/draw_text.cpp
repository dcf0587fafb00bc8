#include "sprites/glyph_tables.h"
#include "surface/surface_state.h"
#include "surface/video_access.h"

using namespace vexa;

namespace {

// The left edge of text of the given width aligned on x; right alignment wins
// over centring. Wraps like the width itself.
LONG AlignedLeft(LONG x, DWORD width, DWORD flags)
{
    // Unsigned arithmetic keeps the wrap defined. With x = 100 and width 31, right alignment gives
    // 69 and centring 100 - 15 = 85.
    const uint32_t edge = static_cast<uint32_t>(x);
    if (flags & VXDRAWTEXT_RIGHT) return static_cast<LONG>(edge - width);
    if (flags & VXDRAWTEXT_CENTER) return static_cast<LONG>(edge - (width >> 1));
    return x;
}

// The glyphs of a text, drawn through BltFastBatch a bufferful at a time.
// A glyph that its BltFast would refuse ends the text with the glyphs before
// it drawn: the batch that holds it draws nothing, so its glyphs before the
// refused one are drawn again as a batch of their own. (A failure of the
// video hardware comes after some glyphs are drawn; drawing them again gives
// the same pixels, as only plain and keyed copies go to the hardware.)
class GlyphBatch {
public:
    GlyphBatch(CVexaSurface* target, CVexaSurface* font, DWORD flags, _VXBLTFASTFX* fx)
        : target(target), font(font), flags(flags), fx(fx)
    {
    }

    HRESULT Add(const VXBLTBATCHITEM& item)
    {
        items[count++] = item;
        return count == kCapacity ? Flush() : VX_OK;
    }

    HRESULT Flush()
    {
        DWORD refused = 0;
        const HRESULT hr = target->BltFastBatch(font, items, count, flags, fx, &refused);
        if (FAILED(hr) && refused > 0 && refused < count)
            target->BltFastBatch(font, items, refused, flags, fx, nullptr);
        count = 0;
        return hr;
    }

private:
    static constexpr DWORD kCapacity = 64;

    CVexaSurface* target;
    CVexaSurface* font;
    DWORD flags;
    _VXBLTFASTFX* fx;
    VXBLTBATCHITEM items[kCapacity];
    DWORD count = 0;
};

}  // namespace

HRESULT CVexaSurface::DrawText(LONG x, LONG y, const WCHAR* pText, CVexaBitmapFont* pFont, DWORD dwFlags,
                               _VXDRAWTEXTFX*, DWORD dwBltFastFlags, _VXBLTFASTFX* pBltFastFx)
{
    if (!pFont || !pText || pText[0] == 0) return E_INVALIDARG;
    const VexaGlyphTables& glyphs = VexaAccess::GlyphTables(pFont);
    VexaSurfaceInfo& fontInfo = VexaAccess::Info(pFont);
    if (!IsFontMade(glyphs) || fontInfo.dwWidth != glyphs.dwFontWidth) return VXERR_NOTINITIALIZED;
    if (!IsCreated(info) || !IsCreated(fontInfo)) return VXERR_NOTINITIALIZED;
    if (IsLocked(info) || IsLocked(fontInfo)) return VXERR_LOCKEDSURFACES;
    CVexaSurfaceHelper* helper = VexaAccess::Helper(pDraw);
    if (!IsDisplayOpen(helper) || !MatchesOrientation(info, helper) || !MatchesOrientation(fontInfo, helper))
        return VXERR_UNSUPPORTED;

    const LONG left = AlignedLeft(x, TextWidth(glyphs, pText), dwFlags);

    // Copies between two video surfaces go to the hardware; otherwise the
    // glyphs are copied by software.
    CVexaVideoAccess fontAccess(helper, &fontInfo);
    CVexaVideoAccess targetAccess(helper, &info);
    if (IsVideoSurface(fontInfo) && IsVideoSurface(info)) {
        fontAccess.BeginHardware();
        targetAccess.BeginHardware();
    } else {
        if (HRESULT hr = fontAccess.BeginSoftware(); FAILED(hr)) return hr;
        if (HRESULT hr = targetAccess.BeginSoftware(); FAILED(hr)) return hr;
    }

    GlyphBatch batch(this, pFont, dwBltFastFlags | VXBLTFAST_KEYSRC, pBltFastFx);
    auto place = [&](const GlyphMetrics& glyph, LONG pen) {
        const LONG start = LONG(glyph.start);
        const LONG top = LONG(glyphs.bMarkerRow);
        const LONG glyphX = static_cast<LONG>(static_cast<uint32_t>(left) + static_cast<uint32_t>(pen));
        return batch.Add({glyphX, y, {start, top, start + LONG(glyph.width), top + LONG(glyphs.dwGlyphHeight)}});
    };
    DWORD width = 0;
    if (HRESULT hr = LayOutText(glyphs, pText, &width, place); hr != VX_OK) return hr;
    return batch.Flush();
}
