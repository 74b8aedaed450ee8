/*
 * Tests single pipeline steps one at a time on the in-process fixture. Each test fills the
 * pipeline's lists through DotweaveTestAccess and runs one step, or a few, under a
 * CapturedConsole. It then checks stdout and stderr, the files written, the calls logged by the
 * helper programs and HasFailures. The steps covered are mesh scaling with initial particle files,
 * particle files turned into meshes, the Correspondence.params switches and distance map ordering.
 * Also covered are unwritable parameter files, repeated calls and failed moves of particle
 * outputs.
 */
#include <filesystem>

#include "DotweaveInProcessTest.h"
#include "DotweaveTestMeshes.h"

namespace
{

using DotweaveSteps = DotweaveInProcessTest;

std::vector<std::string> Lines(const std::string & path)
{
  return TestSupport::SplitLines(TestSupport::ReadFile(path));
}

} // namespace

TEST_F(DotweaveSteps, ScaledMeshesAndInitialParticleFiles)
{
  // Three points and no polygons. Enforced space 0.3,0.5,0.25 gives factors 1/0.3 ≈ 3.33333, 2 and
  // 4, so (0.45,-1,0.000003) becomes (1.5,-2,1.2e-05) and (0,0.5,0.25) becomes (0,1,1).
  const TestMesh mesh = { { { 0.45, -1, 0.000003 }, { 0, 0.5, 0.25 }, { 0, 0, 0 } }, {}, "" };
  WriteMesh(m_Folder / "present.vtk", mesh);
  // The missing mesh comes first, so its failing Polycalc call is logged before the present one.
  DotweaveTestAccess::Data(m_Pipeline) = { m_Folder / "missing.vtk", m_Folder / "present.vtk" };
  DotweaveTestAccess::Data2(m_Pipeline) = { "missing", "present" };
  m_Pipeline.SetEnforcedSpace(0.3f, 0.5f, 0.25f);
  // An earlier run's scaled mesh must not stand in for one that fails now.
  const std::string staleMesh = m_Out + "/InputMeshes_scale/missing_scale.vtk";
  WriteMesh(staleMesh, mesh);

  CapturedConsole console;
  m_Pipeline.CreateLptsFiles();

  // Only the failed Polycalc run is reported on stdout; the read error for its output goes to
  // stderr.
  EXPECT_EQ(console.Out(), "Error: Polycalc exited with code 1\n \n");
  EXPECT_NE(console.Err().find("Error: cannot read the scaled mesh " + staleMesh +
                               "; its initial particle file " + m_Out +
                               "/Initialization_Particles/missing_scale.lpts is left empty"),
            std::string::npos)
    << console.Err();
  // The stale file is removed rather than read as if Polycalc had just made it.
  EXPECT_FALSE(TestSupport::FileExists(staleMesh));
  EXPECT_EQ(TestSupport::ReadFile(m_Out + "/Initialization_Particles/missing_scale.lpts"), "");
  EXPECT_EQ(TestSupport::ReadFile(m_Out + "/Initialization_Particles/present_scale.lpts"),
            "1.5 -2 1.2e-05\n0 1 1\n0 0 0\n");
  // The particle count is that of the first mesh that has points.
  EXPECT_EQ(DotweaveTestAccess::nbPoints(m_Pipeline), 3);
  // The empty particle file of the failed mesh stays in the list, which keeps one entry per input
  // in input order.
  EXPECT_EQ(DotweaveTestAccess::LPTS(m_Pipeline),
            (std::vector<std::string>{ m_Out + "/Initialization_Particles/missing_scale.lpts",
                                       m_Out + "/Initialization_Particles/present_scale.lpts" }));

  const auto calls = Calls();
  ASSERT_EQ(calls.size(), 2u);
  // Both meshes are sent to Polycalc; calls[1] is the present one, with factors printed to six
  // significant digits.
  EXPECT_EQ(calls[1].argv,
            (std::vector<std::string>{ "Polycalc", m_Folder / "present.vtk",
                                       m_Out + "/InputMeshes_scale/present_scale.vtk", "-scaleMesh",
                                       "3.33333,2,4" }));
  // One failed mesh is enough to mark the run failed.
  EXPECT_TRUE(m_Pipeline.HasFailures());
}

