#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

#include "DotweaveFiles.h"
#include "TestSupport.h"

namespace
{

// Root may write in any folder: while it lives, the process takes the
// rights of the user nobody for its file accesses (and back at the end).
class WithoutRootRights
{
public:
  WithoutRootRights()
    : m_Root(::geteuid() == 0)
  {
    if (m_Root && ::seteuid(65534) != 0)
      throw std::runtime_error("cannot take the rights of the user nobody");
  }
  ~WithoutRootRights()
  {
    if (m_Root && ::seteuid(0) != 0)
      std::abort();
  }
  WithoutRootRights(const WithoutRootRights &) = delete;
  WithoutRootRights & operator=(const WithoutRootRights &) = delete;

private:
  bool m_Root;
};

} // namespace

TEST(DotweaveFiles, NaturalOrderComparesDigitRunsAsNumbers)
{
  const struct
  {
    const char * a;
    const char * b;
    bool         less;
  } cases[] = {
    { "corresp.2.lpts", "corresp.10.lpts", true },
    { "corresp.10.lpts", "corresp.2.lpts", false },
    { "corresp.9.lpts", "corresp.9.lpts", false },
    { "a2b10", "a2b9", false },
    { "a02", "a2", true }, // equal numbers: byte order decides
    { "a2", "a02", false },
    { "a", "a1", true },
    { "a10", "b1", true },
    { "x99999999999999999999", "x100000000000000000000", true }, // beyond 64 bits
    { "s1_scale_DistanceMap.mha", "s1_scale_x_scale_DistanceMap.mha", true },
  };
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveFiles::NaturalLess(c.a, c.b), c.less) << c.a << " < " << c.b;
}

TEST(DotweaveFiles, ArgumentPathsNeverLookLikeOptions)
{
  EXPECT_EQ(DotweaveFiles::ArgumentPath("-out/a.vtk"), "./-out/a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath("out/-a.vtk"), "out/-a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath("/data/-a.vtk"), "/data/-a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath(""), "");
}

TEST(DotweaveFiles, AFolderThatCannotBeMadeIsReportedWithTheFirstCause)
{
  namespace fs = std::filesystem;
  TestSupport::TemporaryDirectory folder("dotweave-files");
  TestSupport::WriteFile(folder / "file", "");
  fs::create_directory(folder / "locked");
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);

  EXPECT_EQ(DotweaveFiles::MakeFolder(folder / "made/below"), "");
  EXPECT_TRUE(fs::is_directory(folder / "made/below"));
  EXPECT_EQ(DotweaveFiles::MakeFolder(folder / "made/below"), ""); // there already
  EXPECT_EQ(DotweaveFiles::MakeFolder(folder / "file/out/below"), "Not a directory");
  // The parent cannot be made, not the folder below it.
  std::string locked;
  {
    WithoutRootRights rights;
    locked = DotweaveFiles::MakeFolder(folder / "locked/out/below");
  }
  EXPECT_EQ(locked, "Permission denied");
  fs::permissions(folder / "locked", fs::perms::owner_all);
}
