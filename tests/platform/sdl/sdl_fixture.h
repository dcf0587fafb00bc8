// Tests on the SDL platform against a real X server. Without one (no
// DISPLAY, or SDL cannot reach it) every test is skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "VexaDraw.h"
#include "VexaPlatform.h"
#include "platform/sdl/x_server.h"

namespace vexa::test {

class SdlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* reason = std::getenv("VEXADRAW_NO_X_SERVER")) GTEST_SKIP() << "no X server: " << reason;
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server: DISPLAY is not set";
        VXSDLCONFIG config;
        VexaGetDefaultSdlConfig(&config);
        config.dwPixelFormat = PixelFormat();
        config.bShowMessageBoxes = FALSE;
        const HRESULT hr = VexaUseSdlPlatform(&config);
        if (hr == VXERR_UNSUPPORTED) GTEST_SKIP() << "the library was built without SDL";
        if (hr == VXERR_NOVIDEOHW) GTEST_SKIP() << "SDL cannot reach the X server: " << SDL_GetError();
        ASSERT_EQ(hr, VX_OK);
        ASSERT_EQ(VexaGetPlatform(), VXPLATFORM_SDL);
    }
    void TearDown() override
    {
        for (HWND window : windows) VexaDestroyWindow(window);
        VexaStopTextInput();
        VexaPumpEvents(nullptr, nullptr);
        VexaSelectPlatform(VXPLATFORM_HEADLESS);
    }

    virtual DWORD PixelFormat() const { return VXDESKTOP_565; }

    // A window destroyed with the test.
    HWND MakeWindow(const WCHAR* title, RECT rect, DWORD style = VXWS_CAPTION)
    {
        const VXWINDOWDESC description = {title, style, 0, FALSE, rect};
        HWND window = VexaCreateWindow(&description);
        if (window) windows.push_back(window);
        return window;
    }

    // Events taken until done(events) holds or a few seconds have passed.
    template <class Done>
    static std::vector<VXEVENT> EventsUntil(Done&& done)
    {
        std::vector<VXEVENT> events;
        const Uint32 start = SDL_GetTicks();
        while (!done(events) && SDL_GetTicks() - start < 3000) {
            VXEVENT event;
            if (VexaPollEvent(&event))
                events.push_back(event);
            else
                SDL_Delay(5);
        }
        return events;
    }

    std::vector<HWND> windows;
};

}  // namespace vexa::test