TEST_F(DotweaveSteps, ParticleFilesBecomeMeshesWithTheReferencePolygons)
{
  const TestMesh reference = Tetrahedron({ 0, 0, 0 }, 1, 1, 1); // polygons use 4 points
  WriteMesh(m_Folder / "reference.vtk", reference);
  // The reference mesh supplies the polygons that are copied into every written mesh.
  DotweaveTestAccess::Data(m_Pipeline) = { m_Folder / "reference.vtk" };
  const std::string particles = m_Out + "/Corresponding_Particles/";

  // In "five" the numbers are read as triples regardless of line breaks, and the sixteenth number,
  // which has no partners, is dropped. In "three" the trailing "0 0" is dropped in the same way,
  // leaving 3 points for polygons that need 4.
  const struct
  {
    const char *                       name;
    const char *                       text; // nullptr: no particle file
    std::vector<std::array<double, 3>> points;
    const char *                       error;
  } cases[] = {
    { "four",
      "0 0 0\n1 0 0\n0 1 0\n0 0 1\n",
      { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } },
      "" },
    { "five",
      "1 2 3 4 5 6 7 8 9 10 11 12\n13 14 15 16\n",
      { { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 }, { 10, 11, 12 }, { 13, 14, 15 } },
      "" },
    { "three",
      "0 0 0\n1 0 0\n0 1 0\n0 0\n",
      {},
      "holds 3 points, fewer than the 4 that the polygons of the reference mesh" },
    { "absent", nullptr, {}, "cannot open the particle file" },
  };
  // The cases share one pipeline, so each compares the mesh list against its own snapshot taken
  // before its calls.
  for (const auto & c : cases)
  {
    const std::string lpts = particles + c.name + ".lpts";
    if (c.text)
      TestSupport::WriteFile(lpts, c.text);
    const std::string mesh = m_Out + "/Corresponding_Meshes/" + c.name + "_corr.vtk";
    const std::string scaledMesh =
      m_Out + "/Corresponding_Meshes_scale/" + c.name + "_corr_scale.vtk";
    const auto before = DotweaveTestAccess::VTKCorrespFile(m_Pipeline);

    CapturedConsole console;
    // Together, the false call and the true call write both the corresponded mesh and its _scale
    // copy. Only the unscaled path is appended, and only once.
    m_Pipeline.LptsToVTK(lpts, false);
    m_Pipeline.LptsToVTK(lpts, true);

    EXPECT_EQ(console.Out(), "") << c.name;
    std::vector<std::string> expectedList = before;
    // Empty error text marks a case that must succeed.
    if (*c.error)
    {
      EXPECT_NE(console.Err().find(c.error), std::string::npos) << c.name << console.Err();
      EXPECT_NE(console.Err().find("particle file " + lpts), std::string::npos) << c.name;
      EXPECT_NE(console.Err().find("; its corresponded meshes are not written"), std::string::npos)
        << c.name;
      // On any error neither mesh is left behind.
      EXPECT_FALSE(TestSupport::FileExists(mesh)) << c.name;
      EXPECT_FALSE(TestSupport::FileExists(scaledMesh)) << c.name;
    }
    else
    {
      EXPECT_EQ(console.Err(), "") << c.name;
      expectedList.push_back(mesh);
      for (const std::string & path : { mesh, scaledMesh })
      {
        const TestMesh written = ReadMesh(path);
        EXPECT_EQ(written.points, c.points) << path;
        EXPECT_EQ(written.polygons, reference.polygons) << path;
        EXPECT_EQ(written.version, "4.2") << path;
      }
    }
    // Only a written mesh goes into the scenes.
    EXPECT_EQ(DotweaveTestAccess::VTKCorrespFile(m_Pipeline), expectedList) << c.name;
  }
}

