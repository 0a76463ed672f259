#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ with clang through CMake
# (ZETRIX_FUZZ: address and undefined behaviour sanitizers on) and runs each for the given number of seconds
# (default 30), side by side, from its seed corpus in tests/fuzz/corpus/.
# Fails when a target crashes, hangs, leaks or breaks one of its rules; the
# input that did it is kept in <build>/artifacts/<target>/ and the log in
# <build>/<target>.log. ZETRIX_FUZZ_DIR chooses the build folder (default:
# build-fuzz). Needs no display.
#
# Replay one input:  build-fuzz/fuzz_number_entry <file>
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi

scripts/install-deps.sh
# clang++ by its plain name (Debian's default LLVM, which install-deps.sh
# installs: 14 on Debian 12, 19 on 13), or the newest versioned one installed.
cxx=${ZETRIX_FUZZ_CXX:-$(command -v clang++ || compgen -c clang++- | grep -E '^clang\+\+-[0-9]+$' | sort -t- -k2 -n | tail -1 || true)}
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ not found (ZETRIX_FUZZ_CXX names one)" >&2
  exit 1
fi

out=${ZETRIX_FUZZ_DIR:-build-fuzz}
targets=(number_entry display_format)
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZETRIX_FUZZ=ON -DZETRIX_UI=OFF -DZETRIX_TESTS=ON -DZETRIX_BENCH=OFF >/dev/null
cmake --build "$out" --target "${targets[@]/#/fuzz_}"
cp "$out"/tests/fuzz/fuzz_* "$out"/

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
declare -A pids
for target in "${targets[@]}"; do
  # Fresh finds go to the build folder; the committed seeds are only read.
  mkdir -p "$out/corpus/$target" "$out/artifacts/$target"
  "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$target/" \
    "$out/corpus/$target" "tests/fuzz/corpus/$target" >"$out/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log")
    echo "fuzz_$target: no fault in ${runs:-?} runs over ${seconds} s"
  else
    failed=1
    echo "fuzz_$target: FAILED (log: $out/$target.log, input: $out/artifacts/$target/)" >&2
    grep -A12 -E '^BROKEN RULE|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' \
      "$out/$target.log" | head -40 >&2 || tail -40 "$out/$target.log" >&2
  fi
done
exit $failed
