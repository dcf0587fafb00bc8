// What the tests of the vector rows share: a fixture that runs a test at one
// vector kernel level, the opacity classes, and a whole operation drawn at
// the scalar level and at a vector level from the same memory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "VexaPlatform.h"
#include "render/kernels/simd/vector_kernels.h"
#include "support/drawing.h"

namespace vexa {

// Names the level in the messages of the tests that take it as a parameter.
inline void PrintTo(KernelLevel level, std::ostream* out) { *out << "kernel level " << DWORD(level); }

}  // namespace vexa

namespace vexa::test {

// Every opacity class: 1..7 blend with factor 0, 8 the smallest factor, 128
// the half, 255 opaque, the others blends.
inline constexpr DWORD kOpacities[] = {1, 7, 8, 128, 200, 254, 255};

// The colour key of the row tests.
inline constexpr WORD kKey = 0x1234;

// Source pixels of a row: no key, scattered keys, keys throughout, or a run
// of keys long enough to cover whole registers between unkeyed pixels.
enum class KeyPattern { kNone, kScattered, kAll, kRun };
inline constexpr KeyPattern kKeyPatterns[] = {KeyPattern::kNone, KeyPattern::kScattered, KeyPattern::kAll,
                                       KeyPattern::kRun};

inline WORD SourcePixel(KeyPattern pattern, int i, std::mt19937& random, WORD mask)
{
    const bool keyed = pattern == KeyPattern::kAll || (pattern == KeyPattern::kScattered && random() % 3 == 0) ||
                       (pattern == KeyPattern::kRun && i >= 3 && i < 3 + 35);
    const WORD value = WORD(random() & mask);
    return keyed ? kKey : value == kKey ? WORD(value ^ 1) : value;
}

inline std::string LevelName(KernelLevel level)
{
    switch (level) {
    case KernelLevel::kScalar: return "Scalar";
    case KernelLevel::kSse2: return "Sse2";
    case KernelLevel::kAvx2: return "Avx2";
    case KernelLevel::kNeon: return "Neon";
    }
    return "Level" + std::to_string(DWORD(level));
}

// Every kernel level this build and processor offer, the scalar one first.
inline std::vector<KernelLevel> OfferedKernelLevels()
{
    std::vector<KernelLevel> levels;
    for (KernelLevel level : {KernelLevel::kScalar, KernelLevel::kSse2, KernelLevel::kAvx2, KernelLevel::kNeon})
        if (OffersKernelLevel(level)) levels.push_back(level);
    return levels;
}

inline OpacityMode ModeOf(DWORD opacity)
{
    Opacity decoded;
    EXPECT_EQ(DecodeOpacity(opacity, decoded), VX_OK);
    return decoded.mode;
}

// A vector level for the length of one test: skipped with a message where
// this processor or build lacks it; the best level is restored afterwards.
class VectorLevelTest : public DrawingTest, public ::testing::WithParamInterface<KernelLevel> {
protected:
    void SetUp() override
    {
        if (!OffersKernelLevel(GetParam()))
            GTEST_SKIP() << LevelName(GetParam()) << " is not offered by this processor or build";
        ASSERT_EQ(SetKernelLevel(GetParam()), VX_OK);
        kernels = ActiveVectorKernels();
        ASSERT_NE(kernels, nullptr);
        ASSERT_EQ(kernels->level, GetParam());
    }
    void TearDown() override { SetKernelLevel(BestKernelLevel()); }

    const VectorKernels* kernels = nullptr;
};

// Instantiates a suite derived from VectorLevelTest at every vector level.
#define VEXA_AT_EVERY_VECTOR_LEVEL(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Levels, Suite,                                                                 \
                             ::testing::Values(KernelLevel::kSse2, KernelLevel::kAvx2, KernelLevel::kNeon), \
                             [](const ::testing::TestParamInfo<KernelLevel>& info) {                        \
                                 return ::vexa::test::LevelName(info.param);                                \
                             })

// Every element of a surface's memory, padding included.
inline std::vector<WORD> Memory(CVexaSurface& surface)
{
    const VexaSurfaceInfo& info = InfoOf(surface);
    return std::vector<WORD>(info.pBuffer, info.pBuffer + info.dwBufferSize / sizeof(WORD));
}

inline void Restore(CVexaSurface& surface, const std::vector<WORD>& memory)
{
    std::copy(memory.begin(), memory.end(), InfoOf(surface).pBuffer);
}

// Draws once at the scalar level and once at `level` from the same memory:
// same result, same memory. Returns whether the call changed anything.
template <class Draw>
bool ExpectSameAsScalar(CVexaSurface& destination, KernelLevel level, Draw draw)
{
    const std::vector<WORD> before = Memory(destination);
    EXPECT_EQ(SetKernelLevel(KernelLevel::kScalar), VX_OK);
    const HRESULT scalarResult = draw();
    const std::vector<WORD> scalar = Memory(destination);
    Restore(destination, before);
    EXPECT_EQ(SetKernelLevel(level), VX_OK);
    EXPECT_EQ(draw(), scalarResult);
    const std::vector<WORD> vector = Memory(destination);
    EXPECT_TRUE(vector == scalar) << "the memory differs from the scalar level's";
    return scalar != before;
}

}  // namespace vexa::test