// Each case uses a fresh pipeline with all four values set, so only the state switches differ. The
// optional lines always come in one fixed order: relative weighting, adaptivity, Procrustes
// interval, Procrustes scaling, whatever combination is on.
TEST_F(DotweaveSteps, EachOptimiserSwitchTurnsOnTheLineOfItsOwnValue)
{
  const std::string relative = "(relative_weighting 0.25) ",
                    adaptivity = "(adaptivity_strength 1.5) ",
                    interval = "(procrustes_interval 40) ", scaling = "(procrustes_scaling 3) ";
  const struct
  {
    bool relativeWeighting, adaptivityStrength, procrustesInterval, procrustesScaling;
    std::vector<std::string> lines;
  } cases[] = {
    { false, false, false, false, {} },
    { true, false, false, false, { relative } },
    { false, true, false, false, { adaptivity } },
    { false, false, true, false, { interval } },
    { false, false, false, true, { scaling } },
    { true, false, false, true, { relative, scaling } },
    { true, true, true, true, { relative, adaptivity, interval, scaling } },
  };
  for (const auto & c : cases)
  {
    DotweaveComputation pipeline;
    pipeline.SetOutputDirectory(m_Out);
    pipeline.SetRelativeWeighting(0.25f);
    pipeline.SetAdaptivityStrength(1.5f);
    pipeline.SetProcrustesInterval(40);
    pipeline.SetProcrustesScaling(3);
    pipeline.SetOptimizationIteration(1000000);
    pipeline.SetRelativeWeightingState(c.relativeWeighting);
    pipeline.SetAdaptivityStrengthState(c.adaptivityStrength);
    pipeline.SetProcrustesIntervalState(c.procrustesInterval);
    pipeline.SetProcrustesScalingState(c.procrustesScaling);
    CapturedConsole console;
    pipeline.CreateCorrespondenceFiles();

    // With no meshes the particle count is 0. The iteration count 1000000 is printed in full, and
    // most lines keep a trailing space.
    std::vector<std::string> expected = { "(inputs",
                                          ")",
                                          "(point_files ",
                                          ")",
                                          "(number_of_particles 0) ",
                                          "(starting_regularization 10) ",
                                          "(ending_regularization 0.01) ",
                                          "(optimization_iterations 1000000) ",
                                          "(checkpointing_interval 20) " };
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back("(output_points_prefix \"" + m_Out + "/Corresponding_Particles/corresp\")");
    EXPECT_EQ(Lines(m_Out + "/Corresponding_Particles/Correspondence.params"), expected)
      << c.relativeWeighting << c.adaptivityStrength << c.procrustesInterval << c.procrustesScaling;
  }
}

TEST_F(DotweaveSteps, DistanceMapsStandInSubjectOrder)
{
  // In the first case the maps on disk sort apple, kiwi, mango, yet they are listed kiwi, apple,
  // mango. In the second, s1_scale takes s1_scale_scale_DistanceMap.mha and s1 takes
  // s1_scale_DistanceMap.mha. In the last, name order is natural, so s2 comes before s10.
  const struct
  {
    std::vector<std::string> subjects;
    std::vector<std::string> maps;
    std::vector<std::string> listed;
    const char *             warning;
  } cases[] = {
    { { "kiwi", "apple", "mango" },
      { "apple_scale_DistanceMap.mha", "kiwi_scale_DistanceMap.mha",
        "mango_scale_DistanceMap.mha" },
      { "kiwi_scale_DistanceMap.mha", "apple_scale_DistanceMap.mha",
        "mango_scale_DistanceMap.mha" },
      "" },
    // Of two stems that begin a name, the longer one owns it.
    { { "s1_scale", "s1" },
      { "s1_scale_DistanceMap.mha", "s1_scale_scale_DistanceMap.mha" },
      { "s1_scale_scale_DistanceMap.mha", "s1_scale_DistanceMap.mha" },
      "" },
    // Maps of subjects that are not in the table (an earlier run) are left out.
    { { "b" },
      { "a_scale_DistanceMap.mha", "b_scale_DistanceMap.mha" },
      { "b_scale_DistanceMap.mha" },
      "" },
    // Without one map per subject, every map is listed in natural order.
    { { "s10", "s2", "s3" },
      { "s10_scale_DistanceMap.mha", "s2_scale_DistanceMap.mha", "s2_scale_other_DistanceMap.mha" },
      { "s2_scale_DistanceMap.mha", "s2_scale_other_DistanceMap.mha", "s10_scale_DistanceMap.mha" },
      "maps found per subject: s2 (2) s3 (0); all 3 maps are listed in name order" },
  };
  // Each case gets its own output folder, so maps from one case are never seen by the next.
  int caseNumber = 0;
  for (const auto & c : cases)
  {
    const std::string   out = m_Folder / ("case" + std::to_string(++caseNumber));
    DotweaveComputation pipeline;
    pipeline.SetOutputDirectory(out);
    pipeline.OrganizeOutputDirectory();
    DotweaveTestAccess::Data2(pipeline) = c.subjects;
    for (const std::string & map : c.maps)
      TestSupport::WriteFile(out + "/PreProcessing/" + map, "map");
    // Neither a folder nor a name with something after the ending is a map.
    std::filesystem::create_directory(out + "/PreProcessing/zz_DistanceMap.mha");
    TestSupport::WriteFile(out + "/PreProcessing/" + c.subjects[0] + "_scale_DistanceMap.mha.bak",
                           "");

    CapturedConsole console;
    pipeline.FindMhaFiles();
    std::vector<std::string> listed;
    for (const std::string & map : c.listed)
      listed.push_back(out + "/PreProcessing/" + map);
    EXPECT_EQ(DotweaveTestAccess::mhaFile(pipeline), listed) << caseNumber;
    // A warning goes to stderr, but as checked below it does not count as a failure.
    if (*c.warning)
      EXPECT_NE(console.Err().find(c.warning), std::string::npos) << caseNumber << console.Err();
    else
      EXPECT_EQ(console.Err(), "") << caseNumber;
    EXPECT_FALSE(pipeline.HasFailures()) << caseNumber;
  }
}

