#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the layers, that every source is built and
# names its licence, builds, checks in the objects built that the logic's
# folders call only down their tree, and runs every test.
# Beside the tests of build/: the logic and session tests again under ASan
# and UBSan (scripts/sanitize.sh), and each fuzz harness for 20 s
# (scripts/fuzz.sh), both from the one clang tree build-fuzz/. Those two run
# side by side before CTest, so that CTest's summary closes the output; any
# failure fails the command. The tests run in an empty home that they must
# leave empty. Each step's time is said at the end.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
times=()
step() {
  local name="$1" started=$SECONDS status=0
  shift
  "$@" || status=$?
  times+=("$name $((SECONDS - started)) s")
  return "$status"
}
step "checks" bash -c '"$0/scripts/install-deps.sh" && "$0/scripts/check-layers.sh" &&
  "$0/scripts/check-sources.sh" && "$0/scripts/check-spdx.sh"' "$root"
step "build" "$root/scripts/build.sh"
step "layer calls" "$root/scripts/check-layers.sh" --calls-only --objects "$root/build"
step "sanitized build" "$root/scripts/build-sanitized.sh" unit_tests session_tests fuzz_harnesses

# The tests run with HOME and every XDG base folder in one empty folder,
# which must still be empty when they are done: each test binary makes a home
# of its own, and anything a test or a script it starts writes into the
# user's folders all the same shows up here rather than in the user's. The
# builds above keep the user's home, where the compiler's cache lives.
home="$(mktemp -d "${TMPDIR:-/tmp}/ventarium-test-home-XXXXXX")"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home"

sanitized() {
  "$root/scripts/sanitize.sh" &
  local sanitize=$!
  "$root/scripts/fuzz.sh" 20 &
  local fuzz=$!
  wait "$sanitize" || failed+=("sanitizers (scripts/sanitize.sh)")
  wait "$fuzz" || failed+=("fuzzing (scripts/fuzz.sh)")
}
failed=()
step "sanitized tests and fuzzing" sanitized

# Most tests wait on a logger's timing or a timer more than they compute, so
# CTest runs four of them per core.
cd "$root/build"
status=0
step "ctest" env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(($(nproc) * 4))" --timeout 180 ||
  status=$?
left="$(cd "$home" && find . -mindepth 1 | sort | head -20 | tr '\n' ' ')"
[ -z "$left" ] || failed+=("the tests wrote into the home they were given: $left")
echo "test: $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'test: failed: %s\n' "${failed[@]}"
  exit 1
fi
exit "$status"
