#!/usr/bin/env bash
# Keeps the layers apart: the logic (core/, link/, data/, display/) uses Qt Core
# at most and never a widget, the serial-port module, printing, QCustomPlot or
# a ui/ header; and no two logic folders depend on each other, directly or
# round about. Leaf headers (each folder's state.h, the two seams and a few
# pure helpers) may be included from anywhere and include only leaves.
#
#   scripts/check-layers.sh [source-root]
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

logic=(core link data display)
# The value ranges are folded in by whatever fills a data set (the answer
# parser, the file reader), so they are a helper like the device clock.
leaves=(core/state.h core/screen.h link/state.h link/serial_io.h data/state.h display/state.h
        link/bounded_copy.h link/line_framer.h link/device_clock.h display/chart_plan.h display/ranges.h)
# Qt Core classes that would bring an event loop or a timer into the logic:
# time comes in as calls.
forbiddenCore=(QTimer QBasicTimer QTimerEvent QCoreApplication QEventLoop QThread QSocketNotifier)

qtCore=""
for dir in /usr/include/*/qt6/QtCore /usr/include/qt6/QtCore; do
  [ -d "$dir" ] && qtCore="$dir" && break
done
if [ -z "$qtCore" ]; then
  echo "check-layers: no Qt 6 headers found" >&2
  exit 2
fi

isLeaf() { local l; for l in "${leaves[@]}"; do [ "$l" = "$1" ] && return 0; done; return 1; }
isForbiddenCore() { local f; for f in "${forbiddenCore[@]}"; do [ "$f" = "$1" ] && return 0; done; return 1; }

failures=0
fail() { echo "check-layers: $*"; failures=$((failures + 1)); }
declare -A edge   # "from>to" -> first file that makes it

for folder in "${logic[@]}"; do
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r line; do
      number="${line%%:*}"
      include="$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<<"$line")"
      case "$include" in
      \<*\>)
        name="${include#<}"; name="${name%>}"
        case "$name" in
        qcustomplot.h) fail "$file:$number includes qcustomplot.h: the chart view belongs to ui/" ;;
        Q*)
          base="${name#QtCore/}"
          if [ "$base" != "$name" ] || [ -e "$qtCore/$name" ]; then
            isForbiddenCore "$base" && fail "$file:$number includes $name: logic gets time as calls, not from a timer or an event loop"
          elif [ "${name%%/*}" != "$name" ] || [[ "$name" =~ ^Q[A-Z] ]]; then
            fail "$file:$number includes $name, which is not Qt Core"
          fi
          ;;
        esac
        ;;
      \"*\")
        path="${include#\"}"; path="${path%\"}"
        target="${path%%/*}"
        case "$target" in
        ui | app) fail "$file:$number includes $path: logic never sees the Qt layer" ;;
        core | link | data | display)
          if isLeaf "$file" && ! isLeaf "$path"; then
            fail "$file:$number: a leaf header includes $path, which is not a leaf"
          fi
          if [ "$target" != "$folder" ] && ! isLeaf "$path"; then
            [ -n "${edge[$folder>$target]:-}" ] || edge[$folder>$target]="$file:$number ($path)"
          fi
          ;;
        esac
        ;;
      esac
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
  done
done

# Any path from a folder back to itself is a circle.
declare -A reach
for key in "${!edge[@]}"; do reach[$key]=1; done
for k in "${logic[@]}"; do
  for i in "${logic[@]}"; do
    for j in "${logic[@]}"; do
      [ -n "${reach[$i>$k]:-}" ] && [ -n "${reach[$k>$j]:-}" ] && reach[$i>$j]=1
    done
  done
done
for a in "${logic[@]}"; do
  if [ -n "${reach[$a>$a]:-}" ]; then
    path=""
    for key in "${!edge[@]}"; do
      from="${key%>*}"; to="${key#*>}"
      [ -n "${reach[$to>$from]:-}" ] || [ "$to" = "$from" ] || continue
      { [ "$from" = "$a" ] || [ -n "${reach[$a>$from]:-}" ]; } && path+=$'\n'"    $from -> $to: ${edge[$key]}"
    done
    fail "the logic folders form a circle through $a:$path"
    break
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "check-layers: $failures problem(s)"
  exit 1
fi
echo "check-layers: logic uses Qt Core at most; folder dependencies:" \
  "$(for key in $(printf '%s\n' "${!edge[@]}" | sort); do printf '%s ' "${key/>/ -> }"; done)"
