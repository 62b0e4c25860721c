#!/usr/bin/env bash
# Runs one benchmark program of two builds in turns, all under one Xvfb display, and prints every
# benchmark's median and fastest real time in each build and their ratios (this build's over the
# other's).
#
#   bench/side_by_side.sh THIS_BUILD OTHER_BUILD [PROGRAM] [ROUNDS] [BENCHMARK OPTIONS...]
#
# PROGRAM is a file under bin/ of both builds (default window_bench); ROUNDS how many turns each
# takes (default 5); the options go to every run (default --benchmark_min_time=1). With TIME=cpu
# the CPU time of the benchmark's thread is compared instead; with Mesa's LP_NUM_THREADS=0 that
# thread does all the drawing, which a busy machine slows far less than it slows the real time.
# Needs xvfb-run (Debian's xvfb). bench/README.md says how to make the other build from an older
# commit.
set -euo pipefail
this="$1"
other="$2"
program="${3:-window_bench}"
rounds="${4:-5}"
shift $(($# < 4 ? $# : 4))
options=("$@")
column=2
[ "${TIME:-real}" = cpu ] && column=4
[ ${#options[@]} -gt 0 ] || options=(--benchmark_min_time=1)
for build in "$this" "$other"; do
  if [ ! -x "$build/bin/$program" ]; then
    echo "side_by_side: no $build/bin/$program" >&2
    exit 2
  fi
done

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
export SDL_AUDIODRIVER=dummy
# One display for every run; each round runs this build, then the other, so both meet the same
# moments of a busy machine.
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  for round in $(seq "$1"); do
    for side in this other; do
      if [ "$side" = this ]; then build="$2"; else build="$3"; fi
      "$build/bin/$4" --benchmark_format=console --benchmark_color=false "${@:7}" 2>/dev/null |
        awk -v side="$side" -v c="$6" "/^BM_/ && !/ERROR OCCURRED/ {
          counters = \"\"
          for (f = 1; f <= NF; ++f) if (\$f ~ /=/) counters = counters (counters ? \",\" : \"\") \$f
          print \$1, side, \$c, \$(c + 1), (counters ? counters : \"-\")
        }" >> "$5"
    done
  done' _ "$rounds" "$this" "$other" "$program" "$results" "$column" "${options[@]}"

# Median and fastest of each benchmark in each build, and their ratios, benchmarks in the
# program's order. On a busy machine the fastest rounds are the ones least disturbed.
awk '!($1 in at) { at[$1] = ++n } { print at[$1], $0 }' "$results" | sort -k1,1n -k3,3 -k4,4g |
  awk -v what="${TIME:-real}" '
  function flush() {
    if (n == 0) return
    median[key, side] = n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    fastest[key, side] = v[1]
    n = 0
  }
  function ratio(a, b) { return a != "" && b > 0 ? sprintf("%.3f", a / b) : "-" }
  {
    if ($2 != key || $3 != side) { flush(); key = $2; side = $3 }
    if (!(key in unit)) { order[++keys] = key; unit[key] = $5 }
    v[++n] = $4
    if ($6 != "-") counters[key, side] = $6
  }
  END {
    flush()
    printf "%-56s %10s %10s %7s %10s %10s %7s\n", "benchmark (" what " time)", "median", \
           "other", "ratio", "fastest", "other", "ratio"
    for (i = 1; i <= keys; ++i) {
      k = order[i]; name = k
      printf "%-56s %8.3f%-2s %8.3f%-2s %7s %8.3f%-2s %8.3f%-2s %7s\n", name, \
             median[k, "this"], unit[k], median[k, "other"], unit[k],
             ratio(median[k, "this"], median[k, "other"]), fastest[k, "this"], unit[k],
             fastest[k, "other"], unit[k], ratio(fastest[k, "this"], fastest[k, "other"])
    }
    for (i = 1; i <= keys; ++i) {
      k = order[i]
      if (!((k, "this") in counters) && !((k, "other") in counters)) continue
      if (!shown++) printf "\n%-56s %s\n", "counters, this build | the other", ""
      printf "%-56s %s | %s\n", k, counters[k, "this"], counters[k, "other"]
    }
  }'
