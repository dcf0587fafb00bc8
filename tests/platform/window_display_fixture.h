// A context and a display object on a fresh headless desktop with one window,
// and views of what the display shows and what its surfaces hold.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/access.h"
#include "platform/headless_fixture.h"

namespace vexa::test {

class WindowDisplayTest : public HeadlessTest {
protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        window = MakeWindow(L"VexaDraw window", RECT{40, 30, 400, 300}, VXWS_CAPTION);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        display.CloseDisplay();
        HeadlessTest::TearDown();
    }

    HRESULT OpenWindowed(DWORD width, DWORD height, DWORD windowWidth = 0, DWORD windowHeight = 0, DWORD flags = 0)
    {
        return display.OpenDisplay(flags, window, width, height, windowWidth, windowHeight, 16, 0);
    }
    HRESULT OpenFullscreen(DWORD width, DWORD height, DWORD flags = 0)
    {
        return display.OpenDisplay(VXDISPLAY_FULLSCREEN | flags, window, width, height, 0, 0, 0, 0);
    }

    CVexaSurfaceHelper* Helper() { return VexaAccess::Helper(&draw); }
    CVexaSurface* Back() { return display.GetBackBuffer(); }

    // The client area in screen coordinates.
    RECT Client()
    {
        RECT client = {0, 0, 0, 0};
        EXPECT_TRUE(VexaGetClientRect(window, &client));
        return client;
    }

    CVexaDraw draw;
    CVexaDisplay display{&draw};
    HWND window = nullptr;
};

// Logical pixels of any surface, read and written through GetBuffer, so that
// video surfaces are mapped for the access and unmapped after it.
inline std::vector<WORD> ReadLogical(CVexaSurface& surface)
{
    std::vector<WORD> pixels;
    VXBUFFERDESC desc;
    EXPECT_EQ(surface.GetBuffer(&desc), VX_OK);
    const BYTE* origin = static_cast<const BYTE*>(desc.pBuffer);
    for (LONG y = 0; y < LONG(desc.dwHeight); ++y)
        for (LONG x = 0; x < LONG(desc.dwWidth); ++x)
            pixels.push_back(*reinterpret_cast<const WORD*>(origin + ptrdiff_t(y) * desc.lYPitch +
                                                            ptrdiff_t(x) * desc.lXPitch));
    EXPECT_EQ(surface.ReleaseBuffer(), VX_OK);
    return pixels;
}

inline void WriteLogical(CVexaSurface& surface, const std::vector<WORD>& pixels)
{
    VXBUFFERDESC desc;
    ASSERT_EQ(surface.GetBuffer(&desc), VX_OK);
    BYTE* origin = static_cast<BYTE*>(desc.pBuffer);
    for (LONG y = 0; y < LONG(desc.dwHeight); ++y)
        for (LONG x = 0; x < LONG(desc.dwWidth); ++x)
            *reinterpret_cast<WORD*>(origin + ptrdiff_t(y) * desc.lYPitch + ptrdiff_t(x) * desc.lXPitch) =
                pixels[size_t(y) * desc.dwWidth + x];
    ASSERT_EQ(surface.ReleaseBuffer(), VX_OK);
}

}  // namespace vexa::test
