#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the named targets into build-fuzz/: one tree, built with clang, where
# the logic carries AddressSanitizer, UndefinedBehaviorSanitizer and the
# fuzzer's coverage, shared by the sanitized logic tests (scripts/sanitize.sh)
# and the libFuzzer harnesses (scripts/fuzz.sh), so that the logic is compiled
# once for both. Line tables are all a report needs to name file and line.
# Each test source is compiled alone here, not in the batches of build/, so a
# test file that leans on its neighbours in a batch fails here.
#
#   scripts/build-sanitized.sh TARGET...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
if ! command -v clang++ >/dev/null; then
  echo "build-sanitized: clang++ is missing (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
mkdir -p "$build"
# sanitize.sh and fuzz.sh may be started at once; one build of the tree at a
# time, the second then finds its targets made.
exec 9>"$build/.build.lock"
flock 9
# The tests are run here as whole binaries, so CTest's discovery is left for
# a ctest run that never comes.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" -DVENTARIUM_FUZZ=ON -DVENTARIUM_UNITY_TESTS=OFF \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log"
    exit 1
  }
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" "${targets[@]}" --parallel "$(nproc)" >"$build/build.log" 2>&1 || {
  cat "$build/build.log"
  exit 1
}
