#!/usr/bin/env bash
# Builds and runs the numeric benchmark (core against glibc on the same
# inputs) with the x87 working type, then its core rows with the software
# type, and prints the medians as a Markdown table with the ratios.
# Extra arguments go to the benchmark (for instance --benchmark_filter=entry).
# ZETRIX_BUILD_DIR chooses the build folder (default: build-bench); CPU
# chooses the core it is pinned to (default: 2).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${ZETRIX_BUILD_DIR:-build-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZETRIX_UI=OFF -DZETRIX_TESTS=OFF -DZETRIX_BENCH=ON >/dev/null
cmake --build "$build" --target bench_numeric bench_numeric_soft
run() {
  taskset -c "${CPU:-2}" "$build/bench/$1" --benchmark_repetitions=10 --benchmark_min_time=0.2 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true "${@:2}"
}
run bench_numeric "$@" | tee "$build/bench_numeric.txt"
# The software type's core rows, one after the other with the x87's.
run bench_numeric_soft --benchmark_filter='Core' "$@" | tee "$build/bench_numeric_soft.txt"

echo
awk '
  function rate(field,    v, unit) {
    v = field; sub(/^items_per_second=/, "", v); sub(/\/s$/, "", v)
    unit = substr(v, length(v)); v = substr(v, 1, length(v) - 1) + 0
    if (unit == "k") return v * 1e3
    if (unit == "M") return v * 1e6
    if (unit == "G") return v * 1e9
    return (v unit) + 0
  }
  function show(r) { return r >= 1e6 ? sprintf("%.2f M/s", r / 1e6) : sprintf("%.0f k/s", r / 1e3) }
  FNR == 1 { soft = (FILENAME ~ /_soft/) }
  $1 ~ /_median$/ {
    name = $1; sub(/_median$/, "", name)
    for (i = 2; i <= NF; ++i) if ($i ~ /^items_per_second=/) { if (soft) s[name] = rate($i); else r[name] = rate($i) }
  }
  END {
    n = split("entryCore/valid entryCore/invalid entryCore/mix holdCore displayCore/typical " \
              "displayCore/all_magnitudes fieldCore", order, " ")
    print "| benchmark | x87 | software | baseline | x87 / baseline | software / baseline | software per item |"
    print "|---|---|---|---|---|---|---|"
    for (i = 1; i <= n; ++i) {
      core = order[i]; base = core; sub(/Core/, "Glibc", base)
      if (!(base in r)) { base = core; sub(/Core/, "Cast", base) }
      row = core; sub(/Core/, "", row)
      if (base in r)
        printf "| %s | %s | %s | %s | %.2f | %.2f | %.0f ns |\n", row, show(r[core]), show(s[core]), show(r[base]),
               r[core] / r[base], s[core] / r[base], 1e9 / s[core]
    }
  }' "$build/bench_numeric.txt" "$build/bench_numeric_soft.txt"
