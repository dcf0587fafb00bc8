// BltFastBatch against the calls one by one and against the per-pixel
// reference: random batches in every orientation, both formats, with and
// without a clip rectangle, at every kernel level; failures that leave every
// pixel as it was; the arguments of the batch itself; the flat function.
#include <gtest/gtest.h>

#include <vector>

#include <VexaDraw.h>

#include "render/blt_fast_reference.h"
#include "render/kernels/simd/kernel_level.h"
#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

const DWORD kBatchFlagSets[] = {
    0,
    VXBLTFAST_KEYSRC,
    VXBLTFAST_OPACITY,
    VXBLTFAST_KEYSRC | VXBLTFAST_OPACITY,
    VXBLTFAST_COLORFILL,
    VXBLTFAST_COLORFILL | VXBLTFAST_OPACITY,
    VXBLTFAST_COLORFILL | VXBLTFAST_KEYSRC,
    VXBLTFAST_MULTIPLY | VXBLTFAST_KEYSRC,
    VXBLTFAST_HUE | VXBLTFAST_EFFECTOPACITY | VXBLTFAST_OPACITY,
};
const DWORD kBatchOpacities[] = {0, 100, 128, 255, 256};

// Restores the best kernel level when a test ends, however it ends.
struct BestLevelAtEnd {
    ~BestLevelAtEnd() { SetKernelLevel(BestKernelLevel()); }
};

LONG Between(std::mt19937& random, LONG low, LONG high) { return low + LONG(random() % DWORD(high - low + 1)); }

// A random item: mostly inside the destination when there is no clip
// rectangle; now and then reaching outside either surface, or empty.
VXBLTBATCHITEM RandomItem(std::mt19937& random, LONG dw, LONG dh, LONG sw, LONG sh, bool clipped)
{
    VXBLTBATCHITEM item;
    const LONG left = Between(random, 0, sw - 1), top = Between(random, 0, sh - 1);
    item.rcSrc = {left, top, Between(random, left + 1, sw), Between(random, top + 1, sh)};
    const LONG width = item.rcSrc.right - left, height = item.rcSrc.bottom - top;
    item.lX = Between(random, -width, dw);
    item.lY = Between(random, -height, dh);
    if (!clipped && width <= dw && height <= dh) {
        item.lX = Between(random, 0, dw - width);
        item.lY = Between(random, 0, dh - height);
    }
    if (random() % 40 == 0) item.rcSrc.right += 3;  // reaches outside the source
    if (random() % 60 == 0) item.rcSrc.right = item.rcSrc.left;  // empty
    if (random() % 60 == 0) item.lX = dw - 1;  // outside without a clip rectangle
    return item;
}

class BltFastBatchTest : public DrawingTest {};

