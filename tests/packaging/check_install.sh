#!/usr/bin/env bash
# Installs a built tree into a scratch prefix and builds an outside program
# against it twice: through find_package(VexaDraw) and through pkg-config.
set -euo pipefail
build_dir=$1
source_dir=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for installed in include/vexadraw/version.h share/doc/vexadraw/LICENSE; do
    [ -f "$work/prefix/$installed" ] || { echo "not installed: $installed" >&2; exit 1; }
done
bash "$source_dir/build_consumer.sh" "$work/prefix" "$work"
echo "installed tree works with find_package and pkg-config"
