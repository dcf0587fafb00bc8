/*
 * Keeps the choice of vector rows as one atomic pointer to a table, with null meaning scalar. The
 * reported level is read back through that same pointer, so it cannot disagree with the rows in
 * use. Detection caps what may be forced.
 */
#include "render/kernels/simd/kernel_level.h"

#include <atomic>

#include "render/kernels/simd/vector_kernels.h"

namespace vexa {

namespace {

KernelLevel DetectBestLevel()
{
#if VEXADRAW_X86_KERNELS
    // Fills in the processor data the next test reads, in case this runs from a static initialiser
    // ahead of the runtime's own setup.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) return KernelLevel::kAvx2;
    return KernelLevel::kSse2;  // part of every x86-64 processor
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
#endif
    return nullptr;
}

// The tables drawing uses, those of the best level until one is forced.
std::atomic<const VectorKernels*>& ActiveTables()
{
    // Initialised on first use, so a level forced before any drawing still overwrites the detected
    // one.
    static std::atomic<const VectorKernels*> active{VectorKernelsOf(BestKernelLevel())};
    return active;
}

}  // namespace

KernelLevel BestKernelLevel()
{
    static const KernelLevel best = DetectBestLevel();
    return best;
}

const VectorKernels* ActiveVectorKernels() { return ActiveTables().load(std::memory_order_relaxed); }

KernelLevel ActiveKernelLevel()
{
    const VectorKernels* tables = ActiveVectorKernels();
    return tables ? tables->level : KernelLevel::kScalar;
}

HRESULT SetKernelLevel(KernelLevel level)
{
    // Relies on level numbers rising with capability; the unsigned comparison also refuses huge
    // values such as 0xFFFFFFFF, which VexaSetKernelLevel casts without checking.
    if (DWORD(level) > DWORD(BestKernelLevel())) return E_INVALIDARG;
    ActiveTables().store(VectorKernelsOf(level), std::memory_order_relaxed);
    return VX_OK;
}

}  // namespace vexa

HRESULT VexaSetKernelLevel(DWORD dwLevel) { return vexa::SetKernelLevel(vexa::KernelLevel(dwLevel)); }

DWORD VexaGetKernelLevel(void) { return DWORD(vexa::ActiveKernelLevel()); }
