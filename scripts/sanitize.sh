#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the logic and session tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (clang; the tree the fuzz
# harnesses share) and runs both binaries whole. Any sanitizer report fails
# the run.
#
#   scripts/sanitize.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-fuzz"
suites=(unit_tests session_tests)
"$root/scripts/build-sanitized.sh" "${suites[@]}"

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
    echo "sanitize: $suite FAILED (exit $status); build-fuzz/$suite.log:"
    { grep -E 'runtime error:|ERROR: .*Sanitizer|SUMMARY|\[  FAILED  \]' "$build/$suite.log" || true; } | head -30 | sed 's/^/  /'
    tail -40 "$build/$suite.log" | sed 's/^/  | /'
  else
    echo "sanitize: $suite ok under ASan and UBSan: $(grep -E '^\[  PASSED  \]' "$build/$suite.log" | tail -1 | sed 's/^\[  PASSED  \] //')"
  fi
done
[ "$failed" -eq 0 ]
