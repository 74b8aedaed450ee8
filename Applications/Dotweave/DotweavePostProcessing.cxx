// Post-processing: the optimised particle files under the subjects' names,
// the corresponded meshes and the viewer's parameter file.

#include "DotweaveParameters.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include "DotweaveFiles.h"
#include "DotweaveMeshFile.h"
#include "DotweavePointFile.h"
#include "TextReading.h"

struct DotweaveParameters::ReferencePolygons
{
  vtkSmartPointer<vtkCellArray> cells = vtkSmartPointer<vtkCellArray>::New();
  vtkIdType                     pointsNeeded = 0; // highest point index used, plus one
};

namespace
{

const char * const ParticleFolder = "/Corresponding_Particles";
const char * const OptimiserPrefix = "corresp";
const char * const OptimiserOutputKinds[] = { ".wpts", ".lpts" };

// The search pattern of the optimiser's output files of a kind.
std::string OptimiserOutputs(const std::string & kind)
{
  return std::string(ParticleFolder) + "/" + OptimiserPrefix + "*" + kind;
}

} // namespace

void DotweaveParameters::CreateVTKFiles()
{
  std::cout << " " << std::endl;
  std::cout << "....Post processing : creation of the meshes and of the mrml scene.... "
            << std::endl;
  VTKCorrespFile.clear();

  FindPostLptsFiles(OptimiserOutputs(".wpts"));
  WPTSFile = PairOptimiserOutputs(".wpts");

  FindPostLptsFiles(OptimiserOutputs(".lpts"));
  const std::vector<std::string> lptsFiles = PairOptimiserOutputs(".lpts");
  if (!lptsFiles.empty())
  {
    // Every corresponded mesh takes the reference's polygons: read them once.
    const ReferencePolygons reference = ReadReferencePolygons();
    for (const std::string & newName : lptsFiles)
    {
      const std::size_t meshesBefore = VTKCorrespFile.size();
      LptsToMeshes(newName, reference, true, true);
      // Back into input space: the meshes were divided by the spacing.
      if (VTKCorrespFile.size() > meshesBefore &&
          !Scale(VTKCorrespFile.back(), VTKCorrespFile.back(), m_sx, m_sy, m_sz))
        DropUnscaledMesh(newName);
    }
  }

  CreatePsotProcessFiles();
}

void DotweaveParameters::FindPostLptsFiles(const std::string & pathFiles)
{
  PostLptsWptsFile.clear();
  for (const std::string & path : MatchingFiles(pathFiles))
  {
    // An earlier run's file that the optimiser has left as it was.
    const auto               earlier = m_EarlierOptimiserOutputs.find(path);
    DotweaveFiles::FileStamp stamp;
    if (earlier != m_EarlierOptimiserOutputs.end() && DotweaveFiles::StampOf(path, stamp) &&
        stamp == earlier->second)
      continue;
    PostLptsWptsFile.push_back(path);
  }
}

std::vector<std::string> DotweaveParameters::MatchingFiles(const std::string & pathFiles) const
{
  // The pattern is a folder and a file name of a prefix, "*" and a suffix.
  // The folder is listed under its exact name: a folder name holding glob
  // characters must not match other folders.
  const std::string            outputFolder = DotweaveFiles::FullPath(m_OutputDirectory);
  const std::string::size_type slash = pathFiles.rfind('/');
  const std::string            pattern = pathFiles.substr(slash + 1);
  const std::string::size_type star = pattern.find('*');
  const std::string            folder = outputFolder + pathFiles.substr(0, slash);
  std::vector<std::string>     paths;
  // Without a working directory, a relative folder cannot be found.
  if (outputFolder.empty())
    return paths;
  for (const std::string & name :
       DotweaveFiles::ListFiles(folder, pattern.substr(0, star), pattern.substr(star + 1)))
    paths.push_back(folder + "/" + name);
  return paths;
}

void DotweaveParameters::RecordEarlierOptimiserOutputs()
{
  // Files of an earlier run can look like the optimiser's outputs: the
  // particle files of a subject named corresp-a sort before corresp.0 and
  // would shift every subject by one. Each is taken only once the optimiser
  // has written or replaced it.
  m_EarlierOptimiserOutputs.clear();
  for (const char * kind : OptimiserOutputKinds)
    for (const std::string & path : MatchingFiles(OptimiserOutputs(kind)))
    {
      DotweaveFiles::FileStamp stamp;
      if (DotweaveFiles::StampOf(path, stamp))
        m_EarlierOptimiserOutputs[path] = stamp;
    }
}

