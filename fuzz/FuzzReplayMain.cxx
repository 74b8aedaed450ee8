// Runs a fuzz target once on every file of the folders given on the command
// line, as libFuzzer would, and fails when the target crashes or leaks, or
// when a folder is missing or holds no case. The files that each case leaves
// in the scratch area are removed before the next.
//
// With -repeat=N first, every case is run N times over and the peak resident
// memory is printed after the first and the last round: memory that a
// target keeps growing shows here, in a build without sanitizers, apart from
// the quarantine and caches that make a fuzzer's own resident memory grow.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/resource.h>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size);

namespace
{

long PeakResidentKilobytes()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Appends the cases of the folder, sorted; fails, saying why, when the folder
// is missing or holds none, so that a mistyped or emptied folder cannot pass
// as a replay of nothing.
bool AddCases(const char * folder, std::vector<std::filesystem::path> & cases)
{
  if (!std::filesystem::is_directory(folder))
  {
    std::fprintf(stderr, "no folder %s\n", folder);
    return false;
  }
  std::vector<std::filesystem::path> found;
  for (const auto & entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
      found.push_back(entry.path());
  if (found.empty())
  {
    std::fprintf(stderr, "no case in %s\n", folder);
    return false;
  }
  std::sort(found.begin(), found.end());
  cases.insert(cases.end(), found.begin(), found.end());
  return true;
}

} // namespace

int main(int argc, char * argv[])
{
  long rounds = 1;
  int  first = 1;
  if (argc > 1 && std::strncmp(argv[1], "-repeat=", 8) == 0)
  {
    rounds = std::max(1L, std::atol(argv[1] + 8));
    first = 2;
  }
  if (first >= argc)
  {
    std::fprintf(stderr, "usage: %s [-repeat=N] folder...\n", argv[0]);
    return 1;
  }
  std::vector<std::filesystem::path> cases;
  for (int i = first; i < argc; ++i)
    if (!AddCases(argv[i], cases))
      return 1;
  std::vector<std::vector<uint8_t>> inputs;
  for (const auto & path : cases)
  {
    std::ifstream in(path, std::ios::binary);
    inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (long round = 0; round < rounds; ++round)
  {
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
      if (rounds == 1)
        std::fprintf(stderr, "replaying %s\n", cases[i].c_str());
      LLVMFuzzerTestOneInput(inputs[i].data(), inputs[i].size());
      FuzzSupport::RemoveCaseFiles();
    }
    if (rounds > 1 && (round == 0 || round + 1 == rounds))
      std::fprintf(stderr, "round %ld: peak resident memory %ld kB\n", round + 1,
                   PeakResidentKilobytes());
  }
  std::fprintf(stderr, "%zu cases replayed\n", inputs.size());
  return 0;
}
