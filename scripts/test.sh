#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the layers, that every source is built and
# names its licence, builds, and runs every test.
# Beside the tests of build/: the logic and session tests again under ASan
# and UBSan (build-asan/, scripts/sanitize.sh), and each fuzz harness for 20 s
# (build-fuzz/, scripts/fuzz.sh). Those two run side by side before CTest, so
# that CTest's summary closes the output; any failure fails the command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/check-layers.sh"
"$root/scripts/check-sources.sh"
"$root/scripts/check-spdx.sh"
"$root/scripts/build.sh"

"$root/scripts/sanitize.sh" &
sanitize=$!
"$root/scripts/fuzz.sh" 20 &
fuzz=$!
failed=()
wait "$sanitize" || failed+=("sanitizers (scripts/sanitize.sh)")
wait "$fuzz" || failed+=("fuzzing (scripts/fuzz.sh)")

cd "$root/build"
status=0
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 180 || status=$?
if [ ${#failed[@]} -gt 0 ]; then
  printf 'test: failed: %s\n' "${failed[@]}"
  exit 1
fi
exit "$status"
