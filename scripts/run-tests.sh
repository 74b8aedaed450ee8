#!/usr/bin/env bash
# Runs every test of a built folder (default: build), windows offscreen.
# Usage: scripts/run-tests.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
# The window tests give themselves a runtime folder of their own.
export QT_QPA_PLATFORM=offscreen
cd "${1:-build}"
ctest --output-on-failure -j"${SUITE_JOBS:-$(nproc)}"
