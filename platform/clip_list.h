// The rectangle list a video clipper restricts blits to, copied from the
// region the caller hands over.
#pragma once

#include "platform/platform.h"

namespace vexa::platform {

class ClipList {
public:
    ClipList() = default;
    ~ClipList();
    ClipList(const ClipList&) = delete;
    ClipList& operator=(const ClipList&) = delete;

    // Takes a copy of the rectangles of region; a malformed region, or one of
    // more than 1024 rectangles, is refused and the list stays as it was.
    HRESULT Set(const RegionHeader* region);

    // The listed rectangles cut to a surface of width x height, those left
    // empty dropped, at most capacity of them; before any list was set the
    // whole surface.
    DWORD Rectangles(RECT* out, DWORD capacity, DWORD width, DWORD height) const;

private:
    static constexpr DWORD kMaxRectangles = 1024;

    RECT* rects = nullptr;
    DWORD count = 0;
    bool listed = false;
};

}  // namespace vexa::platform
