// Post-processing: the optimised particle files under the subjects' names,
// the corresponded meshes and the viewer's parameter file.

#include "DotweaveParameters.h"

void DotweaveParameters::CreateVTKFiles() {}

void DotweaveParameters::FindPostLptsFiles(const std::string & /*pathFiles*/) {}

std::string DotweaveParameters::SetVTKName(const std::string & /*lptsName*/, bool /*scale*/)
{
  return std::string();
}

void DotweaveParameters::LptsToVTK(const std::string & /*lptsFile*/, bool /*scale*/) {}

void DotweaveParameters::CreatePsotProcessFiles() {}

double DotweaveParameters::string_to_double(const std::string & /*s*/)
{
  return 0;
}
