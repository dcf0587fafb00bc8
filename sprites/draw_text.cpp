#include "render/video_access.h"
#include "sprites/glyph_tables.h"
#include "surface/surface_state.h"

using namespace vexa;

namespace {

// The left edge of text of the given width aligned on x; right alignment wins
// over centring. Wraps like the width itself.
LONG AlignedLeft(LONG x, DWORD width, DWORD flags)
{
    const uint32_t edge = static_cast<uint32_t>(x);
    if (flags & VXDRAWTEXT_RIGHT) return static_cast<LONG>(edge - width);
    if (flags & VXDRAWTEXT_CENTER) return static_cast<LONG>(edge - (width >> 1));
    return x;
}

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

    DWORD width = 0;
    return LayOutText(glyphs, pText, &width, [&](const GlyphMetrics& glyph, LONG pen) {
        const LONG start = LONG(glyph.start);
        const LONG top = LONG(glyphs.bMarkerRow);
        RECT box = {start, top, start + LONG(glyph.width), top + LONG(glyphs.dwGlyphHeight)};
        const LONG glyphX = static_cast<LONG>(static_cast<uint32_t>(left) + static_cast<uint32_t>(pen));
        return BltFast(glyphX, y, pFont, &box, dwBltFastFlags | VXBLTFAST_KEYSRC, pBltFastFx);
    });
}
