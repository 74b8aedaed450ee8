// The wizard's command line, run as a child process without any display:
// everything here must be settled before the application object exists.

#include <gtest/gtest.h>

#include "ModuleDescription.h"
#include "ModuleDescriptionCheck.h"
#include "ParseErrorCheck.h"
#include "Quarrystat_WizardEntry.h"
#include "TestSupport.h"

using TestSupport::Bracketed;
using TestSupport::ProcessResult;

namespace
{

// Both macros must expand to string literals, as they are joined to the literal after them at
// compile time.
const std::string Program = SUITE_PROGRAM_DIR "/Quarrystat_Wizard";
const std::string XmlFile =
  SUITE_SOURCE_DIR "/Applications/Quarrystat_Wizard/Quarrystat_Wizard.xml";

// No display at all: a run that reached the application object would abort.
ProcessResult RunWithoutDisplay(std::vector<std::string> args)
{
  args.insert(args.begin(), Program);
  TestSupport::ProcessOptions options;
  // With both display variables gone and the xcb platform named, the toolkit has no display to
  // open, whatever session runs the tests.
  options.unsetEnvironment = { "DISPLAY", "WAYLAND_DISPLAY" };
  options.setEnvironment = { { "QT_QPA_PLATFORM", "xcb" } };
  // Bounds each run so a child that does not exit cannot stall the suite.
  options.timeoutSeconds = 30;
  return TestSupport::Run(args, options);
}

} // namespace

TEST(QuarrystatWizardCommandLine, XmlFirstPrintsTheDescriptionByteForByte)
{
  const std::string xml = TestSupport::ReadFile(XmlFile);
  // In the second case --xml comes first and the stray option after it, so the description is
  // still printed with status 0 and an empty error stream.
  for (const auto & args : std::vector<std::vector<std::string>>{
         { "--xml" }, { "--xml", "--csvFile", "t.csv", "--no-such-option" } })
  {
    const ProcessResult r = RunWithoutDisplay(args);
    EXPECT_EQ(r.exitCode, 0) << Bracketed(args) << r.err;
    EXPECT_EQ(r.out, xml) << Bracketed(args);
    EXPECT_EQ(r.err, "") << Bracketed(args);
  }
}

TEST(QuarrystatWizardCommandLine, ModuleDescriptionHasItsElementsInOrder)
{
  // Built in this process from the same function the program prints, so no child is needed.
  const TestSupport::XmlElement root = TestSupport::ParseXml(GetXMLModuleDescription());
  EXPECT_EQ(root.name, "executable");
  std::vector<std::string> order;
  for (const auto & child : root.children)
    order.push_back(child.name);
  // The whole list is compared, so a missing, extra or moved element fails.
  EXPECT_EQ(order, (std::vector<std::string>{ "category", "title", "description", "version",
                                              "documentation-url", "license", "contributor",
                                              "parameters" }));
  EXPECT_EQ(root.ChildText("category"), "Statistics");
  EXPECT_EQ(root.ChildText("title"), "Quarrystat_Wizard");
  EXPECT_EQ(root.ChildText("version"), "0.0.1.$Revision: 1.8 $(alpha)");
  EXPECT_EQ(root.ChildText("license"), "");
  EXPECT_NE(root.ChildText("documentation-url").find("README"), std::string::npos);
  EXPECT_NE(root.ChildText("contributor"), "");

  const std::string description = root.ChildText("description");
  // A position of 0 means the description begins with this sentence.
  EXPECT_EQ(description.find("Quarrystat offers statistical shape analysis based on a parametric "
                             "boundary description (ORBEL) as the point-based model computing "
                             "method."),
            0u);
  const std::string ending =
    "Quarrystat_Wizard allows you to run Quarrystat with no need to write a "
    "command line. But you can still specify --csvFile "
    "/path-to_your_file/infile";
  // Guards the subtraction below: a shorter description would give substr a start past its end,
  // and substr throws std::out_of_range then.
  ASSERT_GE(description.size(), ending.size());
  EXPECT_EQ(description.substr(description.size() - ending.size()), ending);
  EXPECT_EQ(description.find('\n'), std::string::npos) << "one paragraph, as the help shows it";

  const TestSupport::XmlElement * parameters = root.Child("parameters");
  ASSERT_NE(parameters, nullptr);
  // The label and the file element; the file element must be the second child.
  ASSERT_EQ(parameters->children.size(), 2u);
  EXPECT_EQ(parameters->ChildText("label"), "Input file");
  const TestSupport::XmlElement & file = parameters->children[1];
  EXPECT_EQ(file.name, "file");
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto & child : file.children)
    fields.emplace_back(child.name, TestSupport::Trim(child.text));
  // Values are trimmed, so only their text and order count, not the layout of the XML.
  EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{ { "name", "infile" },
                                                                       { "longflag", "--csvFile" },
                                                                       { "channel", "input" },
                                                                       { "default", "nofile" } }));
}