std::string DotweaveParameters::CorrespondedMeshName(const std::string & lptsName, bool scale) const
{
  const std::string::size_type slash = lptsName.rfind('/');
  std::string fileName = slash == std::string::npos ? "/" + lptsName : lptsName.substr(slash);
  fileName.erase(fileName.size() - std::min<std::size_t>(5, fileName.size()));
  return m_OutputDirectory + (scale ? "/Corresponding_Meshes_scale" : "/Corresponding_Meshes") +
         fileName + (scale ? "_corr_scale.vtk" : "_corr.vtk");
}

std::string DotweaveParameters::SetVTKName(const std::string & lptsName, bool scale)
{
  const std::string name = CorrespondedMeshName(lptsName, scale);
  if (!scale)
    VTKCorrespFile.push_back(name);
  return name;
}

void DotweaveParameters::LptsToVTK(const std::string & lptsFile, bool scale)
{
  LptsToMeshes(lptsFile, ReadReferencePolygons(), !scale, scale);
}

DotweaveParameters::ReferencePolygons DotweaveParameters::ReadReferencePolygons()
{
  ReferencePolygons reference;
  if (Data.empty())
    return reference;
  const vtkSmartPointer<vtkPolyData> mesh = DotweaveMeshFile::Read(Data.front());
  if (!mesh)
  {
    std::cerr << "Error: cannot read the reference mesh " << Data.front()
              << "; the corresponded meshes are written without polygons" << std::endl;
    RecordFailure();
    return reference;
  }
  reference.cells->DeepCopy(mesh->GetPolys());
  vtkIdType         size = 0;
  const vtkIdType * ids = nullptr;
  for (reference.cells->InitTraversal(); reference.cells->GetNextCell(size, ids);)
    for (vtkIdType i = 0; i < size; ++i)
      reference.pointsNeeded = std::max(reference.pointsNeeded, ids[i] + 1);
  return reference;
}

void DotweaveParameters::LptsToMeshes(const std::string &       lptsFile,
                                      const ReferencePolygons & reference, bool unscaled,
                                      bool scaled)
{
  std::string text;
  if (!TextReading::ReadRegularFile(lptsFile, text).empty())
  {
    std::cerr << "Error: cannot open the particle file " << lptsFile
              << "; its corresponded meshes are not written" << std::endl;
    RecordFailure();
    return;
  }
  std::vector<double> values;
  values.reserve(text.size() / 6); // a point line is rarely shorter than 18 characters
  DotweavePointFile::AppendValues(text, values);
  const vtkIdType count = static_cast<vtkIdType>(values.size() / 3);
  if (count < reference.pointsNeeded)
  {
    std::cerr << "Error: the particle file " << lptsFile << " holds " << count
              << " points, fewer than the " << reference.pointsNeeded
              << " that the polygons of the reference mesh " << Data.front()
              << " use; its corresponded meshes are not written" << std::endl;
    RecordFailure();
    return;
  }

  vtkNew<vtkPoints> points;
  points->SetNumberOfPoints(count);
  for (vtkIdType i = 0; i < count; ++i)
    points->SetPoint(i, values[3 * i], values[3 * i + 1], values[3 * i + 2]);
  vtkNew<vtkPolyData> mesh;
  mesh->SetPoints(points);
  mesh->SetPolys(reference.cells);

  // Both meshes hold the same points and polygons until Polycalc scales the
  // unscaled one: the second is a copy of the first file, which costs far
  // less than writing the mesh again.
  std::string written;
  for (const bool scale : { false, true })
  {
    if (scale ? !scaled : !unscaled)
      continue;
    const std::string path = CorrespondedMeshName(lptsFile, scale);
    std::error_code   copyError;
    if (written.empty()
          ? !DotweaveMeshFile::Write(mesh, path)
          : !std::filesystem::copy_file(
              written, path, std::filesystem::copy_options::overwrite_existing, copyError))
    {
      std::cerr << "Error: cannot write the corresponded mesh " << path << std::endl;
      RecordFailure();
      continue;
    }
    if (written.empty())
      written = path;
    if (!scale)
      VTKCorrespFile.push_back(path);
  }
}

