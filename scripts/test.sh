#!/usr/bin/env bash
# Installs the dependencies, builds the suite and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
./scripts/run-tests.sh build
