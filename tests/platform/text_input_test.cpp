// Text input on the headless platform: the calls are taken and the setting
// kept, and no event ever comes.
#include <gtest/gtest.h>

#include "VexaPlatform.h"

namespace {

TEST(HeadlessTextInput, KeepsTheSettingAndReportsNoEvents)
{
    ASSERT_EQ(VexaGetPlatform(), VXPLATFORM_HEADLESS);
    EXPECT_FALSE(VexaIsTextInputActive());
    VexaStartTextInput();
    VexaStartTextInput();
    EXPECT_TRUE(VexaIsTextInputActive());
    VXEVENT event;
    EXPECT_FALSE(VexaPollEvent(&event));
    EXPECT_EQ(VexaPumpEvents(nullptr, nullptr), 0u);
    VexaStopTextInput();
    EXPECT_FALSE(VexaIsTextInputActive());
}

}  // namespace
