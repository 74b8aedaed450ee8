// Dotweave run end to end as a program, with the stand-ins of the outside
// programs on PATH and their calls logged.

#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>

#include "DotweaveTestMeshes.h"
#include "DotweaveTestSupport.h"
#include "StandinLog.h"
#include "TestSupport.h"

namespace fs = std::filesystem;
using Argv = std::vector<std::string>;

namespace
{

// Folder holding the kiwi, apple and mango meshes, given to the build as DOTWEAVE_TEST_DATA.
const std::string Data = DOTWEAVE_TEST_DATA;

// The optimiser stand-in's particles of kiwi (corner at the origin, edges 2,
// 1 and 3, scaled by 2): as placed, and centred on their mean.
const std::string KiwiParticles = "0 0 0\n4 0 0\n0 2 0\n0 0 6\n";
// Each line is the matching KiwiParticles line minus their mean (1, 0.5, 1.5). For example, (4, 0,
// 0) becomes (3, -0.5, -1.5).
const std::string KiwiCentredParticles = "-1 -0.5 -1.5\n3 -0.5 -1.5\n-1 1.5 -1.5\n-1 -0.5 4.5\n";

// Each test gets its own temporary folder m_Folder, which holds the call log, written tables,
// shadow programs and output folders.
class DotweavePipeline : public ::testing::Test
{
protected:
  // What a run gives: the process result, and the argv of every logged outside-program call in the
  // order the log lists them.
  struct Outcome
  {
    TestSupport::ProcessResult result;
    std::vector<Argv>          calls;
  };

  // Runs Dotweave; the progress lines of the outside programs are dropped
  // from its output, as their number depends on time.
  // A launcher, when given, starts Dotweave with the arguments that follow it.
  Outcome RunDotweave(Argv args, const std::string & workingDirectory = "",
                      const std::string & path = "", const Argv & launcher = {})
  {
    // Emptying the log first makes calls hold only this run's calls, even when one test runs
    // Dotweave several times.
    TestSupport::WriteFile(m_Log, "");
    TestSupport::ProcessOptions options;
    options.workingDirectory = workingDirectory;
    // Unless a path is given, PATH is built with SUITE_STANDIN_DIR. The log file's name is passed
    // in the environment variable StandinLog::Variable and read back by StandinLog::Read.
    options.setEnvironment = { { "PATH", path.empty() ? TestSupport::PathWith({ SUITE_STANDIN_DIR })
                                                      : path },
                               { StandinLog::Variable, m_Log } };
    // Inserting the program first and the launcher in front of it gives launcher,
    // DOTWEAVE_PROGRAM, arguments, in that order.
    args.insert(args.begin(), DOTWEAVE_PROGRAM);
    args.insert(args.begin(), launcher.begin(), launcher.end());
    Outcome outcome{ TestSupport::Run(args, options), {} };
    outcome.result.out = WithoutProgressLines(outcome.result.out);
    for (const auto & call : StandinLog::Read(m_Log))
      outcome.calls.push_back(call.argv);
    return outcome;
  }

  std::string WriteTable(const std::string & name, const std::vector<std::string> & meshes)
  {
    std::string text = "group,mesh\n";
    for (const std::string & mesh : meshes)
      text += "1," + mesh + "\n";
    TestSupport::WriteFile(m_Folder / name, text);
    return m_Folder / name;
  }

  // A folder of programs that go in front of the stand-ins on PATH.
  std::string ShadowPath(const std::string & program, const std::string & body)
  {
    // Every call uses the same "shadow" folder, so scripts from earlier calls stay there unless a
    // test removes the folder.
    const std::string folder = m_Folder / "shadow";
    fs::create_directories(folder);
    TestSupport::WriteFile(folder + "/" + program, "#!/bin/sh\n" + body);
    // owner_all makes the script executable, which PATH lookup requires.
    fs::permissions(folder + "/" + program, fs::perms::owner_all);
    // The shadow folder comes first, so its program wins over the program of the same name in
    // SUITE_STANDIN_DIR.
    return TestSupport::PathWith({ folder, SUITE_STANDIN_DIR });
  }

