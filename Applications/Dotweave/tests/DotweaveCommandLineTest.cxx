
/*
 * Runs the Dotweave program as a child process and checks its exit code, standard output and
 * standard error, and compares the built-in XML module description with the parameter table and
 * the XML file. RunDotweave puts DOTWEAVE_PROGRAM in front of the arguments and hands them to
 * TestSupport::Run, which returns the three results together. Banner opens standard output of each
 * run that reaches the option checks, so several tests compare the start of the output with it.
 * The later tests write subject tables into a temporary directory and check the order in which
 * refusals, table errors and the processing steps appear.
 */
#include <gtest/gtest.h>

#include "DotweaveCLP.h"
#include "ModuleDescription.h"
#include "ModuleDescriptionCheck.h"
#include "ParseErrorCheck.h"
#include "TestSupport.h"

using TestSupport::ProcessResult;

namespace
{

// The arguments are taken by value, so the program path can be put in front without changing the
// caller's vector.
ProcessResult RunDotweave(std::vector<std::string> args)
{
  args.insert(args.begin(), DOTWEAVE_PROGRAM);
  return TestSupport::Run(args);
}

const char * const Banner = " \n------ Dotweave start -----\n";

} // namespace

// Even with a positional value given, --xml prints exactly the XML file's text, succeeds and
// writes nothing to standard error.
TEST(DotweaveCommandLine, XmlPrintsTheModuleDescriptionUnchanged)
{
  const std::string   xml = TestSupport::ReadFile(DOTWEAVE_XML);
  const ProcessResult r = RunDotweave({ "--xml", "table.csv" });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, xml);
  EXPECT_EQ(r.err, "");
}

TEST(DotweaveCommandLine, DescriptionAgreesWithTheParameterTable)
{
  DotweaveOptions options;
  // Each difference that CompareDescription returns becomes its own failure, so every mismatch is
  // reported in one run.
  for (const auto & d : TestSupport::CompareDescription(
         GetXMLModuleDescription(), DotweaveCLP::Texts(), DotweaveCLP::Table(options)))
    ADD_FAILURE() << d;
}

TEST(DotweaveCommandLine, DescriptionHasTheModuleLayout)
{
  const TestSupport::XmlElement root = TestSupport::ParseXml(GetXMLModuleDescription());
  std::vector<std::string>      childNames;
  for (const auto & child : root.children)
    childNames.push_back(child.name);
  // The order is exact, including the second license and contributor elements and the four
  // parameter groups.
  EXPECT_EQ(childNames, (std::vector<std::string>{
                          "category", "title", "description", "version", "documentation-url",
                          "license", "contributor", "acknowledgements", "license", "contributor",
                          "parameters", "parameters", "parameters", "parameters" }));
  EXPECT_EQ(root.ChildText("category"), "Shape Analysis");
  EXPECT_EQ(root.ChildText("title"), "Dotweave");

  const struct
  {
    const char *             label;
    // For the first group, "label" and "description" are the group's own children and sit among
    // the parameter kinds, which is why they appear in its list.
    std::vector<std::string> elements; // kinds, and the group's own label and description
  } groups[] = {
    { "Avanced Input File", { "file", "directory", "label", "description", "integer" } },
    { "PreProcessing Options", { "label", "double", "float", "float", "float" } },
    { "Correspondence Options",
      { "label", "double", "double", "integer", "integer", "boolean", "float", "boolean", "float",
        "boolean", "integer", "boolean", "integer" } },
    { "MRML Options", { "label", "integer", "integer" } },
  };
  const auto parameterGroups = root.Children("parameters");
  ASSERT_EQ(parameterGroups.size(), 4u);
  for (size_t g = 0; g < 4; ++g)
  {
    std::vector<std::string> elements;
    for (const auto & child : parameterGroups[g]->children)
      elements.push_back(child.name);
    EXPECT_EQ(parameterGroups[g]->ChildText("label"), groups[g].label);
    EXPECT_EQ(elements, groups[g].elements) << groups[g].label;
  }
  EXPECT_EQ(parameterGroups[0]->ChildText("description"), "Choose the colum of the volume file");

  // Flags as written (sx without dashes), channels and constraints.
  const struct
  {
    // An empty entry expects empty text; for the constraint fields this also covers a parameter
    // with no constraints element at all.
    const char *name, *longflag, *channel, *minimum, *maximum, *step;
  } parameters[] = {
    { "GroupeProjectInputFile", "", "input", "", "", "" },
    { "GroupeProjectOutputDirectory", "", "output", "", "", "" },
    { "columMeshFile", "--columMeshFile", "", "0", "", "1" },
    { "sx", "sx", "", "0", "1", ".1" },
    { "sy", "sy", "", "0", "1", ".1" },
    { "sz", "sz", "", "0", "1", ".1" },
    { "HorizontalGridPara", "--HorizontalGridPara", "", "1", "", "1" },
    { "VerticalGridPara", "--VerticalGridPara", "", "1", "", "1" },
  };
  for (const auto & p : parameters)
  {
    const TestSupport::XmlElement * found = nullptr;
    // Every group is searched, and if a name occurred twice the last match would be the one
    // checked.
    for (const auto * group : parameterGroups)
      for (const auto & e : group->children)
        if (e.ChildText("name") == p.name)
          found = &e;
    // ASSERT ends the test here, so found is never used while null.
    ASSERT_NE(found, nullptr) << p.name;
    EXPECT_EQ(found->ChildText("longflag"), p.longflag) << p.name;
    EXPECT_EQ(found->ChildText("channel"), p.channel) << p.name;
    const TestSupport::XmlElement * constraints = found->Child("constraints");
    EXPECT_EQ(constraints ? constraints->ChildText("minimum") : "", p.minimum) << p.name;
    EXPECT_EQ(constraints ? constraints->ChildText("maximum") : "", p.maximum) << p.name;
    EXPECT_EQ(constraints ? constraints->ChildText("step") : "", p.step) << p.name;
  }
}

