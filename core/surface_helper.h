// The context state: everything the objects of one context share.
#pragma once

#include "core/surface_adapter.h"
#include "vexadraw/classes.h"

struct VexaDisplayProperties {
    DWORD dwDisplayWidth;
    DWORD dwDisplayHeight;
    LONG lDisplayXPitch;
    LONG lDisplayYPitch;
    DWORD dwDisplayBPP;
    DWORD dwDisplayFormat;
};

// The built-in system-font glyphs, characters 0x20 to 0x7A. Cell pixel (k, r)
// of a glyph of width W is lit when bit (W - 1 - k) of row r is set.
struct VexaGlyphTable {
    static constexpr int kFirstCode = 0x20;
    static constexpr int kCount = 91;
    static constexpr int kRows = 5;

    BYTE rows[kRows][kCount];
    BYTE widths[kCount];
};

void VexaFillSystemGlyphs(VexaGlyphTable* table);

class CVexaSurfaceHelper {
public:
    static constexpr int kKeyListWords = 24;

    CVexaSurfaceHelper();
    virtual ~CVexaSurfaceHelper() = default;
    CVexaSurfaceHelper(const CVexaSurfaceHelper&) = delete;
    CVexaSurfaceHelper& operator=(const CVexaSurfaceHelper&) = delete;

    VexaDisplayProperties display;
    DWORD keyList[kKeyListWords];
    HRESULT hrLastSurfaceError;
    DWORD dwFreeVidMemAtStart;
    BOOL bVideoMemory;
    BOOL bVSync;
    BOOL bSurfacesLost;
    DWORD dwOpenCount;
    HWND hWnd;
    HBITMAP hDisplayDIB;
    BOOL bDisplayOpen;
    BOOL bInputOpen;
    BOOL bFullscreen;
    DWORD dwOrientation;
    DWORD dwDisplayFlags;
    DWORD dwModeWidth;
    DWORD dwModeHeight;
    DWORD dwWindowWidth;
    DWORD dwWindowHeight;
    DWORD dwModeBPP;
    DWORD dwRefreshRate;
    COLORREF crSystemFont;
    CVexaSurfaceAdapter<CVexaDisplay555>* pAdapter555;
    CVexaSurfaceAdapter<CVexaDisplay565>* pAdapter565;
    CVexaBitmapFont* pSystemFont;
    CVexaBitmapFont* pSystemFontBorder;
    VexaGlyphTable glyphs;

    // The display object whose display is open, so that closing or
    // destroying any other display object leaves the open one alone.
    CVexaDisplay* pOpenDisplay;
};
