// Single-precision arithmetic that rounds every step to single precision,
// also where the compiler evaluates floats in wider registers (the x87 unit
// of 32-bit x86 keeps 64 bits of mantissa, and C++ compilers there round
// only when a value goes to memory). Each step is exact and then rounded
// once, or rounded to the wider format first, which for a sum, product or
// quotient gives the same single-precision result.
#pragma once

#include <cstdint>

namespace vexa {

// x rounded to single precision.
inline float Single(float x)
{
#if __FLT_EVAL_METHOD__ != 0
    const volatile float stored = x;
    return stored;
#else
    return x;
#endif
}

inline float SingleOf(int64_t n) { return Single(static_cast<float>(n)); }
inline float SingleSum(float a, float b) { return Single(a + b); }
inline float SingleProduct(float a, float b) { return Single(a * b); }
inline float SingleQuotient(float a, float b) { return Single(a / b); }

}  // namespace vexa
