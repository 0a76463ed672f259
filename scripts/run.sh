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
cmake --build "$build" -j"$(nproc)" --target zetrix
exec "$build/zetrix"
