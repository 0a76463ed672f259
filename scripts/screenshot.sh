#!/usr/bin/env bash
# Takes a screenshot of the real window: builds the program, starts it on a
# virtual X screen at 96 dpi under openbox, shows one page and saves the window
# with its frame as a PNG.
#
#   scripts/screenshot.sh [page-index] [out.png]
#
# page-index: 0 "Obliczenia" (default), 1 "Obwód", 2 "Pole", 3 "Objętosc",
# 4 "Inne" (the page in front at start). out.png defaults to
# docs/screenshots/<arithmetic|perimeter|area|volume|info>-page.png.
#
# ZETRIX_BUILD_DIR: the build folder (default: build).
# ZETRIX_DISPLAY: the X display number (default: the first free one from 90).
# ZETRIX_SCREENSHOT_LOCALE: the program's locale (default: pl_PL.UTF-8).
# ZETRIX_SCREENSHOT_KEYS: keys for `xdotool key` once the page is shown, e.g.
#   "Tab Tab 1 2 Tab 3 shift+Tab shift+Tab space" to add 12 and 3.
set -euo pipefail
cd "$(dirname "$0")/.."

page=${1:-0}
case "$page" in [0-4]) ;; *) echo "page-index must be 0 to 4" >&2; exit 2 ;; esac
names=(arithmetic perimeter area volume info)
out=${2:-docs/screenshots/${names[$page]}-page.png}

scripts/install-deps.sh openbox
build=${ZETRIX_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target zetrix >/dev/null

display=${ZETRIX_DISPLAY:-}
if [ -z "$display" ]; then
  display=90
  while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
fi
export DISPLAY=":$display"

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

# A Polish user's regional settings, unless ZETRIX_SCREENSHOT_LOCALE says otherwise.
env -u QT_QPA_PLATFORM LC_ALL="${ZETRIX_SCREENSHOT_LOCALE:-pl_PL.UTF-8}" "$build/zetrix" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Zetrix v1\.0$' | head -n1)
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
sleep 0.3

# The program starts on "Inne" (4); Ctrl+Tab steps forward with wrap-around.
for _ in $(seq $(((page + 1) % 5))); do xdotool key --clearmodifiers ctrl+Tab; sleep 0.1; done
if [ -n "${ZETRIX_SCREENSHOT_KEYS:-}" ]; then
  # shellcheck disable=SC2086
  xdotool key --clearmodifiers $ZETRIX_SCREENSHOT_KEYS
fi
sleep 0.5

mkdir -p "$(dirname "$out")"
import -window "$window" -frame "$out"
echo "$out"