TEST(DotweaveCommandLine, HelpListsEveryArgumentWithItsDefault)
{
  const ProcessResult r = RunDotweave({ "--help" });
  EXPECT_EQ(r.exitCode, 0);
  // Whitespace in the usage text is squeezed, so each piece below is written with single spaces
  // whatever the line wrapping.
  const std::string usage = TestSupport::SqueezeWhiteSpace(r.out);
  for (
    const char * piece :
    { "Description: Particle Correspondence",
      "Author(s): Maelle Tissot",
      "Acknowledgements: This work was funded by a grant for open tools in computational anatomy.",
      "<std::string> (required) Input file (default: None)",
      "<std::string> (required) Output Directory (default: None)",
      "--columMeshFile <int> zero indexed (default: 0)",
      "--smoothing <double> (default: 0.03)",
      "--sx <float> enforced spacing in x (default: 0.5)",
      "--sz <float> enforced spacing in z (default: 0.5)",
      "--startRegularization <double> (default: 10)",
      "--endRegularization <double> (default: 0.01)",
      "--optimizationIt <int> (default: 200)",
      "--checkpointInter <int> (default: 20)",
      "--RelativeWeightState (default: 0)",
      "--RelativeWeight <float> value alpha (default: 1)",
      "--AdaptivityStrengthState (default: 0)",
      "--AdaptivityStrength <float> (default: 1)",
      "--ProcrustesIntState (default: 0)",
      "--ProcrustesInt <int> (default: 50)",
      "--ProcrustesScalState (default: 0)",
      "--ProcrustesScal <int> (default: 1)",
      "--HorizontalGridPara <int> (default: 5)",
      "--VerticalGridPara <int> (default: 5)",
      "--echo Echo the command line arguments (default: 0)" })
    EXPECT_NE(usage.find(piece), std::string::npos) << piece << "\n---\n" << r.out;

  const ProcessResult version = RunDotweave({ "--version" });
  EXPECT_EQ(version.exitCode, 0);
  // Only the text "version: 1.0" has to occur somewhere in the output.
  EXPECT_NE(version.out.find("version: 1.0"), std::string::npos) << version.out;
}

TEST(DotweaveCommandLine, EchoListsTheValuesByTheirNamesBeforeTheBanner)
{
  TestSupport::TemporaryDirectory folder("dotweave-cli");
  // --sy 0.25 and the bare --ProcrustesIntState flag must show up as sy: 0.25 and
  // ProcrustesIntervalState: 1 in the echo. This shows that a boolean flag given without a value
  // is set to 1.
  const ProcessResult             r = RunDotweave(
                { folder / "missing.csv", folder / "out", "--echo", "--sy", "0.25", "--ProcrustesIntState" });
  EXPECT_EQ(r.out, "Command Line Arguments\n"
                   "    GroupeProjectInputFile: " +
                     folder / "missing.csv" +
                     "\n"
                     "    GroupeProjectOutputDirectory: " +
                     folder / "out" +
                     "\n"
                     "    columMeshFile: 0\n"
                     "    SmoothingValue: 0.03\n"
                     "    sx: 0.5\n"
                     "    sy: 0.25\n"
                     "    sz: 0.5\n"
                     "    StartingRegularization: 10\n"
                     "    EndingRegularization: 0.01\n"
                     "    OptimizationIterations: 200\n"
                     "    CheckpointingInterval: 20\n"
                     "    RelativeWeightingState: 0\n"
                     "    RelativeWeighting: 1\n"
                     "    AdaptivityStrengthState: 0\n"
                     "    AdaptivityStrength: 1\n"
                     "    ProcrustesIntervalState: 1\n"
                     "    ProcrustesInterval: 50\n"
                     "    ProcrustesScalingState: 0\n"
                     "    ProcrustesScaling: 1\n"
                     "    HorizontalGridPara: 5\n"
                     "    VerticalGridPara: 5\n"
                     "    echoSwitch: 1\n"
                     "    xmlSwitch: 0\n"
                     "    processInformationAddressString: 0\n" +
                     std::string(Banner) + "problem with the input file\n");
  // An unreadable table ends the run with failure, before any step.
  EXPECT_EQ(r.err, "Error: cannot read the subject table " + folder / "missing.csv" +
                     ": No such file or directory\n");
  EXPECT_EQ(r.exitCode, 1);
  // The output directory is never created when the table cannot be read.
  EXPECT_FALSE(TestSupport::FileExists(folder / "out"));
}

