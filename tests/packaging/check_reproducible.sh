#!/usr/bin/env bash
# The same package from the same source, whoever builds it where and when:
# the package of the build folder against one built again now in another
# folder by plain `cmake` and `cmake --build --target package` (Debian's
# hardening flags taken by CMake itself from dpkg-buildflags, where the build
# folder had them exported), under another user where the source allows it,
# another umask, locale and time zone. On a difference, diffoscope says what
# differs.
. "$(dirname "$0")/common.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/first" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log" >&2
  exit 1
}
first=$scratch/first/zetrix_${version}_${arch}.deb

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
options=(-G Ninja -DCMAKE_BUILD_TYPE="$(cache CMAKE_BUILD_TYPE)" -DZETRIX_TESTS=OFF)
# A cross build names its compilers and flags itself, as the first did.
toolchain=$(cache CMAKE_TOOLCHAIN_FILE)
if [ -n "$toolchain" ]; then
  options+=(-DCMAKE_TOOLCHAIN_FILE="$toolchain")
  for flags in CMAKE_C_FLAGS CMAKE_CXX_FLAGS CMAKE_EXE_LINKER_FLAGS CMAKE_SHARED_LINKER_FLAGS CMAKE_MODULE_LINKER_FLAGS; do
    options+=(-D"$flags=$(cache "$flags")")
  done
fi

again=$scratch/somewhere/else/entirely
mkdir -p "$again"
as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null &&
  setpriv --reuid=nobody --regid=nogroup --clear-groups test -r "$source/CMakeLists.txt" 2>/dev/null; then
  chown -R nobody:nogroup "$scratch/somewhere"
  chmod a+x "$scratch"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$again")
fi
if ! (umask 077
      export TZ=Pacific/Chatham LC_ALL=C LANG=C LANGUAGE=
      unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
      "${as[@]}" cmake -S "$source" -B "$again/build" "${options[@]}" &&
      "${as[@]}" cmake --build "$again/build" --target package) >"$scratch/again.log" 2>&1; then
  tail -n 40 "$scratch/again.log" >&2
  fail "the second build failed"
  finish
fi
second=$again/build/zetrix_${version}_${arch}.deb
# Kept in the build folder, for the record of what was compared.
{
  echo "the build folder's package: $(sha256sum <"$first" | cut -d' ' -f1)"
  echo "built again${as[*]:+ as nobody}: $(sha256sum <"$second" | cut -d' ' -f1)"
} | tee "$build/reproducible-packages.txt"
if ! cmp -s "$first" "$second"; then
  if command -v diffoscope >/dev/null; then
    diffoscope --text - "$first" "$second" >&2 || true
  else
    diff <(dpkg-deb -c "$first") <(dpkg-deb -c "$second") >&2 || true
  fi
  fail "the two builds made different packages"
fi
finish
