#include <gtest/gtest.h>

#include <cstdint>

#include "support/wide_math.h"

namespace {

// The wide reference against quotients worked out by hand: products far
// beyond 64 bits, every sign combination and the ends of the range.
TEST(WideMath, MulDivTruncatesTheExactProduct)
{
    const struct {
        int64_t a, b, c, quotient;
    } cases[] = {
        {INT64_MAX, INT64_MAX, INT64_MAX, INT64_MAX},
        {INT64_MIN, INT64_MIN + 1, INT64_MIN, INT64_MIN + 1},
        {INT64_MIN, 1000, 1000000000, -9223372036854},
        {INT64_MIN, -1, -1, INT64_MIN},
        {1099511627779, 1099511627781, 8589934593, 140737488339968},
        {-7, 1000, 3000, -2},
        {3, -5, 2, -7},
        {-3, -5, -2, -7},
        {0, -5, -2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vexa::test::MulDivTruncated(c.a, c.b, c.c), c.quotient) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
