#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in the build type a user
# gets by default (RelWithDebInfo) in build/bench-<type>, runs the workloads
# that VexaDraw shares with SDL2, SDL2_gfx and pixman (5 repetitions,
# medians) and prints a table of megapixels per second with VexaDraw's ratio
# to the best peer and to memcpy / memset.
#
#   scripts/bench.sh [FILTER [BENCHMARK-ARGUMENTS...]]
#
# FILTER is a Google Benchmark regular expression over the names
# "<workload>/<library>" (default: every comparison, '/'); the arguments after
# it go to the benchmark binary, e.g. --kernel_level=0 for the scalar kernels.
# BUILD_TYPE sets another CMake build type (Release, say); CPU pins the run to
# that processor with taskset; JOBS sets the build's parallelism (default:
# every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

filter=${1:-/}
if [ $# -gt 0 ]; then shift; fi
build_type=${BUILD_TYPE:-RelWithDebInfo}
build=build/bench-${build_type,,}
results=$build/comparison.json
pin=()
if [ -n "${CPU:-}" ]; then pin=(taskset -c "$CPU"); fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DVEXADRAW_BUILD_BENCHMARKS=ON \
    -DVEXADRAW_BUILD_TESTS=OFF -DVEXADRAW_BUILD_EXAMPLES=OFF -DVEXADRAW_BUILD_TOOLS=OFF \
    -DVEXADRAW_PACKAGING_TEST=OFF >/dev/null
cmake --build "$build" --target vexadraw_bench -j "${JOBS:-$(nproc)}"

echo "running the benchmarks matching '$filter' (results in $results)" >&2
"${pin[@]}" "$build/bench/vexadraw_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=json "$@" >"$results"

echo
echo "$(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc --all) cores${CPU:+, pinned to processor $CPU}," \
    "$(date -u +%Y-%m-%d); build type $build_type"
echo "$(pkg-config --modversion sdl2 2>/dev/null | sed 's/^/SDL2 /')" \
    "$(pkg-config --modversion SDL2_gfx 2>/dev/null | sed 's/^/SDL2_gfx /')" \
    "$(pkg-config --modversion pixman-1 2>/dev/null | sed 's/^/pixman /')"
echo
python3 - "$results" <<'EOF'
import json
import sys

# Library columns in this order; memcpy and memset share the limit column.
# SDL2 RLE draws whole-surface sprites, its run-length fast path; SDL2 RLE
# sheet the same sprites as sub-rectangles of their sheet.
COLUMNS = [("limit", "memcpy / memset"), ("sdl", "SDL2"), ("sdl_rle", "SDL2 RLE"),
           ("sdl_rle_sheet", "SDL2 RLE sheet"), ("sdl_gfx", "SDL2_gfx"), ("pixman", "pixman")]
LIMITS = {"memcpy", "memset"}

with open(sys.argv[1]) as file:
    report = json.load(file)
print(f"kernel level {report['context'].get('kernel_level', '?')}; Mpx/s, medians of 5 runs")
print()

# Medians when the run was repeated, the single result otherwise.
entries = report["benchmarks"]
medians = [e for e in entries if e.get("aggregate_name") == "median"]
chosen = medians if medians else [e for e in entries if e.get("run_type", "iteration") == "iteration"]

workloads = {}  # workload -> {library: Mpx/s or None when it failed}
for entry in chosen:
    name = entry.get("run_name", entry["name"])
    if "/" not in name:
        continue
    workload, library = name.split("/", 1)
    value = None if entry.get("error_occurred") else entry.get("Mpx/s")
    workloads.setdefault(workload, {})["limit" if library in LIMITS else library] = value

def figure(value):
    if value is None:
        return "failed"
    return f"{value:,.0f}" if value >= 100 else f"{value:.1f}"

def ratio(ours, theirs):
    return f"{ours / theirs:.2f}" if ours and theirs else ""

shown = [(key, title) for key, title in COLUMNS if any(key in runs for runs in workloads.values())]
print("| workload | " + " | ".join(title for _, title in shown) + " | VexaDraw | x best peer | x limit |")
print("|---" * (len(shown) + 4) + "|")
for workload, runs in workloads.items():
    peers = [runs[key] for key, _ in shown if key != "limit" and runs.get(key)]
    best = max(peers) if peers else None
    ours = [library for library in runs if library.startswith("vexa")] or [None]
    for library in ours:
        label = workload if library in ("vexa", None) else f"{workload} ({library[len('vexa_'):]})"
        value = runs.get(library) if library else None
        cells = [figure(runs[key]) if key in runs else "" for key, _ in shown]
        print(f"| {label} | " + " | ".join(cells) +
              f" | {figure(value) if library else ''} | {ratio(value, best)} | {ratio(value, runs.get('limit'))} |")
EOF