void DotweaveParameters::DropUnscaledMesh(const std::string & lptsFile)
{
  // A failed Polycalc may have left the mesh in the scaled space, or half
  // written: under the subject's name it would pass for the result.
  const std::string mesh = VTKCorrespFile.back();
  VTKCorrespFile.pop_back();
  std::cerr << "Error: the corresponded mesh " << mesh
            << " could not be scaled back into input space, so it is removed; its twin in the"
               " scaled space, "
            << CorrespondedMeshName(lptsFile, true) << ", is left as it is" << std::endl;
  RecordFailure();
  if (std::remove(mesh.c_str()) != 0 && errno != ENOENT)
  {
    const std::string why = std::strerror(errno);
    std::cerr << "Error: cannot remove " << mesh << ": " << why << std::endl;
  }
}

void DotweaveParameters::CreatePsotProcessFiles()
{
  PP_file = m_OutputDirectory + "/Corresponding_Particles/ZododIvozaDide.params";
  std::string text = "//ZododIvozaDide.params\n"
                     "//Parameters for viewing correspondence point using ZododIvozaDide\n"
                     "(point_files\n";
  for (const std::string & particles : WPTSFile)
    text += "\"" + particles + "\" \n";
  text += ")\n";
  WriteParameterFile(PP_file, text);
}

std::vector<std::string> DotweaveParameters::PairOptimiserOutputs(const std::string & suffix)
{
  ReportUnpairedOutputs(suffix, PostLptsWptsFile.size());
  // With a file missing, pairing by position would give a subject the file
  // of the subject after it.
  if (PostLptsWptsFile.size() < Data2.size())
    return {};
  const std::size_t        pairs = Data2.size();
  std::vector<std::string> newNames;
  for (std::size_t k = 0; k < pairs; ++k)
    newNames.push_back(DotweaveFiles::DirectoryPart(PostLptsWptsFile[k]) + Data2[k] + suffix);

  // Every paired output leaves its name before any takes a subject's name: a
  // subject named like an optimiser output (corresp.1 before kiwi) would
  // otherwise overwrite an output that is still to be paired.
  std::vector<std::string> staged;
  for (std::size_t k = 0; k < pairs; ++k)
  {
    std::string problem;
    staged.push_back(DotweaveFiles::MoveToUniqueName(PostLptsWptsFile[k], problem));
    if (staged.back().empty())
      ReportFailedMove(PostLptsWptsFile[k], newNames[k], problem);
  }
  // Only the files that did arrive under their new names are handed on.
  std::vector<std::string> moved;
  for (std::size_t k = 0; k < pairs; ++k)
  {
    if (staged[k].empty())
      continue;
    if (std::rename(staged[k].c_str(), newNames[k].c_str()) == 0)
    {
      moved.push_back(newNames[k]);
      continue;
    }
    const std::string why = std::strerror(errno);
    ReportFailedMove(PostLptsWptsFile[k], newNames[k], why + "; it is kept as " + staged[k]);
  }
  return moved;
}

void DotweaveParameters::ReportFailedMove(const std::string & from, const std::string & to,
                                          const std::string & why)
{
  std::cerr << "Error: cannot move " << from << " to " << to << ": " << why << std::endl;
  RecordFailure();
}

void DotweaveParameters::ReportUnpairedOutputs(const std::string & kind, std::size_t found)
{
  if (found == Data2.size())
    return;
  const std::string folder = DotweaveFiles::FullPath(m_OutputDirectory) + ParticleFolder;
  if (found > Data2.size())
  {
    std::cerr << "Warning: the optimiser left " << found << " " << kind << " files in " << folder
              << " for " << Data2.size() << " subjects; the last " << found - Data2.size()
              << " in name order are left as they are" << std::endl;
    return;
  }
  std::cerr << "Error: the optimiser left " << found << " " << kind << " files in " << folder
            << " for " << Data2.size()
            << " subjects; none of them is given a subject's name, since it cannot be told which"
               " subjects have none"
            << std::endl;
  RecordFailure();
}

double DotweaveParameters::string_to_double(const std::string & s)
{
  return DotweavePointFile::FieldValue(s);
}
