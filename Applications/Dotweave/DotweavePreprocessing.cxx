// Preprocessing: the parameter file and the run of Gridprimer, which turns
// the scaled meshes into distance maps.

#include "DotweaveParameters.h"

void DotweaveParameters::CreatePreprocessFiles() {}

void DotweaveParameters::MakePPDirectory() {}

void DotweaveParameters::CommandlineGridprimer() {}

void DotweaveParameters::RunGridprimer() {}
