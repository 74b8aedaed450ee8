#!/usr/bin/env bash
# Runs the libFuzzer targets. Usage: scripts/fuzz.sh [seconds-per-target] [target ...]
# Builds build-fuzz/ with clang and BUILD_FUZZERS=ON, then runs the targets,
# one process (one core) each and at most SUITE_JOBS (default: every
# processor) at once, each for the given time (default 60 s). Each starts
# from its seed corpus and its kept regression cases and adds what it finds
# to a working corpus in build-fuzz/, which later runs go on from.
# Crashes, time-outs and memory blow-ups are kept in fuzz/findings/<target>/;
# once mended, move the input, under a name that says what it holds, to
# fuzz/regressions/<target>/ so that the test suite replays it.
# The whole log of each run is in build-fuzz/fuzz-logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
if ! [[ "${SUITE_JOBS:-1}" =~ ^[1-9][0-9]*$ ]]; then
  echo "SUITE_JOBS must be a whole number of at least 1, not \"$SUITE_JOBS\"" >&2
  exit 2
fi

./scripts/install-deps.sh clang-14 libclang-rt-14-dev

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi
cmake --build build-fuzz -j"${SUITE_JOBS:-$(nproc)}" --target "${targets[@]}"

# Undefined behaviour is a finding too, not only a line in the log.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p build-fuzz/fuzz-logs

fuzz() {
  local target="$1"
  local work="build-fuzz/fuzz-corpus/$target"
  local findings="fuzz/findings/$target"
  local seeds=("fuzz/corpus/$target")
  if [ -d "fuzz/regressions/$target" ]; then
    seeds+=("fuzz/regressions/$target")
  fi
  mkdir -p "$work" "$findings"
  local exe
  exe=$(find build-fuzz/fuzz -name "$target" -type f -perm -u+x | head -n 1)
  # New inputs go into the first folder only: the seeds stay as they are.
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "${seeds[@]}" \
    >"build-fuzz/fuzz-logs/$target.log" 2>&1
}

at_once="${SUITE_JOBS:-$(nproc)}"
echo "running ${targets[*]} for ${seconds}s each, at most $at_once at once"
status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$at_once" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

for target in "${targets[@]}"; do
  echo "=== $target"
  grep -E '^(#[0-9]+.*(DONE|pulse)|stat::|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' \
    "build-fuzz/fuzz-logs/$target.log" | tail -n 12 || true
done
exit "$status"