// Each case draws one random batch twice from the same pictures: as calls
// one by one and as a batch, and once more through the reference when the
// source is another surface. Where a call fails, the batch must return its
// result and the index of its item and leave every pixel as it was.
TEST_F(BltFastBatchTest, EqualsTheCallsOneByOne)
{
    BestLevelAtEnd restore;
    constexpr int kCases = 600;
    int drawn = 0, refused = 0, overSelf = 0;
    for (KernelLevel level : OfferedKernelLevels()) {
        ASSERT_EQ(SetKernelLevel(level), VX_OK);
        const RandomCaseOptions options{level == KernelLevel::kScalar ? "scalar" : "vector"};
        const bool finished = ForEachRandomCase(kCases, [&](int, std::mt19937& random, bool format555) {
            const LONG dw = Between(random, 1, 40), dh = Between(random, 1, 30);
            const bool fromItself = random() % 5 == 0;
            const LONG sw = fromItself ? dw : Between(random, 1, 24), sh = fromItself ? dh : Between(random, 1, 24);
            CVexaSurface calls(&draw), batch(&draw), callsSource(&draw), batchSource(&draw);
            ASSERT_EQ(calls.CreateSurface(0, dw, dh), VX_OK);
            FillRandom(calls, random, format555);
            ASSERT_EQ(batch.CreateSurface(&calls), VX_OK);
            const COLORREF keyColor = random() & 0xFFFFFF;
            const DWORD key = Native(keyColor);
            if (!fromItself) {
                ASSERT_EQ(callsSource.CreateSurface(0, sw, sh), VX_OK);
                FillRandom(callsSource, random, format555, key, 3);
                ASSERT_EQ(batchSource.CreateSurface(&callsSource), VX_OK);
            }
            CVexaSurface& fromCalls = fromItself ? calls : callsSource;
            CVexaSurface& fromBatch = fromItself ? batch : batchSource;
            fromCalls.SetColorKey(keyColor);
            fromBatch.SetColorKey(keyColor);

            RECT clip = {0, 0, 0, 0};
            if (random() % 2) {
                RECT wanted = {Between(random, -2, dw - 1), Between(random, -2, dh - 1), Between(random, 0, dw + 2),
                               Between(random, 0, dh + 2)};
                ASSERT_EQ(calls.SetClipper(&wanted), VX_OK);
                ASSERT_EQ(batch.SetClipper(&wanted), VX_OK);
                calls.GetClipper(&clip);
            }
            std::vector<VXBLTBATCHITEM> items(random() % 24);
            for (VXBLTBATCHITEM& item : items) item = RandomItem(random, dw, dh, sw, sh, !IsEmptyRect(clip));
            const DWORD flags = kBatchFlagSets[random() % std::size(kBatchFlagSets)];
            _VXBLTFASTFX fx = {DWORD(random() & 0xFFFFFF), kBatchOpacities[random() % std::size(kBatchOpacities)],
                               LONG(random() % 361) - 180, DWORD(random() & 0xFFFFFF),
                               kBatchOpacities[random() % std::size(kBatchOpacities)]};
            if (random() % 30 == 0) fx.dwOpacity = 256;

            const Picture before = Snapshot(calls);
            const Picture sourcePixels = Snapshot(fromCalls);
            Picture reference = before;
            HRESULT callsResult = VX_OK, referenceResult = VX_OK;
            DWORD failing = DWORD(items.size());
            for (DWORD i = 0; i < items.size() && SUCCEEDED(callsResult); ++i) {
                callsResult = calls.BltFast(items[i].lX, items[i].lY, &fromCalls, &items[i].rcSrc, flags, &fx);
                if (FAILED(callsResult)) failing = i;
                if (fromItself || FAILED(referenceResult)) continue;
                Picture pixels = sourcePixels;
                referenceResult =
                    format555 ? RefBltFast<CVexaDisplay555>({&reference, dw, dh}, clip, {&pixels, sw, sh},
                                                            items[i].rcSrc, items[i].lX, items[i].lY, flags, &fx, key)
                              : RefBltFast<CVexaDisplay565>({&reference, dw, dh}, clip, {&pixels, sw, sh},
                                                            items[i].rcSrc, items[i].lX, items[i].lY, flags, &fx, key);
            }
            DWORD refusedItem = 12345;
            ASSERT_EQ(batch.BltFastBatch(&fromBatch, items.data(), DWORD(items.size()), flags, &fx, &refusedItem),
                      callsResult)
                << "flags 0x" << std::hex << flags;
            EXPECT_EQ(refusedItem, failing);
            if (FAILED(callsResult)) {
                ASSERT_TRUE(SamePictures(before, Snapshot(batch), dw)) << "a failed batch drew";
                ++refused;
                return;
            }
            ASSERT_TRUE(SamePictures(Snapshot(calls), Snapshot(batch), dw)) << "flags 0x" << std::hex << flags;
            if (!fromItself) {
                EXPECT_EQ(referenceResult, VX_OK);
                ASSERT_TRUE(SamePictures(reference, Snapshot(batch), dw)) << "against the reference";
            }
            drawn += Snapshot(batch) != before;
            overSelf += fromItself && Snapshot(batch) != before;
        }, options);
        if (!finished) return;
    }
    // The cases must reach every outcome often.
    EXPECT_GT(drawn, kCases / 3);
    EXPECT_GT(refused, kCases / 20);
    EXPECT_GT(overSelf, kCases / 40);
}

class BatchCasesTest : public TwoSurfacesTest {
protected:
    void SetUp() override { MakeSurfaces(16, 12, 8, 8); }
    // Three items that draw, one that overlaps the first.
    VXBLTBATCHITEM items[4] = {{0, 0, {0, 0, 4, 4}}, {8, 4, {2, 2, 8, 8}}, {2, 2, {4, 0, 8, 4}}, {12, 8, {0, 0, 4, 4}}};
};

// One refusable item anywhere in a batch makes the whole batch fail with
// that item's own result and its index, and nothing is drawn.
TEST_F(BatchCasesTest, OneRefusedItemLeavesEveryPixel)
{
    struct Case {
        const char* name;
        VXBLTBATCHITEM item;
        HRESULT expected;
    };
    const Case cases[] = {
        {"right of the destination", {13, 0, {0, 0, 4, 4}}, VXERR_OUTOFBOUNDS},
        {"above the destination", {0, -1, {0, 0, 4, 4}}, VXERR_OUTOFBOUNDS},
        {"outside the source", {0, 0, {6, 0, 10, 4}}, VXERR_OUTOFBOUNDS},
        {"empty", {0, 0, {2, 2, 2, 5}}, VXERR_OUTOFBOUNDS},
        {"reversed", {4, 4, {4, 4, 0, 0}}, VXERR_OUTOFBOUNDS},
        {"past the 32-bit range", {2147483600, 0, {0, 0, 4, 4}}, VXERR_OUTOFBOUNDS},
    };
    const Picture before = Snapshot(destination);
    for (const Case& c : cases)
        for (DWORD at = 0; at <= std::size(items); ++at) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << at);
            std::vector<VXBLTBATCHITEM> batch(std::begin(items), std::end(items));
            batch.insert(batch.begin() + at, c.item);
            for (DWORD flags : {DWORD(0), DWORD(VXBLTFAST_KEYSRC), DWORD(VXBLTFAST_OPACITY | VXBLTFAST_HUE)}) {
                _VXBLTFASTFX fx = {0, 100, 90, 0, 0};
                DWORD refused = 0;
                EXPECT_EQ(destination.BltFastBatch(&source, batch.data(), DWORD(batch.size()), flags, &fx, &refused),
                          c.expected);
                EXPECT_EQ(refused, at);
                ASSERT_EQ(Snapshot(destination), before);
            }
        }
}

