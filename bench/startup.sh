#!/usr/bin/env bash
# Start-up benchmark: time from exec to the first top-level window's map and
# to its first paint, and the resident memory one second after the map, for
# Zetrix; for the Qt floor, a generic Qt 6 Widgets window with Zetrix's
# controls and a calendar (floor-widgets); for the least Qt 6 Widgets program
# with a window of Zetrix's size (floor; floor-text is the same with one
# label, the least that shows text); and for galculator and speedcrunch.
# Everything runs under a private Xvfb with no window manager, so every
# program maps its own window and no window manager's latency is counted.
#
#   bench/startup.sh [-n RUNS] [-o RAW.tsv] [--no-dbus] [--no-install]
#                    [--cpus LIST] [--only NAMES] [--before ZETRIX] [ZETRIX]
#
# ZETRIX defaults to build/zetrix, then to the installed zetrix. --before adds
# a second Zetrix, "zetrix-before", to compare two builds in the same run.
# --cpus pins Xvfb, the watcher and every program to those CPUs (taskset -c).
# --only keeps the programs named (comma-separated; zetrix always runs). The
# runs are interleaved, after one warm-up run of each that is not counted.
# Prints a Markdown table; -o keeps every run's figures. GALCULATOR and
# SPEEDCRUNCH name the two calculators (default: found on PATH); one that is
# not there is left out and named, and the others are still measured.
set -euo pipefail

runs=15
raw_out=
cpus=
only=
before=
use_dbus=1
install=1
zetrix=
usage() { sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'; exit "${1:-2}"; }
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    -o) raw_out=$2; shift 2 ;;
    --no-dbus) use_dbus=0; shift ;;
    --no-install) install=0; shift ;;
    --cpus) cpus=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    -h|--help) usage 0 ;;
    -*) usage ;;
    *) zetrix=$1; shift ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: -n needs a whole number above 0" >&2; exit 2; }

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
if [ -z "$zetrix" ]; then
  if [ -x "$root/build/zetrix" ]; then zetrix=$root/build/zetrix
  elif command -v zetrix >/dev/null; then zetrix=$(command -v zetrix)
  else echo "startup.sh: no build/zetrix and no installed zetrix; give its path" >&2; exit 2
  fi
fi
[ -x "$zetrix" ] || { echo "startup.sh: $zetrix is not an executable" >&2; exit 2; }
zetrix=$(cd "$(dirname "$zetrix")" && pwd)/$(basename "$zetrix")
if [ -n "$before" ]; then
  [ -x "$before" ] || { echo "startup.sh: $before is not an executable" >&2; exit 2; }
  before=$(cd "$(dirname "$before")" && pwd)/$(basename "$before")
fi
pin=()
if [ -n "$cpus" ]; then
  taskset -c "$cpus" true 2>/dev/null || { echo "startup.sh: --cpus $cpus names no CPU taskset can use" >&2; exit 2; }
  pin=(taskset -c "$cpus")
fi

