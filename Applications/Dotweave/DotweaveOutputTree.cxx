// Output tree and initial particle files: the folders of the output
// directory, the scaled input meshes and the initial particle files.

#include "DotweaveParameters.h"

void DotweaveParameters::OrganizeOutputDirectory() {}

void DotweaveParameters::CreateLptsFiles() {}

void DotweaveParameters::SetVTKFilesName(const std::string & /*VTKName*/) {}

void DotweaveParameters::SetLptsFilesName(const std::string & /*VTKName*/) {}

void DotweaveParameters::ScaleMeta(const std::string & /*vtkinput*/,
                                   const std::string & /*vtkoutput*/, float /*factorX*/,
                                   float /*factorY*/, float /*factorZ*/)
{}

void DotweaveParameters::VTKToLpts(const std::string & /*VTKName*/,
                                   const std::string & /*LptsName*/)
{}