  // m_Folder is declared before m_Log, so it is built first and m_Log's initializer can use it.
  TestSupport::TemporaryDirectory m_Folder{ "dotweave-pipeline" };
  const std::string               m_Log = m_Folder / "calls.log";
};

// Every file and folder under root, by relative path; folders end in "/".
std::set<std::string> Tree(const std::string & root)
{
  // The "/" suffix marks folders, so empty folders still show in the set and cannot be mistaken
  // for files.
  std::set<std::string> entries;
  for (const auto & entry : fs::recursive_directory_iterator(root))
    entries.insert(fs::relative(entry.path(), root).string() + (entry.is_directory() ? "/" : ""));
  return entries;
}

// The particle files in the output folder, by name, with their content.
std::map<std::string, std::string> ParticleFiles(const std::string & out)
{
  // Only .lpts and .wpts files are kept, so the parameter files in the same folder are ignored. A
  // missing folder gives an empty map.
  std::map<std::string, std::string> files;
  const std::string                  folder = out + "/Corresponding_Particles";
  if (!fs::is_directory(folder))
    return files;
  for (const auto & entry : fs::directory_iterator(folder))
  {
    const std::string name = entry.path().filename().string();
    const std::string kind = entry.path().extension().string();
    if (kind == ".lpts" || kind == ".wpts")
      files[name] = TestSupport::ReadFile(entry.path().string());
  }
  return files;
}

// The names of the shapes in the full scene, the first run of Panorel.
std::vector<std::string> FullSceneShapes(const std::vector<Argv> & calls)
{
  // Collects the value after each "-id" in the first Panorel call, then stops at the break. With
  // no Panorel call the result is empty.
  std::vector<std::string> shapes;
  for (const Argv & call : calls)
  {
    if (call[0] != "Panorel")
      continue;
    for (std::size_t i = 0; i + 1 < call.size(); ++i)
      if (call[i] == "-id")
        shapes.push_back(call[i + 1]);
    break;
  }
  return shapes;
}

// The exact tree of a successful three-subject run: 8 folders, 4 fixed files, 7 files per subject
// and one transform file per subject. Because of this, no optimiser-named particle file may
// remain.
std::set<std::string> FixtureTree()
{
  std::set<std::string> tree = {
    "Corresponding_Meshes/",
    "Corresponding_Meshes_scale/",
    "Corresponding_Particles/",
    "InputMeshes_scale/",
    "Initialization_Particles/",
    "MRML/",
    "MRML/TransformFiles/",
    "PreProcessing/",
    "MRML/DotweaveMRMLscene.mrml",
    "PreProcessing/Gridprimer.params",
    "Corresponding_Particles/Correspondence.params",
    "Corresponding_Particles/ZododIvozaDide.params",
  };
  for (const std::string subject : { "kiwi", "apple", "mango" })
  {
    tree.insert({ "Corresponding_Meshes/" + subject + "_corr.vtk",
                  "Corresponding_Meshes_scale/" + subject + "_corr_scale.vtk",
                  "Corresponding_Particles/" + subject + ".lpts",
                  "Corresponding_Particles/" + subject + ".wpts",
                  "InputMeshes_scale/" + subject + "_scale.vtk",
                  "Initialization_Particles/" + subject + "_scale.lpts",
                  "PreProcessing/" + subject + "_scale_DistanceMap.mha" });
  }
  // The transform files are numbered from 0, in table order.
  for (const std::string n : { "0", "1", "2" })
    tree.insert("MRML/TransformFiles/transform" + n + ".txt");
  return tree;
}

// A Panorel argument group; only the values that vary are given.
Argv SceneShape(int transform, const std::string & name, const std::string & translation,
                const std::string & position)
{
  // 23 arguments per shape, which the tests use to slice Panorel calls. The -l value is the
  // identity rotation followed by the translation.
  return { "-t",
           "-f",
           "./TransformFiles/transform" + std::to_string(transform) + ".txt",
           "-n",
           name + "Trans",
           "-l",
           "1,0,0,0,1,0,0,0,1," + translation,
           "-m",
           "-f",
           "../Corresponding_Meshes/" + name + ".vtk",
           "-n",
           name + ".vtk",
           "-p",
           name + "Trans",
           "-q",
           "-id",
           name,
           "-lbl",
           name,
           "-sc",
           "0,0,0",
           "-pos",
           position };
}

// A corresponded mesh keeps the subject's own points but takes the reference's polygons, and it is
// written as legacy version 4.2. Its twin in the scaled space has every point doubled, as the
// -scaleMesh 2,2,2 calls ask.
void ExpectCorrespondedMeshes(const std::string & out, const std::string & subject,
                              const TestMesh & input, const TestMesh & reference)
{
  const TestMesh mesh = ReadMesh(out + "/Corresponding_Meshes/" + subject + "_corr.vtk");
  EXPECT_EQ(mesh.points, input.points) << subject;
  EXPECT_EQ(mesh.polygons, reference.polygons) << subject;
  EXPECT_EQ(mesh.version, "4.2") << subject;
  const TestMesh scaled =
    ReadMesh(out + "/Corresponding_Meshes_scale/" + subject + "_corr_scale.vtk");
  EXPECT_EQ(scaled.points, Scaled(input, 2, 2, 2).points) << subject;
  EXPECT_EQ(scaled.polygons, reference.polygons) << subject;
}

// The mesh with normals as a filter leaves them once their range has been
// asked for: VTK's writer then adds a METADATA block after the normals.
vtkSmartPointer<vtkPolyData> WithNormalsAndMetadata(const TestMesh & mesh)
{
  vtkNew<vtkPoints>     points;
  vtkNew<vtkFloatArray> normals;
  normals->SetName("Normals");
  normals->SetNumberOfComponents(3);
  for (const auto & p : mesh.points)
  {
    points->InsertNextPoint(p.data());
    normals->InsertNextTuple3(0, 0, 1);
  }
  double range[2];
  // A component of -1 asks VTK for the range of the tuple magnitudes. This query is what leads the
  // writer to add the METADATA block.
  normals->GetRange(range, -1);
  // "nx" is the component name that the later check finds inside the METADATA block.
  normals->SetComponentName(0, "nx");
  vtkNew<vtkCellArray> polygons;
  for (const auto & polygon : mesh.polygons)
  {
    // Each cell gives its point count first, then its point ids.
    polygons->InsertNextCell(static_cast<int>(polygon.size()));
    for (const long long id : polygon)
      polygons->InsertCellPoint(id);
  }
  auto data = vtkSmartPointer<vtkPolyData>::New();
  data->SetPoints(points);
  data->SetPolys(polygons);
  data->GetPointData()->SetNormals(normals);
  return data;
}

} // namespace

