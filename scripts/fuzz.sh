#!/usr/bin/env bash
# Runs the libFuzzer targets. Usage: scripts/fuzz.sh [seconds-per-target] [target ...]
# Builds build-fuzz/ with clang and BUILD_FUZZERS=ON, then runs each target
# for the given time (default 60 s) on a working copy of its seed corpus.
# Crashes, time-outs and memory blow-ups are kept in fuzz/findings/<target>/;
# once mended, move the input to fuzz/regressions/<target>/ so that the test
# suite replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true

./scripts/install-deps.sh
if ! command -v clang++-14 >/dev/null || ! dpkg-query -W libclang-rt-14-dev >/dev/null 2>&1; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y --no-install-recommends clang-14 libclang-rt-14-dev
fi

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(find fuzz/corpus -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]}"

for target in "${targets[@]}"; do
  work="build-fuzz/fuzz-corpus/$target"
  findings="fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  echo "=== $target: ${seconds}s"
  exe=$(find build-fuzz/fuzz -name "$target" -type f -perm -u+x | head -n 1)
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" 2>&1 |
    grep -E '^(#[0-9]+.*(DONE|pulse)|stat::|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' |
    tail -n 12 || true
done
