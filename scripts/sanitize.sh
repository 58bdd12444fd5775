#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the logic and session tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (Debug, g++) and runs both
# binaries whole. Any sanitizer report fails the run.
#
#   scripts/sanitize.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
suites=(unit_tests session_tests)

# The tests are run here as whole binaries, so CTest's discovery is left for
# a ctest run that never comes.
# Line tables are all a sanitizer's report needs to name file and line; full
# debug information would make most of this build's time.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVENTARIUM_SANITIZE=ON \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
fi
# The test targets depend on the program and the emulator, which these two
# never start: the libraries they link and the test locale are built, then
# the tests alone (the Makefile's /fast rules). If that no longer links,
# everything is built.
log="$build/build.log"
if ! (cmake --build "$build" --target ventarium_core test_support_logic logger_emulator_core test_locales --parallel "$(nproc)" &&
  for suite in "${suites[@]}"; do cmake --build "$build" --target "$suite/fast" --parallel "$(nproc)" || exit 1; done) \
  >"$log" 2>&1; then
  echo "sanitize: building the tests alone failed; building them with everything they depend on"
  cmake --build "$build" --target "${suites[@]}" --parallel "$(nproc)" >"$log" 2>&1 || {
    cat "$log"
    exit 1
  }
fi

# Every report ends the binary with a failure; the leak check runs at exit.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
pids=()
for suite in "${suites[@]}"; do
  "$build/tests/$suite" >"$build/$suite.log" 2>&1 &
  pids+=($!)
done
failed=0
for n in "${!suites[@]}"; do
  suite="${suites[$n]}"
  status=0
  wait "${pids[$n]}" || status=$?
  if [ "$status" -ne 0 ] || grep -qE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer' "$build/$suite.log"; then
    failed=$((failed + 1))
    echo "sanitize: $suite FAILED (exit $status); build-asan/$suite.log:"
    { grep -E 'runtime error:|ERROR: .*Sanitizer|SUMMARY|\[  FAILED  \]' "$build/$suite.log" || true; } | head -30 | sed 's/^/  /'
    tail -40 "$build/$suite.log" | sed 's/^/  | /'
  else
    echo "sanitize: $suite ok under ASan and UBSan: $(grep -E '^\[  PASSED  \]' "$build/$suite.log" | tail -1 | sed 's/^\[  PASSED  \] //')"
  fi
done
[ "$failed" -eq 0 ]