TEST_F(DotweavePipeline, FixtureRunsEndToEnd)
{
  // Table order is not name order; apple's own polygons differ from kiwi's.
  const std::string table =
    WriteTable("fixture.csv", { Data + "/kiwi.vtk", Data + "/apple.vtk", Data + "/mango.vtk" });
  const std::string out = m_Folder / "out";
  // No spacing, grid or iteration options are given, so every value in the parameter files below
  // is Dotweave's default.
  const Outcome     run = RunDotweave({ table, out, "--columMeshFile", "1" });
  const auto &      r = run.result;

  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  const std::string pp = out + "/PreProcessing", cp = out + "/Corresponding_Particles";
  // Standard output is compared in full, including its blank lines and trailing spaces, once the
  // progress lines are dropped.
  EXPECT_EQ(r.out, " \n"
                   "------ Dotweave start -----\n"
                   " \n"
                   "Creation of the Gridprimer.params file: \n" +
                     pp +
                     "/Gridprimer.params\n"
                     " \n"
                     "Gridprimer command line: \n"
                     "Gridprimer --parameterFileName " +
                     pp +
                     "/Gridprimer.params --voxelSize 1 --smoothing 0.03 "
                     "--outputDirectory " +
                     pp +
                     "  \n"
                     " \n"
                     "....Run Gridprimer.... \n"
                     " \n"
                     " \n"
                     "Creation of the Correspondence.params files: \n" +
                     cp +
                     "/Correspondence.params\n"
                     " \n"
                     "RaredAzazaVuv command line: \n"
                     "RaredAzazaVuv" +
                     cp +
                     "/Correspondence.params \n"
                     " \n"
                     "....Run RaredAzazaVuv.... \n"
                     "------ CreateVTKFiles-----\n"
                     " \n"
                     "....Post processing : creation of the meshes and of the mrml scene.... \n"
                     " \n"
                     "mrml scene : " +
                     out + "/MRML/DotweaveMRMLscene.mrml\n");

  EXPECT_EQ(Tree(out), FixtureTree());

  // TEMPLATE_INDEX is 1 and the shapes follow table order, not name order.
  EXPECT_EQ(TestSupport::ReadFile(pp + "/Gridprimer.params"),
            "NUMBER_OF_SHAPES=3\nNUMBER_OF_ATTRIBUTES=0\nTEMPLATE_INDEX=1\nWEIGHTS= \n" + out +
              "/InputMeshes_scale/kiwi_scale.vtk\n" + out + "/InputMeshes_scale/apple_scale.vtk\n" +
              out + "/InputMeshes_scale/mango_scale.vtk\n");
  // Each subject gives one distance map and one initial point file, listed in table order. Kiwi's
  // four particles set number_of_particles to 4.
  EXPECT_EQ(
    TestSupport::ReadFile(cp + "/Correspondence.params"),
    "(inputs\n\"" + pp + "/kiwi_scale_DistanceMap.mha\"\n\"" + pp +
      "/apple_scale_DistanceMap.mha\"\n\"" + pp +
      "/mango_scale_DistanceMap.mha\"\n)\n"
      "(point_files \n\"" +
      out + "/Initialization_Particles/kiwi_scale.lpts\"\n\"" + out +
      "/Initialization_Particles/apple_scale.lpts\"\n\"" + out +
      "/Initialization_Particles/mango_scale.lpts\"\n)\n"
      "(number_of_particles 4) \n(starting_regularization 10) \n(ending_regularization 0.01) \n"
      "(optimization_iterations 200) \n(checkpointing_interval 20) \n"
      "(output_points_prefix \"" +
      cp + "/corresp\")\n");
  EXPECT_EQ(
    TestSupport::ReadFile(cp + "/ZododIvozaDide.params"),
    "//ZododIvozaDide.params\n//Parameters for viewing correspondence point using ZododIvozaDide\n"
    "(point_files\n\"" +
      cp + "/kiwi.wpts\" \n\"" + cp + "/apple.wpts\" \n\"" + cp + "/mango.wpts\" \n)\n");

  // The initial particles and the final .lpts for kiwi are the same points.
  EXPECT_EQ(TestSupport::ReadFile(out + "/Initialization_Particles/kiwi_scale.lpts"),
            KiwiParticles);
  EXPECT_EQ(TestSupport::ReadFile(cp + "/kiwi.lpts"), KiwiParticles);
  EXPECT_EQ(TestSupport::ReadFile(cp + "/kiwi.wpts"), KiwiCentredParticles);
  const TestMesh kiwi = ReadMesh(Data + "/kiwi.vtk");
  for (const std::string subject : { "kiwi", "apple", "mango" })
    ExpectCorrespondedMeshes(out, subject, ReadMesh(Data + "/" + subject + ".vtk"), kiwi);

  // Kiwi's extents 2, 1, 3 give the axis order ZXY: columns along Z, rows
  // along X.
  Argv scene = { "Panorel", out + "/MRML/DotweaveMRMLscene.mrml" };
  // Along the row, each shape's z translation falls by 3 and its z position rises by 3, which is
  // kiwi's Z extent. The x and y values stay the same.
  for (const Argv & shape : { SceneShape(0, "kiwi_corr", "2,0,-0", "4,0,1.5"),
                              SceneShape(1, "apple_corr", "2,0,-3", "4,0,4.5"),
                              SceneShape(2, "mango_corr", "2,0,-6", "4,0,7.5") })
    scene.insert(scene.end(), shape.begin(), shape.end());
  // The exact call order: three scalings into input space in table order, Gridprimer, the
  // optimiser, three in-place scalings back by 0.5, then the scene.
  const std::vector<Argv> calls = {
    { "Polycalc", Data + "/kiwi.vtk", out + "/InputMeshes_scale/kiwi_scale.vtk", "-scaleMesh",
      "2,2,2" },
    { "Polycalc", Data + "/apple.vtk", out + "/InputMeshes_scale/apple_scale.vtk", "-scaleMesh",
      "2,2,2" },
    { "Polycalc", Data + "/mango.vtk", out + "/InputMeshes_scale/mango_scale.vtk", "-scaleMesh",
      "2,2,2" },
    { "Gridprimer", "--parameterFileName", pp + "/Gridprimer.params", "--voxelSize", "1",
      "--smoothing", "0.03", "--outputDirectory", pp },
    { "RaredAzazaVuv", cp + "/Correspondence.params" },
    { "Polycalc", out + "/Corresponding_Meshes/kiwi_corr.vtk",
      out + "/Corresponding_Meshes/kiwi_corr.vtk", "-scaleMesh", "0.5,0.5,0.5" },
    { "Polycalc", out + "/Corresponding_Meshes/apple_corr.vtk",
      out + "/Corresponding_Meshes/apple_corr.vtk", "-scaleMesh", "0.5,0.5,0.5" },
    { "Polycalc", out + "/Corresponding_Meshes/mango_corr.vtk",
      out + "/Corresponding_Meshes/mango_corr.vtk", "-scaleMesh", "0.5,0.5,0.5" },
    scene,
  };
  EXPECT_EQ(run.calls, calls);
}

TEST_F(DotweavePipeline, ADozenSubjectsPairPastTenAndFillBatchScenes)
{
  // Subject sNN: edges of 2s, s and 3s with s = NN / 4, at (NN, NN, NN).
  const int                order[] = { 7, 11, 2, 10, 1, 5, 12, 3, 9, 4, 8, 6 };
  std::vector<std::string> meshes;
  std::map<int, TestMesh>  subjects;
  for (const int n : order)
  {
    // With s = n/4, for example n = 7 gives s = 1.75 and edges 3.5, 1.75 and 5.25, placed at (7,
    // 7, 7).
    const double s = n / 4.0;
    subjects[n] = Tetrahedron({ double(n), double(n), double(n) }, 2 * s, s, 3 * s);
    const std::string name = (n < 10 ? "s0" : "s") + std::to_string(n);
    WriteMesh(m_Folder / (name + ".vtk"), subjects[n]);
    meshes.push_back(m_Folder / (name + ".vtk"));
  }
  const std::string out = m_Folder / "out";
  // A 5 × 2 grid gives batch scenes of 10 shapes.
  const Outcome run = RunDotweave({ WriteTable("dozen.csv", meshes), out, "--columMeshFile", "1",
                                    "--HorizontalGridPara", "5", "--VerticalGridPara", "2" });
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.err, "");

  std::string inputs = "(inputs\n";
  for (const int n : order)
  {
    const std::string name = (n < 10 ? "s0" : "s") + std::to_string(n);
    // Each subject is its own reference here, since all twelve are tetrahedra with the same
    // polygons.
    ExpectCorrespondedMeshes(out, name, subjects[n], subjects[n]);
    inputs += "\"" + out + "/PreProcessing/" + name + "_scale_DistanceMap.mha\"\n";
  }
  // rfind with position 0 returning 0 means the file starts with the inputs list, in table order.
  EXPECT_EQ(TestSupport::ReadFile(out + "/Corresponding_Particles/Correspondence.params")
              .rfind(inputs + ")\n", 0),
            0u);

  // Full scene by s07 (edges 3.5, 1.75, 5.25: ZXY), rows of 10; batch
  // scenes of 5 x 2, the second one by s08 (edges 4, 2, 6).
  std::vector<Argv> scenes;
  for (const Argv & call : run.calls)
    if (call[0] == "Panorel")
      scenes.push_back(call);
  // One full scene and two batch scenes, since 12 shapes make one batch of 10 and one of 2.
  ASSERT_EQ(scenes.size(), 3u);
  const std::string mrml = out + "/MRML/DotweaveMRMLscene";
  const struct
  {
    std::string scene;
    std::size_t shapes;
  } expectedScenes[] = { { mrml + ".mrml", 12 },
                         { mrml + "_0_9.mrml", 10 },
                         { mrml + "_10_19.mrml", 2 } };
  for (std::size_t s = 0; s < 3; ++s)
  {
    EXPECT_EQ(scenes[s][1], expectedScenes[s].scene);
    // 2 leading arguments (program and scene file) plus 23 per shape. For example, the full scene
    // has 2 + 23·12 = 278.
    EXPECT_EQ(scenes[s].size(), 2 + 23 * expectedScenes[s].shapes);
  }
  const auto shape = [&](std::size_t s, std::size_t i) {
    // Slices out the 23 arguments of shape i in scene s.
    return Argv(scenes[s].begin() + 2 + 23 * i, scenes[s].begin() + 2 + 23 * (i + 1));
  };
  // Transform numbers continue across scenes: the full scene uses 0 to 11, the first batch 12 to
  // 21, the second 22 and 23. Shape 10 starts a second row, so its z translation returns to -0.
  // Within a row, z steps by the reference's Z edge: 5.25 for s07 in the full scene, 6 for s08 in
  // the second batch.
  EXPECT_EQ(shape(0, 10), SceneShape(10, "s08_corr", "7,0,-0", "17.5,7,9.625"));
  EXPECT_EQ(shape(0, 11), SceneShape(11, "s06_corr", "7,0,-5.25", "17.5,7,14.875"));
  EXPECT_EQ(shape(1, 5), SceneShape(17, "s05_corr", "7,0,-0", "17.5,7,9.625"));
  EXPECT_EQ(shape(2, 0), SceneShape(22, "s08_corr", "4,0,-0", "16,8,11"));
  EXPECT_EQ(shape(2, 1), SceneShape(23, "s06_corr", "4,0,-6", "16,8,17"));
}

