// A context with an open offscreen display, direct views of the state that
// the tests compare against, and where each orientation puts a logical pixel.
#pragma once

#include <gtest/gtest.h>

#include "core/access.h"

namespace vexa::test {

constexpr DWORD kAllOrientations[] = {VXORIENTATION_0, VXORIENTATION_90, VXORIENTATION_270, VXORIENTATION_180};

// Device pixel (px, py) of logical pixel (x, y) on a W x H logical display.
inline POINT DevicePixel(DWORD orientation, LONG x, LONG y, LONG w, LONG h)
{
    switch (orientation) {
    case VXORIENTATION_90: return {y, w - 1 - x};
    case VXORIENTATION_270: return {h - 1 - y, x};
    case VXORIENTATION_180: return {w - 1 - x, h - 1 - y};
    default: return {x, y};
    }
}

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(display.CreateOffscreenDisplay(0, 320, 240), VX_OK); }

    CVexaSurfaceHelper* Helper() { return VexaAccess::Helper(&draw); }

    // Only window displays give 5-5-5; the format arithmetic is chosen by the
    // context's format word, so the tests set it directly.
    void UseFormat555() { Helper()->display.dwDisplayFormat = VXFORMAT_555 | VXFORMAT_DIRECT; }

    CVexaDraw draw;
    CVexaDisplay display{&draw};
};

inline const VexaSurfaceInfo& InfoOf(CVexaSurface& surface) { return VexaAccess::Info(&surface); }

// The memory element that holds logical pixel (x, y).
inline WORD& LogicalPixel(CVexaSurface& surface, LONG x, LONG y)
{
    const VexaSurfaceInfo& info = VexaAccess::Info(&surface);
    return info.pBuffer[ptrdiff_t(info.dwOrigin) + ptrdiff_t(x) * info.lXStep + ptrdiff_t(y) * info.lYStep];
}

}  // namespace vexa::test
