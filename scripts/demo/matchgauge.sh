#!/usr/bin/env bash
# Matchgauge demo: evaluates the shape model of a small generated population
# of corresponded Meta meshes (generalization and specificity for every
# number of modes). Called by scripts/demo.sh with the build folder as $1.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build}" && pwd)"
out="demo-output/matchgauge"
rm -rf "$out"
mkdir -p "$out"

echo "Sample: 12 generated torus-like shapes of 600 corresponded points each, listed in $out/sample/meshes.txt"
"$build/Applications/Matchgauge/Population/MatchgaugePopulation" "$out/sample" 12 600

echo
echo "Running: Matchgauge $out/sample/meshes.txt $out/report.txt -gen -spec"
"$build/bin/Matchgauge" "$out/sample/meshes.txt" "$out/report.txt" -gen -spec | sed 's/^/  /'

echo
echo "Report $out/report.txt (number of modes, mean, standard error):"
sed 's/^/  /' "$out/report.txt"
