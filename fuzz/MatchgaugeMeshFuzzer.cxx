// Matchgauge's mesh list and Meta mesh reading. The input holds a mesh list
// and, after its first zero byte, a Meta mesh file (which may hold zero
// bytes of its own). The list is read as the tool reads it; every path that
// it yields, up to three, is then replaced by the mesh file, so that the
// shapes are read, checked and handed to the evaluator as in a run.

#include "MatchgaugeShapeList.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
  const FuzzSupport::TwoParts parts = FuzzSupport::SplitAtZero(data, size);
  const std::string           list = FuzzSupport::ScratchFile(parts.first, parts.firstSize, ".txt");
  const std::string mesh = FuzzSupport::ScratchFile(parts.second, parts.secondSize, ".meta");

  FuzzSupport::SilentConsole silent;
  std::vector<std::string>   paths;
  ReadMeshList(list, paths);
  std::string meshes;
  for (std::size_t i = 0; i < paths.size() && i < 3; ++i)
    meshes += mesh + "\n";
  if (meshes.empty())
    meshes = mesh;
  const std::string meshList = FuzzSupport::ScratchFile(
    reinterpret_cast<const uint8_t *>(meshes.data()), meshes.size(), ".list");

  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  unsigned int                       count = 0;
  std::vector<MeshFileStatus>        statuses;
  readShapes(meshList, evaluator, count, statuses);
  return 0;
}
