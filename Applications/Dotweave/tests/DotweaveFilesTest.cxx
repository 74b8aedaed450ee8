/*
 * Tests the DotweaveFiles helpers: natural ordering of names, paths passed as program arguments,
 * folder creation with its error text, why a file cannot be read as a mesh, and the program lookup
 * on PATH. Tests that expect a permission error make their calls inside a WithoutRootRights scope,
 * because root would pass the permission checks. The temporary folders are first opened to
 * everyone so that the lesser user can reach them. Folders that were locked get full owner rights
 * back at the end.
 */
#include <filesystem>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "DotweaveFiles.h"
#include "DotweaveTestSupport.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace
{

// A folder that the user nobody may enter and list.
void OpenToEveryone(const std::string & folder)
{
  // The owner keeps every right; group and others may read and enter but not write.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

} // namespace

TEST(DotweaveFiles, NaturalOrderComparesDigitRunsAsNumbers)
{
  // Each case gives a pair and the expected result of NaturalLess(a, b).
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
  // Only a leading dash gets "./" in front; a dash further in, an absolute path and the empty path
  // come back unchanged.
  EXPECT_EQ(DotweaveFiles::ArgumentPath("-out/a.vtk"), "./-out/a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath("out/-a.vtk"), "out/-a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath("/data/-a.vtk"), "/data/-a.vtk");
  EXPECT_EQ(DotweaveFiles::ArgumentPath(""), "");
}

TEST(DotweaveFiles, AFolderThatCannotBeMadeIsReportedWithTheFirstCause)
{
  TestSupport::TemporaryDirectory folder("dotweave-files");
  TestSupport::WriteFile(folder / "file", "");
  fs::create_directory(folder / "locked");
  OpenToEveryone(folder.Path());
  // Without write rights, nothing can be made inside "locked" by a user who is not root.
  fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);

  // An empty result means success; the missing "made" parent is created along the way.
  EXPECT_EQ(DotweaveFiles::MakeFolder(folder / "made/below"), "");
  EXPECT_TRUE(fs::is_directory(folder / "made/below"));
  EXPECT_EQ(DotweaveFiles::MakeFolder(folder / "made/below"), ""); // there already
  // A regular file in the middle of the path gives the system's error text.
  EXPECT_EQ(DotweaveFiles::MakeFolder(folder / "file/out/below"), "Not a directory");
  // The parent cannot be made, not the folder below it.
  std::string locked;
  {
    // Root rights are dropped only for this one call and come back before the check below.
    WithoutRootRights rights;
    locked = DotweaveFiles::MakeFolder(folder / "locked/out/below");
  }
  EXPECT_EQ(locked, "Permission denied");
  fs::permissions(folder / "locked", fs::perms::owner_all);
}

TEST(DotweaveFiles, AFileThatCannotBeReadAsAMeshSaysWhy)
{
  TestSupport::TemporaryDirectory folder("dotweave-files");
  OpenToEveryone(folder.Path());
  TestSupport::WriteFile(folder / "mesh.vtk", "# vtk DataFile Version 3.0\n");
  TestSupport::WriteFile(folder / "locked.vtk", "# vtk DataFile Version 3.0\n");
  // With no permission bits, only root could still read this file.
  fs::permissions(folder / "locked.vtk", fs::perms::none);
  fs::create_directory(folder / "folder.vtk");
  // mkfifo returns 0 on success; the FIFO is neither a folder nor a regular file.
  ASSERT_EQ(::mkfifo((folder / "fifo.vtk").c_str(), 0644), 0);
  const struct
  {
    std::string path;
    std::string problem;
  } cases[] = {
    { folder / "mesh.vtk", "" },
    { folder / "missing.vtk", "does not exist" },
    { folder / "mesh.vtk/below.vtk", "does not exist" }, // a file where a folder should be
    { folder / "folder.vtk", "is a folder" },
    { folder / "fifo.vtk", "is not a regular file" },
    { folder / "locked.vtk", "cannot be read: Permission denied" },
  };
  // Dropped for the whole loop, so that "locked.vtk" really is unreadable.
  WithoutRootRights rights;
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveFiles::UnreadableFileProblem(c.path), c.problem) << c.path;
}

TEST(DotweaveFiles, AProgramIsMissingOnlyWhenNoSearchPathFolderCouldHoldIt)
{
  TestSupport::TemporaryDirectory folder("dotweave-files");
  OpenToEveryone(folder.Path());
  fs::create_directories(folder / "bin");
  OpenToEveryone(folder / "bin");
  TestSupport::WriteFile(folder / "bin/present", "");
  fs::create_directory(folder / "closed");
  fs::permissions(folder / "closed", fs::perms::none);
  const std::string bin = folder / "bin";
  const std::string unset = "(not set)";
  // Each case gives the PATH value, the program name and whether it should count as missing.
  const struct
  {
    std::string path;
    std::string name;
    bool        missing;
  } cases[] = {
    { bin, "present", false },
    { bin, "absent", true },
    { bin, "bin/present", false }, // with a slash: not looked up
    { "/no/such/folder:" + folder / "bin/present:" + bin, "present", false },
    { "/no/such/folder::" + bin, "absent", true }, // "": the working directory
    { folder / "closed:" + bin, "absent", false }, // it may lie in the closed one
    { unset, "sh", false },                        // glibc's default folders
    { unset, "dotweave-absent", true },
  };
  for (const auto & c : cases)
  {
    // PATH is set for this case only; for the "(not set)" marker it is then removed, so the lookup
    // falls back to glibc's default folders.
    ScopedEnvironment path({ { "PATH", c.path } });
    if (c.path == unset)
      unsetenv("PATH");
    WithoutRootRights rights;
    EXPECT_EQ(DotweaveFiles::IsMissingFromSearchPath(c.name), c.missing) << c.path << " " << c.name;
  }
  // Gives the owner back the rights taken from "closed" at the start.
  fs::permissions(folder / "closed", fs::perms::owner_all);
}
