#ifndef MetaMeshWriter_h
#define MetaMeshWriter_h

#include <array>
#include <string>
#include <vector>

// A triangulated surface: point k at coordinates[3k … 3k + 2].
struct TriangleSurface
{
  std::vector<double>             coordinates;
  std::vector<std::array<int, 3>> triangles;
};

// Writes the surface as a Meta mesh file through MetaIO, points identified
// 0 … P − 1 and stored as float, the triangles as TRI cells. false when the
// file cannot be written.
bool
WriteMetaMesh(const std::string & path, const TriangleSurface & surface, bool binary = false);

#endif
