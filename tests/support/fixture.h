// A context with an open offscreen display, and direct views of the state
// that the tests compare against.
#pragma once

#include <gtest/gtest.h>

#include "core/access.h"

namespace vexa::test {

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
