// Optimiser: the parameter file and the run of RaredAzazaVuv, which places
// the corresponding particles.

#include "DotweaveParameters.h"

void DotweaveParameters::FindMhaFiles() {}

void DotweaveParameters::CreateCorrespondenceFiles() {}

void DotweaveParameters::CommandlineRaredAzazaVuv() {}

void DotweaveParameters::RunRaredAzazaVuv() {}
