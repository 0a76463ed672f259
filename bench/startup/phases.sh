#!/usr/bin/env bash
# The start-up's phases, program by program: each program runs RUNS times
# (interleaved, after one warm-up run each) under mapwatch on a private Xvfb
# with marks.so preloaded, and a private session bus as startup.sh has one
# (--no-dbus leaves it out), and the table gives the median time of each mark
# from exec, and of the phases between them, in ms.
#
#   bench/startup/phases.sh [-n RUNS] [--cpus LIST] [--no-dbus] PROGRAM...
set -euo pipefail
runs=41
pin=()
use_dbus=1
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --cpus) pin=(taskset -c "$2"); shift 2 ;;
    --no-dbus) use_dbus=0; shift ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/zetrix-phases.XXXXXX")
xvfb_pid=
bus_pid=
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$bus_pid" ] || kill "$bus_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cc -O2 -Wall -o "$work/mapwatch" "$here/mapwatch.c" $(pkg-config --cflags --libs xcb xcb-damage)
cc -O2 -Wall -shared -fPIC -o "$work/marks.so" "$here/marks.c" -ldl
: >"$work/ready"
"${pin[@]}" Xvfb -screen 0 1280x1024x24 -dpi 96 -br -nolisten tcp -noreset -displayfd 3 3>"$work/ready" \
  >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/ready" ] && break; sleep 0.05; done
mkdir -p "$work/home" "$work/run"; chmod 700 "$work/run"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR DBUS_SESSION_BUS_ADDRESS
export DISPLAY=":$(head -n1 "$work/ready")" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
# shellcheck source=session_bus.sh
source "$here/session_bus.sh"
if [ "$use_dbus" = 1 ]; then start_session_bus "$work"; fi

one() { # program index run
  local marks=$work/marks.txt line
  rm -f "$marks"
  line=$(MARKS_FILE=$marks LD_PRELOAD=$work/marks.so "${pin[@]}" "$work/mapwatch" -r 200 -- "$1" 2>/dev/null) || return 0
  [ "$3" -eq 0 ] && return 0
  # The main thread's marks (its id is the preload's), and the watcher's paint.
  awk -v p="$2" -v r="$3" -v paint="$(sed 's/.*paint_ms=\([^ ]*\).*/\1/' <<<"$line")" -F'\t' '
    NR == 1 { main = $3 } $3 == main && !($1 in seen) { seen[$1] = 1; print p "\t" r "\t" $1 "\t" $2 }
    END { print p "\t" r "\tfirst paint\t" paint }' "$marks" >>"$work/all.tsv"
}
for i in $(seq 0 "$runs"); do
  k=0
  for prog in "$@"; do one "$prog" "$k" "$i"; k=$((k + 1)); done
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
k=0
for prog in "$@"; do
  echo "$prog: mark, median ms from exec (median of the phase before it)"
  # The marks in the order of the program's first run.
  awk -F'\t' -v p="$k" '$1 == p && !($3 in o) { o[$3] = 1; print $3 }' "$work/all.tsv" >"$work/order"
  prev=
  while IFS= read -r mark; do
    t=$(awk -F'\t' -v p="$k" -v m="$mark" '$1 == p && $3 == m { print $4 }' "$work/all.tsv" | median)
    d=
    [ -z "$prev" ] || d=$(awk -F'\t' -v p="$k" -v a="$prev" -v b="$mark" '$1 == p { t[$2, $3] = $4; r[$2] = 1 }
      END { for (i in r) if (((i, a) in t) && ((i, b) in t)) print t[i, b] - t[i, a] }' "$work/all.tsv" | median)
    printf '  %-16s %7.2f  %s\n' "$mark" "$t" "${d:+(+$d)}"
    prev=$mark
  done <"$work/order"
  k=$((k + 1))
done
