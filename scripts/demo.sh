#!/usr/bin/env bash
# Installs the dependencies, builds the suite and runs it on a small sample.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh build
for demo in scripts/demo/*.sh; do
  [ -e "$demo" ] || continue
  echo
  echo "=== $(basename "$demo" .sh) ==="
  "$demo" build
done
