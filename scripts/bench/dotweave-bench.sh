#!/usr/bin/env bash
# Benchmark of Dotweave's own work: reading and writing meshes and point
# files. Generates a population, runs Dotweave on it with the stand-ins of
# the outside programs, and reports Dotweave's time per subject next to one
# plain VTK read plus two writes of the same mesh, measured in the same run.
#
# Dotweave's own time is given twice:
#   wall:      the whole run less the time that the stand-ins log for
#              themselves (this includes starting them, and any wait for a
#              processor on a busy machine);
#   processor: the processor time of the Dotweave process itself, which a
#              busy machine does not inflate.
# The plain read and writes are timed the same two ways (the best of five,
# before and after the runs). Peak memory is Dotweave's own high-water mark
# of resident memory, for the population and for a quarter of it, to show
# that it does not grow with the number of subjects.
#
#   scripts/bench/dotweave-bench.sh [BUILD] [SUBJECTS] [POINTS]
#
# Defaults: build, 100 subjects, 50000 points. Work files go to a temporary
# folder (about 25 MB per subject), removed at the end unless KEEP=1.
# Exits with 1 when a target is missed.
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

ticks="$(getconf CLK_TCK)"

calc() { awk "BEGIN { print $1 }"; }
smaller() { calc "$1 < $2 ? $1 : $2"; }

# One run of Dotweave on the first N subjects: prints "wall-own processor-own
# peak-kB". Its own processor time (its children not counted) and its memory
# high-water mark are read from /proc while it runs; the last reading lags
# its end by at most one polling interval.
run_dotweave() {
  local count="$1" name="$2"
  head -n "$((count + 1))" "$work/table.csv" > "$work/$name.csv"
  local log="$work/$name.log" peak="?" processor="?" start end reading
  : > "$log"
  start="$(date +%s.%N)"
  PATH="$build/standins:$PATH" DOTWEAVE_STANDIN_LOG="$log" \
    "$dotweave" "$work/$name.csv" "$work/$name" > /dev/null &
  local pid=$!
  while kill -0 "$pid" 2> /dev/null; do
    reading="$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)"
    [ -n "$reading" ] && peak="$reading"
    reading="$(sed 's/.*) //' "/proc/$pid/stat" 2> /dev/null |
      awk -v t="$ticks" '{ print ($12 + $13) / t }' || true)"
    [ -n "$reading" ] && processor="$reading"
    sleep 0.02
  done
  wait "$pid" || { echo "Dotweave failed on $name.csv" >&2; return 1; }
  end="$(date +%s.%N)"
  local standins
  standins="$(awk '{ total += $1 } END { printf "%.3f", total }' "$log")"
  echo "$(calc "$end - $start - $standins") $processor $peak"
}

echo "Generating $subjects subjects of about $points points in $work ..."
"$generator" population "$work" "$subjects" "$points"
first_mesh="$(sed -n 2p "$work/table.csv" | cut -d, -f1)"

read -r wall_before processor_before < <("$generator" baseline "$first_mesh" "$work" 5)
read -r own processor peak < <(run_dotweave "$subjects" "all")
quarter=$(( subjects / 4 > 0 ? subjects / 4 : 1 ))
read -r own_quarter processor_quarter peak_quarter < <(run_dotweave "$quarter" "quarter")
read -r wall_after processor_after < <("$generator" baseline "$first_mesh" "$work" 5)
baseline="$(smaller "$wall_before" "$wall_after")"
baseline_processor="$(smaller "$processor_before" "$processor_after")"

per_subject="$(calc "$own / $subjects")"
ratio="$(calc "$per_subject / $baseline")"
processor_per_subject="$(calc "$processor / $subjects")"
processor_ratio="$(calc "$processor_per_subject / $baseline_processor")"

printf 'plain VTK read + 2 writes of one mesh: %.3f s wall, %.3f s processor\n' "$baseline" "$baseline_processor"
printf 'Dotweave, %d subjects: %.3f s wall (%.3f s per subject, %.2f x), %.3f s processor (%.3f s per subject, %.2f x)\n' \
  "$subjects" "$own" "$per_subject" "$ratio" "$processor" "$processor_per_subject" "$processor_ratio"
printf 'Dotweave, %d subjects: %.3f s wall, %.3f s processor\n' "$quarter" "$own_quarter" "$processor_quarter"
echo "Dotweave peak memory: $peak kB for $subjects subjects, $peak_quarter kB for $quarter subjects"
missed=0
for measure in "wall $ratio" "processor $processor_ratio"; do
  set -- $measure
  if [ "$(calc "$2 <= 1.5")" = 1 ]; then
    verdict="met"
  else
    verdict="MISSED"
    missed=1
  fi
  echo "target (at most 1.5 x the plain time per subject), $1 time: $verdict"
done
exit $missed
