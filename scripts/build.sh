#!/usr/bin/env bash
# Configures and builds the suite into build/ (or the folder given as $1);
# further arguments go to CMake.
#   SUITE_CMAKE_ARGS  more CMake arguments, separated by blanks
#                     (CI: -DSUITE_WARNINGS_AS_ERRORS=ON)
#   SUITE_JOBS        parallel build jobs (default: every processor)
# Warnings are errors only when the arguments ask for it each time: CMake
# would otherwise keep the setting of an earlier configuration, such as a CI
# run's, in the folder's cache.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
read -r -a extra <<< "${SUITE_CMAKE_ARGS:-}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSUITE_WARNINGS_AS_ERRORS=OFF "${extra[@]}" "$@" >/dev/null
cmake --build "$build" -j"${SUITE_JOBS:-$(nproc)}"
