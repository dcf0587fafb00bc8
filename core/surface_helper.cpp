/*
 * Puts the state that one context's objects share into its starting condition: nothing open, no
 * window, adapters or fonts, no rotation and white as the system font colour. The glyph table is
 * filled last, so it is ready before a display opens.
 */
#include "core/surface_helper.h"

#include <cstring>

CVexaSurfaceHelper::CVexaSurfaceHelper()
    : display{},
      keyList{},
      hrLastSurfaceError(0),
      dwFreeVidMemAtStart(0),
      bVideoMemory(FALSE),
      bVSync(FALSE),
      bSurfacesLost(FALSE),
      dwOpenCount(0),
      hWnd(nullptr),
      hDisplayDIB(nullptr),
      bDisplayOpen(FALSE),
      bInputOpen(FALSE),
      bFullscreen(FALSE),
      dwOrientation(VXORIENTATION_0),
      dwDisplayFlags(0),
      dwModeWidth(0),
      dwModeHeight(0),
      dwWindowWidth(0),
      dwWindowHeight(0),
      dwModeBPP(0),
      dwRefreshRate(0),
      crSystemFont(0x00FFFFFF),
      pAdapter555(nullptr),
      pAdapter565(nullptr),
      pSystemFont(nullptr),
      pSystemFontBorder(nullptr),
      glyphs{},
      pOpenDisplay(nullptr)
{
    VexaFillSystemGlyphs(&glyphs);
}
