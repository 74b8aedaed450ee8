#include "MatchgaugeShapeList.h"

#include "MetaMeshCheck.h"
#include "TextReading.h"

#include "itkMeshSpatialObject.h"
#include "itkMetaMeshConverter.h"
#include "metaMesh.h"

#include <algorithm>
#include <iostream>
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

// The coordinates as MetaIO stores them: the converter would multiply them
// by the file's ElementSpacing, which is therefore set to 1 first. A file
// that MetaIO can read but reports as failed gives the points that arrived,
// if they are usable; a file that MetaIO cannot be trusted with gives none.
// `problem` tells why a mesh was not read.
MatchgaugeMeshType::Pointer
ReadMesh(MeshConverter & converter, const std::string & path, std::string & problem)
{
  MetaMesh    metaMesh;
  std::string text;
  problem = TextReading::ReadRegularFile(path, text);
  if (problem.empty())
  {
    problem = MetaMeshProblem(text);
  }
  if (problem.empty() && !metaMesh.Read(path.c_str()))
  {
    problem = "MetaIO cannot read the mesh";
  }
  // The file may have changed since it was checked.
  if (!PointsIdentifiedInOrder(metaMesh))
  {
    if (problem.empty())
    {
      problem = "points not numbered 0 … " + std::to_string(metaMesh.GetPoints().size() - 1) + " once each";
    }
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

MatchgaugeMeshType::Pointer
ReadMeshFile(const std::string & path, std::string & problem)
{
  return ReadMesh(*MeshConverter::New(), path, problem);
}

std::string
ShownPath(const std::string & path)
{
  std::string shown;
  for (const char c : path)
  {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r' || c == '\t' || c == '\n')
    {
      shown += c == '\r' ? "\\r" : c == '\t' ? "\\t" : "\\n";
    }
    else if (byte < 0x20 || byte == 0x7f)
    {
      const char digits[] = "0123456789abcdef";
      shown += { '\\', 'x', digits[byte >> 4], digits[byte & 0xf] };
    }
    else
    {
      shown += c;
    }
  }
  return shown;
}

std::string
ReadMeshList(const std::string & meshListFile, std::vector<std::string> & paths)
{
  // A streamed list has no size to bound it: a line is at most the longest
  // path (PATH_MAX, 4,096 bytes), and the list a generous 64 MiB.
  constexpr std::size_t LongestLine = 4096;
  constexpr std::size_t LongestList = std::size_t(64) << 20;
  std::string           text;
  const std::string     problem = TextReading::ReadRegularFileOrPipe(meshListFile, text, LongestLine, LongestList);
  if (!problem.empty())
  {
    return problem;
  }
  for (std::size_t start = 0; start < text.size();)
  {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (end > start && text[start] != '#')
    {
      paths.push_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return "";
}

bool
readShapes(const std::string &           meshListFile,
           MatchgaugeEvaluator::Pointer  evaluator,
           unsigned int &                count,
           std::vector<MeshFileStatus> & meshes)
{
  std::vector<std::string> paths;
  const std::string        problem = ReadMeshList(meshListFile, paths);
  if (!problem.empty())
  {
    std::cerr << "Unable to open shape list \"" << meshListFile << "\"!" << std::endl << "  " << problem << std::endl;
    return false;
  }

  evaluator->SetNumberOfInputs(static_cast<unsigned int>(paths.size()));
  const MeshConverter::Pointer converter = MeshConverter::New();
  meshes.clear();
  for (unsigned int j = 0; j < paths.size(); ++j)
  {
    std::string                       problem;
    const MatchgaugeMeshType::Pointer mesh = ReadMesh(*converter, paths[j], problem);
    meshes.push_back({ paths[j], static_cast<unsigned int>(mesh->GetNumberOfPoints()), problem });
    evaluator->SetInput(j, mesh);
  }
  count = static_cast<unsigned int>(paths.size());
  return true;
}
