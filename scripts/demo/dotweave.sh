#!/usr/bin/env bash
# Dotweave demo: runs the correspondence pipeline on a sample table of
# generated meshes. Called by scripts/demo.sh with the build folder as $1.
#
# Dotweave runs the outside programs Polycalc, Gridprimer, RaredAzazaVuv and
# Panorel. Where they are installed (on PATH), the real programs are used.
# Where they are not, the stand-ins built with the suite are used instead:
# they only make the pipeline runnable (they scale meshes, write small
# distance maps, leave the particles where they are and write plain scene
# files); they compute no real correspondence.
set -euo pipefail
cd "$(dirname "$0")/../.."
build="$(cd "${1:-build}" && pwd)"
out="demo-output/dotweave"
rm -rf "$out"
mkdir -p "$out"

echo "Outside programs (real ones on PATH come first; the stand-ins only make the pipeline runnable):"
export PATH="$PATH:$build/standins"
for program in Polycalc Gridprimer RaredAzazaVuv Panorel; do
  found="$(command -v "$program" || true)"
  case "$found" in
    "") echo "  $program: not found" ;;
    "$build/standins/"*) echo "  $program: stand-in $found" ;;
    *) echo "  $program: installed program $found" ;;
  esac
done

echo
echo "Sample: 6 generated subject meshes of about 2000 points each, table $out/sample/table.csv"
"$build/Applications/Dotweave/bench/DotweaveBenchPopulation" population "$out/sample" 6 2000

echo
echo "Running: Dotweave $out/sample/table.csv $out/result --HorizontalGridPara 2 --VerticalGridPara 2"
"$build/bin/Dotweave" "$out/sample/table.csv" "$out/result" --HorizontalGridPara 2 --VerticalGridPara 2 |
  tr '\r' '\n' | grep -v '^(processing since'

echo
echo "Output tree in $out/result:"
(cd "$out/result" && find . -type f | sort | sed 's/^\.\//  /')
echo
echo "First lines of a corresponded mesh:"
head -n 5 "$out/result/Corresponding_Meshes/subject000_corr.vtk" | sed 's/^/  /'
