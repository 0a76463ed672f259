#!/usr/bin/env bash
# Renders every icon file from icon.svg: the hicolor PNGs and the window
# icon zetrix.xpm, 30 x 30 in the 16 colours of the classic VGA palette.
# Run after changing icon.svg and commit the results; the packaging tests
# check that they still match the drawing. Needs rsvg-convert (librsvg2-bin)
# and ImageMagick. With an argument, writes into that folder instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
mkdir -p "$out/icons"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$here/icon.svg" -o "$out/icons/zetrix-$size.png"
done

# Anti-aliased edges fall onto the palette's darker colours, as a hand-made
# 16-colour icon would have them; no dithering, which would only add noise.
convert -size 1x1 xc:'#000000' xc:'#800000' xc:'#008000' xc:'#808000' \
  xc:'#000080' xc:'#800080' xc:'#008080' xc:'#c0c0c0' xc:'#808080' xc:'#ff0000' \
  xc:'#00ff00' xc:'#ffff00' xc:'#0000ff' xc:'#ff00ff' xc:'#00ffff' xc:'#ffffff' \
  +append "$work/palette.png"
rsvg-convert -w 30 -h 30 "$here/icon.svg" -o "$work/zetrix-30.png"
convert "$work/zetrix-30.png" -alpha off -dither None -remap "$work/palette.png" "$work/zetrix.xpm"
# ImageMagick writes some colours by name, and "green" is not the same colour
# to every reader: spell every one out.
sed -e 's/ c black"/ c #000000"/; s/ c red"/ c #FF0000"/; s/ c green"/ c #00FF00"/' \
    -e 's/ c yellow"/ c #FFFF00"/; s/ c navy"/ c #000080"/; s/ c blue"/ c #0000FF"/' \
    -e 's/ c magenta"/ c #FF00FF"/; s/ c cyan"/ c #00FFFF"/; s/ c white"/ c #FFFFFF"/' \
    "$work/zetrix.xpm" >"$out/zetrix.xpm"
if grep -q ' c [a-z]' "$out/zetrix.xpm"; then
  echo "zetrix.xpm still names a colour by word" >&2
  exit 1
fi
