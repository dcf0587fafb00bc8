// The range window positions and sizes are kept in.
#pragma once

#include "VexaPlatform.h"

namespace vexa::platform {

// Windows lie within this distance of the screen's origin, so that no
// position or size computed from them can overflow.
constexpr LONG kMaxWindowCoordinate = 1 << 24;

constexpr bool Reasonable(LONG value) { return value >= -kMaxWindowCoordinate && value <= kMaxWindowCoordinate; }
constexpr bool Reasonable(const RECT& rect)
{
    return Reasonable(rect.left) && Reasonable(rect.top) && Reasonable(rect.right) && Reasonable(rect.bottom);
}

}  // namespace vexa::platform