TEST_F(DotweavePipeline, MissingCrashingOrFailingProgramsAreReportedAndTheRunGoesOn)
{
  const std::string table =
    WriteTable("fixture.csv", { Data + "/kiwi.vtk", Data + "/apple.vtk", Data + "/mango.vtk" });
  const struct
  {
    const char * program;
    const char * consequence; // on standard error, or a file that must be missing
  } programs[] = {
    { "Polycalc", "Error: cannot read the scaled mesh " },
    { "Gridprimer", "Warning: the distance maps in " },
    { "RaredAzazaVuv", "Error: the optimiser left 0 .wpts files in " },
    { "Panorel", "/MRML/DotweaveMRMLscene.mrml" },
  };
  const struct
  {
    const char * mode;
    const char * script;
    std::string (*message)(const std::string & program);
  } modes[] = {
    { "missing", nullptr,
      [](const std::string & p) {
        return "Error: " + p + " was not found on the executable search path (PATH)\n";
      } },
    { "crashing", "kill -SEGV $$\n",
      [](const std::string & p) {
        return "Error: " + p + " terminated with an exception: Segmentation fault\n";
      } },
    { "failing", "exit 2\n",
      [](const std::string & p) { return "Error: " + p + " exited with code 2\n"; } },
  };
  // Four programs in three modes make twelve runs, each into its own output folder.
  for (const auto & p : programs)
    for (const auto & m : modes)
    {
      const std::string label = std::string(p.program) + " " + m.mode;
      // Removing the shadow folder keeps the script or links of the previous iteration from
      // shadowing this one.
      fs::remove_all(m_Folder / "shadow");
      std::string path;
      if (m.script)
        path = ShadowPath(p.program, m.script);
      else
      {
        // The other stand-ins only.
        fs::create_directories(m_Folder / "shadow");
        // Only the other three programs are linked, and PATH is this folder alone, so the missing
        // program cannot be found anywhere.
        for (const std::string other : { "Polycalc", "Gridprimer", "RaredAzazaVuv", "Panorel" })
          if (other != p.program)
            fs::create_symlink(std::string(SUITE_STANDIN_DIR) + "/" + other,
                               m_Folder / ("shadow/" + other));
        path = m_Folder / "shadow";
      }
      const std::string out = m_Folder / ("out-" + std::string(p.program) + "-" + m.mode);
      const auto &      r = RunDotweave({ table, out, "--columMeshFile", "1" }, "", path).result;

      // Each failure makes Dotweave exit with 1, yet the run continues.
      EXPECT_EQ(r.exitCode, 1) << label;
      // The same message must reach both standard error and standard output.
      EXPECT_NE(r.err.find(m.message(p.program)), std::string::npos) << label << "\n" << r.err;
      EXPECT_NE(r.out.find(m.message(p.program)), std::string::npos) << label << "\n" << r.out;
      // The steps after the failure still ran.
      EXPECT_NE(r.out.find("mrml scene : " + out + "/MRML/DotweaveMRMLscene.mrml\n"),
                std::string::npos)
        << label;
      // A consequence starting with "/" names a file that must not exist. Anything else is a piece
      // of standard error.
      if (p.consequence[0] == '/')
        EXPECT_FALSE(TestSupport::FileExists(out + p.consequence)) << label;
      else
        EXPECT_NE(r.err.find(p.consequence), std::string::npos) << label << "\n" << r.err;
    }
}