// What holds for every item (the surfaces, the flags and the record) is
// refused at the first item that is not clipped away, as its call would be;
// a batch whose items are all clipped away succeeds whatever the state.
TEST_F(BatchCasesTest, RefusalsOfTheWholeBatchComeAtTheFirstVisibleItem)
{
    const Picture before = Snapshot(destination);
    RECT clip = {0, 0, 8, 8};
    ASSERT_EQ(destination.SetClipper(&clip), VX_OK);
    VXBLTBATCHITEM hiddenFirst[3] = {{20, 20, {0, 0, 4, 4}}, {2, 2, {0, 0, 4, 4}}, {-9, 0, {0, 0, 4, 4}}};
    _VXBLTFASTFX fx = {0, 256, 0, 0, 0};
    DWORD refused = 0;
    EXPECT_EQ(destination.BltFastBatch(&source, hiddenFirst, 3, VXBLTFAST_OPACITY, &fx, &refused), E_INVALIDARG);
    EXPECT_EQ(refused, 1u);
    EXPECT_EQ(destination.BltFastBatch(&source, hiddenFirst, 3, VXBLTFAST_OPACITY, nullptr, &refused), E_INVALIDARG);
    EXPECT_EQ(destination.BltFastBatch(&source, hiddenFirst, 3, VXBLTFAST_EFFECTOPACITY, &fx, &refused),
              E_INVALIDARG);

    VXBUFFERDESC desc;
    ASSERT_EQ(source.GetBuffer(&desc), VX_OK);
    EXPECT_EQ(destination.BltFastBatch(&source, hiddenFirst, 3, 0, nullptr, &refused), VXERR_LOCKEDSURFACES);
    EXPECT_EQ(refused, 1u);
    const VXBLTBATCHITEM allHidden[2] = {hiddenFirst[0], hiddenFirst[2]};
    EXPECT_EQ(destination.BltFastBatch(&source, allHidden, 2, 0, nullptr, &refused), VX_OK);
    EXPECT_EQ(refused, 2u);
    ASSERT_EQ(source.ReleaseBuffer(), VX_OK);

    CVexaSurface empty(&draw);
    EXPECT_EQ(destination.BltFastBatch(&empty, hiddenFirst, 3, 0, nullptr, &refused), VXERR_NOTINITIALIZED);
    ASSERT_EQ(display.SetDisplayMode(VXORIENTATION_90), VX_OK);
    EXPECT_EQ(destination.BltFastBatch(&source, hiddenFirst, 3, 0, nullptr, &refused), VXERR_UNSUPPORTED);
    EXPECT_EQ(Snapshot(destination), before);
}

TEST_F(BatchCasesTest, ArgumentsOfTheBatch)
{
    const Picture before = Snapshot(destination);
    DWORD refused = 77;
    EXPECT_EQ(destination.BltFastBatch(&source, nullptr, 0, 0, nullptr, &refused), VX_OK) << "empty batch";
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(destination.BltFastBatch(&source, items, 0, 0, nullptr, nullptr), VX_OK);
    EXPECT_EQ(destination.BltFastBatch(nullptr, items, 4, 0, nullptr, &refused), E_INVALIDARG);
    EXPECT_EQ(refused, 4u);
    EXPECT_EQ(destination.BltFastBatch(nullptr, nullptr, 0, 0, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(destination.BltFastBatch(&source, nullptr, 1, 0, nullptr, &refused), E_INVALIDARG);
    EXPECT_EQ(Snapshot(destination), before);

    // Without the index the batch draws all the same.
    EXPECT_EQ(destination.BltFastBatch(&source, items, 4, 0, nullptr, nullptr), VX_OK);
    EXPECT_NE(Snapshot(destination), before);
}

// The flat function is the method: the same pixels and the same results.
TEST_F(BatchCasesTest, FlatFunction)
{
    CVexaSurface copy(&draw);
    ASSERT_EQ(copy.CreateSurface(&destination), VX_OK);
    source.SetColorKey(0);
    DWORD refused = 0;
    ASSERT_EQ(CVexaSurface_BltFastBatch(&destination, &source, items, 4, VXBLTFAST_KEYSRC, nullptr, &refused), VX_OK);
    ASSERT_EQ(copy.BltFastBatch(&source, items, 4, VXBLTFAST_KEYSRC, nullptr, nullptr), VX_OK);
    EXPECT_EQ(Snapshot(destination), Snapshot(copy));
    VXBLTBATCHITEM outside = {16, 0, {0, 0, 1, 1}};
    EXPECT_EQ(CVexaSurface_BltFastBatch(&destination, &source, &outside, 1, 0, nullptr, &refused), VXERR_OUTOFBOUNDS);
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(CVexaSurface_BltFastBatch(nullptr, &source, items, 4, 0, nullptr, &refused), E_INVALIDARG);
}

}  // namespace
