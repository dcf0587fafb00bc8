// Exact a * b / c for 64-bit operands, on every target: the product is formed
// in 128 bits from 32-bit pieces and divided one bit at a time, so the
// references that use it hold for any operands where 32-bit compilers have
// no 128-bit integer type.
#pragma once

#include <cstdint>

namespace vexa::test {

struct Unsigned128 {
    uint64_t high, low;
};

inline Unsigned128 WideMultiply(uint64_t a, uint64_t b)
{
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t low = a0 * b0, cross1 = a0 * b1, cross2 = a1 * b0, high = a1 * b1;
    const uint64_t middle = (low >> 32) + (cross1 & 0xFFFFFFFFu) + (cross2 & 0xFFFFFFFFu);
    return {high + (cross1 >> 32) + (cross2 >> 32) + (middle >> 32), (middle << 32) | (low & 0xFFFFFFFFu)};
}

// n / d truncated, for a quotient below 2^64 and d > 0.
inline uint64_t WideDivide(Unsigned128 n, uint64_t d)
{
    uint64_t quotient = 0, remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const uint64_t next = bit >= 64 ? n.high >> (bit - 64) & 1 : n.low >> bit & 1;
        // The remainder stays below d, so doubling it overflows at most into
        // a 65th bit, and then it is certainly at least d.
        const bool carry = remainder >> 63;
        remainder = remainder << 1 | next;
        quotient <<= 1;
        if (carry || remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    return quotient;
}

// a * b / c truncated toward zero, as 128-bit arithmetic gives it; the
// quotient must fit in 64 bits and c must not be 0.
inline int64_t MulDivTruncated(int64_t a, int64_t b, int64_t c)
{
    auto magnitude = [](int64_t v) { return v < 0 ? 0 - uint64_t(v) : uint64_t(v); };
    const uint64_t quotient = WideDivide(WideMultiply(magnitude(a), magnitude(b)), magnitude(c));
    const bool negative = ((a < 0) != (b < 0)) != (c < 0);
    return int64_t(negative ? 0 - quotient : quotient);
}

}  // namespace vexa::test
