// The per-pixel rule of the stretching and rotating copies: a source pixel
// equal to the colour key is skipped, the fill colour replaces the source
// colour, and the result is drawn at the opacity mode.
#pragma once

#include "render/kernels/always_inline.h"
#include "render/kernels/pixel_ops.h"

namespace vexa {

// What the rule needs, converted once per call.
struct CopyRule {
    DWORD key;      // native colour key, or kNoColorKey
    DWORD fill;     // native fill colour
    DWORD opacity;  // the FX opacity value
};

template <class Format, bool kKey, bool kFill, OpacityMode kMode>
VX_ALWAYS_INLINE void CopyPixel(WORD& destination, DWORD source, const CopyRule& rule)
{
    if (kKey && source == rule.key) return;
    destination = WORD(ApplyOpacity<Format, kMode>(destination, kFill ? rule.fill : source, rule.opacity));
}

}  // namespace vexa
