#!/usr/bin/env bash
# The staged install (`cmake --install` with DESTDIR and prefix /usr) holds
# exactly the expected files, and the desktop entry, the metadata and the
# icons are what a distribution accepts.
. "$(dirname "$0")/common.sh"

stage=$scratch/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$scratch/install.log" || {
  cat "$scratch/install.log"
  exit 1
}

listed=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [ "$listed" != "$(expected_files)" ]; then
  fail "installed files differ from the expected ones:"
  diff <(expected_files) <(echo "$listed") >&2 || true
fi

desktop=$stage/usr/share/applications/$id.desktop
metainfo=$stage/usr/share/metainfo/$id.metainfo.xml

# Not even a hint: one main category, so that menus list the program once.
if ! out=$(desktop-file-validate "$desktop" 2>&1); then
  fail "desktop-file-validate: $out"
elif [ -n "$out" ]; then
  echo "$out" >&2
  fail "desktop-file-validate reports problems"
fi
appstreamcli validate --no-net "$metainfo" >"$scratch/as.log" 2>&1 || {
  cat "$scratch/as.log" >&2
  fail "appstreamcli validate"
}
appstreamcli validate-tree --no-net "$stage/usr" >"$scratch/astree.log" 2>&1 || {
  cat "$scratch/astree.log" >&2
  fail "appstreamcli validate-tree"
}

# The entry starts the installed program and shows the installed icon.
exec_cmd=$(desktop_value "$desktop" Exec)
expect_eq "Exec" "zetrix" "$exec_cmd"
[ -x "$stage/usr/bin/$exec_cmd" ] || fail "Exec=$exec_cmd is no installed program"
expect_eq "Icon" "$id" "$(desktop_value "$desktop" Icon)"
expect_eq "Name[pl]" "Zetrix" "$(desktop_value "$desktop" 'Name\[pl\]')"
[ -n "$(desktop_value "$desktop" 'Comment\[pl\]')" ] || fail "no Polish Comment"
expect_eq "Categories" "Education;Math;" "$(desktop_value "$desktop" Categories)"

# The metadata names the same id, the entry, the version and the licences.
xpath() { xmllint --xpath "$1" "$metainfo" 2>/dev/null || true; }
expect_eq "metainfo id" "$id" "$(xpath 'string(/component/id)')"
expect_eq "launchable" "$id.desktop" "$(xpath 'string(/component/launchable[@type="desktop-id"])')"
expect_eq "newest release" "$version" "$(xpath 'string(/component/releases/release[1]/@version)')"
expect_eq "project_license" "GPL-3.0-or-later" "$(xpath 'string(/component/project_license)')"
expect_eq "metadata_license" "CC0-1.0" "$(xpath 'string(/component/metadata_license)')"
expect_eq "categories" "Education Math" "$(xpath '/component/categories/category/text()' | paste -sd ' ')"
expect_eq "content rating" "oars-1.1" "$(xpath 'string(/component/content_rating/@type)')"
[ -n "$(xpath 'string(/component/summary[@xml:lang="pl"])')" ] || fail "no Polish summary"
[ -n "$(xpath 'string(/component/description/p[@xml:lang="pl"][1])')" ] || fail "no Polish description"
[ -n "$(xpath 'string(/component/screenshots/screenshot/image)')" ] || fail "no screenshot"

expect_eq "changelog's version" "zetrix ($version)" "$(gzip -dc "$stage/usr/share/doc/zetrix/changelog.gz" | head -n 1 | cut -d ' ' -f 1-2)"

# Every hicolor PNG has the size of its folder.
for png in "$stage"/usr/share/icons/hicolor/*/apps/"$id".png; do
  folder=$(basename "$(dirname "$(dirname "$png")")")
  expect_eq "size of $folder icon" "$folder" "$(identify -format '%wx%h' "$png")"
done
xmllint --noout "$stage/usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "scalable icon is no well-formed SVG"

# The program finds every library it links. ldd knows the system's own
# architecture only; for another one the program's loader lists them, run by
# the emulator.
program=$stage/usr/bin/zetrix
if [ ${#emulator[@]} -eq 0 ]; then
  list_libraries=(ldd "$program")
else
  loader=$(readelf -l "$program" | sed -n 's/.*Requesting program interpreter: \(.*\)]$/\1/p')
  list_libraries=("${emulator[@]}" "$loader" --list "$program")
fi
if ! libraries=$("${list_libraries[@]}" 2>&1); then
  fail "${list_libraries[*]}: $libraries"
elif grep 'not found' <<<"$libraries" >&2; then
  fail "libraries missing"
fi
for f in $(expected_files); do
  mode=$(stat -c %a "$stage/$f" 2>/dev/null || echo missing)
  case $f in
    usr/bin/*) expect_eq "mode of $f" 755 "$mode" ;;
    *) expect_eq "mode of $f" 644 "$mode" ;;
  esac
done

finish
