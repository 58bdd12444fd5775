#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records the golden captures of tests/fixtures/captures anew, or the named
# ones: for each, the logger emulator plays the logger with the options below
# on a pseudo-terminal and record-capture presses Download against it, writing
# NAME.capture, NAME.txt and NAME.outcome. The replay test then holds the
# program to what it did here. Build first (record-capture and logger-emulator).
#
#   tests/support/make_captures.sh [NAME...]
#
# BUILD_DIR (default build/) and OUT_DIR (default tests/fixtures/captures)
# say where the programs are and where the captures go.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${BUILD_DIR:-$root/build}"
out="${OUT_DIR:-$root/tests/fixtures/captures}"
emulator="$build/bin/logger-emulator"
recorder="$build/tests/record-capture"
for program in "$emulator" "$recorder"; do
  [ -x "$program" ] || {
    echo "make_captures: $program is not built" >&2
    exit 2
  }
done

# The ramp of the fault matrix: record i reads 200+i, 400+i, 400+i%100, one a minute.
common=(--data ramp --start "2024-03-05 14:30:00" --rate 60)
# name, then the emulator's options; every capture but one at full speed, as
# in the fault matrix, which keeps the files small.
captures=(
  "silent_logger --fault silent --pace fast"
  "identity_but_no_status --fault no-status --pace fast"
  "prompt_in_place_of_the_status --records 3 --prompt-for M --pace fast"
  "sample_taken_between_status_and_download --records 3 --samples-before-download 1 --pace fast"
  "full_logger_drops_its_oldest --records 3 --samples-before-download 1 --full --pace fast"
  "stops_after_four_of_ten --records 10 --stop-after 4 --pace fast"
  "garbage_before_every_answer --records 5 --garbage --pace fast"
  "line_of_1500_characters_mid_download --records 6 --overlong-after 3 --pace fast"
  "three_second_stall --records 6 --pause-after 3 --pause 3 --pace fast"
  "stall_of_a_second_and_a_half_inside_a_record --records 6 --pause-after 3 --pause 1.5 --pause-inside --pace fast"
  "doubled_blank_inside_a_record --records 6 --double-blank 3 --pace fast"
  "stall_of_seven_and_a_half_seconds --records 6 --pause-after 3 --pause 7.5 --pace fast"
  "nine_second_stall --records 6 --pause-after 3 --pause 9 --pace fast"
  "pty_closed_mid_download --records 10 --close-after 4 --pace fast"
  "value_count_not_a_multiple_of_three --values 14 --pace fast"
  "more_than_the_data_set_holds --records 5334 --pace fast"
  "writes_ending_inside_the_next_line --records 10 --straddle 3 --pace baud"
  "full_download_of_5333_records --records 5333 --data realistic --errors 5:co2:3,17:rh:1,2500:temp:12,5332:co2:7 --pace fast"
)

work="$(mktemp -d "${TMPDIR:-/tmp}/captures.XXXXXX")"
emulatorPid=
cleanup() {
  [ -n "$emulatorPid" ] && kill "$emulatorPid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

wanted() {
  [ $# -eq 1 ] && return 0
  local name="$1" n
  shift
  for n in "$@"; do [ "$n" = "$name" ] && return 0; done
  return 1
}

mkdir -p "$out"
made=0
for row in "${captures[@]}"; do
  read -r -a words <<<"$row"
  name="${words[0]}"
  wanted "$name" "$@" || continue
  link="$work/logger"
  # The last --data wins: a row's own comes after the ramp.
  "$emulator" --link "$link" "${common[@]}" "${words[@]:1}" >"$work/emulator.log" 2>&1 &
  emulatorPid=$!
  for _ in $(seq 50); do
    [ -e "$link" ] && break
    sleep 0.1
  done
  [ -e "$link" ] || {
    echo "make_captures: $name: the emulator did not start" >&2
    cat "$work/emulator.log" >&2
    exit 1
  }
  echo "== $name: ${words[*]:1}"
  "$recorder" --port "$link" --out "$out/$name"
  kill "$emulatorPid" 2>/dev/null || true
  wait "$emulatorPid" 2>/dev/null || true
  emulatorPid=
  made=$((made + 1))
done
[ "$made" -gt 0 ] || {
  echo "make_captures: no capture named $*" >&2
  exit 2
}
