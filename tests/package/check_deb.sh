#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a user gets it: built by scripts/package.sh, unpacked
# into a scratch root, its files and metadata checked, and the installed
# program started headless twice against the logger emulator: the first start
# copies the shipped local.ini into the user's configuration folder, the second
# reads the user's copy (given the emulator's pty as COM3), connects, and
# leaves the copy alone.
#
#   tests/package/check_deb.sh WORK_DIR LOGGER_EMULATOR VERSION [with-cli [BUILD_DIR]]
#
# BUILD_DIR is the build the package script packages (default: a build of its
# own in WORK_DIR/build).
set -euo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
work="$1"
emulator="$2"
version="$3"
withCli="${4:-}"
packaged="${5:-$work/build}"

fail() {
  echo "check_deb: $*" >&2
  exit 1
}
# Waits up to $1 seconds for the command after it to succeed.
waitFor() {
  local limit=$(($1 * 10))
  shift
  for ((i = 0; i < limit; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

pids=()
scratch=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ ${#scratch[@]} -eq 0 ] || rm -rf "${scratch[@]}"
}
trap cleanup EXIT

mkdir -p "$work"
rm -rf "$work/root" "$work/home" "$work/runtime" "$work"/*.log "$work"/*.out "$work/logger-pty"
deb="$("$src/scripts/package.sh" "$packaged" "$work" | tail -n 1)"
arch="$(dpkg --print-architecture)"
[ "$deb" = "$work/ventarium_${version}_${arch}.deb" ] || fail "package named $deb"

# Metadata: the project's version, and the libraries the program links.
[ "$(dpkg-deb -f "$deb" Package)" = ventarium ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version: $(dpkg-deb -f "$deb" Version)"
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 libqt6printsupport6 libqcustomplot2.1-qt6 \
  libqt6sql6-sqlite; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

# Files.
root="$work/root"
dpkg -x "$deb" "$root"
expected=(usr/bin/ventarium usr/share/applications/ventarium.desktop
  usr/share/icons/hicolor/scalable/apps/ventarium.svg usr/share/metainfo/org.ventarium.Ventarium.metainfo.xml
  usr/share/ventarium/local.ini)
[ "$withCli" = with-cli ] && expected+=(usr/bin/ventarium-cli
  usr/lib/systemd/user/ventarium-collect.service usr/lib/systemd/user/ventarium-collect.timer)
for f in "${expected[@]}"; do
  [ -s "$root/$f" ] || fail "missing or empty: /$f"
done
[ -x "$root/usr/bin/ventarium" ] || fail "/usr/bin/ventarium is not executable"
cmp -s "$root/usr/share/ventarium/local.ini" "$src/local.ini" || fail "the shipped local.ini is not the repository's"
grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/ventarium.svg" || fail "the icon is no SVG"
desktop-file-validate "$root/usr/share/applications/ventarium.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.ventarium.Ventarium.metainfo.xml" >"$work/appstream.out" ||
  fail "metainfo: $(cat "$work/appstream.out")"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/org.ventarium.Ventarium.metainfo.xml" ||
  fail "metainfo names another version"

# What a distribution asks of a package: the copyright file and the
# changelog where Debian looks for them, a manual page for each program that
# tells what its --help tells, and Debian's own checker without an error or a
# warning (lower tags, such as the hardening notes, are shown and pass; an
# override would go into the package with its reason beside it).
doc="$root/usr/share/doc/ventarium"
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable: $(head -n 1 "$doc/copyright")"
zcat "$doc/changelog.gz" | head -n 1 | grep -q "^ventarium ($version) " ||
  fail "the changelog's newest entry is not $version: $(zcat "$doc/changelog.gz" | head -n 1)"
pages=(ventarium)
[ "$withCli" = with-cli ] && pages+=(ventarium-cli)
words() { tr -s ' \t\n' '   '; }
for page in "${pages[@]}"; do
  gz="$root/usr/share/man/man1/$page.1.gz"
  [ -s "$gz" ] || fail "missing or empty: /usr/share/man/man1/$page.1.gz"
  MANWIDTH=80 man --warnings -E UTF-8 -l "$gz" >"$work/$page.man" 2>"$work/$page.man.err" ||
    fail "man $page: $(cat "$work/$page.man.err")"
  [ ! -s "$work/$page.man.err" ] || fail "man $page warns: $(cat "$work/$page.man.err")"
  # Every line of the help is in the page, word for word, but for headings and
  # the line naming this run's own local.ini.
  helpHome="$work/help-home"
  rm -rf "$helpHome" && mkdir -p "$helpHome"
  HOME="$helpHome" XDG_CONFIG_HOME="$helpHome/.config" XDG_DATA_HOME="$helpHome/.local/share" QT_QPA_PLATFORM=offscreen \
    "$root/usr/bin/$page" --help >"$work/$page.help" 2>/dev/null || fail "$page --help failed"
  pageText="$(words <"$work/$page.man")"
  while IFS= read -r line; do
    line="$(sed 's/^Usage: //' <<<"$line" | words | sed 's/^ //; s/ $//')"
    [ -n "$line" ] || continue
    grep -qF -- "$line" <<<"$pageText" || fail "the page of $page lacks this line of its --help: $line"
  done < <(grep -vE "^[A-Z][A-Za-z ]*:\$|$helpHome" "$work/$page.help")
done
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>&1 ||
  fail "lintian $(basename "$deb"): $(cat "$work/lintian.out")"

# The logger on a pty.
pty="$work/logger-pty"
"$emulator" --link "$pty" --log "$work/emulator.log" >"$work/emulator.out" 2>&1 &
pids+=($!)
waitFor 10 grep -q '^READY' "$work/emulator.out" || fail "the emulator did not start: $(cat "$work/emulator.out")"

# Every XDG folder in the scratch home: the archive a download makes by
# default lands there, not in the home of whoever runs the test.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
  XDG_STATE_HOME="$work/home/.local/state" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
userIni="$XDG_CONFIG_HOME/Ventarium/local.ini"

# Starts the installed program, waits for the condition after the log name,
# as the user runAs names (a command prefix) if any, keeps a copy of the file
# snapshot names (if any) as it is then, and ends the program with SIGTERM, as
# a logout does: it must end as Exit ends it, with status 0.
runProgram() {
  local log="$1"
  shift
  ${runAs:-} "${installed:-$root}/usr/bin/ventarium" >"$work/$log" 2>&1 &
  local app=$!
  pids+=("$app")
  if ! waitFor 20 "$@"; then
    kill "$app" 2>/dev/null || true
    fail "$log: gave up waiting for: $* (program output: $(cat "$work/$log"))"
  fi
  kill -0 "$app" 2>/dev/null || fail "$log: the program ended by itself: $(cat "$work/$log")"
  [ -z "${snapshot:-}" ] || cp "$snapshot" "$work/$log.snapshot"
  kill -TERM "$app"
  local status=0
  wait "$app" || status=$?
  [ "$status" -eq 0 ] || fail "$log: ended with status $status: $(cat "$work/$log")"
}
commandsSeen() { grep -Eq "^[0-9.]+ I\\\\r$" "$work/emulator.log" && grep -Eq "^[0-9.]+ M\\\\r$" "$work/emulator.log"; }

# First start: the user has no settings yet and gets the shipped ones.
# (At its end the program writes the port it settled on, which depends on
# the machine's ports: the copy is compared as it was made.)
snapshot="$userIni" runProgram first.out test -s "$userIni"
cmp -s "$work/first.out.snapshot" "$root/usr/share/ventarium/local.ini" ||
  fail "the user's local.ini is not the shipped default"
[ ! -e "$root/usr/bin/local.ini" ] || fail "the program wrote beside itself"

# Second start: the user's copy, pointing COM3 at the logger, is what it reads.
sed -i "/^\[COMPortNames\]/a COM3 = $pty" "$userIni"
runProgram second.out commandsSeen
# Its end writes the user's copy back (each line ended by CR LF, as all
# settings files are written), with the port where it found the logger.
grep -qF "COM3 = $pty" "$userIni" || fail "the user's local.ini was replaced on the second start"
grep -q "^COMPortNo = 3" "$userIni" || fail "the end of the program did not write its port: $(cat "$userIni")"

# The collection unit stopped as systemd stops it, while a logger's records
# arrive: its KillSignal, and the command must end by itself within its
# TimeoutStopSec, with what came archived and a status the unit takes for a
# success (a stop is no failed unit).
if [ "$withCli" = with-cli ]; then
  unit="$root/usr/lib/systemd/user/ventarium-collect.service"
  unitValue() { sed -n "s/^$1=//p" "$unit" | tail -n 1; }
  killSignal="$(unitValue KillSignal)"
  stopSeconds="$(unitValue TimeoutStopSec | sed 's/s$//')"
  [ -n "$killSignal" ] && [[ "$stopSeconds" =~ ^[0-9]+$ ]] ||
    fail "the collection unit names no KillSignal or no TimeoutStopSec in seconds"
  downloads() { grep -Ec '^[0-9.]+ D\\r$' "$work/emulator.log" || true; }
  before="$(downloads)"
  downloadBegan() { [ "$(downloads)" -gt "$before" ]; }
  "$root/usr/bin/ventarium-cli" collect >"$work/collect.out" 2>"$work/collect.err" &
  collect=$!
  pids+=("$collect")
  waitFor 20 downloadBegan || fail "collect began no download: $(cat "$work/collect.err")"
  sleep 0.5
  kill -s "${killSignal#SIG}" "$collect"
  ended() { ! ps -o stat= -p "$collect" | grep -qv '^Z'; }
  waitFor "$stopSeconds" ended || fail "collect was still running ${stopSeconds} s after $killSignal"
  status=0
  wait "$collect" || status=$?
  [ "$status" -eq 0 ] || grep -Eq "^SuccessExitStatus=(.* )?$status( |$)" "$unit" ||
    fail "a stopped collect ended with status $status, a failure of the unit: $(cat "$work/collect.err")"
  grep -Eq '^QX-314 .* ([0-9]+) records +[0-9]+ new' "$work/collect.out" ||
    fail "a stopped collect archived nothing: $(cat "$work/collect.out" "$work/collect.err")"
fi

# A local.ini beside the program that this user cannot write (the file
# system's own answer, not the test's) sends an unprivileged user to a copy
# of their own, made from the shipped default, not from that file.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  # That user may not enter the clone (it can sit in a private folder, as
  # home folders do): the installed tree and the user's home are copied to a
  # folder of their own under /tmp, which is removed at the end.
  nobodyWork="$(mktemp -d /tmp/ventarium-check-deb.XXXXXX)"
  scratch+=("$nobodyWork")
  chmod 755 "$nobodyWork"
  cp -a "$root" "$nobodyWork/root"
  printf '[General]\r\nDate Format = D-M-Y\r\n' >"$nobodyWork/root/usr/bin/local.ini"
  chmod 644 "$nobodyWork/root/usr/bin/local.ini"
  export HOME="$nobodyWork/home" XDG_CONFIG_HOME="$nobodyWork/home/.config" \
    XDG_DATA_HOME="$nobodyWork/home/.local/share" XDG_STATE_HOME="$nobodyWork/home/.local/state" \
    XDG_CACHE_HOME="$nobodyWork/home/.cache" XDG_RUNTIME_DIR="$nobodyWork/runtime"
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR" && chown nobody "$HOME" "$XDG_RUNTIME_DIR"
  snapshot="$XDG_CONFIG_HOME/Ventarium/local.ini" runAs="setpriv --reuid=nobody --regid=nogroup --clear-groups" \
    installed="$nobodyWork/root" runProgram unprivileged.out test -s "$XDG_CONFIG_HOME/Ventarium/local.ini"
  cmp -s "$work/unprivileged.out.snapshot" "$root/usr/share/ventarium/local.ini" ||
    fail "the unprivileged user's local.ini is not the shipped default"
else
  echo "check_deb: not root: the read-only local.ini beside the program is left to the unit tests"
fi

echo "check_deb: $(basename "$deb") installs, starts, copies its default settings once and connects"
