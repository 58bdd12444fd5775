#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file of ours:
#   // SPDX-License-Identifier: GPL-3.0-or-later   first line of C++ sources and headers
#   # SPDX-License-Identifier: GPL-3.0-or-later    first line of CMake files, or the line after
#                                                  the #! line (and a Python coding line) of scripts
# Files that carry it already are left as they are, so it can run any number
# of times. Test data (tests/fixtures) and code of other projects (third_party,
# 3rdparty, vendor folders) are not ours to label.
#
#   scripts/add-spdx.sh [--check]
#
# --check changes nothing: it names every file without the line (or with
# another licence's SPDX line) and fails if there is one (scripts/check-spdx.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
check=false
[ "${1:-}" = --check ] && check=true
identifier="SPDX-License-Identifier: GPL-3.0-or-later"

# The comment style of a file of ours: cpp, hash, or nothing for the rest.
kind() {
  case "$1" in
  tests/fixtures/* | third_party/* | */third_party/* | 3rdparty/* | */3rdparty/* | vendor/* | */vendor/*) return ;;
  *.cpp | *.cc | *.cxx | *.h | *.hpp) echo cpp ;;
  CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | *.bash | *.py) echo hash ;;
  *) head -c 64 "$1" | head -n 1 | grep -qE '^#!.*\b(ba|da|z)?sh\b|^#!.*python' && echo hash ;;
  esac
  return 0
}

# The 0-based line the SPDX line belongs on: after a #! line and after a
# Python coding line that must stay within the first two lines.
place() {
  awk 'NR == 1 && /^#!/ { n = 1; next }
       NR == n + 1 && /^[ \t\f]*#.*coding[:=]/ { n++; next }
       { exit }
       END { print n + 0 }' "$1"
}

# All of it in one function, called and left on one line: bash reads both
# whole before running them, and the script is one of the files it labels,
# rewritten under it on the way.
main() {
  missing=0
  while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    style="$(kind "$file")"
    [ -n "$style" ] || continue
    if [ "$style" = cpp ]; then
      line="// $identifier"
      at=0
    else
      line="# $identifier"
      at="$(place "$file")"
    fi
    [ "$(sed -n "$((at + 1))p" "$file")" = "$line" ] && continue
    # Another SPDX line near the top is somebody's decision: never a second one.
    other="$(head -n 5 "$file" | grep -E '^(//|#|/\*) ?SPDX-License-Identifier:' || true)"
    if [ -n "$other" ]; then
      echo "spdx: $file: another SPDX line: $other" >&2
      missing=$((missing + 1))
      continue
    fi
    if $check; then
      echo "spdx: $file lacks the line: $line"
      missing=$((missing + 1))
      continue
    fi
    tmp="$(mktemp)"
    awk -v at="$at" -v line="$line" 'NR == at + 1 { print line } { print } END { if (NR < at + 1) print line }' \
      "$file" >"$tmp"
    # Written through the file itself, so that its mode (an executable script) stays.
    cat "$tmp" >"$file"
    rm -f "$tmp"
    echo "spdx: added to $file"
  done < <(git ls-files -z --cached --others --exclude-standard)

  if [ "$missing" -gt 0 ]; then
    echo "spdx: $missing file(s) without the line \"$identifier\" (scripts/add-spdx.sh adds it)" >&2
    exit 1
  fi
  $check && echo "spdx: every source file of ours carries $identifier"
  exit 0
}
main; exit $?
