// The keyed run rows of the AVX2 level, the only part of the runs compiled
// for that instruction set: called only at that level, where the processor
// has it.
#include <immintrin.h>

#include "render/kernels/key_run_rows.h"

namespace {

// A block of one register, moved whole: a plain 32-byte copy may be split in
// two by the compiler's tuning.
struct Avx2Block {
    VX_ALWAYS_INLINE void operator()(WORD* d, const WORD* s) const
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
    }
};

}  // namespace

void vexa::KeyRunRowsAvx2(const KeyRunWalk& walk)
{
    KeyRunRows(walk, FewestMoves<16, Avx2Block>{});
}
