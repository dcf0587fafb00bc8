#!/usr/bin/env bash
# Installs Doxygen when it is missing and builds the HTML reference from the
# public headers into build/reference/html (or OUTPUT/html):
#
#   scripts/docs.sh [OUTPUT]
#
# Fails on any Doxygen warning, an undocumented public name among them, and
# prints every warning; fails too on a header without a file comment, whose
# names Doxygen would leave out without a word.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${DOCS_PACKAGES[@]}"

output=${1:-build/reference}
mkdir -p "$output"
warnings="$output/warnings.log"
version=$(sed -n 's/^project(VexaDraw VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The version header, made from the project version as the CMake build makes it.
generated="$output/include"
mkdir -p "$generated/vexadraw"
IFS=. read -r major minor patch <<<"$version"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/" -e "s/@PROJECT_VERSION_MINOR@/$minor/" \
    -e "s/@PROJECT_VERSION_PATCH@/$patch/" -e "s/@PROJECT_VERSION@/$version/" \
    cmake/version.h.in >"$generated/vexadraw/version.h"

# Doxygen lists the names of a header only when the header itself is
# documented, and says nothing of those it leaves out.
undocumented_files=$(grep -L '@file' include/*.h include/vexadraw/*.h "$generated"/vexadraw/*.h || true)
if [ -n "$undocumented_files" ]; then
    echo "error: headers without a /** @file */ comment, whose names the reference would leave out:" >&2
    echo "$undocumented_files" >&2
    exit 1
fi

status=0
VEXADRAW_DOCS_SOURCE=$PWD VEXADRAW_DOCS_GENERATED=$(cd "$generated" && pwd) VEXADRAW_DOCS_OUTPUT=$output \
    VEXADRAW_DOCS_VERSION=$version doxygen docs/Doxyfile 2>"$warnings" || status=$?
if [ "$status" -ne 0 ] || [ -s "$warnings" ]; then
    cat "$warnings" >&2
    echo "error: the reference has $(wc -l <"$warnings") warning lines (listed above)" >&2
    exit 1
fi
echo "reference built: $output/html/index.html"
