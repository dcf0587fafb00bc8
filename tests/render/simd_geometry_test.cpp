// The vector rows of the gradient kernels at every level against the scalar
// rows, in the same binary: every row form and opacity class at widths 0 to
// 33 and a few longer ones, at both start alignments, with guard pixels and
// tables exactly as long as they must be.
#include <gtest/gtest.h>

#include <random>
#include <type_traits>
#include <vector>

#include "render/kernels/opacity_dispatch.h"
#include "render/pixel_reference.h"
#include "render/vector_level_test.h"

namespace {

using namespace vexa;
using namespace vexa::test;

class GeometryLevelTest : public VectorLevelTest {};

VEXA_AT_EVERY_VECTOR_LEVEL(GeometryLevelTest);

constexpr LONG kWidths[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,  18,
                            19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 47, 64, 100, 643};
constexpr LONG kGradientRows = 4;  // both row parities, twice
constexpr LONG kGuard = 3;

template <class Format, bool kAlongRows, bool kDither, OpacityMode kMode>
void CheckGradientForm(const FormatVectors& vectors, DWORD opacity, std::mt19937& random)
{
    constexpr DWORD kMask = std::is_same_v<Format, CVexaDisplay555> ? 0x7FFF : 0xFFFF;
    const GradientVectorsFn rowVectors =
        vectors.geometry.gradient[GradientFormIndex<kAlongRows, kDither>()][ModeColumn(kMode)];
    ASSERT_NE(rowVectors, nullptr);
    for (DWORD shift : {0u, 1u, 2u, 5u, 31u})
        for (LONG width : kWidths)
            for (LONG offset = 0; offset < 2; ++offset) {
                // An even stride keeps every row at the alignment of the first.
                const LONG stride = width + 2 * kGuard + 2;
                std::vector<WORD> expected(size_t(stride * kGradientRows + 2 * kGuard));
                for (WORD& pixel : expected) pixel = WORD(random());
                std::vector<WORD> actual = expected;
                std::vector<WORD> table(kAlongRows ? size_t(std::max<LONG>(width, 1)) : size_t(kGradientRows));
                for (WORD& entry : table) entry = WORD(random() & kMask);
                GradientParams params{table.data(), DWORD(table.size()), shift, opacity};
                const Extent extent{width, kGradientRows};
                GradientRows<Format, kAlongRows, kDither, kMode>::Run({expected.data() + kGuard + offset, stride},
                                                                      extent, params);
                params.rowVectors = rowVectors;
                GradientRows<Format, kAlongRows, kDither, kMode>::Run({actual.data() + kGuard + offset, stride},
                                                                      extent, params);
                ASSERT_EQ(actual, expected) << "along " << kAlongRows << " dither " << kDither << " opacity "
                                            << opacity << " shift " << shift << " width " << width << " offset "
                                            << offset;
            }
}

template <class Format>
void CheckGradientRowsOfFormat(const FormatVectors& vectors)
{
    std::mt19937 random(kSeed);
    for (DWORD opacity : kOpacities)
        WithDrawingMode(ModeOf(opacity), [&](auto kMode) {
            CheckGradientForm<Format, false, true, kMode()>(vectors, opacity, random);
            CheckGradientForm<Format, true, false, kMode()>(vectors, opacity, random);
            CheckGradientForm<Format, true, true, kMode()>(vectors, opacity, random);
        });
}

TEST_P(GeometryLevelTest, GradientRowsMatchTheScalarRowsAtEveryWidthAndAlignment)
{
    ASSERT_NO_FATAL_FAILURE(CheckGradientRowsOfFormat<CVexaDisplay555>(kernels->format555));
    ASSERT_NO_FATAL_FAILURE(CheckGradientRowsOfFormat<CVexaDisplay565>(kernels->format565));
}

}  // namespace
