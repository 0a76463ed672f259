#!/usr/bin/env bash
# The start-up benchmark where the two calculators it compares with are not
# installed: it still runs to its ratios against the Qt floors, names the
# calculators it left out and ends with 0.
#
#   tst_startup_peers.sh SOURCE-DIR ZETRIX
set -uo pipefail
source_dir=$1
zetrix=$2
for tool in Xvfb cc g++ pkg-config; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
pkg-config --exists xcb xcb-damage Qt6Widgets || { echo "SKIP: the xcb, DAMAGE or Qt headers are missing"; exit 77; }

out=$(GALCULATOR=/nonexistent/galculator SPEEDCRUNCH=/nonexistent/speedcrunch \
  "$source_dir/bench/startup.sh" -n 1 --no-install --no-dbus --only floor,galculator,speedcrunch "$zetrix" 2>&1)
code=$?
echo "$out"
failed=0
check() { # what, pattern
  grep -Eq "$2" <<<"$out" || { echo "FAIL: $1"; failed=1; }
}
[ "$code" -eq 0 ] || { echo "FAIL: exit code $code, not 0"; failed=1; }
check "the table row of zetrix" '^\| zetrix \| 717x448 \| 1 \|'
check "the ratios against the empty window" '^zetrix / floor, medians: map [0-9.]+, first paint [0-9.]+, VmRSS [0-9.]+; first paint round by round: median'
check "the calculators left out, named" '^Not installed, so not measured: galculator speedcrunch\.$'
grep -q '^| galculator' <<<"$out" && { echo "FAIL: a row for galculator"; failed=1; }
exit "$failed"
