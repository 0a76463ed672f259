#!/usr/bin/env bash
# The Debian package: built by CPack from the build folder, named
# zetrix_<version>_<arch>.deb, with the right control fields and files,
# accepted by lintian, installable into a scratch root and removable again.
. "$(dirname "$0")/common.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log" >&2
  exit 1
}
deb=$scratch/out/zetrix_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); CPack made: $(ls "$scratch/out")" >&2
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
expect_eq Package zetrix "$(field Package)"
expect_eq Version "$version" "$(field Version)"
expect_eq Architecture "$arch" "$(field Architecture)"
expect_eq Section math "$(field Section)"
expect_eq Homepage "https://www.zetrix.example" "$(field Homepage)"
grep -Eq '^[^<>]+ <[^@<> ]+@[^@<> ]+>$' <<<"$(field Maintainer)" || fail "Maintainer is no 'name <address>': $(field Maintainer)"
description=$(field Description)
expect_eq "Description summary" "school calculator for arithmetic and geometry" "$(head -n 1 <<<"$description")"
long_text=$(tail -n +2 <<<"$description")
[ -n "$long_text" ] || fail "Description has no long text"
# Two spaces would make dpkg and apt show the text verbatim, unwrapped.
if grep -n '^  ' <<<"$long_text" >&2; then
  fail "Description's long text is indented too deep"
fi
if grep -Fxq " $(head -n 1 <<<"$description")" <<<"$long_text"; then
  fail "Description repeats its summary"
fi
[ -n "$(field Installed-Size)" ] || fail "no Installed-Size"

# Depends: what runtime-depends.txt names (the fonts, the platform plugins,
# the translations) by name, and the libraries the program links, found by
# dpkg-shlibdeps with their versions. Qt's core library is libqt6core6 on
# Debian 12 and libqt6core6t64 (64-bit time) on Debian 13.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//')
named() { awk -v kind="$1" '$1 == kind { print $2 }' "$source/cmake/runtime-depends.txt"; }
for needed in $(named depends); do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done
expect_eq Recommends "$(named recommends | paste -sd, | sed 's/,/, /g')" "$(field Recommends)"
for library in libc6 libstdc++6 'libqt6core6(t64)?' libqt6gui6 libqt6widgets6; do
  grep -Eq "^${library//+/\\+}(:[a-z0-9]+)? \(>= [^)]+\)$" <<<"$depends" || fail "Depends lacks a versioned $library: $(field Depends)"
done

# The package holds exactly the installed files, owned by root, the program
# stripped and executable.
dpkg-deb -c "$deb" >"$scratch/contents"
files=$(grep -v '^d' "$scratch/contents" | awk '{print $6}' | sed 's|^\./||' | LC_ALL=C sort)
if [ "$files" != "$(expected_files)" ]; then
  fail "package files differ from the expected ones:"
  diff <(expected_files) <(echo "$files") >&2 || true
fi
if awk '$2 != "root/root"' "$scratch/contents" | grep . >&2; then
  fail "files not owned by root"
fi
grep -q '^-rwxr-xr-x .* \./usr/bin/zetrix$' "$scratch/contents" || fail "usr/bin/zetrix is not mode 755"

# Debian's own checker has nothing to say, not even a pedantic note or an
# experimental one. As root it warns of that, which is no finding.
# In C.UTF-8: perl warns on standard error of a LANG whose locale the
# machine has not generated (a Polish desktop's pl_PL.UTF-8 often).
LC_ALL=C.UTF-8 lintian -I -E --pedantic --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
if grep -v '^running with root privileges is not recommended!$' "$scratch/lintian.log" | grep . >&2; then
  fail "lintian -I -E --pedantic"
fi

