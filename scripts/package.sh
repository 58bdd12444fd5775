#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/ventarium_<version>_<arch>.deb in a build
# folder of its own (installed under /usr), so it never fights build/.
#
#   scripts/package.sh [BUILD_DIR [OUTPUT_DIR]]   (default build-package/, build/)
#
# A BUILD_DIR that is configured already is packaged as it is (the package's
# paths under /usr come from CPack, not from its install prefix): the test
# command packages its own build that way instead of compiling it again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-package}"
out="${2:-$root/build}"
mkdir -p "$build" "$out"

# On a fresh machine the compilers, Qt and dpkg-dev come first.
"$root/scripts/install-deps.sh"

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
# Only what the package holds: installing never builds the rest (the tests).
targets=(ventarium man_pages)
help="$(cmake --build "$build" --target help)"
grep -qE '^\.\.\. ventarium-cli( |$)' <<<"$help" && targets+=(ventarium-cli)
cmake --build "$build" -j4 --target "${targets[@]}"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
name="ventarium_${version}_${arch}.deb"
rm -f "$build/$name"
(cd "$build" && cpack -G DEB >/dev/null)
[ -f "$build/$name" ] || { echo "package: cpack made no $name" >&2; exit 1; }
[ "$build/$name" -ef "$out/$name" ] || cp "$build/$name" "$out/$name"
echo "$out/$name"
