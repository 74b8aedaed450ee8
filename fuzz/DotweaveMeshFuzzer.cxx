// Dotweave's readers of the files that outside programs leave: a particle
// file and a legacy VTK mesh, the two parts of the input, split at its first
// zero byte (a mesh may hold zero bytes, a particle file has no use for
// them). The mesh is read for its points, as the output tree and the scenes
// read a mesh, and as the reference whose polygons a corresponded mesh takes
// when the post-processing turns the particle file into one.

#include <vtkObject.h>

#include "DotweaveComputation.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
  // The VTK reader reports through its output window, not through std::cerr.
  vtkObject::GlobalWarningDisplayOff();
  const FuzzSupport::TwoParts parts = FuzzSupport::SplitAtZero(data, size);
  const std::string particles = FuzzSupport::ScratchFile(parts.first, parts.firstSize, ".lpts");
  const std::string mesh = FuzzSupport::ScratchFile(parts.second, parts.secondSize, ".vtk");
  const std::string table = "mesh\n" + mesh + "\n";
  const std::string tablePath =
    FuzzSupport::ScratchFile(reinterpret_cast<const uint8_t *>(table.data()), table.size(), ".csv");

  FuzzSupport::SilentConsole silent;
  DotweaveComputation        computation;
  computation.SetOutputDirectory(FuzzSupport::ScratchFolder());
  static const bool folders = (computation.OrganizeOutputDirectory(), true);
  (void)folders;
  computation.SetColumnMeshFile(0);
  computation.ReadFile(tablePath);
  computation.SetImageDimensions(mesh);
  computation.LptsToVTK(particles, true);
  return 0;
}
