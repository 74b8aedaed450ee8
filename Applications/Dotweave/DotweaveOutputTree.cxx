// Output tree and initial particle files: the folders of the output
// directory, the scaled input meshes and the initial particle files.

#include "DotweaveParameters.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "DotweaveFiles.h"
#include "DotweaveMeshFile.h"
#include "DotweavePointFile.h"

namespace
{

// The folders of the output tree, made in this order.
const char * const OutputFolders[] = {
  "/Initialization_Particles", "/Corresponding_Particles",    "/PreProcessing",
  "/Corresponding_Meshes",     "/InputMeshes_scale",          "/MRML",
  "/MRML/TransformFiles",      "/Corresponding_Meshes_scale",
};

} // namespace

void DotweaveParameters::OrganizeOutputDirectory()
{
  for (const char * folder : OutputFolders)
  {
    const std::string path = m_OutputDirectory + folder;
    const std::string problem = DotweaveFiles::MakeFolder(path);
    if (!problem.empty())
    {
      std::cerr << "Error: cannot make the folder " << path << ": " << problem << std::endl;
      RecordFailure();
    }
  }
}

// For each subject k, SetVTKFilesName and SetLptsFilesName push its names onto VTKPrePross and
// LPTS, so back() below means subject k's entries; Data2 needs at least as many entries as Data.
void DotweaveParameters::CreateLptsFiles()
{
  VTKPrePross.clear();
  LPTS.clear();
  for (std::size_t k = 0; k < Data.size(); ++k)
  {
    SetVTKFilesName(Data2[k]);
    SetLptsFilesName(VTKPrePross.back());
    // Each axis is scaled by the reciprocal of its spacing, so m_sx = 0.5 gives factorX = 2.
    const float factorX = 1.0f / m_sx;
    const float factorY = 1.0f / m_sy;
    const float factorZ = 1.0f / m_sz;
    // Removing the earlier scaled mesh first means a failed Polycalc run leaves no file from a
    // previous run for VTKToLpts to read.
    RemoveStaleFile(VTKPrePross.back());
    ScaleMeta(Data[k], VTKPrePross.back(), factorX, factorY, factorZ);
    VTKToLpts(VTKPrePross.back(), LPTS.back());
  }
  std::cout << " " << std::endl;
}

void DotweaveParameters::SetVTKFilesName(const std::string & VTKName)
{
  VTKPrePross.push_back(m_OutputDirectory + "/InputMeshes_scale/" + VTKName + "_scale.vtk");
}

void DotweaveParameters::SetLptsFilesName(const std::string & VTKName)
{
  // The part from the last slash on, slash included, follows the Initialization_Particles folder,
  // so ".../InputMeshes_scale/s1_scale.vtk" becomes
  // "<output>/Initialization_Particles/s1_scale.lpts".
  const std::string::size_type slash = VTKName.rfind('/');
  std::string                  name = m_OutputDirectory + "/Initialization_Particles" +
                     (slash == std::string::npos ? VTKName : VTKName.substr(slash));
  // The last three characters ("vtk") become "lpts"; a name shorter than three characters is
  // replaced whole.
  name.replace(name.size() - std::min<std::size_t>(3, name.size()), std::string::npos, "lpts");
  LPTS.push_back(name);
}

void DotweaveParameters::ScaleMeta(const std::string & vtkinput, const std::string & vtkoutput,
                                   float factorX, float factorY, float factorZ)
{
  Scale(vtkinput, vtkoutput, factorX, factorY, factorZ);
}

bool DotweaveParameters::Scale(const std::string & vtkinput, const std::string & vtkoutput,
                               float factorX, float factorY, float factorZ)
{
  // The three factors travel as one comma-joined argument, x then y then z.
  const std::string factors = Convert_Double_To_CharArray(factorX) + "," +
                              Convert_Double_To_CharArray(factorY) + "," +
                              Convert_Double_To_CharArray(factorZ);
  return Execute({ "Polycalc", DotweaveFiles::ArgumentPath(vtkinput),
                   DotweaveFiles::ArgumentPath(vtkoutput), "-scaleMesh", factors },
                 false);
}

void DotweaveParameters::VTKToLpts(const std::string & VTKName, const std::string & LptsName)
{
  // The mesh is read once, for the particle count and for the points; its
  // polygons are not needed.
  std::vector<double> coordinates;
  std::string         text;
  if (DotweaveMeshFile::ReadPoints(VTKName, coordinates))
  {
    // Only the first mesh read sets the particle count; later subjects keep it, whatever their own
    // point counts.
    if (nbPoints == 0)
      nbPoints = static_cast<int>(coordinates.size() / 3);
    // The reserve of ten characters per coordinate only sizes the buffer ahead and does not limit
    // the text.
    text.reserve(coordinates.size() * 10);
    // The bound i + 2 < size drops a trailing partial triple instead of reading past the list.
    for (std::size_t i = 0; i + 2 < coordinates.size(); i += 3)
      DotweavePointFile::AppendPoint(text, coordinates[i], coordinates[i + 1], coordinates[i + 2]);
  }
  else
  {
    std::cerr << "Error: cannot read the scaled mesh " << VTKName << "; its initial particle file "
              << LptsName << " is left empty" << std::endl;
    RecordFailure();
  }
  // The particle file is written even after a failed read, so it is left empty rather than keeping
  // an earlier run's particles.
  const std::string problem = DotweaveFiles::ReplaceFileContent(LptsName, text);
  if (!problem.empty())
  {
    std::cerr << "Error: cannot write the initial particle file " << LptsName << ": " << problem
              << std::endl;
    RecordFailure();
  }
}

void DotweaveParameters::RemoveStaleFile(const std::string & path)
{
  // A file that is not there needs no removal, also when a folder on its
  // path is missing or is no folder (a failure reported where it was made).
  if (std::remove(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
    return;
  const std::string why = std::strerror(errno);
  std::cerr << "Error: cannot remove the earlier file " << path << ": " << why << std::endl;
  RecordFailure();
}
