#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "FuzzSupport.h"
#include "TestSupport.h"

namespace
{

bool IsUnder(const std::string & path, const std::string & folder)
{
  return path.rfind(folder + "/", 0) == 0;
}

} // namespace

// One case, as a replay runs it: the target writes its input files and
// outputs under TMPDIR, and what it left goes, but the folders it made stay.
TEST(FuzzSupport, ScratchLivesUnderTmpdirAndEachCaseLeavesOnlyFolders)
{
  TestSupport::TemporaryDirectory temporary;
  const char *                    outer = std::getenv("TMPDIR");
  const std::string               outerTmpdir = outer ? outer : "";
  ASSERT_EQ(setenv("TMPDIR", temporary.Path().c_str(), 1), 0);

  const uint8_t     bytes[] = { 'a', 'b', 'c' };
  const std::string input = FuzzSupport::ScratchFile(bytes, sizeof bytes, ".csv");
  const std::string folder = FuzzSupport::ScratchFolder();
  EXPECT_TRUE(IsUnder(input, temporary.Path())) << input;
  EXPECT_TRUE(IsUnder(folder, temporary.Path())) << folder;
  EXPECT_EQ(TestSupport::ReadFile(input), "abc");
  std::filesystem::create_directory(folder + "/made-once");
  TestSupport::WriteFile(folder + "/made-once/output.vtk", "output");

  FuzzSupport::RemoveCaseFiles();
  EXPECT_FALSE(TestSupport::FileExists(input));
  EXPECT_FALSE(TestSupport::FileExists(folder + "/made-once/output.vtk"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/made-once"));

  // The next case gets the same paths.
  EXPECT_EQ(FuzzSupport::ScratchFile(bytes, 1, ".csv"), input);
  EXPECT_EQ(TestSupport::ReadFile(input), "a");
  EXPECT_EQ(FuzzSupport::ScratchFolder(), folder);
  if (outer)
    setenv("TMPDIR", outerTmpdir.c_str(), 1);
  else
    unsetenv("TMPDIR");
}