# --- what the benchmark needs, from Debian's packages ---
if [ "$install" = 1 ]; then
  need=(xvfb gcc g++ pkg-config libxcb1-dev libxcb-damage0-dev qt6-base-dev dbus)
  for p in galculator speedcrunch; do
    [ -z "$only" ] || [[ ",$only," == *",$p,"* ]] && need+=("$p")
  done
  [ -n "$cpus" ] && need+=(util-linux)
  missing=()
  for p in "${need[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    echo "startup.sh: installing ${missing[*]}" >&2
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 ||
      { "${sudo[@]}" apt-get update -qq >&2 &&
        "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; }
  fi
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/zetrix-startup.XXXXXX")
xvfb_pid=
bus_pid=
children() { # the processes whose parent is $1, read from /proc
  local f s
  for f in /proc/[0-9]*/stat; do
    s=$(cat "$f" 2>/dev/null) || continue
    s=${s##*) } # the name may hold spaces; the parent's id is the second field after it
    [ "$(cut -d' ' -f2 <<<"$s")" = "$1" ] && basename "$(dirname "$f")"
  done
  return 0
}
descendants() { # deepest first
  local c
  for c in $(children "$1"); do descendants "$c"; echo "$c"; done
}
running() { # any of the processes $1 still running (not ended, not a zombie)?
  local p s
  for p in $1; do
    s=$(cat "/proc/$p/stat" 2>/dev/null) || continue
    s=${s##*) }
    [ "${s%% *}" != Z ] && return 0
  done
  return 1
}
cleanup() {
  local p
  if [ -n "$bus_pid" ]; then
    # The bus starts services of its own (the accessibility bus), which end
    # when it does; whatever is left after a second is ended too.
    local left
    left=$(descendants "$bus_pid")
    kill "$bus_pid" 2>/dev/null || true
    wait "$bus_pid" 2>/dev/null || true
    for _ in $(seq 20); do
      running "$left" || break
      sleep 0.05
    done
    for p in $left; do running "$p" && kill "$p" 2>/dev/null; done; true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- the watcher and the floor, built fresh ---
cc -O2 -Wall -o "$work/mapwatch" "$here/startup/mapwatch.c" $(pkg-config --cflags --libs xcb xcb-damage)
qt=$(pkg-config --cflags --libs Qt6Widgets)
wanted() { [ -z "$only" ] || [[ ",$only," == *",$1,"* ]]; }
wanted floor && g++ -O2 -fPIC -std=c++17 -o "$work/floor" "$here/startup/floor.cpp" $qt
wanted floor-text && g++ -O2 -fPIC -std=c++17 -DFLOOR_TEXT -o "$work/floor-text" "$here/startup/floor.cpp" $qt
wanted floor-widgets && g++ -O2 -fPIC -std=c++17 -DFLOOR_WIDGETS -o "$work/floor-widgets" "$here/startup/floor.cpp" $qt

# --- a private X server and session ---
# The server takes the first free display number itself and writes it out.
: >"$work/xvfb.ready"
"${pin[@]}" Xvfb -screen 0 1280x1024x24 -dpi 96 -br -nolisten tcp -noreset -displayfd 3 \
  3>"$work/xvfb.ready" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/xvfb.ready" ] && break; sleep 0.05; done
[ -s "$work/xvfb.ready" ] || { echo "startup.sh: Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=$(head -n1 "$work/xvfb.ready")

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE GDK_SCALE
unset SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS XAUTHORITY
export DISPLAY=":$display" HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_DATA_HOME="$work/home/.local/share"
# shellcheck source=startup/session_bus.sh
source "$here/startup/session_bus.sh"
if [ "$use_dbus" = 1 ]; then start_session_bus "$work"; fi

declare -A cmd=([zetrix]="$zetrix" [zetrix-before]="$before" [floor-widgets]="$work/floor-widgets"
                [floor]="$work/floor" [floor-text]="$work/floor-text"
                [galculator]="${GALCULATOR:-$(command -v galculator || true)}"
                [speedcrunch]="${SPEEDCRUNCH:-$(command -v speedcrunch || true)}")
names=(zetrix)
[ -n "$before" ] && names+=(zetrix-before)
absent=()
for name in floor-widgets floor floor-text galculator speedcrunch; do
  wanted "$name" || continue
  # A calculator that is not installed is left out, not counted as failed runs.
  if [ -x "${cmd[$name]}" ]; then names+=("$name"); else absent+=("$name"); fi
done

raw=$work/raw.tsv
printf 'program\trun\tmap_ms\tpaint_ms\tlast_damage_ms\tdamages\trss_kb\trss_anon_kb\twidth\theight\n' >"$raw"
failures=0
one_run() { # name run-number(0 = warm-up)
  local line
  if line=$("${pin[@]}" "$work/mapwatch" -r 1000 -t 20000 -- "${cmd[$1]}" 2>>"$work/$1.log"); then
    [ "$2" -eq 0 ] && return 0
    printf '%s\t%s\t%s\n' "$1" "$2" "$(sed 's/[a-z_]*=//g; s/ /\t/g' <<<"$line")" >>"$raw"
  else
    failures=$((failures + 1))
    echo "startup.sh: run $2 of $1 failed:" >&2
    tail -n 3 "$work/$1.log" >&2
  fi
}
load_before=$(cut -d' ' -f1 /proc/loadavg)
for name in "${names[@]}"; do one_run "$name" 0; done
for i in $(seq "$runs"); do
  # The order turns each round so that no program always follows the same one.
  for k in "${!names[@]}"; do one_run "${names[$(( (i + k) % ${#names[@]} ))]}" "$i"; done
done
[ -n "$raw_out" ] && cp "$raw" "$raw_out"

# --- the table ---
stats() { # program column -> "median min max"
  awk -F'\t' -v p="$1" -v c="$2" 'NR > 1 && $1 == p && $c >= 0 { print $c }' "$raw" | sort -g |
    awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "- - -"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      print m, v[1], v[NR] }'
}
median() { stats "$1" "$2" | cut -d' ' -f1; }
size() { awk -F'\t' -v p="$1" 'NR > 1 && $1 == p { s = $9 "x" $10 } END { print s }' "$raw"; }
count() { awk -F'\t' -v p="$1" 'NR > 1 && $1 == p' "$raw" | wc -l; }
fmt_ms() { awk '{ printf "%.1f (%.1f–%.1f)", $1, $2, $3 }' <<<"$1"; }
fmt_mib() { awk '{ printf "%.1f (%.1f–%.1f)", $1 / 1024, $2 / 1024, $3 / 1024 }' <<<"$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

echo "| program | window | runs | map, ms | first paint, ms | VmRSS 1 s after map, MiB |"
echo "| --- | --- | --- | --- | --- | --- |"
for name in "${names[@]}"; do
  echo "| $name | $(size "$name") | $(count "$name") | $(fmt_ms "$(stats "$name" 3)") | $(fmt_ms "$(stats "$name" 4)") | $(fmt_mib "$(stats "$name" 7)") |"
done
echo
echo "Median (min–max) over $runs runs each, after one warm-up run each. Xvfb :$display 1280x1024x24, 96 dpi, no window manager$([ "$use_dbus" = 1 ] && echo ", a private session bus" || echo ", no session bus")."
echo
echo "Machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1); load average $load_before before the runs, $(cut -d' ' -f1 /proc/loadavg) after."
# The machine's own architecture: a cross build's libraries would be listed too.
arch=$(dpkg --print-architecture)
# dpkg-query fails when any package named is missing, and lists the others.
versions=$(dpkg-query -W -f='${Package} ${Version}, ' "libqt6widgets6:$arch" "libqt5widgets5:$arch" "galculator:$arch" \
  "speedcrunch:$arch" "xvfb:$arch" 2>/dev/null || true)
echo "Packages: ${versions%, }."
[ ${#absent[@]} -eq 0 ] || echo "Not installed, so not measured: ${absent[*]}."
echo
# Each ratio of the medians, and the spread of the ratio within a round: the
# runs of one round follow each other, so they share the machine's load.
paired() { # program other column -> the spread of program / other, round by round
  awk -F'\t' -v a="$1" -v p="$2" -v c="$3" 'NR > 1 && $c >= 0 && ($1 == a || $1 == p) { v[$1, $2] = $c; r[$2] = 1 }
    END { for (i in r) if (((a, i) in v) && ((p, i) in v) && v[p, i] > 0) print v[a, i] / v[p, i] }' "$raw" |
    sort -g | awk '{ v[NR] = $1 } END {
      if (NR == 0) { print "-"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "median %.2f, quartiles %.2f–%.2f, range %.2f–%.2f", m, v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)], v[1], v[NR] }'
}
for own in zetrix zetrix-before; do
  [[ " ${names[*]} " == *" $own "* ]] || continue
  for name in "${names[@]}"; do
    [[ "$name" == zetrix* ]] && continue
    echo "$own / $name, medians: map $(ratio "$(median "$own" 3)" "$(median "$name" 3)"), first paint $(ratio "$(median "$own" 4)" "$(median "$name" 4)"), VmRSS $(ratio "$(median "$own" 7)" "$(median "$name" 7)"); first paint round by round: $(paired "$own" "$name" 4)."
  done
done
[ -n "$before" ] && echo "zetrix / zetrix-before, first paint round by round: $(paired zetrix zetrix-before 4)."
[ "$failures" -eq 0 ] || { echo "startup.sh: $failures runs failed" >&2; exit 1; }
