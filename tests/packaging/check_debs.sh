#!/usr/bin/env bash
# Unpacks the Debian packages that scripts/package.sh made into a scratch root
# and checks what each holds: the outside program builds against the library
# and development packages through find_package and pkg-config, the tool
# runs, and the manual page and the documentation are in place.
# usage: check_debs.sh DEB_FOLDER
set -euo pipefail
debs=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# unpack PACKAGE ROOT: the package's files below ROOT.
unpack() {
    local deb
    deb=$(find "$debs" -maxdepth 1 -name "${1}_*.deb" | head -n 1)
    [ -n "$deb" ] || fail "no $1 package in $debs"
    dpkg -x "$deb" "$2"
    grep -q "^License: Zlib" "$2/usr/share/doc/$1/copyright" || fail "$1: no licence in its copyright file"
}
field() { dpkg-deb -f "$(find "$debs" -maxdepth 1 -name "${1}_*.deb" | head -n 1)" "$2"; }

# A program is built with the library and its development package alone.
unpack libvexadraw0 "$work/dev"
unpack libvexadraw-dev "$work/dev"
version=$(field libvexadraw0 Version)
field libvexadraw-dev Depends | grep -q "libvexadraw0 (= $version)" || fail "libvexadraw-dev does not need its library"
bash "$source_dir/build_consumer.sh" "$work/dev/usr" "$work"

# The tools and the documentation stand on their own.
unpack vexadraw-tools "$work/tools"
for tool in vexapack vexafont; do
    "$work/tools/usr/bin/$tool" --version | grep -qx "$tool (VexaDraw) $version" ||
        fail "$tool does not report the package version $version"
    [ -f "$work/tools/usr/share/man/man1/$tool.1.gz" ] || fail "no manual page for $tool"
done
unpack vexadraw-doc "$work/doc"
[ -n "$(ls -A "$work/doc/usr/share/doc/vexadraw")" ] || fail "no documentation in /usr/share/doc/vexadraw"
echo "Debian packages $version: the outside program builds against them with find_package and pkg-config"
