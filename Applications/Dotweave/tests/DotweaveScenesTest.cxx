/*
 * Tests how the Panorel step lays shapes out in MRML scenes. AddShapes writes identical
 * corresponded meshes and appends their paths to the pipeline's list. RunScenes runs Panorel with
 * the console captured, then reads back each logged Panorel call and cuts its argv into the scene
 * path and 23-argument shape groups. The tests compare the transform files, matrices and positions
 * in those groups against a full scene and against batch scenes that hold consecutive slices of
 * the shapes. Tests that run Panorel twice empty the call log in between, so each read sees only
 * the newest calls.
 */
#include "DotweaveInProcessTest.h"
#include "DotweaveTestMeshes.h"

namespace
{

// What Panorel is told about one shape: the values of its 23 arguments.
struct SceneShape
{
  // Index 2 is the value after the first "-f", 6 the value after "-l" and 22 the value after
  // "-pos", as the full listing of shape 0 in the first test shows.
  std::vector<std::string> arguments;
  std::string              transformFile() const { return arguments[2]; }
  std::string              matrix() const { return arguments[6]; }
  std::string              position() const { return arguments[22]; }
};

// One logged Panorel call: argv[1] is the scene file, and the rest of argv is split into shapes.
struct SceneCall
{
  std::string             scene;
  std::vector<SceneShape> shapes;
};

class DotweaveScenes : public DotweaveInProcessTest
{
protected:
  // Corresponded meshes named <name>_corr.vtk, all of them the given mesh.
  void AddShapes(const std::vector<std::string> & names, const TestMesh & mesh)
  {
    for (const std::string & name : names)
    {
      const std::string path = m_Out + "/Corresponding_Meshes/" + name + "_corr.vtk";
      WriteMesh(path, mesh);
      // Appending to the pipeline's list is what makes Panorel see the shape; writing the file
      // alone does not.
      DotweaveTestAccess::VTKCorrespFile(m_Pipeline).push_back(path);
    }
  }

  std::vector<SceneCall> RunScenes(std::string * out = nullptr, std::string * err = nullptr)
  {
    {
      // The console is captured only inside this block, so out and err are copied before it ends
      // and the log is read after output is restored.
      CapturedConsole console;
      m_Pipeline.Panorel();
      if (out)
        *out = console.Out();
      if (err)
        *err = console.Err();
    }
    std::vector<SceneCall> calls;
    for (const StandinLog::Call & call : Calls())
    {
      EXPECT_EQ(call.argv.at(0), "Panorel");
      // Flags leftover arguments, because the loop below silently drops a trailing group shorter
      // than 23.
      EXPECT_EQ((call.argv.size() - 2) % 23, 0u);
      SceneCall scene{ call.argv.at(1), {} };
      for (std::size_t at = 2; at + 23 <= call.argv.size(); at += 23)
        scene.shapes.push_back({ { call.argv.begin() + at, call.argv.begin() + at + 23 } });
      calls.push_back(scene);
    }
    return calls;
  }
};

std::vector<std::string> Names(int count)
{
  std::vector<std::string> names;
  // Numbers below 10 get a leading zero, so 3 gives s00, s01, s02 and 30 ends at s29; the names
  // then sort in numeric order.
  for (int i = 0; i < count; ++i)
    names.push_back((i < 10 ? "s0" : "s") + std::to_string(i));
  return names;
}

// A mesh whose bounding box starts at (1, 2, 3) with the given extents.
TestMesh Box(double dx, double dy, double dz)
{
  // Two points and no polygons, (1,2,3) and (1+dx,2+dy,3+dz); for Box(4,2,1) the far corner is
  // (5,4,4).
  return { { { 1, 2, 3 }, { 1 + dx, 2 + dy, 3 + dz } }, {}, "" };
}

} // namespace

