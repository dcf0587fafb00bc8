// The flat functions that open a display on a window and present through it:
// the window found by its title, and the results of the window display
// handed through.
#include <gtest/gtest.h>

#include <VexaDraw.h>

#include "platform/window_display_fixture.h"

namespace {

using namespace vexa::test;

class FlatWindowDisplayTest : public WindowDisplayTest {};

// Only a title equal to the window's, in full, finds it; otherwise the
// display stays closed, quietly, as OpenDisplay leaves it for a null window.
TEST_F(FlatWindowDisplayTest, OpenDisplayByNameFindsTheWindowByItsWholeTitle)
{
    const wchar_t* const unknownTitles[] = {L"No such window", L"VexaDraw", L"vexadraw window", L"", nullptr};
    for (const wchar_t* title : unknownTitles) {
        SCOPED_TRACE(title ? testing::PrintToString(std::wstring(title)) : "null title");
        EXPECT_EQ(CVexaDisplay_OpenDisplayByName(&display, 0, title, 320, 240, 0, 0, 16, 0), E_INVALIDARG);
        EXPECT_FALSE(Helper()->bDisplayOpen);
        EXPECT_EQ(Helper()->hWnd, nullptr);
    }
    EXPECT_EQ(VexaGetMessageCount(), 0u);

    ASSERT_EQ(CVexaDisplay_OpenDisplayByName(&display, 0, L"VexaDraw window", 320, 240, 0, 0, 16, 0), VX_OK);
    EXPECT_TRUE(Helper()->bDisplayOpen);
    EXPECT_EQ(Helper()->hWnd, window);
    EXPECT_EQ(Helper()->dwModeWidth, 320u);
    EXPECT_EQ(Helper()->dwModeHeight, 240u);
}

// The arguments reach OpenDisplay in their order, and the calls that need a
// window display give what the methods give.
TEST_F(FlatWindowDisplayTest, WindowDisplayResultsPassThrough)
{
    EXPECT_EQ(CVexaDisplay_OpenDisplay(&display, 0, window, 320, 240, 0, 0, 8, 0), E_INVALIDARG);
    ASSERT_EQ(CVexaDisplay_OpenDisplay(&display, 0, window, 320, 200, 160, 100, 16, 0), VX_OK);
    EXPECT_EQ(Helper()->hWnd, window);
    EXPECT_EQ(Helper()->dwModeWidth, 320u);
    EXPECT_EQ(Helper()->dwModeHeight, 200u);
    EXPECT_EQ(Helper()->dwWindowWidth, 160u);
    EXPECT_EQ(Helper()->dwWindowHeight, 100u);

    EXPECT_EQ(CVexaDisplay_Flip(&display), VX_OK);
    EXPECT_EQ(CVexaDisplay_PresentQuarterSize(&display, Back()), display.PresentQuarterSize(Back()));
    DWORD frequency = 0;
    EXPECT_EQ(CVexaDisplay_GetMonitorFrequency(&display, &frequency), VX_OK);
    EXPECT_EQ(frequency, 60u);
    DWORD total = 0, free = 0, expectedTotal = 0, expectedFree = 0;
    EXPECT_EQ(CVexaDisplay_GetAvailableVidMem(&display, VXSURFACE_LOCALVIDMEM, &total, &free), VX_OK);
    ASSERT_EQ(display.GetAvailableVidMem(VXSURFACE_LOCALVIDMEM, &expectedTotal, &expectedFree), VX_OK);
    EXPECT_EQ(total, expectedTotal);
    EXPECT_EQ(free, expectedFree);
    EXPECT_EQ(CVexaDisplay_RestoreAllVideoSurfaces(&display), VX_OK);
    EXPECT_NE(CVexaDisplay_GetDirectDrawInterface(&display), nullptr);
    EXPECT_EQ(CVexaDisplay_GetDirectDrawInterface(&display), display.GetDirectDrawInterface());
    EXPECT_NE(CVexaDisplay_GetDirectDrawPrimarySurface(&display), nullptr);
    EXPECT_EQ(CVexaDisplay_GetDirectDrawPrimarySurface(&display), display.GetDirectDrawPrimarySurface());

    EXPECT_EQ(CVexaDisplay_OpenDisplay(&display, 0, window, 320, 240, 0, 0, 16, 0), VXERR_DISPLAYOPEN);
}

}  // namespace
