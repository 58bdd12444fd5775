#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses of tests/fuzz with clang into build-fuzz/ and
# runs them all at once, each for the given number of seconds (default 60).
# Fails when any of them finds an input that crashes, trips a sanitizer or
# fails a check.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]     HARNESS: received_bytes answer_line data_file ini_file device_clock
#
# Findings go to build-fuzz/findings/<harness>/ (crash-*, leak-*, timeout-*);
# replay one with build-fuzz/fuzz/fuzz_<harness> FILE, and keep it as a case
# of the ordinary tests. What each harness learnt stays in
# build-fuzz/corpus/<harness>/ for the next run; its log is
# build-fuzz/logs/<harness>.log.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(received_bytes answer_line data_file ini_file device_clock)
case "$seconds" in '' | *[!0-9]*)
  echo "fuzz: seconds must be a whole number, not '$seconds'" >&2
  exit 2
  ;;
esac

build="$root/build-fuzz"
fixtures="$root/tests/fixtures"
"$root/scripts/build-sanitized.sh" fuzz_harnesses

# Seeds: the fixtures, each as its harness reads it.
seeds="$build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{received_bytes,answer_line,data_file,ini_file,device_clock}
cp "$fixtures"/*.txt "$seeds/data_file/"
# A file past the record limit of a data set, 5400 records a second apart.
awk 'BEGIN {
  printf "   #23\r\nDate: 2024-03-06\r\nID= FULL\r\nSample_Rate= 00:00:01\r\nTotal_Records= 16200\r\nUnit: C\r\n"
  for (i = 0; i < 5400; i++)
    printf "%5d  2024-03-05 %02d:%02d:%02d   21.4    415   48.2 \r\n", i + 1, 14 + int(i / 3600), int(i % 3600 / 60), i % 60
}' >"$seeds/data_file/past_the_record_limit.txt"
cp "$fixtures"/*.ini "$root/local.ini" "$seeds/ini_file/" 2>/dev/null || true
# A file, a NUL and puts: section, item and value, each ended by a backslash
# and one more byte; the last byte chooses a text value.
longPath="$(printf 'C:\\\\Users\\\\lab\\\\CO2 data %.0s' 1 2 3 4 5 6)"
printf '[COMPort]\r\nCOMPortNo = 3\r\n\000General\\ File Save Path\\ %s\\ COMPortNames\\ COM3\\ /dev/ttyUSB0\\ \000' \
  "$longPath" >"$seeds/ini_file/with_puts"
# The logger's bytes behind the session they arrive in (17 bytes: state,
# awaited answer, command, eLength, records held, date order, sample rate,
# start time, tick counter, flags), followed by as many zero bytes, which
# deliver the bytes one at a time.
sessions=(
  'idle          \x00\x00\x00\x00\x00\x00\x02\x3c\x00\x00\x00\xe8\x03\x88\x13\x00\x00'
  'identify      \x01\x01\x01\x00\x00\x00\x02\x3c\x00\x00\x00\xe8\x03\x88\x13\x50\x00'
  'read_status   \x02\x02\x02\x00\x00\x00\x02\x3c\x00\x00\x00\xe8\x03\x88\x13\x50\x01'
  'download      \x03\x02\x03\x09\x00\x00\x02\x3c\x00\x00\x00\xe8\x03\x88\x13\x14\x01'
  'download_full \x03\x03\x03\x82\x3e\x02\x00\x02\x00\x00\x00\x00\x00\x00\x00\x14\x03'
  'quitting      \x03\x03\x04\x09\x00\x01\x01\x3c\x00\x00\x00\xe8\x03\x88\x13\x0a\x01'
  'setting_clock \x05\x04\x06\x00\x00\x00\x02\x3c\x00\x00\x00\xe8\x03\x88\x13\x00\x00'
)
for capture in "$fixtures"/*.capture; do
  name="$(basename "$capture" .capture)"
  for session in "${sessions[@]}"; do
    read -r state header <<<"$session"
    {
      printf '%b' "$header"
      cat "$capture"
      head -c "$(stat -c %s "$capture")" /dev/zero
    } >"$seeds/received_bytes/${state}_$name"
  done
done
# Every line of the captures, without its CR.
for capture in "$fixtures"/*.capture; do
  name="$(basename "$capture" .capture)"
  tr '\r' '\n' <"$capture" | split -l 1 -a 3 - "$seeds/answer_line/${name}_"
  for seed in "$seeds/answer_line/${name}_"*; do
    truncate -s -1 "$seed"
  done
done
# A date text, a line feed and a time text; the first four bytes are also
# taken as a device time.
i=0
for text in '2010-05-20\n14:30:05' '20-05-2010\n7:5:3' '02-29-2004\n23:59:59' '2099-12-31\n23:59:59' \
  '2100-01-01\n00:00:00' '2005-02-29\n24:00:00' '--2010--05--20--\n::14::30::05::' '01234567890-1-1\n1:2' \
  '\x7f\xd8\x1a\xbc' '\xff\xff\xff\xff' '\x00\x00\x00\x00'; do
  printf '%b' "$text" >"$seeds/device_clock/seed_$i"
  i=$((i + 1))
done
# Findings of earlier runs, kept once their fault was mended (what each one
# showed: tests/fuzz/seeds/README.md): every run starts from them, so a fault
# that comes back fails the run at once rather than when the fuzzer happens
# upon it again.
for kept in "$root"/tests/fuzz/seeds/*/; do
  cp "$kept"* "$seeds/$(basename "$kept")/"
done

echo "fuzz: ${#harnesses[@]} harnesses, ${seconds} s each, all at once; findings go to build-fuzz/findings/<harness>/"
mkdir -p "$build/logs"
pids=()
for h in "${harnesses[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$h" ]; then
    echo "fuzz: no harness '$h'" >&2
    exit 2
  fi
  mkdir -p "$build/corpus/$h" "$build/findings/$h"
  # Leak checks after every input; a single input that runs for 10 s counts
  # as frozen. The data-file harness takes inputs up to a file of more records
  # than a data set holds (the largest file the writer writes is 267 kB).
  maxLen=()
  [ "$h" = data_file ] && maxLen=(-max_len=300000)
  (cd "$build/findings/$h" && exec "$build/fuzz/fuzz_$h" "${maxLen[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$h/" "$build/corpus/$h" "$seeds/$h") \
    >"$build/logs/$h.log" 2>&1 &
  pids+=($!)
done

failed=0
for n in "${!harnesses[@]}"; do
  h="${harnesses[$n]}"
  log="$build/logs/$h.log"
  status=0
  wait "${pids[$n]}" || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  inputs="$(find "$build/corpus/$h" -type f | wc -l)"
  # A harness that never got to its inputs (a start that failed quietly) has
  # tested nothing, which is no pass.
  if [ "$status" -ne 0 ] || [ "${runs:-0}" -eq 0 ] ||
    grep -qE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|check failed:' "$log"; then
    failed=$((failed + 1))
    echo "fuzz: $h FAILED after ${runs:-?} executions (exit $status); from build-fuzz/logs/$h.log:"
    { grep -E -A1 'check failed' "$log" || true; } | head -4 | sed 's/^/  /'
    { grep -E 'SUMMARY|runtime error|Test unit written|ERROR:' "$log" || true; } | head -10 | sed 's/^/  /'
  else
    echo "fuzz: $h ok, ${runs:-?} executions in ${seconds} s, corpus ${inputs} inputs"
  fi
done
[ "$failed" -eq 0 ] || {
  echo "fuzz: $failed of ${#harnesses[@]} harnesses failed; the inputs are in build-fuzz/findings/"
  exit 1
}
