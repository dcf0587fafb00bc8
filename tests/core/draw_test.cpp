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

namespace {

TEST(DrawContext, SurfaceNeedsAnOpenDisplay)
{
    CVexaDraw draw;
    CVexaSurface surface(&draw);
    EXPECT_EQ(surface.CreateSurface(0, 8, 8), VXERR_UNSUPPORTED);
}

// The context makes five allocations: its state, two adapters and two fonts.
// Whichever of them fails, everything built before it is released (the
// sanitizer build reports any leak) and the context stays uninitialised.
TEST(DrawContext, FailedConstructionReleasesWhatWasBuilt)
{
    for (int failing = 1; failing <= 5; ++failing) {
        SCOPED_TRACE(failing);
        vexa::testing::FailAllocation(failing);
        CVexaDraw draw;
        vexa::testing::ClearAllocationFailure();
        EXPECT_FALSE(draw.IsInitialized());
    }
    vexa::testing::FailAllocation(6);
    CVexaDraw draw;
    vexa::testing::ClearAllocationFailure();
    EXPECT_TRUE(draw.IsInitialized());
}

// Every glyph but the space leaves column 0 empty and lights column 1 and the
// last column; lower-case letters repeat the capitals.
TEST(SystemGlyphs, CellsFollowTheirWidths)
{
    CVexaDraw draw;
    const VexaGlyphTable& table = VexaAccess::Helper(&draw)->glyphs;
    for (int entry = 1; entry < VexaGlyphTable::kCount; ++entry) {
        SCOPED_TRACE(entry + VexaGlyphTable::kFirstCode);
        const int width = table.widths[entry];
        ASSERT_GE(width, 2);
        int lit = 0;
        for (int row = 0; row < VexaGlyphTable::kRows; ++row) {
            EXPECT_EQ(table.rows[row][entry] >> (width - 1), 0) << "column 0 lit";
            lit |= table.rows[row][entry];
        }
        EXPECT_TRUE(lit & (1 << (width - 2))) << "column 1 dark";
        EXPECT_TRUE(lit & 1) << "last column dark";
    }
    for (int code = 'a'; code <= 'z'; ++code) {
        const int lower = code - VexaGlyphTable::kFirstCode, upper = code - 'a' + 'A' - VexaGlyphTable::kFirstCode;
        EXPECT_EQ(table.widths[lower], table.widths[upper]);
        for (int row = 0; row < VexaGlyphTable::kRows; ++row) EXPECT_EQ(table.rows[row][lower], table.rows[row][upper]);
    }
    EXPECT_EQ(table.widths[0], 5);
    const int m = 'M' - VexaGlyphTable::kFirstCode;
    EXPECT_EQ(table.widths[m], 6);
    EXPECT_EQ(table.rows[0][m], 30);
    EXPECT_EQ(table.rows[4][m], 17);
}

}  // namespace
