#!/usr/bin/env bash
# Times Matchgauge on generated populations of corresponded Meta meshes, on
# one core, against its targets:
#   -gen  for 100 shapes of 10,000 points: at most 10 s
#   -spec for  50 shapes of  5,000 points: at most 30 s
# and shows the peak memory next to the size of the point data.
#
#   scripts/bench/matchgauge-bench.sh [build folder]    (default: build)
#
# Exits with 1 when a target is missed. Not a test: it takes about a minute.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build}" && pwd)"
generator="$build/Applications/Matchgauge/Population/MatchgaugePopulation"
program="$build/bin/Matchgauge"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one_core=()
command -v taskset > /dev/null && one_core=(taskset -c 0)

missed=0

# bench <name> <shapes> <points> <option> <limit in seconds>
bench() {
  local name=$1 shapes=$2 points=$3 option=$4 limit=$5
  echo "Generating $shapes shapes of $points points..."
  "$generator" "$work/$name" "$shapes" "$points"
  local seconds memory
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "%e %M" -o "$work/$name.time" \
      "${one_core[@]}" "$program" "$work/$name/meshes.txt" "$work/$name/report.txt" "$option" > /dev/null
    read -r seconds memory < "$work/$name.time"
    memory="$((memory / 1024)) MB"
  else
    local start end
    start=$(date +%s.%N)
    "${one_core[@]}" "$program" "$work/$name/meshes.txt" "$work/$name/report.txt" "$option" > /dev/null
    end=$(date +%s.%N)
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    memory="unknown (no /usr/bin/time)"
  fi
  local data=$((shapes * points * 3 * 8 / 1024 / 1024))
  local verdict="within"
  if awk -v s="$seconds" -v l="$limit" 'BEGIN { exit !(s > l) }'; then
    verdict="MISSED"
    missed=1
  fi
  echo "Matchgauge $option, $shapes shapes of $points points: $seconds s ($verdict the $limit s target)," \
       "peak memory $memory for $data MB of point data"
  echo
}

bench generalization 100 10000 -gen 10
bench specificity 50 5000 -spec 30
exit $missed
