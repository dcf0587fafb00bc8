#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, runs each for the given number of
# seconds (default 60) starting from its committed seed corpus, several at
# once (one per core, up to half the cores), and prints per target its
# executions, coverage and crashes. Then runs the long random run of the unit
# tests for as long under AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer. Exits non-zero when anything crashed or failed.
#   scripts/fuzz.sh [seconds]
# VEXADRAW_JOBS limits the build jobs and VEXADRAW_FUZZ_PARALLEL the fuzzers
# run at once on a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds=${1:-60}
targets=(image_bmp image_png picture archive font draw truetype)
cores=${VEXADRAW_JOBS:-$(nproc)}
half=$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))
parallel=${VEXADRAW_FUZZ_PARALLEL:-$half}
out=build/fuzz/runs
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

echo "== fuzz build"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVEXADRAW_BUILD_FUZZERS=ON \
    -DVEXADRAW_BUILD_TESTS=OFF -DVEXADRAW_BUILD_TOOLS=OFF -DVEXADRAW_BUILD_EXAMPLES=OFF \
    -DVEXADRAW_PACKAGING_TEST=OFF >/dev/null
cmake --build build/fuzz -j "$cores" --target "${targets[@]/#/fuzz_}"

# Each run grows its own copy of the corpus, so the committed seeds stay as they are.
run_target() {
    local target=$1
    rm -rf "$out/$target"
    mkdir -p "$out/$target/corpus" "$out/$target/artifacts"
    cp fuzz/corpus/"$target"/* "$out/$target/corpus/"
    build/fuzz/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
        -rss_limit_mb=1536 -artifact_prefix="$out/$target/artifacts/" "$out/$target/corpus" \
        >"$out/$target/log" 2>&1 || true
}

echo "== fuzzing ${#targets[@]} targets for ${seconds} s each, $parallel at a time"
running=0
for target in "${targets[@]}"; do
    run_target "$target" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-10s %14s %10s %8s\n' target executions coverage crashes
for target in "${targets[@]}"; do
    log="$out/$target/log"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(tr '\r' '\n' <"$log" | sed -n 's/^#[0-9]*[[:space:]].*cov: \([0-9]*\).*/\1/p' | tail -1)
    crashes=$(find "$out/$target/artifacts" -type f | wc -l)
    printf '%-10s %14s %10s %8s\n' "$target" "${executions:-?}" "${coverage:-?}" "$crashes"
    if [ "$crashes" -ne 0 ] || [ -z "$executions" ]; then
        failed=1
        echo "   see $log and $out/$target/artifacts/" >&2
    fi
done

echo "== long random run for ${seconds} s (sanitizer build)"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXADRAW_SANITIZE=ON \
    -DVEXADRAW_BUILD_TESTS=ON -DVEXADRAW_BUILD_EXAMPLES=ON -DVEXADRAW_BUILD_BENCHMARKS=OFF \
    -DVEXADRAW_PACKAGING_TEST=OFF >/dev/null
cmake --build build/sanitize -j "$cores" --target vexadraw_unit
if ! VEXADRAW_LONG_RUN="$seconds" build/sanitize/tests/vexadraw_unit --gtest_filter='LongRandomRun.*'; then
    failed=1
fi
exit "$failed"
