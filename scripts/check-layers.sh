#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keeps the layers apart and prints the folder graph it found.
#
# The logic (base/, core/, link/, data/, display/, archive/) uses Qt Core at
# most (archive/ Qt SQL besides, its database): never
# a widget, the serial-port module, printing, QCustomPlot, an event loop or a
# timer, nor a header of ui/, platform/ or app/. Its folders form a tree:
#
#   core/    may use link/, data/, display/, archive/ and base/
#   archive/ may use data/ and base/
#   display/ may use data/ and base/
#   link/    may use base/
#   data/    may use base/
#   base/    uses no other folder
#
# Any include of another folder's header outside these edges fails, with its
# file and line. The only headers any logic folder may include across the
# tree are the four state.h files and the two seams (seams/screen.h,
# seams/serial_io.h): they hold variables and interfaces, not code that would
# tie one subsystem to another. Whatever an exempt header includes comes along
# wherever it is included, so it may include only what every folder may use
# anyway: another exempt header, a base/ header, or a header of its own folder
# that itself includes nothing of the project but base/ (link/state.h ->
# link/line_framer.h, display/state.h -> display/chart_plan.h). Anything more
# would smuggle a folder's code past the tree.
#
# Beyond the logic: app/cli, which has no window, includes nothing of ui/;
# report/, the PDF above the logic that the command line and the windows both
# use, includes nothing of ui/, app/ or platform/; and
# no POSIX header (unistd.h, sys/..., termios.h, signal.h, ...) is included
# outside platform/, tools/ and tests/, where the program's few system calls
# live behind Qt-shaped adapters.
#
#   scripts/check-layers.sh [source-root]
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

logic=(base seams core data display link archive)
declare -A allowed=(
  [core]="archive base data display link seams"
  [archive]="base data seams"
  [display]="base data seams"
  [link]="base seams"
  [data]="base seams"
  [seams]="base"
  [base]=""
)
exempt=(core/state.h link/state.h data/state.h display/state.h)
# Project folders the logic must never see.
outside=(ui platform app tests tools bench)
# Qt Core classes that would bring an event loop or a timer into the logic:
# time comes in as calls.
forbiddenCore=(QTimer QBasicTimer QTimerEvent QCoreApplication QEventLoop QThread QSocketNotifier)
# System headers of POSIX and its kin that have no place in portable code.
posixPattern='^(unistd\.h|strings\.h|fcntl\.h|sys/.*|termios\.h|signal\.h|csignal|pwd\.h|grp\.h|dirent\.h|poll\.h|pthread\.h|dlfcn\.h|pty\.h|utmp\.h|utime\.h|libgen\.h|glob\.h|fnmatch\.h|wordexp\.h|regex\.h|sched\.h|semaphore\.h|spawn\.h|syslog\.h|netdb\.h|arpa/.*|netinet/.*|net/.*|ifaddrs\.h|aio\.h|mqueue\.h|langinfo\.h|iconv\.h|nl_types\.h|err\.h)$'
posixFree=(platform tools tests)

qtCore=""
for dir in /usr/include/*/qt6/QtCore /usr/include/qt6/QtCore; do
  [ -d "$dir" ] && qtCore="$dir" && break
done
qtSql="$(dirname "$qtCore")/QtSql"
if [ -z "$qtCore" ]; then
  echo "check-layers: no Qt 6 headers found" >&2
  exit 2
fi

contains() {
  local needle="$1" item
  shift
  for item in "$@"; do [ "$item" = "$needle" ] && return 0; done
  return 1
}
isExempt() { contains "$1" "${exempt[@]}"; }
isAllowed() {
  local -a uses
  read -ra uses <<<"${allowed[$1]}"
  contains "$2" "${uses[@]}"
}

failures=0
fail() {
  echo "check-layers: $*"
  failures=$((failures + 1))
}

# Every #include of a file as "line<TAB>kind<TAB>name": kind is " for a
# quoted include and < for an angled one.
includesOf() {
  grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$1" |
    sed -nE 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]*)[>"].*/\1\t\2\t\3/p'
}

# A quoted include as the project path it names: "state.h" beside the file
# is the file's own folder.
projectPath() {
  local file="$1" name="$2"
  if [ "${name%%/*}" = "$name" ]; then
    echo "$(dirname "$file")/$name"
  else
    echo "$name"
  fi
}

