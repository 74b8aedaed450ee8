/*
 * Builds a MetaIO mesh from the surface and writes it, with one point per coordinate triple and
 * one TRI cell per triangle, each identified by its index.
 */
#include "MetaMeshWriter.h"

#include "metaMesh.h"

bool
WriteMetaMesh(const std::string & path, const TriangleSurface & surface, bool binary)
{
  MetaMesh mesh(3);
  for (std::size_t k = 0; k < surface.coordinates.size() / 3; ++k)
  {
    auto * point = new MeshPoint(3);
    point->m_Id = static_cast<int>(k);
    for (std::size_t axis = 0; axis < 3; ++axis)
    {
      // The coordinates are narrowed from double to float here.
      point->m_X[axis] = static_cast<float>(surface.coordinates[3 * k + axis]);
    }
    mesh.GetPoints().push_back(point);
  }
  for (std::size_t c = 0; c < surface.triangles.size(); ++c)
  {
    auto * cell = new MeshCell(3);
    cell->m_Id = static_cast<int>(c);
    for (std::size_t corner = 0; corner < 3; ++corner)
    {
      cell->m_PointsId[corner] = surface.triangles[c][corner];
    }
    mesh.GetCells(MET_TRIANGLE_CELL).push_back(cell);
  }
  mesh.PointDataType(MET_FLOAT);
  mesh.CellDataType(MET_FLOAT);
  // Selects MetaIO's binary or text layout for the data.
  mesh.BinaryData(binary);
  return mesh.Write(path.c_str());
}
