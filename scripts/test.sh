#!/usr/bin/env bash
# Builds everything and runs every test: the suite, a bounded run of each fuzz
# target, and the suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (LeakSanitizer included). Installs what is missing first.
#
# ZETRIX_BUILD_DIR     the build folder (default: build; the sanitized build
#                      goes to the same name with -asan)
# ZETRIX_FUZZ_SECONDS  how long each fuzz target runs (default: 20)
# ZETRIX_QUICK=1       the plain suite only
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${ZETRIX_BUILD_DIR:-build}
jobs=$(nproc)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

[ "${ZETRIX_QUICK:-0}" = 1 ] && exit 0

echo "== fuzzing"
scripts/fuzz.sh "${ZETRIX_FUZZ_SECONDS:-20}"

echo "== sanitized suite"
cmake -S . -B "$build-asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZETRIX_SANITIZE=ON -DZETRIX_BENCH=OFF "$@"
cmake --build "$build-asan" -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$build-asan" --output-on-failure -j"$jobs" --timeout 900 -E '^packaging_'
