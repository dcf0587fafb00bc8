// Every block of pixels the library allocates starts on a cache line, for
// every kind of surface, size and orientation.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/memory.h"
#include "sprites/font_picture.h"

namespace {

using namespace vexa;
using namespace vexa::test;

std::vector<uintptr_t> observedBlocks;

void Observe(const void* block, size_t) { observedBlocks.push_back(reinterpret_cast<uintptr_t>(block)); }

// Watches the allocations of one test and checks that each started on a
// cache line.
class AlignedBuffersTest : public DrawingTest {
protected:
    void SetUp() override
    {
        observedBlocks.clear();
        vexa::testing::ObserveAllocations(Observe);
    }
    void TearDown() override { vexa::testing::ObserveAllocations(nullptr); }

    // Runs make and expects it to have allocated at least one block, every
    // one of them aligned.
    void ExpectAlignedBlocks(const std::function<void()>& make)
    {
        observedBlocks.clear();
        make();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_FALSE(observedBlocks.empty()) << "nothing allocated";
        for (uintptr_t block : observedBlocks) EXPECT_EQ(block % kBufferAlignment, 0u) << std::hex << block;
    }
};

struct Size {
    DWORD width, height;
};

// Odd sizes, so that each size leaves the heap's own placement different.
constexpr Size kSizes[] = {{1, 1}, {3, 7}, {17, 5}, {64, 64}, {641, 3}, {320, 240}};

TEST_F(AlignedBuffersTest, EverySurfaceKindSizeAndOrientation)
{
    for (DWORD orientation : kAllOrientations) {
        SCOPED_TRACE(::testing::Message() << "orientation " << orientation);
        ExpectAlignedBlocks([&] { Reopen(orientation, false, 17, 9); });
        ExpectAlignedBlocks([&] { Reopen(orientation, false, 320, 240); });
        for (const Size& size : kSizes) {
            SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
            CVexaSurface surface(&draw);
            CVexaMaskSurface mask(&draw);
            CVexaRGBASurface rgba32(&draw), rgba16(&draw);
            ExpectAlignedBlocks([&] { ASSERT_EQ(surface.CreateSurface(0, size.width, size.height), VX_OK); });
            EXPECT_EQ(reinterpret_cast<uintptr_t>(InfoOf(surface).pBuffer) % kBufferAlignment, 0u);
            ExpectAlignedBlocks([&] { ASSERT_EQ(mask.CreateSurface(0, size.width, size.height), VX_OK); });
            ExpectAlignedBlocks(
                [&] { ASSERT_EQ(rgba32.CreateSurface(VXSURFACE_RGBA32, size.width, size.height), VX_OK); });
            ExpectAlignedBlocks(
                [&] { ASSERT_EQ(rgba16.CreateSurface(VXSURFACE_RGBA16, size.width, size.height), VX_OK); });
        }
    }
}

// A font's picture and glyph tables, and the system fonts.
TEST_F(AlignedBuffersTest, Fonts)
{
    Reopen(VXORIENTATION_0, false);
    CVexaBitmapFont font(&draw);
    ExpectAlignedBlocks([&] {
        PaintFontPicture(font, {".MMMM..MMM.", "..#.#..###."});
        ASSERT_EQ(font.CreateFont(L"\"T", kFontKey, 0, nullptr), VX_OK);
    });
    ExpectAlignedBlocks([&] { ASSERT_EQ(display.RenderSystemFont(0x00FFFFFF), VX_OK); });
}

}  // namespace