TEST(QuarrystatWizardCommandLine, DescriptionAgreesWithTheParameterTable)
{
  Quarrystat_WizardEntry::Values values;
  // Each difference is its own failure; an empty list passes.
  for (const auto & difference :
       TestSupport::CompareDescription(GetXMLModuleDescription(), Quarrystat_WizardEntry::Texts(),
                                       Quarrystat_WizardEntry::Table(values)))
    ADD_FAILURE() << difference;
}

TEST(QuarrystatWizardCommandLine, HelpShowsTheTextsAndTheOptionWithoutAcknowledgements)
{
  Quarrystat_WizardEntry::Values values;
  const auto                     table = Quarrystat_WizardEntry::Table(values);
  // The table has only the csvFile row, and its help is its default alone, leading blank included.
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(ModuleCommandLine::HelpText(table[0]), " (default: nofile)");

  const ProcessResult r = RunWithoutDisplay({ "--help" });
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Squeezing blanks lets the pieces match however the usage wraps or aligns its columns.
  const std::string usage = TestSupport::SqueezeWhiteSpace(r.out);
  // The last piece spans the end of the description and the author line, so it also checks that
  // one follows the other.
  for (const char * piece :
       { "--csvFile <std::string> (default: nofile)",
         "--echo Echo the command line arguments (default: 0)",
         "--xml Produce xml description of command line arguments (default: 0)",
         "--processinformationaddress <std::string>",
         "Description: Quarrystat offers statistical shape analysis",
         "--csvFile /path-to_your_file/infile Author(s): Shape Analysis Suite Team" })
    EXPECT_NE(usage.find(piece), std::string::npos) << piece << "\n---\n" << r.out;
  EXPECT_EQ(r.out.find("Acknowledgements"), std::string::npos) << r.out;
}

TEST(QuarrystatWizardCommandLine, VersionIsPrinted)
{
  const ProcessResult r = RunWithoutDisplay({ "--version" });
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The path exactly as passed, two blanks, and an empty line before and after.
  EXPECT_EQ(r.out, "\n" + Program + "  version: 0.0.1.$Revision: 1.8 $(alpha)\n\n");
}

TEST(QuarrystatWizardCommandLine, ParseErrorsEndWithStatusOneAndNothingOnStandardOutput)
{
  const std::vector<std::vector<std::string>> cases = {
    { "-platform", "offscreen" },                   // meant for the toolkit
    { "--csvFile" },                                // value missing
    { "table.csv" },                                // no positional value exists
    { "--csvFile", "a.csv", "--csvFile", "b.csv" }, // given twice
    { "--csvFile=a.csv" },                          // not the parser's form
  };
  for (const auto & args : cases)
  {
    EXPECT_TRUE(TestSupport::IsParseError(RunWithoutDisplay(args))) << Bracketed(args);
  }
}

TEST(QuarrystatWizardCommandLine, EchoListingIsCompleteBeforeTheApplicationStarts)
{
  // Without a display the toolkit gives up as the application object is
  // made; the listing must be out by then.
  TestSupport::TemporaryDirectory scratch; // for a core file, if one is written
  TestSupport::ProcessOptions     options;
  options.workingDirectory = scratch.Path();
  options.unsetEnvironment = { "DISPLAY", "WAYLAND_DISPLAY" };
  options.setEnvironment = { { "QT_QPA_PLATFORM", "xcb" } };
  // A value with a blank and an empty address: the listing shows the blank kept in one argument
  // and nothing after "processInformationAddressString: ".
  const ProcessResult r = TestSupport::Run(
    { Program, "--echo", "--csvFile", "my table.csv", "--processinformationaddress", "" }, options);
  // Either a signal or a nonzero status counts as the toolkit giving up.
  EXPECT_TRUE(r.signal != 0 || r.exitCode != 0) << "the application should not have started";
  // The whole output is compared: the listing was flushed in full before the abort and nothing
  // else was printed.
  EXPECT_EQ(r.out, "Command Line Arguments\n"
                   "    infile: my table.csv\n"
                   "    echoSwitch: 1\n"
                   "    xmlSwitch: 0\n"
                   "    processInformationAddressString: \n");
}
