// Dotweave's subject table reader on arbitrary bytes. The first byte picks
// the mesh column, so that short and out-of-range columns are reached too.

#include "DotweaveComputation.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
  const int           column = size > 0 ? static_cast<int8_t>(data[0]) % 8 : 0;
  const std::string & path =
    FuzzSupport::ScratchFile(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0, ".csv");

  FuzzSupport::SilentConsole silent;
  DotweaveComputation        computation;
  computation.SetColumnMeshFile(column);
  computation.ReadFile(path);
  return 0;
}
