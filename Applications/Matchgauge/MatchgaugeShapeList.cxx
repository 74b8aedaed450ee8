#include "MatchgaugeShapeList.h"

#include "MetaMeshCheck.h"

#include "itkMeshSpatialObject.h"
#include "itkMetaMeshConverter.h"
#include "metaMesh.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace
{

using MeshConverter = itk::MetaMeshConverter<3, double, MatchgaugeMeshTraits>;
using MeshSpatialObject = itk::MeshSpatialObject<MatchgaugeMeshType>;

template <typename TList>
void
DeleteAll(TList & list)
{
  for (auto * element : list)
  {
    delete element;
  }
  list.clear();
}

// Only points are evaluated, and an ITK cell costs far more memory than a
// point: everything else is dropped before conversion.
void
KeepOnlyPoints(MetaMesh & metaMesh)
{
  for (int geometry = 0; geometry < MET_NUM_CELL_TYPES; ++geometry)
  {
    DeleteAll(metaMesh.GetCells(static_cast<MET_CellGeometry>(geometry)));
  }
  DeleteAll(metaMesh.GetCellLinks());
  DeleteAll(metaMesh.GetCellData());
  DeleteAll(metaMesh.GetPointData());
}

// The points must be identified 0 … P − 1: the converter stores point i at
// index i, so a negative identifier corrupts memory and a large one
// allocates room for that many points.
bool
PointsIdentifiedInOrder(const MetaMesh & metaMesh)
{
  const MetaMesh::PointListType & points = metaMesh.GetPoints();
  std::vector<bool>               seen(points.size(), false);
  for (const MeshPoint * point : points)
  {
    if (point->m_Id < 0 || std::size_t(point->m_Id) >= seen.size() || seen[point->m_Id])
    {
      return false;
    }
    seen[point->m_Id] = true;
  }
  return true;
}

// The bytes of a file; false when it cannot be opened (a folder opens as a
// stream that reads nothing).
bool
ReadWholeFile(const std::string & path, std::string & text)
{
  std::error_code error;
  if (std::filesystem::is_directory(path, error))
  {
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file)
  {
    return false;
  }
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The coordinates as MetaIO stores them: the converter would multiply them
// by the file's ElementSpacing, which is therefore set to 1 first. A file
// that MetaIO can read but reports as failed gives the points that arrived,
// if they are usable; a file that MetaIO cannot be trusted with gives none.
MatchgaugeMeshType::Pointer
ReadMesh(MeshConverter & converter, const std::string & path, bool & read, std::string & problem)
{
  MetaMesh metaMesh;
  std::string text;
  problem = ReadWholeFile(path, text) ? MetaMeshProblem(text) : "";
  read = problem.empty() && metaMesh.Read(path.c_str());
  if (!PointsIdentifiedInOrder(metaMesh))
  {
    read = false;
    DeleteAll(metaMesh.GetPoints());
  }
  for (int axis = 0; axis < 3; ++axis)
  {
    metaMesh.ElementSpacing(axis, 1.0);
  }
  KeepOnlyPoints(metaMesh);
  const auto spatialObject = converter.MetaObjectToSpatialObject(&metaMesh);
  auto *     meshObject = dynamic_cast<MeshSpatialObject *>(spatialObject.GetPointer());
  return meshObject->GetMesh();
}

} // namespace

bool
ReadMeshList(const std::string & meshListFile, std::vector<std::string> & paths)
{
  std::error_code error;
  // A directory opens as a stream that reads nothing.
  if (std::filesystem::is_directory(meshListFile, error))
  {
    return false;
  }
  std::ifstream list(meshListFile);
  if (!list)
  {
    return false;
  }
  std::string line;
  while (std::getline(list, line))
  {
    if (!line.empty() && line[0] != '#')
    {
      paths.push_back(line);
    }
  }
  return true;
}

bool
readShapes(const std::string &           meshListFile,
           MatchgaugeEvaluator::Pointer  evaluator,
           unsigned int &                count,
           std::vector<MeshFileStatus> & meshes)
{
  std::vector<std::string> paths;
  if (!ReadMeshList(meshListFile, paths))
  {
    std::cerr << "Unable to open shape list \"" << meshListFile << "\"!" << std::endl;
    return false;
  }

  evaluator->SetNumberOfInputs(static_cast<unsigned int>(paths.size()));
  const MeshConverter::Pointer converter = MeshConverter::New();
  meshes.clear();
  for (unsigned int j = 0; j < paths.size(); ++j)
  {
    bool                              read = false;
    std::string                       problem;
    const MatchgaugeMeshType::Pointer mesh = ReadMesh(*converter, paths[j], read, problem);
    meshes.push_back({ paths[j], read, static_cast<unsigned int>(mesh->GetNumberOfPoints()), problem });
    evaluator->SetInput(j, mesh);
  }
  count = static_cast<unsigned int>(paths.size());
  return true;
}