TEST_F(DotweaveScenes, ThirtyShapesGiveAFullSceneAndTwoBatchScenes)
{
  AddShapes(Names(30), Tetrahedron({ 0, 0, 0 }, 4, 2, 1)); // axis order XYZ
  std::string out;
  const auto  calls = RunScenes(&out);

  const std::string mrml = m_Out + "/MRML/DotweaveMRMLscene";
  // With 30 shapes and 25 per batch, the second batch is still named 25_49 although it holds only
  // shapes 25 to 29.
  EXPECT_EQ(out, " \nmrml scene : " + mrml + ".mrml\n \nmrml scene : " + mrml +
                   "_0_24.mrml\n \nmrml scene : " + mrml + "_25_49.mrml\n");
  ASSERT_EQ(calls.size(), 3u);
  // Transform files are numbered on across scenes: the full scene uses 0 to 29, the first batch 30
  // to 54 and the second 55 to 59.
  const struct
  {
    std::string scene;
    std::size_t shapes;
    int         firstTransform;
  } scenes[] = { { mrml + ".mrml", 30, 0 },
                 { mrml + "_0_24.mrml", 25, 30 },
                 { mrml + "_25_49.mrml", 5, 55 } };
  for (std::size_t s = 0; s < 3; ++s)
  {
    EXPECT_EQ(calls[s].scene, scenes[s].scene);
    ASSERT_EQ(calls[s].shapes.size(), scenes[s].shapes) << s;
    for (std::size_t i = 0; i < scenes[s].shapes; ++i)
      EXPECT_EQ(calls[s].shapes[i].transformFile(), "./TransformFiles/transform" +
                                                      std::to_string(scenes[s].firstTransform + i) +
                                                      ".txt");
    EXPECT_TRUE(TestSupport::FileExists(scenes[s].scene)) << s;
  }
  // transform59.txt is the last of the 60 transforms, so every scene's transforms land in the one
  // MRML/TransformFiles folder.
  EXPECT_TRUE(TestSupport::FileExists(m_Out + "/MRML/TransformFiles/transform59.txt"));

  // Shape 0 in full: every argument.
  EXPECT_EQ(calls[0].shapes[0].arguments,
            (std::vector<std::string>{ "-t",
                                       "-f",
                                       "./TransformFiles/transform0.txt",
                                       "-n",
                                       "s00_corrTrans",
                                       "-l",
                                       "1,0,0,0,1,0,0,0,1,0,2,0",
                                       "-m",
                                       "-f",
                                       "../Corresponding_Meshes/s00_corr.vtk",
                                       "-n",
                                       "s00_corr.vtk",
                                       "-p",
                                       "s00_corrTrans",
                                       "-q",
                                       "-id",
                                       "s00_corr",
                                       "-lbl",
                                       "s00_corr",
                                       "-sc",
                                       "0,0,0",
                                       "-pos",
                                       "2,4,0" }));
  // Rows of 10 in the full scene, of H = 5 in the batch scenes; the first
  // row stands one extent away along the row axis.
  const struct
  {
    std::size_t scene, shape;
    // Worked example for shape 12 of the full scene: column 12 % 10 = 2 gives x = 2 × 4 = 8, and
    // row 12 / 10 = 1 gives y = (1 + 1) × 2 = 4, hence "8,4,0". In every listed case the position
    // exceeds the translation by (2,2,0).
    const char *matrix, *position;
  } places[] = {
    { 0, 12, "1,0,0,0,1,0,0,0,1,8,4,0", "10,6,0" }, { 0, 29, "1,0,0,0,1,0,0,0,1,36,6,0", "38,8,0" },
    { 1, 5, "1,0,0,0,1,0,0,0,1,0,4,0", "2,6,0" },   { 1, 7, "1,0,0,0,1,0,0,0,1,8,4,0", "10,6,0" },
    { 2, 0, "1,0,0,0,1,0,0,0,1,0,2,0", "2,4,0" },   { 2, 4, "1,0,0,0,1,0,0,0,1,16,2,0", "18,4,0" },
  };
  for (const auto & p : places)
  {
    EXPECT_EQ(calls[p.scene].shapes[p.shape].matrix(), p.matrix) << p.scene << " " << p.shape;
    EXPECT_EQ(calls[p.scene].shapes[p.shape].position(), p.position) << p.scene << " " << p.shape;
  }
}

