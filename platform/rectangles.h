// Rectangle arithmetic the platforms share: edges are exclusive on the right
// and at the bottom, and a rectangle without area is empty.
#pragma once

#include <algorithm>

#include "VexaPlatform.h"

namespace vexa::platform {

inline RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

inline bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Whether r has area and lies within a surface of width x height.
inline bool Inside(const RECT& r, DWORD width, DWORD height)
{
    return !IsEmpty(r) && r.left >= 0 && r.top >= 0 && r.right <= LONG(width) && r.bottom <= LONG(height);
}

}  // namespace vexa::platform
