#ifndef DotweaveTestMeshes_h
#define DotweaveTestMeshes_h

// Small meshes for the Dotweave tests: written as hand-made legacy VTK
// text, read back with VTK.

#include <array>
#include <string>
#include <vector>

class vtkPolyData;

struct TestMesh
{
  std::vector<std::array<double, 3>>  points;
  std::vector<std::vector<long long>> polygons;
  std::string                         version; // the "# vtk DataFile Version" line's number

  bool operator==(const TestMesh & other) const
  {
    return points == other.points && polygons == other.polygons;
  }
};

// Legacy VTK 3.0 text of the mesh.
std::string MeshText(const TestMesh & mesh);
void        WriteMesh(const std::string & path, const TestMesh & mesh);

// The mesh in a legacy VTK file; throws when it cannot be read.
TestMesh ReadMesh(const std::string & path);

// The mesh with every coordinate multiplied by the factor of its axis.
TestMesh Scaled(TestMesh mesh, double fx, double fy, double fz);

// A tetrahedron with the corner at origin and the edges dx, dy and dz
// along the axes.
TestMesh Tetrahedron(std::array<double, 3> origin, double dx, double dy, double dz);

std::ostream & operator<<(std::ostream & out, const TestMesh & mesh);

// Writes polydata with VTK's own legacy writer, of the given file version
// (vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_*), ASCII or binary.
// Returns whether the writer succeeded.
bool WriteWithVtkWriter(const std::string & path, vtkPolyData * mesh, int version, bool binary);

#endif
