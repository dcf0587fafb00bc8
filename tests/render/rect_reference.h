// Plain rules for rectangles drawn where they lie (fills, gradients), written
// from the operations' rules: the clip rectangle, when it is not empty, cuts
// the normalised rectangle; without one the rectangle must lie inside the
// surface as it is.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "vexadraw/constants.h"

namespace vexa::test {

inline bool RefIsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The area left to draw: rect itself without a clip rectangle, else the part
// of the normalised rect inside it; nullopt when the clip leaves nothing.
inline std::optional<RECT> RefClip(RECT rect, const RECT& clip)
{
    if (RefIsEmpty(clip)) return rect;
    if (rect.right < rect.left) std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top) std::swap(rect.top, rect.bottom);
    const RECT area = {std::max(rect.left, clip.left), std::max(rect.top, clip.top), std::min(rect.right, clip.right),
                       std::min(rect.bottom, clip.bottom)};
    if (RefIsEmpty(area)) return std::nullopt;
    return area;
}

inline bool RefInside(const RECT& r, LONG width, LONG height)
{
    return !RefIsEmpty(r) && r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

inline int64_t RefWidth(const RECT& r) { return int64_t{r.right} - r.left; }
inline int64_t RefHeight(const RECT& r) { return int64_t{r.bottom} - r.top; }

}  // namespace vexa::test
