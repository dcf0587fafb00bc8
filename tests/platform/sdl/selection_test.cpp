// Choosing the SDL platform through the host API, checked without an X
// server: what is refused before SDL is started, and what the host API
// answers while the headless platform is in use.
#include <gtest/gtest.h>

#include "VexaDraw.h"
#include "VexaPlatform.h"

namespace {

TEST(SdlSelection, RefusalsLeaveTheHeadlessPlatformInUse)
{
    ASSERT_EQ(VexaSelectPlatform(VXPLATFORM_HEADLESS), VX_OK);
    VXSDLCONFIG config;
    VexaGetDefaultSdlConfig(&config);
    EXPECT_EQ(config.dwPixelFormat, VXDESKTOP_565);
    EXPECT_TRUE(config.bShowMessageBoxes);
    for (DWORD format : {0u, VXDESKTOP_32, VXDESKTOP_24, VXDESKTOP_8, 99u}) {
        config.dwPixelFormat = format;
        EXPECT_EQ(VexaUseSdlPlatform(&config), E_INVALIDARG) << format;
    }
    EXPECT_EQ(VexaGetPlatform(), VXPLATFORM_HEADLESS);

    // A display open on the headless platform keeps it in use.
    ASSERT_EQ(VexaConfigureHeadless(nullptr), VX_OK);
    const VXWINDOWDESC description = {L"headless", VXWS_CAPTION, 0, FALSE, RECT{0, 0, 200, 150}};
    HWND window = VexaCreateWindow(&description);
    ASSERT_NE(window, nullptr);
    {
        CVexaDraw draw;
        CVexaDisplay display(&draw);
        ASSERT_EQ(display.OpenDisplay(0, window, 64, 48, 0, 0, 16, 0), VX_OK);
        EXPECT_EQ(VexaUseSdlPlatform(nullptr), VXERR_DISPLAYOPEN);
        EXPECT_EQ(VexaSelectPlatform(VXPLATFORM_SDL), VXERR_DISPLAYOPEN);
        EXPECT_EQ(VexaGetPlatform(), VXPLATFORM_HEADLESS);
    }
    VexaDestroyWindow(window);
}

TEST(SdlSelection, HeadlessPlatformHasNoEventsAndNoSdlWindows)
{
    ASSERT_EQ(VexaSelectPlatform(VXPLATFORM_HEADLESS), VX_OK);
    VXEVENT event;
    EXPECT_FALSE(VexaPollEvent(&event));
    EXPECT_FALSE(VexaPollEvent(nullptr));
    EXPECT_EQ(VexaPumpEvents(nullptr, nullptr), 0u);
    EXPECT_EQ(VexaWrapSdlWindow(nullptr), nullptr);
    const VXWINDOWDESC description = {L"headless", VXWS_CAPTION, 0, FALSE, RECT{0, 0, 20, 20}};
    HWND window = VexaCreateWindow(&description);
    EXPECT_EQ(VexaGetSdlWindow(window), nullptr);
    VexaDestroyWindow(window);
}

}  // namespace