// Seven shapes in six-shape batches: the full scene holds shapes 0 to 6, batch one holds 0 to 5,
// and batch two holds only shape 6 yet is named 6_11.
TEST_F(DotweaveScenes, TwoNegativeGridValuesLayEachBatchSceneOutInOneRow)
{
  // Six shapes per batch scene; a row width of -2 is never reached.
  m_Pipeline.SetHorizontalGridPara(-2);
  m_Pipeline.SetVerticalGridPara(-3);
  AddShapes(Names(7), Tetrahedron({ 0, 0, 0 }, 4, 2, 1)); // axis order XYZ
  const auto calls = RunScenes();

  const std::string mrml = m_Out + "/MRML/DotweaveMRMLscene";
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].scene, mrml + ".mrml");
  EXPECT_EQ(calls[1].scene, mrml + "_0_5.mrml");
  EXPECT_EQ(calls[2].scene, mrml + "_6_11.mrml");
  ASSERT_EQ(calls[1].shapes.size(), 6u);
  EXPECT_EQ(calls[2].shapes.size(), 1u);
  // Shape 5 of batch one sits in column 5 of its single row, so x = 5 × 4 = 20. Its transform
  // number is 7 + 5 = 12 because the full scene used 0 to 6.
  EXPECT_EQ(calls[1].shapes[5].matrix(), "1,0,0,0,1,0,0,0,1,20,2,0");
  EXPECT_EQ(calls[1].shapes[5].transformFile(), "./TransformFiles/transform12.txt");
  EXPECT_EQ(calls[2].shapes[0].matrix(), "1,0,0,0,1,0,0,0,1,0,2,0");
  EXPECT_FALSE(m_Pipeline.HasFailures());
}

// With two shapes only the full scene is made. The first letter of the order is the column axis
// and the second the row axis, and each step is the box's extent along that axis. Steps along Z
// are negative, so ZXY puts the second shape at z = -4 and prints the first shape's zero as "-0".
TEST_F(DotweaveScenes, AxisOrderDecidesColumnsRowsAndLabels)
{
  const struct
  {
    const char * order;
    double       dx, dy, dz;
    const char * firstMatrix;  // column 0, row 1
    const char * secondMatrix; // column 1, row 1
    const char * secondPosition;
  } cases[] = {
    { "XYZ", 4, 2, 1, "0,2,0", "4,2,0", "7,6,3" },
    { "XZY", 4, 1, 2, "0,0,-2", "4,0,-2", "7,2,7" },
    { "YXZ", 2, 4, 1, "2,0,0", "2,4,0", "5,8,3" },
    { "YZX", 1, 4, 2, "0,0,-2", "0,4,-2", "1,8,7" },
    { "ZXY", 2, 1, 4, "2,0,-0", "2,0,-4", "5,2,9" },
    { "ZYX", 1, 2, 4, "0,2,-0", "0,2,-4", "1,6,9" },
  };
  for (const auto & c : cases)
  {
    // Each case starts from an empty mesh list and an empty call log, so only its own two shapes
    // and Panorel call are seen.
    DotweaveTestAccess::VTKCorrespFile(m_Pipeline).clear();
    TestSupport::WriteFile(m_Log, "");
    AddShapes({ std::string("first") + c.order, std::string("second") + c.order },
              Box(c.dx, c.dy, c.dz));
    const auto calls = RunScenes();
    ASSERT_EQ(calls.size(), 1u) << c.order;
    ASSERT_EQ(calls[0].shapes.size(), 2u) << c.order;
    EXPECT_EQ(m_Pipeline.GetDirectionToDisplay(), c.order);
    EXPECT_EQ(m_Pipeline.GetImageDimensions(),
              (std::vector<double>{ c.dx, c.dy, c.dz, 1, 1 + c.dx, 2, 2 + c.dy, 3, 3 + c.dz }));
    EXPECT_EQ(calls[0].shapes[0].matrix(), std::string("1,0,0,0,1,0,0,0,1,") + c.firstMatrix)
      << c.order;
    EXPECT_EQ(calls[0].shapes[1].matrix(), std::string("1,0,0,0,1,0,0,0,1,") + c.secondMatrix)
      << c.order;
    EXPECT_EQ(calls[0].shapes[1].position(), c.secondPosition) << c.order;
  }
}