# Includes nothing of the project but base/.
selfContained() {
  [ -f "$1" ] || return 1
  local number kind name
  while IFS=$'\t' read -r number kind name; do
    [ "$kind" = '"' ] || continue
    local path
    path="$(projectPath "$1" "$name")"
    case "${path%%/*}" in base | seams) ;; *) return 1 ;; esac
  done < <(includesOf "$1")
  return 0
}

# The sources under the given folders, never a build folder's generated ones.
sources() {
  find "$@" \( -path './build*' -o -path './.*' \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print 2>/dev/null | sort
}

declare -A edge # "from>to" -> first file:line that makes it

for folder in "${logic[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r file; do
    file="${file#./}"
    while IFS=$'\t' read -r number kind name; do
      where="$file:$number"
      if [ "$kind" = '<' ]; then
        case "$name" in
        qcustomplot.h) fail "$where includes qcustomplot.h: the chart view belongs to ui/" ;;
        Q*)
          class="${name#QtCore/}"
          if [ "$folder" = archive ] && { [ "${name#QtSql/}" != "$name" ] || [ -e "$qtSql/$name" ]; }; then
            : # the archive's database
          elif [ "$class" != "$name" ] || [ -e "$qtCore/$name" ]; then
            contains "$class" "${forbiddenCore[@]}" &&
              fail "$where includes $name: logic gets time as calls, not from a timer or an event loop"
          elif [ "${name%%/*}" != "$name" ] || [[ "$name" =~ ^Q[A-Z] ]]; then
            fail "$where includes $name, which is not Qt Core"
          fi
          ;;
        esac
        continue
      fi

      path="$(projectPath "$file" "$name")"
      target="${path%%/*}"
      if contains "$target" "${outside[@]}"; then
        fail "$where includes $path: the logic never sees $target/"
        continue
      fi
      contains "$target" "${logic[@]}" || continue

      if [ "$folder" = base ]; then
        [ "$target" = base ] || fail "$where includes $path: base/ lies beneath every folder and uses none"
        continue
      fi
      if isExempt "$file"; then
        if ! isExempt "$path" && [ "$target" != base ] && [ "$target" != seams ] &&
          ! { [ "$target" = "$folder" ] && selfContained "$path"; }; then
          fail "$where includes $path: a state.h or a seam is included from anywhere, so it includes only" \
            "another of them, base/, or a header of its own folder that includes nothing but base/"
        fi
        continue
      fi
      [ "$target" = "$folder" ] && continue
      isExempt "$path" && continue
      [ -n "${edge[$folder>$target]:-}" ] || edge[$folder>$target]="$where"
      if ! isAllowed "$folder" "$target"; then
        may="${allowed[$folder]}"
        fail "$where includes $path: $folder/ may use only ${may// /, } besides the state.h files and the seams"
      fi
    done < <(includesOf "$file")
  done < <(sources "$folder")
done

# The command line has no window.
while IFS= read -r file; do
  file="${file#./}"
  while IFS=$'\t' read -r number kind name; do
    [ "$kind" = '"' ] && [ "${name%%/*}" = ui ] &&
      fail "$file:$number includes $name: the command line uses nothing of ui/"
  done < <(includesOf "$file")
done < <(sources app/cli)

# The report sits beside the windows, beneath both executables.
while IFS= read -r file; do
  file="${file#./}"
  while IFS=$'\t' read -r number kind name; do
    [ "$kind" = '"' ] || continue
    case "${name%%/*}" in
    ui | app | platform) fail "$file:$number includes $name: report/ uses the logic only, never ${name%%/*}/" ;;
    esac
  done < <(includesOf "$file")
done < <(sources report)

# POSIX headers only where the system is wrapped.
while IFS= read -r file; do
  file="${file#./}"
  top="${file%%/*}"
  [ "$top" = "$file" ] && continue
  contains "$top" "${posixFree[@]}" && continue
  while IFS=$'\t' read -r number kind name; do
    [[ "$name" =~ $posixPattern ]] &&
      fail "$file:$number includes $name: POSIX headers belong to platform/ (or tools/, tests/)"
  done < <(includesOf "$file")
done < <(sources .)

echo "check-layers: folder graph (a state.h or a seam makes no edge):"
for folder in "${logic[@]}"; do
  targets=()
  for to in "${logic[@]}"; do
    [ -n "${edge[$folder>$to]:-}" ] && targets+=("$to")
  done
  if [ ${#targets[@]} -eq 0 ]; then
    echo "  $folder -> nothing"
  else
    list="${targets[*]}"
    echo "  $folder -> ${list// /, }"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures problem(s)"
  exit 1
fi
echo "check-layers: the logic uses Qt Core at most and its folders form the tree"