# The packaged program is stripped, as Debian strips, and built with
# Debian's hardening: position-independent, relocations read-only and bound
# at start, the stack protector and the checked (fortified) C library calls.
check_program() {  # installed program
  readelf -hSdlW --dyn-syms "$1" >"$scratch/readelf" || { fail "readelf $1"; return; }
  local section
  for section in .debug_info .symtab .comment; do
    if grep -q " \\$section " "$scratch/readelf"; then
      fail "the program in the package still has its $section section"
    fi
  done
  grep -Eq '^ +Type: +DYN ' "$scratch/readelf" || fail "the program is no position-independent executable"
  grep -Eq '\(FLAGS_1\) +Flags: .*\bPIE\b' "$scratch/readelf" || fail "the program is not flagged PIE"
  grep -Eq '^ +GNU_RELRO ' "$scratch/readelf" || fail "the program has no read-only relocations (relro)"
  grep -Eq '\(FLAGS\) +BIND_NOW|\(FLAGS_1\) +Flags: .*\bNOW\b' "$scratch/readelf" ||
    fail "the program's symbols are not bound at start (bind now)"
  grep -Eq ' UND __stack_chk_fail(@|$)' "$scratch/readelf" || fail "the program is built without the stack protector"
  if [ "${ZETRIX_FORTIFIED:-1}" = 1 ]; then
    grep -Eq ' UND __[a-z0-9_]+_chk(@|$)' "$scratch/readelf" || fail "the program calls no fortified C library function"
  fi
}

# Installed with dpkg into a scratch root (the root has none of the
# dependencies, so they are not checked there), then removed again.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --root="$root" --force-depends --force-script-chrootless --force-not-root "$@"; }
# A package for another architecture installs where that one is a foreign
# architecture, as on a multiarch system.
[ "$arch" = "$(dpkg --print-architecture)" ] || dpkg_root --add-architecture "$arch"
if dpkg_root -i "$deb" >"$scratch/dpkg.log" 2>&1; then
  expect_eq "status" "install ok installed" "$(dpkg-query --root="$root" -W -f='${Status}' zetrix)"
  [ -x "$root/usr/bin/zetrix" ] || fail "usr/bin/zetrix not installed"
  check_program "$root/usr/bin/zetrix"
  [ -f "$root/usr/share/applications/$id.desktop" ] || fail "desktop entry not installed"
  dpkg_root --purge zetrix >>"$scratch/dpkg.log" 2>&1 || fail "dpkg --purge: $(cat "$scratch/dpkg.log")"
  left=$(find "$root" ! -type d ! -path "$root/var/*")
  [ -z "$left" ] || fail "files left after removal: $left"
else
  fail "dpkg -i into a scratch root: $(cat "$scratch/dpkg.log")"
fi

# On this system every dependency can be met (recommendations need not be):
# apt would install it (for another architecture, from the libraries of that
# architecture installed beside the system's own).
# Multiarch lets no package of another architecture depend on an
# architecture-independent one that does not allow it (Multi-Arch: foreign),
# such as Qt's translations, which the package's own architecture has: those
# need only exist, and apt is asked about a copy without them.
simulated=$deb
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  names=$(sed 's/[ :].*//' <<<"$depends")
  # shellcheck disable=SC2086  # one name a word
  native_only=$(apt-cache show --no-all-versions $names | awk -v RS= '
    /\nArchitecture: all\n/ && !/\nMulti-Arch: foreign\n/ { sub(/^Package: /, ""); sub(/\n.*/, ""); print }')
  kept=()
  while read -r dependency; do
    grep -qx "$(sed 's/[ :].*//' <<<"$dependency")" <<<"$native_only" || kept+=("$dependency")
  done <<<"$depends"
  dpkg-deb -R "$deb" "$scratch/tree"
  kept_list=$(printf '%s, ' "${kept[@]}")
  sed -i "s/^Depends: .*/Depends: ${kept_list%, }/" "$scratch/tree/DEBIAN/control"
  simulated=$scratch/zetrix_${version}_${arch}.deb
  dpkg-deb --root-owner-group -b "$scratch/tree" "$simulated" >/dev/null
fi
# Where zetrix of this version is installed already, apt would do nothing
# and check nothing but for a reinstall.
if apt-get install --simulate --reinstall --no-download --no-install-recommends -q "$simulated" >"$scratch/apt.log" 2>&1; then
  grep -Eq "^Inst zetrix(:$arch)? " "$scratch/apt.log" || fail "apt would not install zetrix: $(cat "$scratch/apt.log")"
else
  fail "apt-get install --simulate: $(cat "$scratch/apt.log")"
fi

finish