TEST_F(DotweavePipeline, ReRunsIntoTheSameFolderReplaceWhatTheyMake)
{
  const std::string fixture =
    WriteTable("fixture.csv", { Data + "/kiwi.vtk", Data + "/apple.vtk", Data + "/mango.vtk" });
  const std::string out = m_Folder / "out";
  const std::string parameterFiles[] = { "/PreProcessing/Gridprimer.params",
                                         "/Corresponding_Particles/Correspondence.params",
                                         "/Corresponding_Particles/ZododIvozaDide.params" };
  // The first run must succeed, or the comparisons below mean nothing.
  ASSERT_EQ(RunDotweave({ fixture, out, "--columMeshFile", "1" }).result.exitCode, 0);
  std::vector<std::string> firstRun;
  for (const std::string & file : parameterFiles)
    firstRun.push_back(TestSupport::ReadFile(out + file));

  // The same table again: the same files, replaced, not appended to.
  const auto & again = RunDotweave({ fixture, out, "--columMeshFile", "1" }).result;
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.err, "");
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(TestSupport::ReadFile(out + parameterFiles[i]), firstRun[i]) << parameterFiles[i];
  // The second run leaves the same tree, with no leftover or extra file.
  EXPECT_EQ(Tree(out), FixtureTree());

  // Fewer subjects, in another order: kiwi's map from before is left out.
  const std::string pair = WriteTable("pair.csv", { Data + "/mango.vtk", Data + "/apple.vtk" });
  const Outcome     fewer = RunDotweave({ pair, out, "--columMeshFile", "1" });
  EXPECT_EQ(fewer.result.exitCode, 0);
  EXPECT_EQ(fewer.result.err, "");
  EXPECT_EQ(TestSupport::ReadFile(out + "/Corresponding_Particles/Correspondence.params")
              .rfind("(inputs\n\"" + out + "/PreProcessing/mango_scale_DistanceMap.mha\"\n\"" +
                       out + "/PreProcessing/apple_scale_DistanceMap.mha\"\n)\n",
                     0),
            0u);
  const TestMesh mango = ReadMesh(Data + "/mango.vtk");
  // Mango is now the first row, so it is the reference that gives the polygons for apple as well.
  ExpectCorrespondedMeshes(out, "mango", mango, mango);
  ExpectCorrespondedMeshes(out, "apple", ReadMesh(Data + "/apple.vtk"), mango);
  // The last call is the scene, with 2 + 23·2 arguments for the two subjects.
  EXPECT_EQ(fewer.calls.back().size(), 2u + 2 * 23);

  // A scaling that fails now leaves no scaled mesh of an earlier run behind.
  const auto & failed =
    RunDotweave({ pair, out, "--columMeshFile", "1" }, "", ShadowPath("Polycalc", "exit 2\n"))
      .result;
  EXPECT_EQ(failed.exitCode, 1);
  // The failed scaling leaves no scaled mesh, although the previous run had made both.
  EXPECT_FALSE(TestSupport::FileExists(out + "/InputMeshes_scale/mango_scale.vtk"));
  EXPECT_FALSE(TestSupport::FileExists(out + "/InputMeshes_scale/apple_scale.vtk"));
  // The initial particle file of the earlier run is left empty, not with its old content.
  EXPECT_EQ(TestSupport::ReadFile(out + "/Initialization_Particles/mango_scale.lpts"), "");
}

TEST_F(DotweavePipeline, OutputFolderNamesAreTakenLiterally)
{
  // Relative, beginning with a dash, holding glob characters; a sibling
  // folder that the glob pattern of the name would match holds decoys.
  const std::string out = "-run[1]";
  // The pattern "-run[1]" would match "-run1" as a glob, so these files stay unchanged only if the
  // name is never expanded.
  const std::string decoys[] = { "-run1/PreProcessing/zz_scale_DistanceMap.mha",
                                 "-run1/Corresponding_Particles/corresp.7.lpts",
                                 "-run1/Corresponding_Particles/corresp.7.wpts" };
  for (const std::string & decoy : decoys)
  {
    fs::create_directories(fs::path(m_Folder / decoy).parent_path());
    TestSupport::WriteFile(m_Folder / decoy, "0 0 0\n");
  }
  // A mesh name beginning with a dash, which a program could otherwise read as an option.
  fs::copy_file(Data + "/kiwi.vtk", m_Folder / "-kiwi.vtk");
  const std::string table =
    WriteTable("fixture.csv", { "-kiwi.vtk", Data + "/apple.vtk", Data + "/mango.vtk" });

  // The working directory is m_Folder, so the relative table entry and output folder resolve
  // inside it.
  const Outcome run = RunDotweave({ table, out, "--columMeshFile", "1" }, m_Folder.Path());
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.err, "");
  for (const std::string & decoy : decoys)
    EXPECT_EQ(TestSupport::ReadFile(m_Folder / decoy), "0 0 0\n") << decoy;

  // Paths that begin with a dash reach the programs as "./" paths.
  ASSERT_EQ(run.calls.size(), 9u);
  EXPECT_EQ(run.calls[0],
            (Argv{ "Polycalc", "./-kiwi.vtk", "./-run[1]/InputMeshes_scale/-kiwi_scale.vtk",
                   "-scaleMesh", "2,2,2" }));
  EXPECT_EQ(run.calls[3],
            (Argv{ "Gridprimer", "--parameterFileName", "./-run[1]/PreProcessing/Gridprimer.params",
                   "--voxelSize", "1", "--smoothing", "0.03", "--outputDirectory",
                   "./-run[1]/PreProcessing" }));
  EXPECT_EQ(run.calls[4],
            (Argv{ "RaredAzazaVuv", "./-run[1]/Corresponding_Particles/Correspondence.params" }));
  EXPECT_EQ(run.calls[8][1], "./-run[1]/MRML/DotweaveMRMLscene.mrml");

  // Distance maps are listed by full path, point files as the folder was given.
  const std::string full = fs::canonical(m_Folder.Path()).string() + "/-run[1]";
  EXPECT_EQ(
    TestSupport::ReadFile(m_Folder / "-run[1]/Corresponding_Particles/Correspondence.params")
      .rfind("(inputs\n\"" + full + "/PreProcessing/-kiwi_scale_DistanceMap.mha\"\n\"" + full +
               "/PreProcessing/apple_scale_DistanceMap.mha\"\n\"" + full +
               "/PreProcessing/mango_scale_DistanceMap.mha\"\n)\n(point_files "
               "\n\"-run[1]/Initialization_Particles/-kiwi_scale.lpts\"\n",
             0),
    0u);
  const TestMesh kiwi = ReadMesh(Data + "/kiwi.vtk");
  // The output folder was relative to the working directory, so the meshes are read through
  // m_Folder.
  ExpectCorrespondedMeshes(m_Folder / out, "-kiwi", kiwi, kiwi);
  ExpectCorrespondedMeshes(m_Folder / out, "mango", ReadMesh(Data + "/mango.vtk"), kiwi);
}

TEST_F(DotweavePipeline, ATableWithoutSubjectsStillRunsEveryProgram)
{
  const std::string out = m_Folder / "out";
  // No column option is given: with no rows, the default column is never used.
  const Outcome     run = RunDotweave({ WriteTable("empty.csv", {}), out });
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.err, "");
  EXPECT_EQ(TestSupport::ReadFile(out + "/PreProcessing/Gridprimer.params"),
            "NUMBER_OF_SHAPES=0\nNUMBER_OF_ATTRIBUTES=0\nTEMPLATE_INDEX=1\nWEIGHTS= \n");
  EXPECT_NE(TestSupport::ReadFile(out + "/Corresponding_Particles/Correspondence.params")
              .find("(inputs\n)\n(point_files \n)\n(number_of_particles 0) \n"),
            std::string::npos);
  // With no subjects there is nothing to scale, so only Gridprimer, the optimiser and Panorel are
  // called, and the scene holds no shapes.
  ASSERT_EQ(run.calls.size(), 3u);
  EXPECT_EQ(run.calls[0][0], "Gridprimer");
  EXPECT_EQ(run.calls[1][0], "RaredAzazaVuv");
  EXPECT_EQ(run.calls[2], (Argv{ "Panorel", out + "/MRML/DotweaveMRMLscene.mrml" }));
}

