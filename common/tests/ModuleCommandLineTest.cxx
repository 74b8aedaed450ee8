/*
 * Tests the command-line frame through the test module in two ways. RunModule runs it as a
 * separate process and checks the exit code, standard output and standard error. Parse and
 * ParseWithoutExit are called in process with string streams, which makes the table and the
 * defaults visible directly.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "FrameTestModule.h"
#include "ModuleCommandLine.h"
#include "ModuleDescription.h"
#include "ModuleDescriptionCheck.h"
#include "ParseErrorCheck.h"
#include "TestSupport.h"

using TestSupport::ProcessResult;

namespace
{

// Takes args by value so that the module's path can be put in front as argv[0], as a real command
// line would have it.
ProcessResult RunModule(std::vector<std::string> args)
{
  args.insert(args.begin(), FRAME_TEST_MODULE);
  return TestSupport::Run(args);
}

} // namespace

// --xml in first place wins over anything after it, even an unknown option, an extra positional or
// --help. Every case exits 0 with the exact file on standard output and nothing on standard error.
TEST(ModuleCommandLine, XmlAsFirstArgumentPrintsTheDescriptionUnchanged)
{
  const std::string xml = TestSupport::ReadFile(FRAME_TEST_MODULE_XML);
  for (const auto & args : std::vector<std::vector<std::string>>{
         { "--xml" }, { "--xml", "--no-such-option", "extra" }, { "--xml", "--help" } })
  {
    const ProcessResult r = RunModule(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, xml);
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(std::string(GetXMLModuleDescription()), xml);
}

// Each difference becomes a separate failure, so one run reports every mismatch between the XML
// and the table, not just the first.
TEST(ModuleCommandLine, DescriptionAgreesWithTheParameterTable)
{
  FrameTestModule::Values values;
  const auto              differences = TestSupport::CompareDescription(
                 GetXMLModuleDescription(), FrameTestModule::Texts(), FrameTestModule::Table(values));
  for (const auto & d : differences)
    ADD_FAILURE() << d;
}

// The rule is the help text, then " (default: X)". An empty help therefore starts with a space,
// and X is the parsed default, not the raw text: "10.0" for the double shows as "10". The expected
// texts follow the table's order.
TEST(ModuleCommandLine, HelpTextsFollowTheDefaultRule)
{
  FrameTestModule::Values        values;
  const auto                     table = FrameTestModule::Table(values);
  const std::vector<std::string> expected = {
    "Input file (default: None)", " (default: here)", "how many (default: 7)",
    "a float (default: 0.5)",     " (default: 10)",   "a switch (default: 0)",
  };
  ASSERT_EQ(table.size(), expected.size());
  for (size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(ModuleCommandLine::HelpText(table[i]), expected[i]) << table[i].name;
}

// The output is searched after SqueezeWhiteSpace, so each piece only has to occur somewhere in it.
// Typed options show their type, and switches such as --flag show none. The frame's own --echo,
// --xml and --processinformationaddress are listed beside the module's options.
TEST(ModuleCommandLine, HelpShowsTheMessageAndEveryArgument)
{
  // The required positional value is missing: help acts as soon as it is read.
  const ProcessResult r = RunModule({ "--help" });
  EXPECT_EQ(r.exitCode, 0);
  const std::string usage = TestSupport::SqueezeWhiteSpace(r.out);
  for (const char * piece :
       { "Description: Module used to test the command-line frame", "Author(s): Frame Team",
         "Acknowledgements: Thanks to the test suite", "--count <int> how many (default: 7)",
         "--ratio <float> a float (default: 0.5)", "--weight <double> (default: 10)",
         "--flag a switch (default: 0)", "--folder <std::string> (default: here)",
         "--echo Echo the command line arguments (default: 0)",
         "--xml Produce xml description of command line arguments (default: 0)",
         "--processinformationaddress <std::string> Address of a structure to store process "
         "information (progress, abort, etc.). (default: 0)",
         "<std::string> (required) Input file (default: None)" })
    EXPECT_NE(usage.find(piece), std::string::npos) << piece << "\n---\n" << r.out;
}

TEST(ModuleCommandLine, VersionIsPrinted)
{
  const ProcessResult r = RunModule({ "--version" });
  EXPECT_EQ(r.exitCode, 0);
  // The whole output is fixed: a blank line, the program path, two spaces, "version: 2.5", then a
  // blank line.
  EXPECT_EQ(r.out, std::string("\n") + FRAME_TEST_MODULE + "  version: 2.5\n\n");
}

// Echo lists the table's values in order, then the frame's three standard values, and the program
// still goes on to its work line. Omitted options hold their defaults, e.g. count 7 and weight 10.
TEST(ModuleCommandLine, EchoListsEveryValueWithDefaultsForTheOmittedOnes)
{
  const ProcessResult r = RunModule({ "in.csv", "--echo", "--ratio", "0.25" });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "Command Line Arguments\n"
                   "    inputFile: in.csv\n"
                   "    folder: here\n"
                   "    count: 7\n"
                   "    ratio: 0.25\n"
                   "    weight: 10\n"
                   "    flagState: 0\n"
                   "    echoSwitch: 1\n"
                   "    xmlSwitch: 0\n"
                   "    processInformationAddressString: 0\n"
                   "work: in.csv|here|7|0.25|10|0\n");
}

// Only a first --xml prints the description; later it merely sets xmlSwitch. Several edge cases
// must get through: an empty value, "-3" taken as a value, a --flag with no value, "a b" kept
// whole and "-in.csv" taken as the positional. ratio keeps its default 0.5.
TEST(ModuleCommandLine, LaterXmlOnlySetsTheSwitchAndValuesReachTheProgram)
{
  const ProcessResult r =
    RunModule({ "--echo", "--xml", "--processinformationaddress", "", "--count", "-3", "--flag",
                "--weight", "0.03", "--folder", "a b", "-in.csv" });
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.out.find("    xmlSwitch: 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("    processInformationAddressString: \n"), std::string::npos);
  EXPECT_NE(r.out.find("work: -in.csv|a b|-3|0.5|0.03|1\n"), std::string::npos) << r.out;
}

// Single-dash words such as "-platform" must be refused, and "-stylesheet" and "-hx" must not be
// read as -h.
TEST(ModuleCommandLine, ParseErrorsEndWithStatusOneAndNothingOnStandardOutput)
{
  const std::vector<std::vector<std::string>> cases = {
    {},                                           // required positional missing
    { "in.csv", "--unknown" },                    // matches nothing
    { "in.csv", "--count" },                      // value missing
    { "in.csv", "--count", "1.5" },               // not an int
    { "in.csv", "--ratio", "1e40" },              // out of float range
    { "in.csv", "--weight", "abc" },              // not a double
    { "in.csv", "second.csv" },                   // one positional too many
    { "in.csv", "--count", "1", "--count", "2" }, // given twice
    { "in.csv", "-platform", "offscreen" },       // meant for another parser
    { "in.csv", "-stylesheet", "a.qss" },         // holds an "h", but is no -h
    { "in.csv", "-hx" },
  };
  for (const auto & args : cases)
  {
    // Bracketed shows the failing argument list, because the loop alone would not tell which case
    // broke.
    EXPECT_TRUE(TestSupport::IsParseError(RunModule(args))) << TestSupport::Bracketed(args);
  }
}

// Two options with the same flag are a table error, found while Parse sets up rather than while it
// reads arguments. It still returns 1, writes nothing to out and reports on err.
TEST(ModuleCommandLine, SetUpErrorsAreReportedAndReturnOne)
{
  std::string first, second;
  using namespace ModuleCommandLine;
  const std::vector<Parameter> table = { Option("first", "same", &first, "a"),
                                         Option("second", "same", &second, "b") };
  const char *                 argv[] = { "module", "--same", "x" };
  StandardValues               standard;
  std::ostringstream           out, err;
  ModuleTexts                  texts;
  EXPECT_EQ(Parse(3, const_cast<char * const *>(argv), texts, table, standard, out, err), 1);
  EXPECT_EQ(out.str(), "");
  // rfind with position 0 can only match at the start, so comparing with 0 checks that err begins
  // with the message.
  EXPECT_EQ(
    err.str().rfind("error: Argument with same flag/name already exists! for arg Argument: ", 0),
    0u)
    << err.str();
}

TEST(ModuleCommandLine, ParseInProcessSetsDefaultsThenValues)
{
  FrameTestModule::Values values;
  // Parse assigns every default before it reads the arguments, so a value the caller set
  // beforehand (99 here) ends up as the default 7.
  values.count = 99; // overwritten by the default before parsing
  const char *                      argv[] = { "module", "table.csv", "--ratio", "0.125" };
  ModuleCommandLine::StandardValues standard;
  std::ostringstream                out, err;
  EXPECT_EQ(ModuleCommandLine::Parse(4, const_cast<char * const *>(argv), FrameTestModule::Texts(),
                                     FrameTestModule::Table(values), standard, out, err),
            ModuleCommandLine::Continue);
  EXPECT_EQ(values.inputFile, "table.csv");
  EXPECT_EQ(values.count, 7);
  EXPECT_FLOAT_EQ(values.ratio, 0.125f);
  EXPECT_DOUBLE_EQ(values.weight, 10.0);
  // The standard values get defaults too: the address string is "0" when the option is absent.
  EXPECT_EQ(standard.processInformationAddressString, "0");
  EXPECT_EQ(out.str(), "");
}

// ParseWithoutExit returns the status the parser would exit with: Continue on success, 0 after
// help or version, 1 on errors. With argc 0 and no program name it also gives 1.
TEST(ModuleCommandLine, ParseWithoutExitReturnsWhatTheParserWouldExitWith)
{
  struct Case
  {
    std::vector<const char *> args;
    int                       status;
  };
  const std::vector<Case> cases = {
    { { "module", "in.csv" }, ModuleCommandLine::Continue },
    { { "module", "--help" }, 0 },
    { { "module", "--version" }, 0 },
    { { "module", "in.csv", "--count", "x" }, 1 },
    { { "module" }, 1 },
    { {}, 1 }, // not even a program name
  };
  for (const Case & c : cases)
  {
    FrameTestModule::Values           values;
    ModuleCommandLine::StandardValues standard;
    std::ostringstream                out, err;
    // Usage goes to the real standard output, not to out, so it is captured here to keep the test
    // log clean.
    testing::internal::CaptureStdout(); // the parser prints usage itself
    const int status = ModuleCommandLine::ParseWithoutExit(
      static_cast<int>(c.args.size()), const_cast<char * const *>(c.args.data()),
      FrameTestModule::Texts(), FrameTestModule::Table(values), standard, out, err);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, c.status) << (c.args.size() > 1 ? c.args[1] : "(none)");
  }
}
