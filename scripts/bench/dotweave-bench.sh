#!/usr/bin/env bash
# Benchmark of Dotweave's own work: reading and writing meshes and point
# files. Generates a population, runs Dotweave on it with the stand-ins of
# the outside programs, and reports Dotweave's time per subject (the whole
# run less the time that the stand-ins log for themselves) next to one plain
# VTK read plus two writes of the same mesh, measured in the same run. Peak
# memory is measured for the population and for a quarter of it, to show
# that it does not grow with the number of subjects.
#
#   scripts/bench/dotweave-bench.sh [BUILD] [SUBJECTS] [POINTS]
#
# Defaults: build, 100 subjects, 50000 points. Work files go to a temporary
# folder (about 25 MB per subject), removed at the end unless KEEP=1.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build}" && pwd)"
subjects="${2:-100}"
points="${3:-50000}"

generator="$build/Applications/Dotweave/bench/DotweaveBenchPopulation"
dotweave="$build/bin/Dotweave"
for program in "$generator" "$dotweave" "$build/standins/Polycalc"; do
  [ -x "$program" ] || { echo "missing $program: build the suite first" >&2; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/dotweave-bench.XXXXXX")"
[ "${KEEP:-0}" = 1 ] || trap 'rm -rf "$work"' EXIT

calc() { awk "BEGIN { print $1 }"; }

# One run of Dotweave on the first N subjects: prints "seconds-own peak-kB".
run_dotweave() {
  local count="$1" name="$2"
  head -n "$((count + 1))" "$work/table.csv" > "$work/$name.csv"
  local log="$work/$name.log" measured="$work/$name.time"
  : > "$log"
  local start end
  start="$(date +%s.%N)"
  if [ -x /usr/bin/time ]; then
    PATH="$build/standins:$PATH" DOTWEAVE_STANDIN_LOG="$log" \
      /usr/bin/time -f "%M" -o "$measured" "$dotweave" "$work/$name.csv" "$work/$name" > /dev/null
  else
    PATH="$build/standins:$PATH" DOTWEAVE_STANDIN_LOG="$log" \
      "$dotweave" "$work/$name.csv" "$work/$name" > /dev/null
    echo "?" > "$measured"
  fi
  end="$(date +%s.%N)"
  local standins
  standins="$(awk '{ total += $1 } END { printf "%.3f", total }' "$log")"
  echo "$(calc "$end - $start - $standins") $(tail -n 1 "$measured")"
}

echo "Generating $subjects subjects of about $points points in $work ..."
"$generator" population "$work" "$subjects" "$points"
first_mesh="$(sed -n 2p "$work/table.csv" | cut -d, -f1)"

baseline="$("$generator" baseline "$first_mesh" "$work" 3)"
read -r own peak < <(run_dotweave "$subjects" "all")
quarter=$(( subjects / 4 > 0 ? subjects / 4 : 1 ))
read -r own_quarter peak_quarter < <(run_dotweave "$quarter" "quarter")

per_subject="$(calc "$own / $subjects")"
ratio="$(calc "$per_subject / $baseline")"
printf 'plain VTK read + 2 writes of one mesh: %.3f s\n' "$baseline"
printf 'Dotweave own time, %d subjects:        %.3f s (%.3f s per subject, %.2f x the plain time; target <= 1.5)\n' \
  "$subjects" "$own" "$per_subject" "$ratio"
printf 'Dotweave own time, %d subjects:         %.3f s\n' "$quarter" "$own_quarter"
echo "peak memory: $peak kB for $subjects subjects, $peak_quarter kB for $quarter subjects"
if [ "$(calc "$ratio <= 1.5")" = 1 ]; then echo "time target met"; else echo "time target MISSED"; fi
