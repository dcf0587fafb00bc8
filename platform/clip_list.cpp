/*
 * Keeps a private copy of a caller's clip rectangles and hands them out cut to a surface. Until
 * Set first succeeds the whole surface is reported; after an empty list was set, nothing is.
 */
#include "platform/clip_list.h"

#include <cstring>

#include "core/memory.h"
#include "platform/rectangles.h"

namespace vexa::platform {

ClipList::~ClipList() { FreeBuffer(rects); }

HRESULT ClipList::Set(const RegionHeader* region)
{
    if (!region || region->size != sizeof(RegionHeader) || region->type != kRegionRectangles ||
        region->count > kMaxRectangles || region->regionSize != region->count * sizeof(RECT))
        return E_INVALIDARG;
    // An empty list needs no memory: it lets nothing through.
    RECT* copy = nullptr;
    if (region->count != 0) {
        copy = AllocateArray<RECT>(region->count);
        if (!copy) return E_OUTOFMEMORY;
        std::memcpy(copy, region + 1, region->regionSize);
    }
    FreeBuffer(rects);
    rects = copy;
    count = region->count;
    listed = true;
    return VX_OK;
}

DWORD ClipList::Rectangles(RECT* out, DWORD capacity, DWORD width, DWORD height) const
{
    const RECT whole = {0, 0, LONG(width), LONG(height)};
    if (!listed) {
        if (capacity == 0) return 0;
        out[0] = whole;
        return 1;
    }
    DWORD n = 0;
    for (DWORD i = 0; i < count && n < capacity; ++i) {
        // The slot is written before the test, and n advances only for a non-empty result, so the
        // next rectangle overwrites an empty one.
        out[n] = Intersect(whole, rects[i]);
        if (!IsEmpty(out[n])) ++n;
    }
    return n;
}

}  // namespace vexa::platform
