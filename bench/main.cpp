// The benchmark binary's entry point. --kernel_level=N forces the drawing
// kernels to level N (0 scalar, 1 SSE2, 2 AVX2) before any benchmark runs;
// without it they run at the best level of the processor. Every other
// argument goes to Google Benchmark. The comparisons with the other libraries
// are registered here, once every file has enlisted its runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <VexaDraw.h>
#include <VexaPlatform.h>

#include "comparison.h"

int main(int argc, char** argv)
{
    static constexpr char kLevelFlag[] = "--kernel_level=";
    constexpr size_t kLevelFlagLength = sizeof kLevelFlag - 1;
    const DWORD best = VexaGetKernelLevel();
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kLevelFlag, kLevelFlagLength) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        const char* digits = argv[i] + kLevelFlagLength;
        char* end = nullptr;
        const unsigned long level = std::strtoul(digits, &end, 10);
        if (*digits == '\0' || *end != '\0' || level != DWORD(level) || FAILED(VexaSetKernelLevel(DWORD(level)))) {
            std::fprintf(stderr,
                         "%s: not a level this processor and build offer: 0 (scalar), %u (the best) and the levels "
                         "of the same instruction set below it\n",
                         argv[i], best);
            return 1;
        }
    }
    argv[kept] = nullptr;
    argc = kept;
    benchmark::AddCustomContext("kernel_level", std::to_string(VexaGetKernelLevel()));
    vexa::bench::RegisterComparisons();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
