#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks in the build type a user
# gets by default (RelWithDebInfo) in build/bench-<type>, runs the workloads
# that VexaDraw shares with SDL2, SDL2_gfx and pixman (5 runs, medians) and
# prints a table of megapixels per second with VexaDraw's ratio to the best
# peer and to memcpy / memset, each the median of the runs' own ratios.
#
#   scripts/bench.sh [FILTER [BENCHMARK-ARGUMENTS...]]
#
# FILTER is a Google Benchmark regular expression over the names
# "<workload>/<library>" (default: every comparison, '/'); the arguments after
# it go to the benchmark binary, e.g. --kernel_level=0 for the scalar kernels.
# BUILD_TYPE sets another CMake build type (Release, say); RUNS the number of
# runs, each its own process (default 5); CPU pins the runs to that processor
# with taskset; JOBS sets the build's parallelism (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

filter=${1:-/}
if [ $# -gt 0 ]; then shift; fi
build_type=${BUILD_TYPE:-RelWithDebInfo}
build=build/bench-${build_type,,}
runs=${RUNS:-5}
pin=()
if [ -n "${CPU:-}" ]; then pin=(taskset -c "$CPU"); fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DVEXADRAW_BUILD_BENCHMARKS=ON \
    -DVEXADRAW_BUILD_TESTS=OFF -DVEXADRAW_BUILD_EXAMPLES=OFF -DVEXADRAW_BUILD_TOOLS=OFF \
    -DVEXADRAW_PACKAGING_TEST=OFF >/dev/null
cmake --build "$build" --target vexadraw_bench -j "${JOBS:-$(nproc)}"

# Separate processes rather than repetitions in one: where a process's
# memory lands can move a workload's speed for the whole process.
results=()
for run in $(seq "$runs"); do
    results+=("$build/comparison-$run.json")
    echo "run $run of $runs of the benchmarks matching '$filter' (results in ${results[-1]})" >&2
    "${pin[@]}" "$build/bench/vexadraw_bench" --benchmark_filter="$filter" --benchmark_format=json "$@" \
        >"${results[-1]}"
done

echo
echo "$(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc --all) cores${CPU:+, pinned to processor $CPU}," \
    "$(date -u +%Y-%m-%d); build type $build_type"
echo "$(pkg-config --modversion sdl2 2>/dev/null | sed 's/^/SDL2 /')" \
    "$(pkg-config --modversion SDL2_gfx 2>/dev/null | sed 's/^/SDL2_gfx /')" \
    "$(pkg-config --modversion pixman-1 2>/dev/null | sed 's/^/pixman /')"
echo
python3 - "${results[@]}" <<'EOF'
import json
import statistics
import sys

# Library columns in this order; memcpy and memset share the limit column.
# SDL2 RLE draws whole-surface sprites, its run-length fast path; SDL2 RLE
# sheet the same sprites as sub-rectangles of their sheet.
COLUMNS = [("limit", "memcpy / memset"), ("sdl", "SDL2"), ("sdl_rle", "SDL2 RLE"),
           ("sdl_rle_sheet", "SDL2 RLE sheet"), ("sdl_gfx", "SDL2_gfx"), ("pixman", "pixman")]
LIMITS = {"memcpy", "memset"}

reports = []
for path in sys.argv[1:]:
    with open(path) as file:
        reports.append(json.load(file))
print(f"kernel level {reports[0]['context'].get('kernel_level', '?')}; Mpx/s, medians of {len(reports)} runs;"
      " the ratios are medians of each run's ratio")
print()

# Per run: workload -> {library: Mpx/s or None when it failed}, in the order
# of the first run.
def workloads_of(report):
    workloads = {}
    for entry in report["benchmarks"]:
        if entry.get("run_type", "iteration") != "iteration" or "/" not in entry["name"]:
            continue
        workload, library = entry["name"].split("/", 1)
        value = None if entry.get("error_occurred") else entry.get("Mpx/s")
        workloads.setdefault(workload, {})["limit" if library in LIMITS else library] = value
    return workloads

runs = [workloads_of(report) for report in reports]

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None

def figure(value):
    if value is None:
        return "failed"
    return f"{value:,.0f}" if value >= 100 else f"{value:.1f}"

def ratio(value):
    return f"{value:.2f}" if value else ""

def best_peer(libraries, shown):
    peers = [libraries[key] for key, _ in shown if key != "limit" and libraries.get(key)]
    return max(peers) if peers else None

def ratio_in(run, workload, library, other):
    libraries = run.get(workload, {})
    ours, theirs = libraries.get(library), other(libraries)
    return ours / theirs if ours and theirs else None

shown = [(key, title) for key, title in COLUMNS if any(key in libs for run in runs for libs in run.values())]
print("| workload | " + " | ".join(title for _, title in shown) + " | VexaDraw | x best peer | x limit |")
print("|---" * (len(shown) + 4) + "|")
for workload, libraries in runs[0].items():
    values = {library: median(run.get(workload, {}).get(library) for run in runs) for library in libraries}
    ours = [library for library in libraries if library.startswith("vexa")] or [None]
    for library in ours:
        label = workload if library in ("vexa", None) else f"{workload} ({library[len('vexa_'):]})"
        cells = [figure(values[key]) if key in values else "" for key, _ in shown]
        peer = median(ratio_in(run, workload, library, lambda libs: best_peer(libs, shown)) for run in runs)
        limit = median(ratio_in(run, workload, library, lambda libs: libs.get("limit")) for run in runs)
        print(f"| {label} | " + " | ".join(cells) +
              f" | {figure(values[library]) if library else ''} | {ratio(peer)} | {ratio(limit)} |")
EOF
