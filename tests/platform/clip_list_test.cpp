/*
 * Checks how a clip list takes in a region and which rectangles it then gives for a surface of 10
 * x 8. Region lays out the bytes, Header views them as the type that Set expects, and Visible
 * reads the result back as plain edges that can be compared. Refused input and failed allocations
 * are judged by the list that remains afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "core/memory.h"
#include "platform/clip_list.h"

namespace {

using namespace vexa::platform;

using Edges = std::array<LONG, 4>;  // left, top, right, bottom

// A region as a caller lays it out: the header, then the rectangles.
std::vector<BYTE> Region(const std::vector<RECT>& rects)
{
    std::vector<BYTE> bytes(sizeof(RegionHeader) + rects.size() * sizeof(RECT));
    // The bounds stay zero; the tests still expect lists to be accepted and cut by their
    // rectangles alone.
    const RegionHeader header = {sizeof(RegionHeader), kRegionRectangles, DWORD(rects.size()),
                                 DWORD(rects.size() * sizeof(RECT)), {0, 0, 0, 0}};
    std::memcpy(bytes.data(), &header, sizeof header);
    // An empty vector may give a null pointer, which memcpy must not be handed even for zero
    // bytes.
    if (!rects.empty()) std::memcpy(bytes.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return bytes;
}

// The pointer looks into the vector, so the vector must outlive it and must not grow.
const RegionHeader* Header(const std::vector<BYTE>& bytes) { return reinterpret_cast<const RegionHeader*>(bytes.data()); }

// What the list lets through on a surface of 10 x 8.
std::vector<Edges> Visible(const ClipList& list, DWORD capacity = 16)
{
    std::vector<RECT> out(capacity);
    // Rectangles returns how many entries it filled, and the resize drops the unused rest.
    out.resize(list.Rectangles(out.data(), capacity, 10, 8));
    std::vector<Edges> edges;
    for (const RECT& r : out) edges.push_back({r.left, r.top, r.right, r.bottom});
    return edges;
}

TEST(ClipListTest, CutsTheListToTheSurface)
{
    ClipList list;
    EXPECT_EQ(Visible(list), (std::vector<Edges>{{0, 0, 10, 8}})) << "no list: the whole surface";
    EXPECT_TRUE(Visible(list, 0).empty());
    // The first rectangle is cut to (0, 0, 3, 3) and the last to (8, 6, 10, 8). The second starts
    // at x 12, beyond the width of 10, and the third has no width, so both vanish.
    const auto region = Region({{-5, -5, 3, 3}, {12, 0, 20, 8}, {4, 2, 4, 6}, {8, 6, 30, 30}});
    ASSERT_EQ(list.Set(Header(region)), VX_OK);
    EXPECT_EQ(Visible(list), (std::vector<Edges>{{0, 0, 3, 3}, {8, 6, 10, 8}}));
    EXPECT_EQ(Visible(list, 1), (std::vector<Edges>{{0, 0, 3, 3}}));
}

// An empty list lets nothing through, and needs no memory to do so: it must
// not fall back to the whole surface when memory is short.
TEST(ClipListTest, AnEmptyListLetsNothingThroughEvenWithoutMemory)
{
    const auto empty = Region({});
    for (bool failing : {false, true}) {
        ClipList list;
        if (failing) vexa::testing::FailAllocation(1);
        EXPECT_EQ(list.Set(Header(empty)), VX_OK) << failing;
        // Set should not have used up the failure, so it is cleared before anything else can meet
        // it.
        vexa::testing::ClearAllocationFailure();
        EXPECT_TRUE(Visible(list).empty()) << failing;
    }
}

TEST(ClipListTest, RefusalsKeepTheListAsItWas)
{
    ClipList list;
    // Differs from the (0, 0, 5, 5) of every refused region, so a list wrongly taken over would
    // show in the last check.
    const auto kept = Region({{1, 1, 2, 2}});
    ASSERT_EQ(list.Set(Header(kept)), VX_OK);

    auto wrongSize = Region({{0, 0, 5, 5}});
    reinterpret_cast<RegionHeader*>(wrongSize.data())->regionSize += 1;
    auto wrongType = Region({{0, 0, 5, 5}});
    reinterpret_cast<RegionHeader*>(wrongType.data())->type = 2;
    auto wrongHeader = Region({{0, 0, 5, 5}});
    reinterpret_cast<RegionHeader*>(wrongHeader.data())->size = 16;
    // These rectangles and their header are well formed; only their number is refused.
    const auto tooMany = Region(std::vector<RECT>(1025, RECT{0, 0, 5, 5}));
    EXPECT_EQ(list.Set(nullptr), E_INVALIDARG);
    for (const RegionHeader* bad : {Header(wrongSize), Header(wrongType), Header(wrongHeader), Header(tooMany)})
        EXPECT_EQ(list.Set(bad), E_INVALIDARG);
    // Built before the failure is armed, and valid, so that the refusal can only come from memory
    // running out inside Set.
    const auto other = Region({{0, 0, 5, 5}});
    vexa::testing::FailAllocation(1);
    EXPECT_EQ(list.Set(Header(other)), E_OUTOFMEMORY);
    vexa::testing::ClearAllocationFailure();
    EXPECT_EQ(Visible(list), (std::vector<Edges>{{1, 1, 2, 2}}));
}

}  // namespace