TEST_F(DotweavePipeline, SubjectsNamedLikeOptimiserOutputsKeepTheirOwnParticles)
{
  // The first subject takes the name of the optimiser's second output
  // (corresp.1) while that output still waits for kiwi.
  fs::copy_file(Data + "/apple.vtk", m_Folder / "corresp.1.vtk");
  const std::string out = m_Folder / "out";
  const Outcome     run =
    RunDotweave({ WriteTable("lookalike.csv", { m_Folder / "corresp.1.vtk", Data + "/kiwi.vtk" }),
                  out, "--columMeshFile", "1" });
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.err, "");

  const std::string cp = out + "/Corresponding_Particles";
  // Apple's particles, kept under the subject's own name "corresp.1". The .wpts below is this file
  // minus its mean (2.25, 3.5, 2.125). For example, (2, 8, 2) becomes (-0.25, 4.5, -0.125).
  EXPECT_EQ(TestSupport::ReadFile(cp + "/corresp.1.lpts"), "2 2 2\n3 2 2\n2 8 2\n2 2 2.5\n");
  EXPECT_EQ(TestSupport::ReadFile(cp + "/corresp.1.wpts"),
            "-0.25 -1.5 -0.125\n0.75 -1.5 -0.125\n-0.25 4.5 -0.125\n-0.25 -1.5 0.375\n");
  EXPECT_EQ(TestSupport::ReadFile(cp + "/kiwi.lpts"), KiwiParticles);
  EXPECT_EQ(TestSupport::ReadFile(cp + "/kiwi.wpts"), KiwiCentredParticles);
  const TestMesh apple = ReadMesh(Data + "/apple.vtk");
  ExpectCorrespondedMeshes(out, "corresp.1", apple, apple);
  ExpectCorrespondedMeshes(out, "kiwi", ReadMesh(Data + "/kiwi.vtk"), apple);

  // Nothing is left under a temporary name.
  std::set<std::string> particleFiles;
  for (const auto & entry : fs::directory_iterator(cp))
    particleFiles.insert(entry.path().filename().string());
  // The exact listing: no optimiser-named or other leftover file remains.
  EXPECT_EQ(particleFiles, (std::set<std::string>{ "Correspondence.params", "ZododIvozaDide.params",
                                                   "corresp.1.lpts", "corresp.1.wpts", "kiwi.lpts",
                                                   "kiwi.wpts" }));
}

TEST_F(DotweavePipeline, AnOutputFolderNamedWithATildeLiesInTheWorkingDirectory)
{
  // Nothing expands "~": the folder is relative like any other name.
  const Outcome run =
    RunDotweave({ WriteTable("kiwi.csv", { Data + "/kiwi.vtk" }), "~out", "--columMeshFile", "1" },
                m_Folder.Path());
  EXPECT_EQ(run.result.exitCode, 0);
  EXPECT_EQ(run.result.err, "");
  // The "~out" folder is expected under the canonical working directory.
  const std::string full = fs::canonical(m_Folder.Path()).string() + "/~out";
  EXPECT_EQ(TestSupport::ReadFile(m_Folder / "~out/Corresponding_Particles/Correspondence.params")
              .rfind("(inputs\n\"" + full + "/PreProcessing/kiwi_scale_DistanceMap.mha\"\n)\n", 0),
            0u);
  const TestMesh kiwi = ReadMesh(Data + "/kiwi.vtk");
  ExpectCorrespondedMeshes(m_Folder / "~out", "kiwi", kiwi, kiwi);
}

TEST_F(DotweavePipeline, AnUnreadableSceneReferenceEndsTheRunInFailure)
{
  // Polycalc leaves a corresponded mesh that the scene step cannot read.
  const std::string path =
    ShadowPath("Polycalc", "case \"$2\" in */Corresponding_Meshes/*) echo garbage > \"$2\"; "
                           "exit 0;; esac\nexec \"" SUITE_STANDIN_DIR "/Polycalc\" \"$@\"\n");
  const std::string out = m_Folder / "out";
  const auto &      r =
    RunDotweave({ WriteTable("pair.csv", { Data + "/kiwi.vtk", Data + "/apple.vtk" }), out,
                  "--columMeshFile", "1" },
                "", path)
      .result;
  EXPECT_EQ(r.exitCode, 1);
  const std::string line =
    "Cannot open file: " + out + "/Corresponding_Meshes/kiwi_corr.vtk to set dimensions\n";
  // The expectation is that the line for kiwi's mesh, the first reference, appears twice in a row
  // on standard output.
  EXPECT_NE(r.out.find(line + line), std::string::npos) << r.out;
  // The expectation is that no line starting with "Error: " reaches standard output.
  EXPECT_EQ(r.out.find("Error: "), std::string::npos) << r.out;
}

TEST_F(DotweavePipeline, AMeshThatCannotBeScaledBackIsRemovedAndLeftOutOfTheScenes)
{
  // Polycalc fails on the way back for kiwi (the scene's first reference)
  // by its exit code and for mango by a signal.
  const std::string path =
    ShadowPath("Polycalc", "case \"$2\" in */Corresponding_Meshes/kiwi_corr.vtk) exit 3;; "
                           "*/Corresponding_Meshes/mango_corr.vtk) kill -SEGV $$;; esac\n"
                           "exec \"" SUITE_STANDIN_DIR "/Polycalc\" \"$@\"\n");
  const std::string out = m_Folder / "out";
  const Outcome     run = RunDotweave(
        { WriteTable("fixture.csv", { Data + "/kiwi.vtk", Data + "/apple.vtk", Data + "/mango.vtk" }),
          out, "--columMeshFile", "1" },
        "", path);
  const auto & r = run.result;

  EXPECT_EQ(r.exitCode, 1);
  const auto dropped = [&](const std::string & subject) {
    return "Error: the corresponded mesh " + out + "/Corresponding_Meshes/" + subject +
           "_corr.vtk could not be scaled back into input space, so it is removed; its twin in "
           "the scaled space, " +
           out + "/Corresponding_Meshes_scale/" + subject + "_corr_scale.vtk, is left as it is\n";
  };
  // The exact standard error: each Polycalc failure is followed by its removal message, kiwi
  // before mango, in table order.
  EXPECT_EQ(r.err, "Error: Polycalc exited with code 3\n" + dropped("kiwi") +
                     "Error: Polycalc terminated with an exception: Segmentation fault\n" +
                     dropped("mango"));
  // For each failed subject, the input-space mesh is gone but the scaled twin keeps the doubled
  // points.
  for (const std::string subject : { "kiwi", "mango" })
  {
    EXPECT_FALSE(TestSupport::FileExists(out + "/Corresponding_Meshes/" + subject + "_corr.vtk"))
      << subject;
    EXPECT_EQ(ReadMesh(out + "/Corresponding_Meshes_scale/" + subject + "_corr_scale.vtk").points,
              Scaled(ReadMesh(Data + "/" + subject + ".vtk"), 2, 2, 2).points)
      << subject;
  }
  // Apple alone is a result, and the reference of its scene.
  const TestMesh kiwi = ReadMesh(Data + "/kiwi.vtk");
  ExpectCorrespondedMeshes(out, "apple", ReadMesh(Data + "/apple.vtk"), kiwi);
  // Only apple is left to fill the scene.
  EXPECT_EQ(FullSceneShapes(run.calls), (std::vector<std::string>{ "apple_corr" }));
  // The expectation is that standard output holds no "Cannot open file" line.
  EXPECT_EQ(r.out.find("Cannot open file"), std::string::npos) << r.out;
}