TEST_F(DotweaveSteps, ParameterFilesThatCannotBeWrittenAreReported)
{
  // Folders taken by files: nothing can be written inside them.
  const std::string out = m_Folder / "blocked";
  // A file named PreProcessing or Corresponding_Particles makes any write beneath it fail with
  // "Not a directory".
  std::filesystem::create_directory(out);
  TestSupport::WriteFile(out + "/PreProcessing", "");
  TestSupport::WriteFile(out + "/Corresponding_Particles", "");
  const struct
  {
    // Each case calls one parameter step through a member pointer on a fresh pipeline.
    void (DotweaveParameters::*step)();
    const char * file;
    // Any non-empty text, such as "yes", means the path must appear on stdout; an empty one means
    // it must not.
    const char * printedPath;
  } cases[] = {
    { &DotweaveParameters::CreatePreprocessFiles, "/PreProcessing/Gridprimer.params", "yes" },
    { &DotweaveParameters::CreateCorrespondenceFiles,
      "/Corresponding_Particles/Correspondence.params", "yes" },
    { &DotweaveParameters::CreatePsotProcessFiles, "/Corresponding_Particles/ZododIvozaDide.params",
      "" },
  };
  for (const auto & c : cases)
  {
    DotweaveComputation pipeline;
    pipeline.SetOutputDirectory(out);
    CapturedConsole console;
    (pipeline.*c.step)();
    // stderr must hold exactly this one line.
    EXPECT_EQ(console.Err(),
              "Error: cannot write the parameter file " + out + c.file + ": Not a directory\n");
    // The path is printed all the same.
    EXPECT_EQ(console.Out().find(out + c.file + "\n") != std::string::npos, *c.printedPath != 0)
      << c.file;
    EXPECT_TRUE(pipeline.HasFailures()) << c.file;
  }
}

