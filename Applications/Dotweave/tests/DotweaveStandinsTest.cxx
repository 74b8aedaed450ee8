// The stand-ins are the tests' view of the outside programs: they must do
// what Dotweave relies on and refuse what it should not ask for.

#include <filesystem>

#include <gtest/gtest.h>

#include "DotweaveTestMeshes.h"
#include "StandinLog.h"
#include "TestSupport.h"

namespace
{

// Runs a program from SUITE_STANDIN_DIR given by its bare name in argv[0]. Only a non-empty log
// path sets StandinLog::Variable in its environment, so only such calls are told where to log.
TestSupport::ProcessResult RunStandin(const std::vector<std::string> & argv,
                                      const std::string &              log = "")
{
  TestSupport::ProcessOptions options;
  if (!log.empty())
    options.setEnvironment[StandinLog::Variable] = log;
  std::vector<std::string> args = argv;
  args[0] = std::string(SUITE_STANDIN_DIR) + "/" + args[0];
  return TestSupport::Run(args, options);
}

} // namespace

TEST(DotweaveStandins, PolycalcScalesInPlaceKeepingCellsAndData)
{
  TestSupport::TemporaryDirectory folder("dotweave-standins");
  const std::string               mesh = folder / "mesh.vtk";
  TestSupport::WriteFile(
    mesh, MeshText(Tetrahedron({ 1, 2, 3 }, 1, 1, 1)) +
            "POINT_DATA 4\nSCALARS thickness float 1\nLOOKUP_TABLE default\n1 2 3 4\n");

  // Input and output are the same file, so the scaling must work in place; the -1 factor checks a
  // negative scale too.
  const auto r = RunStandin({ "Polycalc", mesh, mesh, "-scaleMesh", "2,0.5,-1" });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const TestMesh scaled = ReadMesh(mesh);
  EXPECT_EQ(scaled, Scaled(Tetrahedron({ 1, 2, 3 }, 1, 1, 1), 2, 0.5, -1));
  // The rewritten mesh declares version 4.2.
  EXPECT_EQ(scaled.version, "4.2");
  // The POINT_DATA block appended to the mesh text must survive the rewrite.
  EXPECT_NE(TestSupport::ReadFile(mesh).find("SCALARS thickness float"), std::string::npos);
}

TEST(DotweaveStandins, MalformedCallsAreRefused)
{
  TestSupport::TemporaryDirectory folder("dotweave-standins");
  WriteMesh(folder / "mesh.vtk", Tetrahedron({ 0, 0, 0 }, 1, 1, 1));
  // NUMBER_OF_SHAPES announces two meshes but only one path follows.
  TestSupport::WriteFile(
    folder / "shapes.params",
    "NUMBER_OF_SHAPES=2\nNUMBER_OF_ATTRIBUTES=0\nTEMPLATE_INDEX=1\nWEIGHTS= \n" +
      folder / "mesh.vtk\n");
  TestSupport::WriteFile(folder / "points.lpts", "0 0 0\n");
  // The point file path is listed without quotes around it.
  TestSupport::WriteFile(folder / "unquoted.params",
                         "(inputs\n)\n(point_files \n" + folder / "points.lpts\n)\n");
  // Here relative_weighting comes after procrustes_scaling.
  TestSupport::WriteFile(
    folder / "unordered.params",
    "(inputs\n)\n(point_files \n)\n(number_of_particles 1) \n(starting_regularization 10) \n"
    "(ending_regularization 0.01) \n(optimization_iterations 200) \n(checkpointing_interval 20) \n"
    "(procrustes_scaling 1) \n(relative_weighting 1) \n(output_points_prefix \"" +
      folder / "corresp\")\n");
  const std::string groupStart[] = { "-t", "-f", "./t0.txt", "-n", "aTrans", "-l" };
  const std::string groupEnd[] = { "-m",     "-f",    "mesh.vtk", "-n",   "mesh.vtk", "-p",
                                   "aTrans", "-q",    "-id",      "a",    "-lbl",     "a",
                                   "-sc",    "0,0,0", "-pos",     "0,0,0" };
  // Builds one Panorel call of a scene plus a single 23-argument group: 6 leading arguments, the
  // matrix and 16 trailing ones.
  auto              panorel = [&](const std::string & matrix) {
    std::vector<std::string> args = { "Panorel", folder / "scene.mrml" };
    args.insert(args.end(), std::begin(groupStart), std::end(groupStart));
    args.push_back(matrix);
    args.insert(args.end(), std::begin(groupEnd), std::end(groupEnd));
    return args;
  };
  // Polycalc's scale needs three factors and "2,2" has two; Gridprimer without --smoothing and
  // --outputDirectory gets a usage error; a matrix of 11 numbers is refused where the call below
  // passes 12.
  const struct
  {
    std::vector<std::string> argv;
    const char *             message;
  } cases[] = {
    { { "Polycalc", folder / "mesh.vtk", folder / "out.vtk", "-scaleMesh", "2,2" }, "usage" },
    { { "Polycalc", folder / "none.vtk", folder / "out.vtk", "-scaleMesh", "2,2,2" },
      "cannot read" },
    { { "Gridprimer", "--parameterFileName", folder / "shapes.params", "--voxelSize", "1",
        "--smoothing", "0.03", "--outputDirectory", folder.Path() },
      "malformed parameter file" }, // two shapes announced, one listed
    { { "Gridprimer", "--parameterFileName", folder / "shapes.params", "--voxelSize", "1" },
      "usage" },
    { { "RaredAzazaVuv", folder / "unquoted.params" }, "malformed input or point file list" },
    { { "RaredAzazaVuv", folder / "unordered.params" },
      "malformed or misplaced output_points_prefix line" },
    { panorel("1,0,0,0,1,0,0,0,1,0,0"), "bad matrix" },
    { { "Panorel", folder / "scene.mrml", "-t" }, "usage" },
  };
  // Every malformed call must exit with code 1 and name its reason on stderr.
  for (const auto & c : cases)
  {
    const auto r = RunStandin(c.argv);
    EXPECT_EQ(r.exitCode, 1) << c.argv[0] << " " << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The well-formed scene call goes through.
  EXPECT_EQ(RunStandin(panorel("1,0,0,0,1,0,0,0,1,0,0,0")).exitCode, 0);
  // The relative ./t0.txt ends up in the scene file's folder.
  EXPECT_TRUE(TestSupport::FileExists(folder / "t0.txt"));
}

TEST(DotweaveStandins, TheCallLogKeepsBlanksAndEmptyArguments)
{
  TestSupport::TemporaryDirectory folder("dotweave-standins");
  // Blanks, an empty argument, a lone space, a quote, a backslash, a tab and a newline must all
  // read back unchanged.
  const std::vector<std::string>  argv = {
     "Panorel", "two words", "", " ", "quote \" and \\ back", "tab\there\nline"
  };
  RunStandin(argv, folder / "calls.log");
  // A call with no arguments is logged with just the program.
  RunStandin({ "Panorel" }, folder / "calls.log");
  const auto calls = StandinLog::Read(folder / "calls.log");
  ASSERT_EQ(calls.size(), 2u);
  std::vector<std::string> logged = argv;
  // The log holds argv[0] as it was run, with the SUITE_STANDIN_DIR prefix.
  logged[0] = std::string(SUITE_STANDIN_DIR) + "/Panorel";
  EXPECT_EQ(calls[0].argv, logged);
  EXPECT_GE(calls[0].seconds, 0.0);
  EXPECT_EQ(calls[1].argv.size(), 1u);
}
