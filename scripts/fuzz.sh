#!/usr/bin/env bash
# Runs the libFuzzer targets. Usage: scripts/fuzz.sh [seconds-per-target] [target ...]
# Builds build-fuzz/ with clang and BUILD_FUZZERS=ON, then runs the targets
# side by side, one process (one core) each, for the given time (default
# 60 s) on a working copy of each seed corpus, which later runs go on from.
# Crashes, time-outs and memory blow-ups are kept in fuzz/findings/<target>/;
# once mended, move the input, under a name that says what it holds, to
# fuzz/regressions/<target>/ so that the test suite replays it.
# The whole log of each run is in build-fuzz/fuzz-logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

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
pids=()
for target in "${targets[@]}"; do
  work="build-fuzz/fuzz-corpus/$target"
  findings="fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  exe=$(find build-fuzz/fuzz -name "$target" -type f -perm -u+x | head -n 1)
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" \
    >"build-fuzz/fuzz-logs/$target.log" 2>&1 &
  pids+=($!)
done
echo "running ${targets[*]} for ${seconds}s each"

status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  wait "${pids[$i]}" || status=1
  echo "=== $target"
  grep -E '^(#[0-9]+.*(DONE|pulse)|stat::|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' \
    "build-fuzz/fuzz-logs/$target.log" | tail -n 12 || true
done
exit "$status"
