#include <gtest/gtest.h>

#include "core/access.h"
#include "core/memory.h"

namespace {

TEST(DrawContext, FreshContextHasDefaultState)
{
    CVexaDraw draw;
    ASSERT_TRUE(draw.IsInitialized());
    const CVexaSurfaceHelper* helper = VexaAccess::Helper(&draw);
    EXPECT_EQ(helper->dwOrientation, VXORIENTATION_0);
    EXPECT_EQ(helper->crSystemFont, 0x00FFFFFFu);
    EXPECT_FALSE(helper->bDisplayOpen);
    ASSERT_NE(helper->pAdapter555, nullptr);
    ASSERT_NE(helper->pAdapter565, nullptr);
    ASSERT_NE(helper->pSystemFont, nullptr);
    ASSERT_NE(helper->pSystemFontBorder, nullptr);
    EXPECT_EQ(VexaAccess::Info(helper->pSystemFont).pBuffer, nullptr);
    EXPECT_EQ(VexaAccess::Info(helper->pSystemFontBorder).pBuffer, nullptr);
}

}  // namespace
