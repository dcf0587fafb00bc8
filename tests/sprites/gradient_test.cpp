/*
 * Checks the two 16-bit colour tables a CVexaGradient builds: a forward one that starts at the
 * first colour and a backward one that starts at the last. The tests write the display format into
 * the shared helper, create a gradient, and copy its tables out through VexaAccess. The results
 * are compared with hand-worked tables and with a formula computed apart from the gradient. The
 * remaining tests cover refused arguments, which keep the old gradient, and failed allocations,
 * which empty it.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/memory.h"
#include "core/pixel_format.h"
#include "support/fixture.h"

namespace {

using vexa::test::OffscreenTest;

class GradientTest : public OffscreenTest {
protected:
    static std::vector<WORD> Table(const WORD* table, DWORD n)
    {
        // A missing table becomes an empty vector, so a comparison fails instead of reading
        // through null.
        return table ? std::vector<WORD>(table, table + n) : std::vector<WORD>{};
    }
    static std::vector<WORD> Forward(const CVexaGradient& g, DWORD n) { return Table(VexaAccess::ForwardTable(&g), n); }
    static std::vector<WORD> Backward(const CVexaGradient& g, DWORD n) { return Table(VexaAccess::BackwardTable(&g), n); }
};

// Entry i of a ramp whose channels move by (last - first) * step / n, with the
// division truncating toward zero, packed by format.
template <class Format>
WORD ReferenceEntry(DWORD first, DWORD last, int64_t step, int64_t n)
{
    DWORD channel[3];
    // Red is the low byte, so channel 0 is red. The arithmetic is signed because a channel may
    // fall: 255 to 0 at step 1 of 4 gives 255 - 63 = 192.
    for (int c = 0; c < 3; ++c) {
        const int64_t a = first >> (8 * c) & 0xFF, b = last >> (8 * c) & 0xFF;
        channel[c] = DWORD(a + step * (b - a) / n);
    }
    return WORD(Format::Pack(channel[0], channel[1], channel[2]));
}

TEST_F(GradientTest, WorkedExamples)
{
    struct Case {
        bool format555;
        DWORD n, first, last;
        std::vector<WORD> forward, backward;
    };
    // Neither table reaches its far colour: black to white in 4 holds 0, 63, 127 and 191. The
    // 5-5-5 case pins the rounding, since 255 - 127 = 128 packs to 0x4000 where rounding down
    // would give 0x3C00.
    const Case cases[] = {
        {false, 4, 0x000000, 0xFFFFFF, {0x0000, 0x39E7, 0x7BEF, 0xBDF7}, {0xFFFF, 0xBDF7, 0x7BEF, 0x39E7}},
        {false, 1, 0x000000, 0xFFFFFF, {0x0000}, {0xFFFF}},
        {true, 2, 0x0000FF, 0x000000, {0x7C00, 0x4000}, {0x0000, 0x4000}},
        {false, 4, 0x0000FF, 0xFF0000, {0xF800, 0xC007, 0x800F, 0x4017}, {0x001F, 0x4017, 0x800F, 0xC007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << std::hex << c.first << "-" << c.last);
        Helper()->display.dwDisplayFormat = (c.format555 ? VXFORMAT_555 : VXFORMAT_565) | VXFORMAT_DIRECT;
        CVexaGradient gradient(&draw);
        ASSERT_EQ(gradient.CreateGradient(c.n, c.first, c.last), VX_OK);
        EXPECT_EQ(gradient.GetNumPixels(), c.n);
        EXPECT_EQ(Forward(gradient, c.n), c.forward);
        EXPECT_EQ(Backward(gradient, c.n), c.backward);
    }
}

// The running sums of the tables give exactly the direct formula.
TEST_F(GradientTest, MatchesTheDirectFormula)
{
    std::mt19937 random(20261222);
    for (int round = 0; round < 200; ++round) {
        const bool format555 = round % 2 == 0;
        Helper()->display.dwDisplayFormat = (format555 ? VXFORMAT_555 : VXFORMAT_565) | VXFORMAT_DIRECT;
        const DWORD n = 1 + random() % 700, first = random() & 0xFFFFFF, last = random() & 0xFFFFFF;
        SCOPED_TRACE(testing::Message() << "round " << round << " n " << n);
        CVexaGradient gradient(&draw, n, first, last);
        const std::vector<WORD> forward = Forward(gradient, n), backward = Backward(gradient, n);
        ASSERT_EQ(forward.size(), n);
        for (DWORD i = 0; i < n; ++i) {
            const WORD f = format555 ? ReferenceEntry<CVexaDisplay555>(first, last, i, n)
                                     : ReferenceEntry<CVexaDisplay565>(first, last, i, n);
            const WORD b = format555 ? ReferenceEntry<CVexaDisplay555>(first, last, n - i, n)
                                     : ReferenceEntry<CVexaDisplay565>(first, last, n - i, n);
            ASSERT_EQ(forward[i], f) << i;
            ASSERT_EQ(backward[i], b) << i;
            // Backward entry i is step n - i, the same step as forward entry n - i. Entry 0 is
            // left out because forward[n] lies past the end.
            if (i > 0) {
                ASSERT_EQ(backward[i], forward[n - i]) << i;
            }
        }
    }
}

TEST_F(GradientTest, RefusalsKeepTheGradient)
{
    CVexaGradient gradient(&draw, 8, 0x000000FF, 0x00FF0000);
    const std::vector<WORD> before = Forward(gradient, 8);
    EXPECT_EQ(gradient.CreateGradient(0, 0, 0xFFFFFF), E_INVALIDARG);
    EXPECT_EQ(gradient.CreateGradient(0x80000000u, 0, 0xFFFFFF), E_INVALIDARG);
    EXPECT_EQ(gradient.GetNumPixels(), 8u);
    EXPECT_EQ(Forward(gradient, 8), before);
    DWORD color = 0;
    EXPECT_EQ(gradient.GetFirstColor(&color), VX_OK);
    EXPECT_EQ(color, 0x000000FFu);
    EXPECT_EQ(gradient.GetLastColor(&color), VX_OK);
    EXPECT_EQ(color, 0x00FF0000u);
    EXPECT_EQ(gradient.GetFirstColor(nullptr), E_INVALIDARG);
    EXPECT_EQ(gradient.GetLastColor(nullptr), E_INVALIDARG);
}

TEST_F(GradientTest, FailedAllocationLeavesNoTables)
{
    // Failing the first and then the second allocation covers both tables. Unlike a refused
    // argument, this loses the earlier 8 entries, and the count drops to 0 with the tables.
    for (int failing = 1; failing <= 2; ++failing) {
        CVexaGradient gradient(&draw, 8, 0, 0xFFFFFF);
        vexa::testing::FailAllocation(failing);
        EXPECT_EQ(gradient.CreateGradient(16, 0, 0xFFFFFF), E_OUTOFMEMORY);
        vexa::testing::ClearAllocationFailure();
        EXPECT_EQ(gradient.GetNumPixels(), 0u);
        EXPECT_EQ(VexaAccess::ForwardTable(&gradient), nullptr);
        EXPECT_EQ(VexaAccess::BackwardTable(&gradient), nullptr);
    }
    // A constructor returns no result, so a refused count shows only as a gradient of 0 pixels.
    CVexaGradient empty(&draw, 0, 1, 2);
    EXPECT_EQ(empty.GetNumPixels(), 0u);
}

}  // namespace
