#!/usr/bin/env bash
# Times Matchgauge on generated populations of corresponded Meta meshes, on
# one core, and reports the CPU time (user + system) and the peak memory of
# each case against its targets:
#   -gen  for 100 shapes of 10,000 points: at most 10 s
#   -gen  for 300 shapes of    300 points: at most 10 s (many small shapes)
#   -gen  for 500 shapes of    300 points: at most 60 s and 200 MB
#   -spec for  50 shapes of  5,000 points: at most 30 s
#
#   scripts/bench/matchgauge-bench.sh [build folder]    (default: build)
#
# With SUITE_BENCH_NUMPY=1 and Debian's python3-numpy installed, each -gen
# case also runs scripts/bench/generalization-numpy.py, the same computation
# in plain numpy, on one thread, and shows its CPU time, the ratio and
# whether the two reports agree.
#
# Exits with 1 when a target is missed. Not a test: it takes two minutes.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build}" && pwd)"
generator="$build/Applications/Matchgauge/Population/MatchgaugePopulation"
program="$build/bin/Matchgauge"
yardstick="$PWD/scripts/bench/generalization-numpy.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one_core=()
command -v taskset > /dev/null && one_core=(taskset -c 0)
# numpy's BLAS starts a thread per core unless told otherwise.
export OPENBLAS_NUM_THREADS=1

missed=0

# measure <file> <command ...>: runs the command on one core with its output
# thrown away and writes "<CPU seconds> <peak memory>" to the file.
measure() {
  local file=$1
  shift
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "%U %S %M" -o "$file.raw" "${one_core[@]}" "$@" > /dev/null
    awk '{ printf "%.2f %d MB\n", $1 + $2, $3 / 1024 }' "$file.raw" > "$file"
  else
    local TIMEFORMAT="%U %S"
    { time "${one_core[@]}" "$@" > /dev/null; } 2> "$file.raw"
    awk '{ printf "%.2f unknown (no /usr/bin/time)\n", $1 + $2 }' "$file.raw" > "$file"
  fi
}

# over <value> <limit>: whether the value is above the limit.
over() {
  awk -v v="$1" -v l="$2" 'BEGIN { exit !(v > l) }'
}

# bench <name> <shapes> <points> <option> <seconds> [<megabytes>]
bench() {
  local name=$1 shapes=$2 points=$3 option=$4 limit=$5 memory_limit=${6:-}
  echo "Generating $shapes shapes of $points points..."
  "$generator" "$work/$name" "$shapes" "$points"
  measure "$work/$name.time" "$program" "$work/$name/meshes.txt" "$work/$name/report.txt" "$option"
  local seconds memory unit
  read -r seconds memory unit < "$work/$name.time"
  local data=$((shapes * points * 3 * 8 / 1024 / 1024))
  local verdict="within the $limit s target"
  if over "$seconds" "$limit"; then
    verdict="MISSED the $limit s target"
    missed=1
  fi
  if [ -n "$memory_limit" ] && [ "$unit" = MB ]; then
    if over "$memory" "$memory_limit"; then
      verdict="$verdict, MISSED the $memory_limit MB target"
      missed=1
    else
      verdict="$verdict, within the $memory_limit MB target"
    fi
  fi
  echo "Matchgauge $option, $shapes shapes of $points points: CPU $seconds s ($verdict)," \
       "peak memory $memory $unit for $data MB of point data"
  if [ "$option" = -gen ] && [ "${SUITE_BENCH_NUMPY:-0}" = 1 ]; then
    measure "$work/$name.numpy" /usr/bin/python3 "$yardstick" "$work/$name/meshes.txt" "$work/$name/numpy.txt"
    local numpy_seconds same="the same report"
    read -r numpy_seconds _ < "$work/$name.numpy"
    cmp -s "$work/$name/report.txt" "$work/$name/numpy.txt" || same="a DIFFERENT report"
    echo "  numpy: CPU $numpy_seconds s, $same; Matchgauge takes" \
         "$(awk -v a="$seconds" -v b="$numpy_seconds" 'BEGIN { printf "%.2f", a / b }') of its time"
  fi
  echo
}

bench generalization 100 10000 -gen 10
bench many-shapes 300 300 -gen 10
bench most-shapes 500 300 -gen 60 200
bench specificity 50 5000 -spec 30
exit $missed
