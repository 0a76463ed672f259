#!/usr/bin/env bash
# Builds everything and runs every test: the suite, a bounded run of each fuzz
# target, the suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer included), then the builds for
# other architectures, run under qemu-user: the numeric suite for s390x and
# i386, the whole program's suite for arm64; then, on a release before
# Debian 13, the plain suite in a fresh Debian 13 root and the packages of
# both releases installed there (scripts/test-debian13.sh). Installs what is
# missing first.
#
# ZETRIX_BUILD_DIR     the build folder (default: build; the sanitized build
#                      goes to the same name with -asan, the others' to -s390x,
#                      -i386 and -arm64, each with its log in it, cross.log,
#                      and the Debian 13 root to -debian13, with its log,
#                      debian13.log)
# ZETRIX_FUZZ_SECONDS  how long each fuzz target runs (default: 20)
# ZETRIX_JOBS          how many jobs at once (default: the processors)
# ZETRIX_QUICK=1       the plain suite only
# ZETRIX_CROSS=0       no builds for other architectures
# ZETRIX_DEBIAN13=0    no Debian 13 root
# ZETRIX_DEBIAN13_FULL=1  in the Debian 13 root, this whole command but the
#                      other architectures (fuzzing and sanitizers too)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${ZETRIX_BUILD_DIR:-build}
jobs=${ZETRIX_JOBS:-$(nproc)}
# Qt 6.8's rcc and uic say in four lines that they switch a locale whose
# encoding is not UTF-8 to C.UTF-8: the builds run in that one already.
utf8=()
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || utf8=(env LC_ALL=C.UTF-8)

# The tests and the window on, whatever the folder held before (the install
# step configures one without tests); CTest fails when it finds none. Built
# with Debian's hardening flags, as the package's checks expect.
. scripts/buildflags.sh
(
  export_debian_buildflags
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZETRIX_TESTS=ON -DZETRIX_UI=ON \
    "${debian_cmake_flags[@]}" "$@"
)
"${utf8[@]}" cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$jobs"
[ ! -f "$build/reproducible-packages.txt" ] || sed 's/^/-- /' "$build/reproducible-packages.txt"

[ "${ZETRIX_QUICK:-0}" = 1 ] && exit 0

echo "== fuzzing"
scripts/fuzz.sh "${ZETRIX_FUZZ_SECONDS:-20}"

echo "== sanitized suite"
cmake -S . -B "$build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZETRIX_SANITIZE=ON -DZETRIX_BENCH=OFF \
  -DZETRIX_TESTS=ON -DZETRIX_UI=ON "$@"
"${utf8[@]}" cmake --build "$build-asan" -j"$jobs"
# Not the package checks, nor the real program under Orca or on Weston: Qt's
# Wayland plugin leaves libwayland's and xkbcommon's memory to the exit.
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build-asan" --output-on-failure --no-tests=error -j"$jobs" --timeout 900 \
  -E '^(packaging_|tst_orca_listens$|tst_wayland_window$)'

failed=0
cross_stage() {
  echo "== other architectures, under emulation"
  for arch in arm64 s390x i386; do
    scripts/install-deps.sh --cross "$arch"
  done

  # One build after the other, each using every job; the suite of each runs
  # under the emulator while the next one builds, arm64's (the longest) first.
  cross_build() {  # folder, toolchain, CMake options...
    local folder=$1 toolchain=$2 start=$SECONDS
    shift 2
    mkdir -p "$folder"
    export_debian_buildflags "${folder##*-}"
    if ! { cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
             -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$toolchain.cmake" -DZETRIX_TESTS=ON \
             "${debian_cmake_flags[@]}" "$@" &&
           "${utf8[@]}" cmake --build "$folder" -j"$jobs"; } >"$folder/cross.log" 2>&1; then
      cat "$folder/cross.log"
      echo "-- $folder: the build failed"
      return 1
    fi
    echo "-- $folder: built in $((SECONDS - start)) s"
  }
  cross_suite() {  # folder
    local folder=$1 start=$SECONDS
    if ctest --test-dir "$folder" --output-on-failure --no-tests=error -j"$jobs" >>"$folder/cross.log" 2>&1; then
      echo "-- $folder: suite passed in $((SECONDS - start)) s"
      [ ! -f "$folder/reproducible-packages.txt" ] || sed "s|^|-- $folder: |" "$folder/reproducible-packages.txt"
    else
      cat "$folder/cross.log"
      echo "-- $folder: the suite FAILED after $((SECONDS - start)) s"
      return 1
    fi
  }

  suites=()
  for stage in "arm64 aarch64-linux-gnu" "s390x s390x-linux-gnu -DZETRIX_UI=OFF" "i386 i686-linux-gnu -DZETRIX_UI=OFF"; do
    read -r arch toolchain options <<<"$stage"
    # shellcheck disable=SC2086 # the options are words
    if cross_build "$build-$arch" "$toolchain" $options; then
      cross_suite "$build-$arch" &
      suites+=($!)
    else
      failed=1
    fi
  done
  for suite in "${suites[@]}"; do
    wait "$suite" || failed=1
  done
}
[ "${ZETRIX_CROSS:-1}" = 0 ] || cross_stage

if [ "${ZETRIX_DEBIAN13:-1}" = 0 ]; then
  exit "$failed"
elif [ "$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)" = trixie ]; then
  echo "== Debian 13: this machine runs it, no root made"
  exit "$failed"
fi
echo "== Debian 13, in a fresh root"
scripts/install-deps.sh mmdebstrap
# This release's package, to install there as well.
mkdir -p "$build-debian13"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build-debian13/package" >"$build-debian13/cpack.log" 2>&1 || {
  cat "$build-debian13/cpack.log"
  exit 1
}
scripts/test-debian13.sh "$build-debian13" "$build-debian13/package/zetrix_"*"_$(dpkg --print-architecture).deb" ||
  failed=1
exit "$failed"
