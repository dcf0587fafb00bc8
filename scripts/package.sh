#!/usr/bin/env bash
# Builds the Debian packages of VexaDraw from this source tree and checks them
# with lintian, which must report no error.
#
# usage: scripts/package.sh [OUTPUT_FOLDER]     (default build/deb)
#
# The packages take their version from the CMake project version. The tree is
# copied first, so that the build leaves the sources untouched; the .deb files,
# the .changes file and lintian's report (lintian.txt) land in OUTPUT_FOLDER.
# DEB_BUILD_OPTIONS passes through; unset, it is "nocheck parallel=<cores>":
# scripts/test.sh runs the tests, and DEB_BUILD_OPTIONS=parallel=4 runs them
# in the package build as well.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${DOCS_PACKAGES[@]}"

out=$(mkdir -p "${1:-build/deb}" && cd "${1:-build/deb}" && pwd)
export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck parallel=$(nproc)}

version=$(sed -nE 's/^project\(VexaDraw VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "error: no project version in CMakeLists.txt" >&2; exit 1; }

# What an earlier run left goes first, and only that.
for package in $(sed -n 's/^Package: //p' debian/control); do
    rm -f "$out/${package}"_*.deb "$out/${package}"-dbgsym_*.deb
done
source_copy=$out/vexadraw-$version
rm -rf "$source_copy" "$out"/vexadraw_*.changes "$out"/vexadraw_*.buildinfo "$out/lintian.txt" "$out/build.log"

# A fresh copy of the tree, without build folders or version control.
mkdir -p "$source_copy"
tar -C . --exclude-vcs --exclude='./build*' --exclude=./out -cf - . | tar -C "$source_copy" -xf -

# The changelog holds one entry: this build, at the CMake version.
if ! log=$(cd "$source_copy" && dch --create --package vexadraw --newversion "$version" --distribution unstable \
    --urgency medium --controlmaint "Packages built from the source tree at version $version." 2>&1); then
    echo "$log" >&2
    exit 1
fi

echo "== building the Debian packages of VexaDraw $version (DEB_BUILD_OPTIONS=$DEB_BUILD_OPTIONS)"
(cd "$source_copy" && dpkg-buildpackage -b -us -uc --no-pre-clean) > "$out/build.log" 2>&1 || {
    tail -n 60 "$out/build.log" >&2
    echo "error: the package build failed; the whole log is $out/build.log" >&2
    exit 1
}
rm -rf "$source_copy"

echo "== lintian"
changes=$(ls "$out"/vexadraw_"$version"_*.changes)
status=0
lintian --fail-on error --tag-display-limit 0 "$changes" > "$out/lintian.txt" 2>&1 || status=$?
cat "$out/lintian.txt"
if [ "$status" -ne 0 ]; then
    echo "error: lintian reports errors (status $status)" >&2
    exit 1
fi
echo "packages in $out:"
ls "$out"/*.deb