// Extents are sorted largest first, and ties keep X before Y before Z. For (1,1,2), Z leads while
// X and Y stay in their order, giving ZXY; for (1,2,2), Y and Z tie ahead of X, giving YZX.
TEST_F(DotweaveScenes, EqualExtentsKeepTheOrderXYZ)
{
  const struct
  {
    double       dx, dy, dz;
    const char * order;
  } cases[] = { { 1, 1, 1, "XYZ" },
                { 2, 2, 1, "XYZ" },
                { 1, 2, 2, "YZX" },
                { 2, 1, 2, "XZY" },
                { 1, 1, 2, "ZXY" } };
  for (const auto & c : cases)
  {
    WriteMesh(m_Folder / "box.vtk", Box(c.dx, c.dy, c.dz));
    // Measuring one mesh is enough to set the axis order; no scene is run.
    m_Pipeline.SetImageDimensions(m_Folder / "box.vtk");
    EXPECT_EQ(m_Pipeline.GetDirectionToDisplay(), c.order) << c.dx << " " << c.dy << " " << c.dz;
  }
}

// Even with no shapes Panorel is called once, with the scene path and no shape groups.
TEST_F(DotweaveScenes, NoShapesStillMakeTheFullScene)
{
  std::string out;
  const auto  calls = RunScenes(&out);
  EXPECT_EQ(out, " \nmrml scene : " + m_Out + "/MRML/DotweaveMRMLscene.mrml\n");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].scene, m_Out + "/MRML/DotweaveMRMLscene.mrml");
  EXPECT_TRUE(calls[0].shapes.empty());
}

TEST_F(DotweaveScenes, AnUnreadableReferenceIsReportedForEveryShapeAndLaidOutByTheLastMeasure)
{
  const std::string gone = m_Out + "/Corresponding_Meshes/gone_corr.vtk";
  // gone_corr.vtk is listed but never written, and it comes first, ahead of kept.
  DotweaveTestAccess::VTKCorrespFile(m_Pipeline).push_back(gone);
  AddShapes({ "kept" }, Box(4, 2, 1));
  const std::string line = "Cannot open file: " + gone + " to set dimensions\n";

  // Before any measurement the shapes stand at the origin.
  std::string out;
  auto        calls = RunScenes(&out);
  // The open failure is printed once per shape, twice here, and the Panorel run then exits with
  // code 1.
  EXPECT_EQ(out, " \nmrml scene : " + m_Out + "/MRML/DotweaveMRMLscene.mrml\n" + line + line +
                   "Error: Panorel exited with code 1\n");
  ASSERT_EQ(calls.size(), 1u);
  // With no extents known every step is zero, so shape 1 in column 1 still sits at the origin.
  EXPECT_EQ(calls[0].shapes[1].matrix(), "1,0,0,0,1,0,0,0,1,0,0,0");

  // Afterwards, the extents and axis order of the last measurement count.
  TestSupport::WriteFile(m_Log, "");
  m_Pipeline.SetImageDimensions(m_Out + "/Corresponding_Meshes/kept_corr.vtk");
  calls = RunScenes();
  ASSERT_EQ(calls.size(), 1u);
  // After measuring kept (extents 4,2,1, order XYZ), shape 1 moves one x extent to 4, and the
  // first row lies one y extent up at 2.
  EXPECT_EQ(calls[0].shapes[1].matrix(), "1,0,0,0,1,0,0,0,1,4,2,0");
}
