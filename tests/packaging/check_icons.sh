#!/usr/bin/env bash
# The committed icon files are still the drawing in icon.svg: rendered anew,
# every PNG and the XPM match them pixel for pixel (up to a small tolerance
# for renderer versions). The XPM is 30 x 30 in at most 16 colours.
. "$(dirname "$0")/common.sh"

resources=$source/resources
"$resources/make-icons.sh" "$scratch/fresh"

same() {  # committed, fresh
  local differing
  differing=$(compare -metric AE -fuzz 8% "$1" "$2" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "$(basename "$1") no longer matches icon.svg ($differing pixels differ): run resources/make-icons.sh"
}
for size in 16 22 24 32 48 64 128 256; do
  png=$resources/icons/zetrix-$size.png
  expect_eq "size of $(basename "$png")" "${size}x${size}" "$(identify -format '%wx%h' "$png")"
  same "$png" "$scratch/fresh/icons/zetrix-$size.png"
done
same "$resources/zetrix.xpm" "$scratch/fresh/zetrix.xpm"

read -r width height colours chars < <(sed -n '4s/[",]//gp' "$resources/zetrix.xpm")
expect_eq "XPM size" "30x30" "${width}x${height}"
[ "$colours" -le 16 ] || fail "XPM has $colours colours"
expect_eq "XPM characters per pixel" 1 "$chars"

finish
