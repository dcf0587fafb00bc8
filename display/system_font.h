// The context's two system fonts, drawn from the built-in glyph table.
#pragma once

#include "core/surface_helper.h"

namespace vexa {

// Stores color as the system-font colour and draws the plain font, then,
// when that succeeded, the bordered one, for the current orientation and
// format. VXERR_UNSUPPORTED, with the colour left as it was, when no display
// is open; otherwise the first failure or VX_OK.
HRESULT DrawSystemFonts(CVexaSurfaceHelper* helper, COLORREF color);

}  // namespace vexa
