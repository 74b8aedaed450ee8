// Runs a fuzz target once on every file of the folders given on the command
// line, as libFuzzer would, and fails when the target crashes or leaks.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size);

int main(int argc, char * argv[])
{
  int replayed = 0;
  for (int i = 1; i < argc; ++i)
  {
    if (!std::filesystem::is_directory(argv[i]))
      continue;
    std::vector<std::filesystem::path> cases;
    for (const auto & entry : std::filesystem::directory_iterator(argv[i]))
      if (entry.is_regular_file() && entry.path().filename() != ".gitkeep")
        cases.push_back(entry.path());
    std::sort(cases.begin(), cases.end());
    for (const auto & path : cases)
    {
      std::ifstream        in(path, std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::fprintf(stderr, "replaying %s\n", path.c_str());
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  std::fprintf(stderr, "%d cases replayed\n", replayed);
  return 0;
}
