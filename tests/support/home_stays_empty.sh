#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test binary whole on its own, as someone would from a shell, with
# HOME and every XDG base folder of the user in one empty folder, and fails
# when anything appears there, or when the binary leaves the home it made
# for itself behind in the temporary folder.
#
#   tests/support/home_stays_empty.sh BINARY [ARGUMENT...]
set -euo pipefail
binary="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/home-stays-empty-XXXXXX")"
trap 'rm -rf "$work"' EXIT
home="$work/home"
tmp="$work/tmp"
mkdir -m 700 "$home" "$tmp"

status=0
env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home" TMPDIR="$tmp" \
  "$@" >"$work/run.log" 2>&1 || status=$?
failed=0
if [ "$status" -ne 0 ]; then
  echo "home-stays-empty: $binary failed (exit $status):"
  tail -30 "$work/run.log" | sed 's/^/  | /'
  failed=1
fi
left="$(cd "$home" && find . -mindepth 1 | sort)"
if [ -n "$left" ]; then
  echo "home-stays-empty: $binary wrote into the home it was given:"
  sed 's/^/  /' <<<"$left"
  failed=1
fi
kept="$(cd "$tmp" && find . -maxdepth 1 -name "$(basename "$binary")-home-*")"
if [ -n "$kept" ]; then
  echo "home-stays-empty: $binary left its own home behind: $kept"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "home-stays-empty: $binary passed and left the home it was given empty"
exit "$failed"
