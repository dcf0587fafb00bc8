// Eight pixels in a 128-bit register: the lanes of sse2.cpp, and of the short
// ends of avx2.cpp's rows. Defined in an anonymous namespace so that each
// source including it gets its own copy, compiled for its instruction set
// (pixel_lanes.h says why).
#pragma once

#include <emmintrin.h>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/x86_string_store.h"
#include "vexadraw/types.h"

namespace vexa::simd {
namespace {

struct Sse2Lanes {
    using Reg = __m128i;
    static constexpr LONG kPixels = 8;

    VX_ALWAYS_INLINE static Reg Load(const WORD* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    VX_ALWAYS_INLINE static void Store(WORD* p, Reg v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    VX_ALWAYS_INLINE static Reg Splat(DWORD v) { return _mm_set1_epi16(static_cast<short>(static_cast<WORD>(v))); }

    VX_ALWAYS_INLINE static Reg And(Reg a, Reg b) { return _mm_and_si128(a, b); }
    VX_ALWAYS_INLINE static Reg Or(Reg a, Reg b) { return _mm_or_si128(a, b); }
    VX_ALWAYS_INLINE static Reg Add(Reg a, Reg b) { return _mm_add_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg Sub(Reg a, Reg b) { return _mm_sub_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg MulLow(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg MulHigh(Reg a, Reg b) { return _mm_mulhi_epi16(a, b); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftLeft(Reg a) { return _mm_slli_epi16(a, kBits); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRight(Reg a) { return _mm_srli_epi16(a, kBits); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRightSigned(Reg a) { return _mm_srai_epi16(a, kBits); }

    VX_ALWAYS_INLINE static Reg Equal(Reg a, Reg b) { return _mm_cmpeq_epi16(a, b); }
    VX_ALWAYS_INLINE static bool AllSet(Reg mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
    VX_ALWAYS_INLINE static bool NoneSet(Reg mask) { return _mm_movemask_epi8(mask) == 0; }
    // Per lane: ifSet where mask is all ones, ifClear where it is zero.
    VX_ALWAYS_INLINE static Reg Select(Reg mask, Reg ifSet, Reg ifClear)
    {
        return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
    }

    // Signed lanes compared and limited.
    VX_ALWAYS_INLINE static Reg Less(Reg a, Reg b) { return _mm_cmplt_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg Min(Reg a, Reg b) { return _mm_min_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg Max(Reg a, Reg b) { return _mm_max_epi16(a, b); }
    // The high half of the product of unsigned lanes.
    VX_ALWAYS_INLINE static Reg MulHighUnsigned(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }

    // Products that need 32 bits: the lanes of a and b interleaved into
    // pairs (a's lane first) from the low or the high half of the register,
    // each pair multiplied by a pair of factors and summed into a 32-bit
    // element, shifted, and the elements of the two halves narrowed back to
    // 16-bit lanes in their first order.
    VX_ALWAYS_INLINE static Reg SplatPair(LONG first, LONG second)
    {
        return _mm_set1_epi32(static_cast<int>(DWORD(second) << 16 | (DWORD(first) & 0xFFFF)));
    }
    VX_ALWAYS_INLINE static Reg InterleaveLow(Reg a, Reg b) { return _mm_unpacklo_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg InterleaveHigh(Reg a, Reg b) { return _mm_unpackhi_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg MulAddPairs(Reg pairs, Reg factors) { return _mm_madd_epi16(pairs, factors); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRightSigned32(Reg a) { return _mm_srai_epi32(a, kBits); }
    VX_ALWAYS_INLINE static Reg NarrowSigned(Reg low, Reg high) { return _mm_packs_epi32(low, high); }

    // Lane l from sample(l), a pixel as an int. The lanes are inserted one
    // by one: on the processors measured, faster than gathering 32-bit
    // elements, and nothing is read but the samples.
    template <class Sample>
    VX_ALWAYS_INLINE static Reg Insert(Sample sample)
    {
        Reg lanes = _mm_cvtsi32_si128(sample(0));
        lanes = _mm_insert_epi16(lanes, sample(1), 1);
        lanes = _mm_insert_epi16(lanes, sample(2), 2);
        lanes = _mm_insert_epi16(lanes, sample(3), 3);
        lanes = _mm_insert_epi16(lanes, sample(4), 4);
        lanes = _mm_insert_epi16(lanes, sample(5), 5);
        lanes = _mm_insert_epi16(lanes, sample(6), 6);
        return _mm_insert_epi16(lanes, sample(7), 7);
    }
    // Lanes 2k and 2k + 1 from pixel k of p, or of the kPixels / 2 pixels
    // in reverse order (kReversed); reads those pixels only.
    template <bool kReversed>
    VX_ALWAYS_INLINE static Reg LoadDoubled(const WORD* p)
    {
        Reg four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        if constexpr (kReversed) four = _mm_shufflelo_epi16(four, _MM_SHUFFLE(0, 1, 2, 3));
        return _mm_unpacklo_epi16(four, four);
    }

    VX_ALWAYS_INLINE static WORD* StoreString(WORD* p, const WORD* last, WORD color)
    {
        return StoreWordString(p, last, color);
    }
};

}  // namespace
}  // namespace vexa::simd
