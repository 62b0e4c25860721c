#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and runs each for a while:
#
#   scripts/fuzz.sh [SECONDS] [TARGET ...]     (default: 60 seconds each, every target)
#
# Targets: particle_file png sound manifest script. New inputs a run finds are kept in
# build-fuzz/corpus/TARGET for the next run; an input that breaks a reader is written to
# build-fuzz/crashes/ and the run fails. Once it is fixed, keep it in fuzz/regressions/TARGET:
# the tests replay it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(particle_file png sound manifest script)
fi
dir="$root/build-fuzz"

cmake -S "$root" -B "$dir" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DMAKEOVER_FUZZ=ON -DMAKEOVER_BENCH=OFF -DMAKEOVER_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_targets

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
failed=0
for target in "${targets[@]}"; do
  mkdir -p "$dir/corpus/$target" "$dir/crashes"
  log="$dir/$target.log"
  status=0
  "$dir/bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -dict="$root/fuzz/dicts/$target.dict" \
    -artifact_prefix="$dir/crashes/$target-" \
    "$dir/corpus/$target" "$root/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  inputs="$(find "$dir/corpus/$target" -type f | wc -l)"
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} runs in $seconds s, $inputs inputs found so far"
  else
    echo "fuzz $target: FAILED (status $status); the end of $log:"
    tail -n 60 "$log"
    failed=1
  fi
done
exit "$failed"