TEST_F(DotweavePipeline, RowsWhoseMeshCannotBeReadAreNamedBeforeAnyProgramRuns)
{
  // A folder with a .vtk name must be reported as a folder, not as a missing file.
  fs::create_directory(m_Folder / "folder.vtk");
  const std::string table = WriteTable(
    "gaps.csv", { Data + "/kiwi.vtk", m_Folder / "missing.vtk", m_Folder / "folder.vtk" });
  const std::string out = m_Folder / "out";
  const Outcome     run = RunDotweave({ table, out, "--columMeshFile", "1" });
  const auto &      r = run.result;

  const std::string warnings = "Warning: line 3 of " + table + ": the mesh file " +
                               m_Folder / "missing.vtk" + " does not exist\n" +
                               "Warning: line 4 of " + table + ": the mesh file " +
                               m_Folder / "folder.vtk" + " is a folder\n";
  // The warnings must open standard error, before any program has run.
  EXPECT_EQ(r.err.rfind(warnings, 0), 0u) << r.err;
  // The run goes on as before: Polycalc is asked for every subject, and
  // what fails then is reported.
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_GE(run.calls.size(), 3u);
  // The unreadable rows still reach Polycalc as the second and third calls.
  EXPECT_EQ(run.calls[1][1], m_Folder / "missing.vtk");
  EXPECT_EQ(run.calls[2][1], m_Folder / "folder.vtk");
  // The expected error names missing_scale.vtk, the scaled file that the missing mesh would have
  // become.
  EXPECT_NE(r.err.find("Error: cannot read the scaled mesh " + out +
                       "/InputMeshes_scale/missing_scale.vtk"),
            std::string::npos)
    << r.err;
}

TEST_F(DotweavePipeline, OutputFoldersThatCannotBeMadeAreReportedWithoutRemovalNoise)
{
  // A regular file in place of a parent folder means no output subfolder can be made.
  TestSupport::WriteFile(m_Folder / "file", "a regular file\n");
  const std::string out = m_Folder / "file/out";
  const auto &      r =
    RunDotweave({ WriteTable("kiwi.csv", { Data + "/kiwi.vtk" }), out, "--columMeshFile", "1" })
      .result;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Error: cannot make the folder " + out + "/InputMeshes_scale"),
            std::string::npos)
    << r.err;
  // The expectation is that standard error holds no text "cannot remove".
  EXPECT_EQ(r.err.find("cannot remove"), std::string::npos) << r.err;
}

TEST_F(DotweavePipeline, AReferenceMeshWithArrayMetadataGivesItsPolygons)
{
  // The reference (first subject) in binary, the second one in ASCII: both
  // as VTK writes them, with METADATA after the normals.
  const TestMesh    kiwi = ReadMesh(Data + "/kiwi.vtk"), apple = ReadMesh(Data + "/apple.vtk");
  const std::string kiwiPath = m_Folder / "kiwi.vtk", applePath = m_Folder / "apple.vtk";
  // Kiwi, the reference, is written in binary and apple in ASCII, both in legacy version 4.2.
  ASSERT_TRUE(WriteWithVtkWriter(kiwiPath, WithNormalsAndMetadata(kiwi),
                                 vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2, true));
  ASSERT_TRUE(WriteWithVtkWriter(applePath, WithNormalsAndMetadata(apple),
                                 vtkPolyDataWriter::VTK_LEGACY_READER_VERSION_4_2, false));
  // Confirms that the METADATA block is really in the reference file, so the run below exercises
  // it.
  ASSERT_NE(TestSupport::ReadFile(kiwiPath).find("\nMETADATA\nCOMPONENT_NAMES\nnx\n"),
            std::string::npos);

  const std::string out = m_Folder / "out";
  const auto &      r =
    RunDotweave({ WriteTable("pair.csv", { kiwiPath, applePath }), out, "--columMeshFile", "1" })
      .result;
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  ExpectCorrespondedMeshes(out, "kiwi", kiwi, kiwi);
  ExpectCorrespondedMeshes(out, "apple", apple, kiwi);
}

