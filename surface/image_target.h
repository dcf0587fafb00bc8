// The memory a decoder writes: logical pixel (x, y) of what GetBuffer handed
// out, so that every orientation and pitch is honoured.
#pragma once

#include <cstddef>

#include "vexadraw/constants.h"

namespace vexa {

template <class Pixel>
struct ImageTarget {
    explicit ImageTarget(const VXBUFFERDESC& desc)
        : origin(static_cast<BYTE*>(desc.pBuffer)), xPitch(desc.lXPitch), yPitch(desc.lYPitch)
    {
    }

    Pixel& At(DWORD x, DWORD y) const
    {
        return *reinterpret_cast<Pixel*>(origin + ptrdiff_t(x) * xPitch + ptrdiff_t(y) * yPitch);
    }

    BYTE* origin;
    LONG xPitch;
    LONG yPitch;
};

}  // namespace vexa
