#!/usr/bin/env bash
# Runs every test of a built folder (default: build), windows offscreen.
# Usage: scripts/run-tests.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
# Qt wants a private runtime folder.
export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
cd "${1:-build}"
ctest --output-on-failure -j"${SUITE_JOBS:-$(nproc)}"
