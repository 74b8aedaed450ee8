#include "MatchgaugeShapeList.h"

#include "itkMeshSpatialObject.h"
#include "itkMetaMeshConverter.h"
#include "metaMesh.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace
{

using MeshConverter = itk::MetaMeshConverter<3, double, MatchgaugeMeshTraits>;
using MeshSpatialObject = itk::MeshSpatialObject<MatchgaugeMeshType>;

// Only points are evaluated, and an ITK cell costs far more memory than a
// point: the cells are dropped before conversion.
void
DiscardCells(MetaMesh & metaMesh)
{
  for (int geometry = 0; geometry < MET_NUM_CELL_TYPES; ++geometry)
  {
    MetaMesh::CellListType & cells = metaMesh.GetCells(static_cast<MET_CellGeometry>(geometry));
    for (MeshCell * cell : cells)
    {
      delete cell;
    }
    cells.clear();
  }
  for (MeshCellLink * link : metaMesh.GetCellLinks())
  {
    delete link;
  }
  metaMesh.GetCellLinks().clear();
  for (MeshDataBase * data : metaMesh.GetCellData())
  {
    delete data;
  }
  metaMesh.GetCellData().clear();
}

// The coordinates as MetaIO stores them: the converter would multiply them
// by the file's ElementSpacing, which is therefore set to 1 first.
MatchgaugeMeshType::Pointer
ReadMesh(MeshConverter & converter, const std::string & path, bool & read)
{
  MetaMesh metaMesh;
  read = metaMesh.Read(path.c_str());
  for (int axis = 0; axis < 3; ++axis)
  {
    metaMesh.ElementSpacing(axis, 1.0);
  }
  DiscardCells(metaMesh);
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
    const MatchgaugeMeshType::Pointer mesh = ReadMesh(*converter, paths[j], read);
    meshes.push_back({ paths[j], read, static_cast<unsigned int>(mesh->GetNumberOfPoints()) });
    evaluator->SetInput(j, mesh);
  }
  count = static_cast<unsigned int>(paths.size());
  return true;
}