TEST_F(DotweavePipeline, EachSubjectGetsItsOwnParticlesAndNothingOutsideTheOutputFolderIsTouched)
{
  const std::string kiwi = Data + "/kiwi.vtk", apple = Data + "/apple.vtk",
                    mango = Data + "/mango.vtk";
  // A subject whose particle files an earlier run leaves under names that
  // sort before the optimiser's own.
  const std::string lookalike = m_Folder / "corresp-a.vtk";
  // "corresp-a" is a subject name that sorts before the optimiser's "corresp." outputs.
  fs::copy_file(apple, lookalike);
  // References that VTK reads: a field array that is not there, written as
  // NULL_ARRAY, and a title longer than the reader's line buffer.
  const std::string nullArray = m_Folder / "kiwi-null-array.vtk";
  std::string       text = MeshText(ReadMesh(kiwi));
  // 17 is the length of "DATASET POLYDATA\n". The replacement adds a FIELD block of three entries,
  // two of them NULL_ARRAY.
  text.replace(text.find("DATASET POLYDATA\n"), 17,
               "DATASET POLYDATA\nFIELD FieldData 3\nNULL_ARRAY\nlabel 1 1 int\n7\nNULL_ARRAY\n");
  TestSupport::WriteFile(nullArray, text);
  const std::string longTitle = m_Folder / "apple-long-title.vtk";
  text = MeshText(ReadMesh(apple));
  // 9 is the length of "test mesh", replaced by a 300-character title.
  text.replace(text.find("test mesh"), 9, std::string(300, 't'));
  TestSupport::WriteFile(longTitle, text);
  // An optimiser that leaves no output for the second of three subjects.
  const std::string gap =
    "\"" SUITE_STANDIN_DIR "/RaredAzazaVuv\" \"$@\" && rm \"${1%/*}\"/corresp.1.?pts\n";

  const std::vector<std::string> kiwiApple = { "kiwi.lpts", "kiwi.wpts", "apple.lpts",
                                               "apple.wpts" };
  const struct
  {
    // A case is refused before any work exactly when both its particleFiles and shapes are empty.
    // The loop below checks that no program ran and no output folder was made.
    const char *             name;
    std::vector<std::string> meshes;    // the mesh cells of the table
    Argv                     options;   // after the table and the output folder
    int                      runs;      // into one output folder
    std::string              optimiser; // shell script in place of the stand-in, if any
    bool                     deletedWorkingDirectory; // with the output folder "out"
    int                      exitCode;
    std::vector<std::string> errors;        // pieces of standard error; none: it is empty
    std::vector<std::string> particleFiles; // left in Corresponding_Particles
    std::vector<std::string> shapes;        // of the full scene; none: no program runs
  } cases[] = {
    { "a re-run with a subject named like the optimiser's outputs",
      { lookalike, kiwi },
      { "--columMeshFile", "1" },
      2,
      "",
      false,
      0,
      {},
      { "corresp-a.lpts", "corresp-a.wpts", "kiwi.lpts", "kiwi.wpts" },
      { "corresp-a_corr", "kiwi_corr" } },
    { "an optimiser that leaves a gap",
      { kiwi, apple, mango },
      { "--columMeshFile", "1" },
      1,
      gap,
      false,
      1,
      { "Error: the optimiser left 2 .wpts files in ",
        "Error: the optimiser left 2 .lpts files in ",
        "/Corresponding_Particles for 3 subjects; none of them is given a subject's name" },
      { "corresp.0.lpts", "corresp.0.wpts", "corresp.2.lpts", "corresp.2.wpts" },
      {} },
    { "a relative output folder in a deleted working directory",
      { kiwi },
      { "--columMeshFile", "1" },
      1,
      "",
      true,
      1,
      { "Error: the output directory out is relative, and the working directory cannot be "
        "determined: No such file or directory\n" },
      {},
      {} },
    { "rows of a backslash or a NUL in the mesh path",
      { kiwi, m_Folder / "m/x\\y.vtk", "/a/s" + std::string(1, '\0') + "x.vtk", apple },
      { "--columMeshFile", "1" },
      1,
      "",
      false,
      1,
      { "Error: line 3 of ",
        "the base name x\\y of the mesh " + m_Folder / "m/x\\y.vtk" + " contains a backslash",
        "Error: line 4 of ", "the mesh path /a/s\\0x.vtk contains a NUL" },
      kiwiApple,
      { "kiwi_corr", "apple_corr" } },
    { "rows that all lack the mesh column",
      { kiwi, apple },
      { "--columMeshFile", "5" },
      1,
      "",
      false,
      1,
      { "Warning: line 2 of ", "Warning: line 3 of ", "no cell in the mesh column 5",
        "Error: no row of " },
      {},
      {} },
    { "a reference with NULL_ARRAY field entries",
      { nullArray, apple },
      { "--columMeshFile", "1" },
      1,
      "",
      false,
      0,
      {},
      { "kiwi-null-array.lpts", "kiwi-null-array.wpts", "apple.lpts", "apple.wpts" },
      { "kiwi-null-array_corr", "apple_corr" } },
    { "a reference with a long title",
      { longTitle, kiwi },
      { "--columMeshFile", "1" },
      1,
      "",
      false,
      0,
      {},
      { "apple-long-title.lpts", "apple-long-title.wpts", "kiwi.lpts", "kiwi.wpts" },
      { "apple-long-title_corr", "kiwi_corr" } },
  };
  int caseNumber = 0;
  for (const auto & c : cases)
  {
    // Each case gets its own numbered folder, which also serves as the working directory of its
    // runs.
    const std::string folder = m_Folder / ("case" + std::to_string(++caseNumber));
    fs::create_directory(folder);
    // The deleted-directory case needs a relative output folder, since only a relative path
    // depends on the working directory.
    const std::string out = c.deletedWorkingDirectory ? "out" : folder + "/out";
    Argv              args = { WriteTable("case.csv", c.meshes), out };
    args.insert(args.end(), c.options.begin(), c.options.end());
    const std::string path = c.optimiser.empty() ? "" : ShadowPath("RaredAzazaVuv", c.optimiser);
    // The shell takes "sh" as $0, removes its own working directory, then execs the rest of the
    // arguments: Dotweave and its options.
    const Argv removingItsWorkingDirectory = { "/bin/sh", "-c", "rmdir \"$PWD\" && exec \"$@\"",
                                               "sh" };
    std::map<std::string, std::string> earlierParticles;
    Outcome                            run;
    for (int r = 0; r < c.runs; ++r)
    {
      // Taken before each run, so after two runs this holds what the first run left.
      earlierParticles = ParticleFiles(out);
      run = RunDotweave(args, folder, path,
                        c.deletedWorkingDirectory ? removingItsWorkingDirectory : Argv());
    }

    // Standard error is printed with a failure to show the reason.
    EXPECT_EQ(run.result.exitCode, c.exitCode) << c.name << "\n" << run.result.err;
    if (c.errors.empty())
    {
      EXPECT_EQ(run.result.err, "") << c.name;
    }
    for (const std::string & piece : c.errors)
      EXPECT_NE(run.result.err.find(piece), std::string::npos) << c.name << ": " << piece << "\n"
                                                               << run.result.err;
    const std::map<std::string, std::string> particles = ParticleFiles(out);
    std::set<std::string>                    names;
    for (const auto & particle : particles)
      names.insert(particle.first);
    EXPECT_EQ(names, std::set<std::string>(c.particleFiles.begin(), c.particleFiles.end()))
      << c.name;
    // A re-run gives every subject the files that the first run gave it.
    if (c.runs > 1)
    {
      // A re-run must give every subject the same particle files, content included, that the first
      // run gave it.
      EXPECT_EQ(particles, earlierParticles) << c.name;
    }

    EXPECT_EQ(FullSceneShapes(run.calls), c.shapes) << c.name;
    if (c.shapes.empty() && c.particleFiles.empty())
    {
      // Refused before any work: no program ran, nothing was made.
      EXPECT_TRUE(run.calls.empty()) << c.name;
      EXPECT_FALSE(fs::exists(folder + "/out")) << c.name;
      EXPECT_FALSE(fs::exists("/out/Corresponding_Particles")) << c.name;
    }
    // The corresponded meshes read back with VTK: each subject's points with
    // the polygons of the first subject's mesh.
    for (std::size_t k = 0; k < c.shapes.size(); ++k)
    {
      // Strips the five characters of "_corr" to get the subject name.
      const std::string subject = c.shapes[k].substr(0, c.shapes[k].size() - 5); // "_corr"
      // Finds the table row whose file name is the subject's name followed by ".vtk".
      const auto mesh = std::find_if(c.meshes.begin(), c.meshes.end(), [&](const std::string & m) {
        return m.find("/" + subject + ".vtk") != std::string::npos;
      });
      ASSERT_NE(mesh, c.meshes.end()) << c.name << ": " << subject;
      // The first row's mesh is the reference that gives the polygons.
      ExpectCorrespondedMeshes(out, subject, ReadMesh(*mesh), ReadMesh(c.meshes[0]));
    }
  }
}
