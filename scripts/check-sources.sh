#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The build names its sources one by one: a source file that no CMakeLists.txt
# names would never be compiled, and a test in it would never run. Lists the
# ones that are missing.
#
#   scripts/check-sources.sh [source-root]
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

lists="$(cat CMakeLists.txt tests/CMakeLists.txt tests/fuzz/CMakeLists.txt bench/CMakeLists.txt tools/CMakeLists.txt \
  tools/*/CMakeLists.txt 2>/dev/null)"
missing=0
while IFS= read -r file; do
  name="${file##*/}"
  stem="${name%.cpp}"
  # Named by path, by its name in its suite's list, or (benchmarks and fuzz
  # harnesses, which their lists name by stem) by stem.
  if ! grep -qF -- "$file" <<<"$lists" && ! grep -qwF -- "$name" <<<"$lists" &&
    ! { [[ "$file" == bench/* ]] && grep -qwF -- "$stem" <<<"$lists"; } &&
    ! { [[ "$file" == tests/fuzz/* ]] && grep -qwF -- "${stem%_fuzz}" <<<"$lists"; }; then
    echo "check-sources: $file is named by no CMakeLists.txt"
    missing=$((missing + 1))
  fi
done < <(find archive base seams core link data display platform report ui app tests bench tools -name '*.cpp' | sort)
if [ "$missing" -gt 0 ]; then
  echo "check-sources: $missing source file(s) would not be built"
  exit 1
fi
echo "check-sources: every source file is built"
