// Sixteen pixels in a 256-bit register, the lanes of avx2.cpp. Defined in an
// anonymous namespace for the reason pixel_lanes.h gives.
#pragma once

#include <immintrin.h>

#include "render/kernels/always_inline.h"
#include "render/kernels/simd/sse2_lanes.h"
#include "render/kernels/simd/x86_string_store.h"
#include "vexadraw/types.h"

namespace vexa::simd {
namespace {

struct Avx2Lanes {
    using Reg = __m256i;
    static constexpr LONG kPixels = 16;

    VX_ALWAYS_INLINE static Reg Load(const WORD* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    VX_ALWAYS_INLINE static void Store(WORD* p, Reg v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    VX_ALWAYS_INLINE static Reg Splat(DWORD v) { return _mm256_set1_epi16(static_cast<short>(static_cast<WORD>(v))); }

    VX_ALWAYS_INLINE static Reg And(Reg a, Reg b) { return _mm256_and_si256(a, b); }
    VX_ALWAYS_INLINE static Reg Or(Reg a, Reg b) { return _mm256_or_si256(a, b); }
    VX_ALWAYS_INLINE static Reg Add(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg Sub(Reg a, Reg b) { return _mm256_sub_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg MulLow(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg MulHigh(Reg a, Reg b) { return _mm256_mulhi_epi16(a, b); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftLeft(Reg a) { return _mm256_slli_epi16(a, kBits); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRight(Reg a) { return _mm256_srli_epi16(a, kBits); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRightSigned(Reg a) { return _mm256_srai_epi16(a, kBits); }

    VX_ALWAYS_INLINE static Reg Equal(Reg a, Reg b) { return _mm256_cmpeq_epi16(a, b); }
    VX_ALWAYS_INLINE static bool AllSet(Reg mask) { return _mm256_movemask_epi8(mask) == -1; }
    VX_ALWAYS_INLINE static bool NoneSet(Reg mask) { return _mm256_testz_si256(mask, mask) != 0; }
    // Per lane: ifSet where mask is all ones, ifClear where it is zero.
    VX_ALWAYS_INLINE static Reg Select(Reg mask, Reg ifSet, Reg ifClear)
    {
        return _mm256_blendv_epi8(ifClear, ifSet, mask);
    }

    // Signed lanes compared and limited.
    VX_ALWAYS_INLINE static Reg Less(Reg a, Reg b) { return _mm256_cmpgt_epi16(b, a); }
    VX_ALWAYS_INLINE static Reg Min(Reg a, Reg b) { return _mm256_min_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg Max(Reg a, Reg b) { return _mm256_max_epi16(a, b); }
    // The high half of the product of unsigned lanes.
    VX_ALWAYS_INLINE static Reg MulHighUnsigned(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }

    // Products that need 32 bits, as in sse2_lanes.h. Interleaving and
    // narrowing work within each 128-bit half of the register, so the two
    // undo each other and the lanes come back in their first order.
    VX_ALWAYS_INLINE static Reg SplatPair(LONG first, LONG second)
    {
        return _mm256_set1_epi32(static_cast<int>(DWORD(second) << 16 | (DWORD(first) & 0xFFFF)));
    }
    VX_ALWAYS_INLINE static Reg InterleaveLow(Reg a, Reg b) { return _mm256_unpacklo_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg InterleaveHigh(Reg a, Reg b) { return _mm256_unpackhi_epi16(a, b); }
    VX_ALWAYS_INLINE static Reg MulAddPairs(Reg pairs, Reg factors) { return _mm256_madd_epi16(pairs, factors); }
    template <int kBits>
    VX_ALWAYS_INLINE static Reg ShiftRightSigned32(Reg a) { return _mm256_srai_epi32(a, kBits); }
    VX_ALWAYS_INLINE static Reg NarrowSigned(Reg low, Reg high) { return _mm256_packs_epi32(low, high); }

    // Lane l from sample(l), each half inserted as Sse2Lanes inserts it.
    template <class Sample>
    VX_ALWAYS_INLINE static Reg Insert(Sample sample)
    {
        const __m128i low = Sse2Lanes::Insert(sample);
        const __m128i high = Sse2Lanes::Insert([&](int l) { return sample(l + 8); });
        return _mm256_set_m128i(high, low);
    }
    // As in sse2_lanes.h: lanes 2k and 2k + 1 from pixel k of p, or of the
    // eight pixels in reverse order.
    template <bool kReversed>
    VX_ALWAYS_INLINE static Reg LoadDoubled(const WORD* p)
    {
        __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if constexpr (kReversed) {
            eight = _mm_shuffle_epi32(eight, _MM_SHUFFLE(1, 0, 3, 2));
            eight = _mm_shufflehi_epi16(_mm_shufflelo_epi16(eight, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
        }
        return _mm256_set_m128i(_mm_unpackhi_epi16(eight, eight), _mm_unpacklo_epi16(eight, eight));
    }

    VX_ALWAYS_INLINE static WORD* StoreString(WORD* p, const WORD* last, WORD color)
    {
        return StoreWordString(p, last, color);
    }
};

}  // namespace
}  // namespace vexa::simd