TEST(DotweaveCommandLine, ParseErrorsEndWithStatusOne)
{
  const std::vector<std::vector<std::string>> cases = {
    {},                                                // both positional values missing
    { "table.csv" },                                   // the output directory missing
    { "table.csv", "out", "third" },                   // one positional value too many
    { "table.csv", "out", "--sx", "abc" },             // not a float
    { "table.csv", "out", "--optimizationIt", "1.5" }, // not an int
    { "table.csv", "out", "-sx", "0.5" },              // flags take two dashes
  };
  for (const auto & args : cases)
  {
    // Each case must be reported as a parse error; the bracketed arguments name the case that
    // failed.
    EXPECT_TRUE(TestSupport::IsParseError(RunDotweave(args))) << TestSupport::Bracketed(args);
  }
}

TEST(DotweaveCommandLine, UnusableOptionsAreRefusedBeforeTheTableIsRead)
{
  TestSupport::TemporaryDirectory folder("dotweave-cli");
  // The table is missing: a refusal must come before the table is looked at.
  const std::string table = folder / "missing.csv";
  const struct
  {
    std::vector<std::string> options;
    const char *             message;
  } cases[] = {
    { { "--sx", "0" }, "Error: --sx 0 cannot be used as a spacing" },
    { { "--sy", "1e-39" }, "Error: --sy 1e-39 cannot be used as a spacing" }, // 1/x overflows
    { { "--HorizontalGridPara", "0" }, "Error: --HorizontalGridPara 0 and --VerticalGridPara 5" },
    { { "--VerticalGridPara", "-3" }, "Error: --HorizontalGridPara 5 and --VerticalGridPara -3" },
  };
  for (const auto & c : cases)
  {
    std::vector<std::string> args = { table, folder / "out" };
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ProcessResult r = RunDotweave(args);
    EXPECT_EQ(r.exitCode, 1) << c.message;
    EXPECT_EQ(r.out, Banner) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << "\n" << r.err;
  }
}

// Full runs with the child processes' PATH built from SUITE_STANDIN_DIR. stepsRun is judged by the
// CreateVTKFiles marker. quoted.csv loses its line-3 row to the double quote but still runs on
// with the kiwi subject and ends with status 1. twins.csv is refused before any step because both
// rows have the base name s1.
TEST(DotweaveCommandLine, RunGoesThroughEveryStepAndMapsFailuresToTheExitStatus)
{
  TestSupport::TemporaryDirectory folder("dotweave-cli");
  const std::string               data = DOTWEAVE_TEST_DATA;
  TestSupport::WriteFile(folder / "good.csv",
                         "mesh,group\n" + data + "/kiwi.vtk,1\n" + data + "/apple.vtk,2\n");
  TestSupport::WriteFile(folder / "quoted.csv",
                         "mesh,group\n" + data + "/kiwi.vtk,1\n/a/s\"2.vtk,2\n");
  TestSupport::WriteFile(folder / "twins.csv", "mesh\n/a/s1.vtk\n/b/s1.vtk\n");
  const struct
  {
    const char *             table;
    std::vector<std::string> options;
    int                      exitCode;
    bool                     stepsRun;
    const char *             errorPiece;
  } cases[] = {
    { "good.csv", {}, 0, true, "" },
    { "good.csv", { "--sx", "-1" }, 0, true, "" }, // a negative spacing keeps the default
    // Two negative grid values give a usable product of shapes per scene.
    { "good.csv", { "--HorizontalGridPara", "-2", "--VerticalGridPara", "-3" }, 0, true, "" },
    { "quoted.csv", {}, 1, true, "Error: line 3 of " },
    { "twins.csv", {}, 1, false, "share the base name \"s1\"" },
  };
  for (const auto & c : cases)
  {
    std::vector<std::string> args = { folder / c.table, folder / "out" };
    args.insert(args.end(), c.options.begin(), c.options.end());
    TestSupport::ProcessOptions withStandins;
    withStandins.setEnvironment["PATH"] = TestSupport::PathWith({ SUITE_STANDIN_DIR });
    // The program path is added here by hand, since RunDotweave cannot pass the environment
    // options.
    args.insert(args.begin(), DOTWEAVE_PROGRAM);
    const ProcessResult r = TestSupport::Run(args, withStandins);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.table;
    // rfind from position 0 finds the Banner only when standard output begins with it.
    EXPECT_EQ(r.out.rfind(Banner, 0), 0u) << c.table << "\n" << r.out;
    EXPECT_EQ(r.out.find("------ CreateVTKFiles-----\n") != std::string::npos, c.stepsRun)
      << c.table << "\n"
      << r.out;
    // An empty errorPiece requires standard error to be empty.
    if (*c.errorPiece)
      EXPECT_NE(r.err.find(c.errorPiece), std::string::npos) << c.table << "\n" << r.err;
    else
      EXPECT_EQ(r.err, "") << c.table;
  }
}
