/*
 * Picks the vector tables that drawing runs on and lets a caller replace them. The state is one
 * atomic pointer to a constant table, where null stands for the scalar level, so the active level
 * is read back from the table itself. Detection runs once and seeds that pointer at its first use;
 * a forced level passes the check against the detected one before it is stored.
 */
#include "render/kernels/simd/kernel_level.h"

#include <atomic>

#if VEXADRAW_ARM_KERNELS && !defined(__aarch64__)
#include <sys/auxv.h>
#endif

#include "render/kernels/simd/vector_kernels.h"

namespace vexa {

namespace {

KernelLevel DetectBestLevel()
{
#if VEXADRAW_X86_KERNELS
    // Fills the processor data that the checks below read, in case this runs from a static
    // constructor ahead of the runtime's own setup.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return KernelLevel::kAvx2;
#if defined(__x86_64__)
    return KernelLevel::kSse2;  // part of every x86-64 processor
#else
    return __builtin_cpu_supports("sse2") ? KernelLevel::kSse2 : KernelLevel::kScalar;
#endif
#elif VEXADRAW_ARM_KERNELS && defined(__aarch64__)
    return KernelLevel::kNeon;  // part of every 64-bit ARM processor
#elif VEXADRAW_ARM_KERNELS
    // 32-bit ARM: the kernel reports NEON among the processor's features.
    return getauxval(AT_HWCAP) & HWCAP_ARM_NEON ? KernelLevel::kNeon : KernelLevel::kScalar;
#else
    return KernelLevel::kScalar;
#endif
}

const VectorKernels* VectorKernelsOf([[maybe_unused]] KernelLevel level)
{
#if VEXADRAW_X86_KERNELS
    switch (level) {
    case KernelLevel::kSse2: return &kSse2Kernels;
    case KernelLevel::kAvx2: return &kAvx2Kernels;
    default: break;
    }
#elif VEXADRAW_ARM_KERNELS
    if (level == KernelLevel::kNeon) return &kNeonKernels;
#endif
    return nullptr;
}

// The tables drawing uses, those of the best level until one is forced.
std::atomic<const VectorKernels*>& ActiveTables()
{
    // A function-local static is initialized at first use, even when several threads arrive
    // together.
    static std::atomic<const VectorKernels*> active{VectorKernelsOf(BestKernelLevel())};
    return active;
}

}  // namespace

KernelLevel BestKernelLevel()
{
    static const KernelLevel best = DetectBestLevel();
    return best;
}

bool OffersKernelLevel(KernelLevel level)
{
    const KernelLevel best = BestKernelLevel();
    switch (level) {
    case KernelLevel::kScalar: return true;
    case KernelLevel::kSse2: return best == KernelLevel::kSse2 || best == KernelLevel::kAvx2;
    case KernelLevel::kAvx2:
    case KernelLevel::kNeon: return best == level;
    }
    // Reached by numbers outside the enum, which VexaSetKernelLevel casts unchecked;
    // SetKernelLevel then returns E_INVALIDARG.
    return false;
}

const VectorKernels* ActiveVectorKernels() { return ActiveTables().load(std::memory_order_relaxed); }

KernelLevel ActiveKernelLevel()
{
    const VectorKernels* tables = ActiveVectorKernels();
    return tables ? tables->level : KernelLevel::kScalar;
}

HRESULT SetKernelLevel(KernelLevel level)
{
    if (!OffersKernelLevel(level)) return E_INVALIDARG;
    // Relaxed order suffices because only the pointer changes, never a table; an operation that
    // already loaded the old pointer finishes with it.
    ActiveTables().store(VectorKernelsOf(level), std::memory_order_relaxed);
    return VX_OK;
}

}  // namespace vexa

HRESULT VexaSetKernelLevel(DWORD dwLevel) { return vexa::SetKernelLevel(vexa::KernelLevel(dwLevel)); }

DWORD VexaGetKernelLevel(void) { return DWORD(vexa::ActiveKernelLevel()); }
