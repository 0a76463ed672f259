#!/usr/bin/env bash
# Builds the program and starts it. Installs what is missing first: only what
# building and running it needs, none of the test tools.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh --program
build=${ZETRIX_BUILD_DIR:-build}
# A folder the test command configured keeps its tests; a new one gets none,
# which need tools this command does not install.
tests=()
[ -f "$build/CMakeCache.txt" ] || tests=(-DZETRIX_TESTS=OFF)
# With Debian's hardening flags, as the package is built.
. scripts/buildflags.sh
export_debian_buildflags
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${tests[@]}" "${debian_cmake_flags[@]}"
# Qt 6.8's rcc and uic say in four lines that they switch a locale whose
# encoding is not UTF-8 to C.UTF-8: the build runs in that one already.
utf8=()
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || utf8=(env LC_ALL=C.UTF-8)
"${utf8[@]}" cmake --build "$build" -j"$(nproc)" --target zetrix
exec "$build/zetrix"