// Each step in turn is called twice in a row, and both calls must give the same printed text,
// program arguments and parameter file. The steps run in pipeline order, so each sees the state
// the earlier ones left.
TEST_F(DotweaveSteps, AStepCalledAgainBuildsTheSamePaths)
{
  DotweaveTestAccess::Data(m_Pipeline) = { DOTWEAVE_TEST_DATA "/kiwi.vtk" };
  DotweaveTestAccess::Data2(m_Pipeline) = { "kiwi" };
  const struct
  {
    void (DotweaveParameters::*step)();
    const char * file; // the parameter file that it writes, if any
  } steps[] = {
    { &DotweaveParameters::CreateLptsFiles, "" },
    { &DotweaveParameters::CreatePreprocessFiles, "/PreProcessing/Gridprimer.params" },
    { &DotweaveParameters::RunGridprimer, "" },
    { &DotweaveParameters::CreateCorrespondenceFiles,
      "/Corresponding_Particles/Correspondence.params" },
    { &DotweaveParameters::RunRaredAzazaVuv, "" },
    { &DotweaveParameters::CreatePsotProcessFiles,
      "/Corresponding_Particles/ZododIvozaDide.params" },
  };
  for (const auto & step : steps)
  {
    // What a call prints, the programs it runs and the file it writes.
    std::vector<std::string> done[2];
    for (auto & call : done)
    {
      // The call log is not cleared, so only calls logged after this point belong to this call.
      const std::size_t callsBefore = Calls().size();
      {
        CapturedConsole console;
        (m_Pipeline.*step.step)();
        // Progress lines are left out of the comparison.
        call = { WithoutProgressLines(console.Out()), console.Err() };
      }
      const auto calls = Calls();
      for (std::size_t c = callsBefore; c < calls.size(); ++c)
        for (const std::string & argument : calls[c].argv)
          call.push_back(argument);
      // When the step writes a parameter file, its text is compared as well.
      if (*step.file)
        call.push_back(TestSupport::ReadFile(m_Out + step.file));
    }
    EXPECT_EQ(done[1], done[0]) << step.file;
  }
  EXPECT_FALSE(m_Pipeline.HasFailures());
}

TEST_F(DotweaveSteps, AFailedMoveIsReportedOnceAndNamesNoFile)
{
  // kiwi is the first subject and apple the second. The particle outputs corresp.0 and corresp.1
  // are matched to them in that order, as the errors and the apple line below show.
  DotweaveTestAccess::Data(m_Pipeline) = { DOTWEAVE_TEST_DATA "/kiwi.vtk",
                                           DOTWEAVE_TEST_DATA "/apple.vtk" };
  DotweaveTestAccess::Data2(m_Pipeline) = { "kiwi", "apple" };
  const std::string particles = m_Out + "/Corresponding_Particles/";
  for (const std::string output : { "corresp.0", "corresp.1" })
    for (const std::string kind : { ".lpts", ".wpts" })
      TestSupport::WriteFile(particles + output + kind, "0 0 0\n1 0 0\n0 1 0\n0 0 1\n");
  // Folders stand where kiwi's files would go.
  std::filesystem::create_directory(particles + "kiwi.lpts");
  std::filesystem::create_directory(particles + "kiwi.wpts");

  CapturedConsole console;
  m_Pipeline.CreateVTKFiles();

  const std::vector<std::string> errors = TestSupport::SplitLines(console.Err());
  // One line per failed move, .wpts before .lpts, and no further line for kiwi's mesh.
  ASSERT_EQ(errors.size(), 2u) << console.Err();
  for (std::size_t i = 0; i < 2; ++i)
  {
    const std::string kind = i == 0 ? ".wpts" : ".lpts";
    // rfind(..., 0) == 0 checks only that the line starts with this text; what follows "kept as"
    // is not compared.
    EXPECT_EQ(errors[i].rfind("Error: cannot move " + particles + "corresp.0" + kind + " to " +
                                particles + "kiwi" + kind + ": Is a directory; it is kept as ",
                              0),
              0u)
      << errors[i];
  }
  // In the five-line post-process file, apple's quoted .wpts path sits at index 3 and ")" closes
  // the list.
  EXPECT_EQ(Lines(particles + "ZododIvozaDide.params").back(), ")");
  EXPECT_EQ(Lines(particles + "ZododIvozaDide.params")[3], "\"" + particles + "apple.wpts\" ");
  EXPECT_EQ(Lines(particles + "ZododIvozaDide.params").size(), 5u);
  // Only apple gets a corresponded mesh; kiwi's is neither written nor listed.
  EXPECT_EQ(DotweaveTestAccess::VTKCorrespFile(m_Pipeline),
            (std::vector<std::string>{ m_Out + "/Corresponding_Meshes/apple_corr.vtk" }));
  EXPECT_FALSE(TestSupport::FileExists(m_Out + "/Corresponding_Meshes/kiwi_corr.vtk"));
  EXPECT_TRUE(m_Pipeline.HasFailures());
}
