#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds what it runs (the program with the default
# local.ini beside it, the command line and the emulator; the tests wait for
# scripts/test.sh), and starts the program.
#
# With a USB serial adapter attached (/dev/ttyUSB*, /dev/ttyACM*) the program
# starts as built, with the local.ini beside it. Without one (or with
# --emulator) it talks to the bundled logger emulator on a pseudo-terminal: a
# copy of the program in build/demo gets a local.ini of its own that maps COM3
# to the emulator, so the user's settings are never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

mode=auto
[ "${1:-}" = "--emulator" ] && mode=emulator
[ "${1:-}" = "--logger" ] && mode=logger

headless=0
[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] && headless=1

"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" ventarium ventarium-cli logger-emulator default_settings
bin="$root/build/bin"

if [ $headless = 1 ]; then
  echo "No display found: the program runs on Qt's offscreen platform (nothing is shown)."
  export QT_QPA_PLATFORM=offscreen
fi

adapter=0
{ compgen -G "/dev/ttyUSB*" || compgen -G "/dev/ttyACM*"; } >/dev/null && adapter=1
if [ $mode = logger ] || { [ $mode = auto ] && [ $adapter = 1 ]; }; then
  [ $mode = auto ] && echo "Serial adapter found: starting with the real ports (run with --emulator for the demo logger)."
  exec "$bin/ventarium"
fi

demo="$root/build/demo"
mkdir -p "$demo"
cp -f "$bin/ventarium" "$demo/ventarium"
link="$demo/logger-pty"
cat > "$demo/local.ini" <<INI
[COMPort]
COMPortNo = 3

[COMPortNames]
COM3 = $link

[DataLoggerSET]
SampleRate = 60

[General]
Date Format = Y-M-D
File Save Path = $demo
INI

"$bin/logger-emulator" --link "$link" --records 720 --rate 120 --data realistic --pace baud \
  --log "$demo/emulator-commands.log" >"$demo/emulator.out" 2>&1 &
emulator=$!
trap 'kill $emulator 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  grep -q READY "$demo/emulator.out" 2>/dev/null && break
  sleep 0.1
done
echo "Logger emulator on $link (COM3); its command log: $demo/emulator-commands.log"
"$demo/ventarium"
