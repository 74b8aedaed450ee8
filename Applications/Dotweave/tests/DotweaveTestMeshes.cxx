/*
 * Gives the tests small polygon meshes as TestMesh values and moves them to and from legacy VTK
 * files. MeshText writes the file text by hand, and ReadMesh reads a file back with
 * vtkPolyDataReader, taking the points, the polygon cells and the version from the first line.
 * Scaled and Tetrahedron build expected meshes, and operator<< prints a mesh for failure messages.
 * WriteWithVtkWriter produces files through VTK's own writer instead of the hand-made text.
 */
#include "DotweaveTestMeshes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <vtkCellArray.h>
#include <vtkErrorCode.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataReader.h>
#include <vtkPolyDataWriter.h>

#include "TestSupport.h"

std::string MeshText(const TestMesh & mesh)
{
  std::ostringstream text;
  text << "# vtk DataFile Version 3.0\ntest mesh\nASCII\nDATASET POLYDATA\n";
  text << "POINTS " << mesh.points.size() << " float\n";
  for (const auto & p : mesh.points)
    text << p[0] << " " << p[1] << " " << p[2] << "\n";
  // The POLYGONS size counts every polygon's vertex count and its ids; for a tetrahedron, four
  // triangles give 4 × (3 + 1) = 16.
  std::size_t size = 0;
  for (const auto & polygon : mesh.polygons)
    size += polygon.size() + 1;
  // A mesh without polygons gets no POLYGONS section at all, only its points.
  if (!mesh.polygons.empty())
  {
    text << "POLYGONS " << mesh.polygons.size() << " " << size << "\n";
    for (const auto & polygon : mesh.polygons)
    {
      text << polygon.size();
      for (const long long id : polygon)
        text << " " << id;
      text << "\n";
    }
  }
  return text.str();
}

void WriteMesh(const std::string & path, const TestMesh & mesh)
{
  TestSupport::WriteFile(path, MeshText(mesh));
}

TestMesh ReadMesh(const std::string & path)
{
  vtkNew<vtkPolyDataReader> reader;
  reader->SetFileName(path.c_str());
  reader->Update();
  // A reader error is turned into an exception so that a test stops at the unreadable file instead
  // of comparing an empty mesh.
  if (reader->GetErrorCode() != vtkErrorCode::NoError)
    throw std::runtime_error("cannot read the mesh " + path);
  TestMesh      mesh;
  vtkPolyData * data = reader->GetOutput();
  for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i)
  {
    std::array<double, 3> p;
    data->GetPoint(i, p.data());
    mesh.points.push_back(p);
  }
  vtkIdType         size = 0;
  const vtkIdType * ids = nullptr;
  vtkCellArray *    polys = data->GetPolys();
  for (polys->InitTraversal(); polys->GetNextCell(size, ids);)
    mesh.polygons.emplace_back(ids, ids + size);

  // The version is not part of the polydata, so the file's first line is read again directly. A
  // line without the usual lead is kept whole.
  std::ifstream file(path);
  std::string   header;
  std::getline(file, header);
  const std::string lead = "# vtk DataFile Version ";
  mesh.version = header.rfind(lead, 0) == 0 ? header.substr(lead.size()) : header;
  return mesh;
}

TestMesh Scaled(TestMesh mesh, double fx, double fy, double fz)
{
  for (auto & p : mesh.points)
    p = { p[0] * fx, p[1] * fy, p[2] * fz };
  return mesh;
}

TestMesh Tetrahedron(std::array<double, 3> o, double dx, double dy, double dz)
{
  TestMesh mesh;
  mesh.points = {
    o, { o[0] + dx, o[1], o[2] }, { o[0], o[1] + dy, o[2] }, { o[0], o[1], o[2] + dz }
  };
  // With positive edges, every face is wound so that its right-hand normal points away from the
  // opposite corner; for example, {0, 2, 1} faces minus z.
  mesh.polygons = { { 0, 2, 1 }, { 0, 1, 3 }, { 0, 3, 2 }, { 1, 2, 3 } };
  return mesh;
}

std::ostream & operator<<(std::ostream & out, const TestMesh & mesh)
{
  out << "points:";
  for (const auto & p : mesh.points)
    out << " (" << p[0] << "," << p[1] << "," << p[2] << ")";
  out << " polygons:";
  for (const auto & polygon : mesh.polygons)
  {
    out << " [";
    for (const long long id : polygon)
      out << " " << id;
    out << " ]";
  }
  return out;
}

bool WriteWithVtkWriter(const std::string & path, vtkPolyData * mesh, int version, bool binary)
{
  vtkNew<vtkPolyDataWriter> writer;
  writer->SetFileName(path.c_str());
  writer->SetFileVersion(version);
  if (binary)
    writer->SetFileTypeToBinary();
  writer->SetInputData(mesh);
  // vtkPolyDataWriter::Write returns 1 on success.
  return writer->Write() == 1;
}
