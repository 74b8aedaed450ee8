// The evaluation tool: its command line, the mesh list, the Meta mesh
// files, the progress on standard output and the report.

#include "MatchgaugeShapeList.h"
#include "MatchgaugeTestMeshes.h"
#include "MetaMeshWriter.h"
#include "SyntheticPopulation.h"
#include "TestSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// SUITE_PROGRAM_DIR comes from the build. Run passes this path as argv[0], so the usage text names
// it.
const std::string Program = SUITE_PROGRAM_DIR "/Matchgauge";

// This text follows the program name in the usage message, hence the leading space.
const std::string Usage = " MeshListFile OutputFile [-gen] [-spec] [-uniform]\n"
                          "\n"
                          "MeshListFile: List of shapes in the population\n"
                          "OutputFile: Where to store the evaluation results\n"
                          "-gen: Compute generalization\n"
                          "-spec: Compute specificity\n"
                          "-uniform: Use uniform distribution for random numbers (default is Gaussian)\n"
                          "\n";

// Six unit vectors along the axes: centroid 0, every point one unit away.
const std::vector<double> Mode = { 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 1, 0, 0, -1 };
// Its centroid is (0, 1, 2/3): over the six points, x sums to 0, y to 6 and z to 4.
const std::vector<double> Base = { 3, 0, 1, 0, 5, -2, -4, 1, 0, 2, -3, 4, 1, 1, -1, -2, 2, 2 };

// Base + α·Mode, shifted: every coordinate exact in single precision.
TriangleSurface
OneModeShape(double alpha, double shift)
{
  // Two triangles, {0, 2, 4} and {1, 3, 5}, span the six points so that the written file has
  // cells.
  TriangleSurface shape{ Base, { { 0, 2, 4 }, { 1, 3, 5 } } };
  for (std::size_t i = 0; i < shape.coordinates.size(); ++i)
  {
    // The shift moves x, y and z alike. Mode sums to zero, so after centring, shapes with α₁ and
    // α₂ differ by |α₁ − α₂| at every point.
    shape.coordinates[i] += alpha * Mode[i] + shift;
  }
  return shape;
}

class MatchgaugeTool : public ::testing::Test
{
protected:
  // Each test gets a fresh temporary folder for its meshes, lists and reports.
  TestSupport::TemporaryDirectory folder{ "matchgauge-tool" };

  std::string
  Path(const std::string & name) const
  {
    return folder / name;
  }

  // Writes the shapes as Meta mesh files and a list of them; returns the
  // list's path.
  std::string
  WritePopulation(const std::vector<TriangleSurface> & shapes, const std::string & listName = "list.txt")
  {
    // The list holds one path per line, each ending in a line feed, in the order of the shapes.
    std::string list;
    for (std::size_t s = 0; s < shapes.size(); ++s)
    {
      // Files are named shape0.meta, shape1.meta and so on;
      // AShapeListedTwiceGivesTheSameReportInEveryOrder builds its lists from these names.
      const std::string path = Path("shape" + std::to_string(s) + ".meta");
      EXPECT_TRUE(WriteMetaMesh(path, shapes[s]));
      list += path + "\n";
    }
    TestSupport::WriteFile(Path(listName), list);
    return Path(listName);
  }

  TestSupport::ProcessResult
  Run(const std::vector<std::string> & arguments, const TestSupport::ProcessOptions & options = {}) const
  {
    // argv[0] is the full program path, which the usage message repeats.
    std::vector<std::string> argv = { Program };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TestSupport::Run(argv, options);
  }

  // Runs with its memory bounded, so that a file read without end fails
  // fast: its address space is limited to 1 GiB, but under AddressSanitizer,
  // which reserves terabytes of address space, the sanitizer's own limits on
  // a single allocation and on resident memory take the place of that limit.
  // `input`, when given, is a shell command whose output is piped into the
  // program's standard input.
  TestSupport::ProcessResult
  RunInBoundedMemory(const std::vector<std::string> & arguments, const std::string & input = "") const
  {
    TestSupport::ProcessOptions options;
    // Twenty seconds bound a run that would otherwise wait or loop.
    options.timeoutSeconds = 20;
    options.workingDirectory = folder.Path();
#if defined(__SANITIZE_ADDRESS__)
    const char * inherited = std::getenv("ASAN_OPTIONS");
    // Keeps any inherited sanitizer options and appends the two limits to them.
    options.setEnvironment["ASAN_OPTIONS"] =
      std::string(inherited ? inherited : "") + ":max_allocation_size_mb=1024:hard_rss_limit_mb=2048";
    const std::string limit;
#else
    // ulimit -v counts KiB, so 1048576 KiB is 1 GiB of address space, for the shell and for the
    // program it runs.
    const std::string limit = "ulimit -v 1048576 && ";
#endif
    // sh -c takes the argument after the command as $0, so "$0" is the program and "$@" its
    // arguments. exec makes the program's status or signal the result, and in a pipeline the shell
    // reports the last command's status, which is again the program's.
    const std::string        run = input.empty() ? "exec \"$0\" \"$@\"" : input + " | \"$0\" \"$@\"";
    std::vector<std::string> argv = { "/bin/sh", "-c", limit + run, Program };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TestSupport::Run(argv, options);
  }

  // Runs a shell command line in the temporary folder, with the program as
  // $0 and the given arguments as $1, $2, …
  TestSupport::ProcessResult
  RunInShell(const char * shell, const std::string & command, const std::vector<std::string> & arguments) const
  {
    TestSupport::ProcessOptions options;
    options.timeoutSeconds = 20;
    options.workingDirectory = folder.Path();
    // As in RunInBoundedMemory, Program becomes $0 and the arguments become $1 onward.
    std::vector<std::string> argv = { shell, "-c", command, Program };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return TestSupport::Run(argv, options);
  }

  // Runs in the temporary folder, for relative paths.
  TestSupport::ProcessResult
  RunInFolder(const std::vector<std::string> & arguments) const
  {
    TestSupport::ProcessOptions options;
    // Relative list, mesh and report paths resolve in the temporary folder.
    options.workingDirectory = folder.Path();
    return Run(arguments, options);
  }
};

} // namespace

TEST_F(MatchgaugeTool, PrintsItsUsageWithoutTwoArguments)
{
  // Neither no argument nor a single one is enough. Each ends with exit status 255, the usage on
  // standard output and nothing on standard error.
  for (const std::vector<std::string> & arguments : { std::vector<std::string>{}, { "list.txt" } })
  {
    const auto result = Run(arguments);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.out, "Usage: " + Program + Usage);
    EXPECT_EQ(result.err, "");
  }
  // The usage names the program as it was called.
  TestSupport::ProcessOptions onPath;
  // Found through PATH, the program gets the bare name as argv[0], and the usage repeats that name
  // instead of a full path.
  onPath.setEnvironment["PATH"] = SUITE_PROGRAM_DIR;
  const auto result = TestSupport::Run({ "Matchgauge" }, onPath);
  EXPECT_EQ(result.out, "Usage: Matchgauge" + Usage);
}

TEST_F(MatchgaugeTool, StopsWithItsReasonWhenTheListCannotBeRead)
{
  // A plain file, so that "file/list.txt" puts a path beneath a file.
  TestSupport::WriteFile(Path("file"), "");
  // /dev/zero is a character device. /proc/self/status reports size 0 yet yields text.
  // /proc/self/mem fails when read. "-gen" in the first position is taken as the list's path.
  const struct
  {
    std::string list;
    std::string input; // a shell command piped into standard input
    std::string reason;
  } cases[] = {
    { "missing.txt", "", "no such file" },
    { "file/list.txt", "", "no such file" },
    { folder.Path(), "", "a folder, not a file" },
    { "-gen", "", "no such file" }, // the paths always come first
    { "/dev/zero", "", "neither a regular file nor a pipe" },
    { "/proc/self/status", "", "the file holds more than its size" },
    { "/proc/self/mem", "", "the file cannot be read" }, // an error, not the end of the list
    // Streams without end, or with a line no path could fill.
    { "/dev/stdin", "cat /dev/zero", "line 1 is longer than 4096 bytes" },
    { "/dev/stdin", "yes shape.meta", "the stream holds more than 64 MiB" },
    { "/dev/stdin", "printf 'a.meta\\n%4097s\\n' x", "line 2 is longer than 4096 bytes" },
  };
  // printf pads x to 4097 characters on the second line, one past the 4096-byte limit. yes repeats
  // a short line without end, so only the 64 MiB total stops it.
  for (const auto & c : cases)
  {
    // The memory bound turns an unbounded read into a quick failure instead of exhausting the
    // machine.
    const auto result = RunInBoundedMemory({ c.list, "report.txt", "-gen", "-spec" }, c.input);
    // A signal of 0 means the program ended by itself and was not killed by the limit or the
    // timeout.
    EXPECT_EQ(result.signal, 0) << c.list << " " << c.input;
    EXPECT_EQ(result.exitCode, 255) << c.list << " " << c.input;
    EXPECT_EQ(result.err, "Unable to open shape list \"" + c.list + "\"!\n  " + c.reason + "\n");
    EXPECT_EQ(result.out, "");
    // A list that cannot be read leaves no report file behind.
    EXPECT_FALSE(TestSupport::FileExists(Path("report.txt")));
  }
}

TEST_F(MatchgaugeTool, ReadsAListFromAPipeOrAFifoToItsEnd)
{
  // These are the same two shapes as in ReportsTwoShapesExactly. Each leave-one-out model has a
  // single shape, so only the row for 0 modes appears.
  const std::string list = WritePopulation({ OneModeShape(1, 10), OneModeShape(3, -1) });
  const std::string sections = "\n\nGeneralization: \n0 2 0\n";
  // A named pipe in the folder; some cases fill it from a background writer.
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  // The list arrives through a pipe on /dev/stdin, through a bash process substitution (a /dev/fd
  // path, hence the empty title path), or through a FIFO. The FIFO's writer starts first, starts
  // after a delay, or pauses mid-line, and each time the list must be read to its end rather than
  // stopped at the first short read.
  const struct
  {
    const char * shell;
    std::string  command;
    std::string  listPath; // as the report's title gives it; "" for a descriptor's
  } cases[] = {
    { "/bin/sh", "cat list.txt | \"$0\" /dev/stdin report.txt -gen", "/dev/stdin" },
    { "/bin/bash", "exec \"$0\" <(cat list.txt) report.txt -gen", "" },
    { "/bin/sh", "cat list.txt > fifo & exec \"$0\" fifo report.txt -gen", "fifo" },
    // A writer that comes late, and one that pauses within a line.
    { "/bin/sh", "(sleep 0.3; cat list.txt > fifo) & exec \"$0\" fifo report.txt -gen", "fifo" },
    { "/bin/sh", "(head -c 20 list.txt; sleep 0.3; tail -c +21 list.txt) | \"$0\" /dev/stdin report.txt -gen",
      "/dev/stdin" },
  };
  for (const auto & c : cases)
  {
    std::filesystem::remove(Path("report.txt"));
    const auto result = RunInShell(c.shell, c.command, {});
    EXPECT_EQ(result.exitCode, 0) << c.command << "\n" << result.err;
    EXPECT_EQ(result.err, "") << c.command;
    // Expects two centroid lines and one generalisation progress line.
    EXPECT_EQ(TestSupport::SplitLines(result.out).size(), 3u) << c.command << "\n" << result.out;
    const std::string report = TestSupport::ReadFile(Path("report.txt"));
    const std::string title = "Correspondence evaluation for: " + c.listPath;
    // With an empty listPath, only the title's fixed part is compared.
    EXPECT_EQ(report.substr(0, title.size()), title) << c.command;
    // Everything from the title's line end onward must match.
    EXPECT_EQ(report.substr(report.find('\n')), sections) << c.command;
  }
}

TEST(MatchgaugeMeshList, SkipsEmptyLinesAndCommentsOnly)
{
  struct Case
  {
    const char *             name;
    std::string              text;
    std::vector<std::string> paths;
  };
  // Only a '#' in the first column starts a comment, and only an empty line is skipped. Blanks,
  // tabs and carriage returns stay part of a path.
  const std::vector<Case> cases = {
    { "comments and empty lines", "# shapes\na.meta\n\n#b.meta\nc.meta\n", { "a.meta", "c.meta" } },
    { "# only in the first column", " #a.meta\nb.meta #1\n", { " #a.meta", "b.meta #1" } },
    { "last line without a line end", "a.meta\nb.meta", { "a.meta", "b.meta" } },
    { "blanks are a path", "a.meta\n  \n\t\n", { "a.meta", "  ", "\t" } },
    { "carriage returns stay", "a.meta\r\nb.meta\r\n", { "a.meta\r", "b.meta\r" } },
    { "nothing but comments", "#\n\n#\n", {} },
    { "empty file", "", {} },
  };
  const TestSupport::TemporaryDirectory folder("matchgauge-list");
  for (const Case & c : cases)
  {
    TestSupport::WriteFile(folder / "list.txt", c.text);
    std::vector<std::string> paths;
    // An empty returned string means the list was read.
    EXPECT_EQ(ReadMeshList(folder / "list.txt", paths), "") << c.name;
    EXPECT_EQ(paths, c.paths) << c.name;
  }
}

TEST_F(MatchgaugeTool, OptionsAreTakenFromTheThirdArgumentInAnyOrderAndOtherWordsAreNamed)
{
  // With one shape, specificity gives its 0-mode row, while generalisation gives its heading only,
  // since no shape is left to model another.
  const std::string list = WritePopulation({ OneModeShape(0, 0) });
  const std::string title = "Correspondence evaluation for: " + list + "\n\n";
  const std::string noEvaluation = "Warning: neither -gen nor -spec is given, so the report holds no evaluation\n";
  struct Case
  {
    std::vector<std::string> options;
    std::string              sections;
    std::string              warnings;
  };
  // Options are matched exactly and case-sensitively, and a repeated option counts once. -uniform
  // adds no section. Every other word, the empty one included, draws a warning on standard error.
  const std::vector<Case> cases = {
    { {}, "", noEvaluation },
    { { "-uniform" }, "", noEvaluation },
    { { "-gen" }, "Generalization: \n", "" },
    { { "-spec" }, "Specificity: \n0 0 0\n", "" },
    { { "-spec", "-gen", "-spec" }, "Generalization: \nSpecificity: \n0 0 0\n", "" },
    { { "-uniform", "-spec" }, "Specificity: \n0 0 0\n", "" },
    { { "--gen", "-spec", "" },
      "Specificity: \n0 0 0\n",
      "Warning: argument \"--gen\" is not known and is ignored\n"
      "Warning: argument \"\" is not known and is ignored\n" },
    { { "-GEN", "gen", "-spec ", "-Spec", "-x" },
      "",
      "Warning: argument \"-GEN\" is not known and is ignored\n"
      "Warning: argument \"gen\" is not known and is ignored\n"
      "Warning: argument \"-spec \" is not known and is ignored\n"
      "Warning: argument \"-Spec\" is not known and is ignored\n"
      "Warning: argument \"-x\" is not known and is ignored\n" +
        noEvaluation },
  };
  for (const Case & c : cases)
  {
    std::vector<std::string> arguments = { list, Path("report.txt") };
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const auto result = Run(arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, c.warnings);
    // No warning reaches standard output.
    EXPECT_EQ(result.out.find("Warning"), std::string::npos) << result.out;
    // The streamed option count only labels a failing case.
    EXPECT_EQ(TestSupport::ReadFile(Path("report.txt")), title + c.sections) << c.options.size();
  }
}

TEST_F(MatchgaugeTool, AnEmptyListGivesTheHeadingsOnly)
{
  // The list holds only a comment and an empty line, so it has no paths.
  TestSupport::WriteFile(Path("list.txt"), "# no shapes yet\n\n");
  const auto result = Run({ Path("list.txt"), Path("report.txt"), "-gen", "-spec" });
  EXPECT_EQ(result.exitCode, 0);
  // No mesh is read, so no centroid or progress line is printed.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(TestSupport::ReadFile(Path("report.txt")),
            "Correspondence evaluation for: " + Path("list.txt") + "\n\nGeneralization: \nSpecificity: \n");
}

TEST_F(MatchgaugeTool, ReportsTwoShapesExactly)
{
  // Radius 1 and radius 3 about their centroids: 2 apart at every point; their
  // mean is 1 away from both.
  const std::string list = WritePopulation({ OneModeShape(1, 10), OneModeShape(3, -1) });
  // Although -spec comes before -gen, generalisation still comes first in both the progress lines
  // and the report.
  const auto        result = RunInFolder({ list, "report.txt", "-spec", "-gen" });
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "");

  const std::vector<std::string> out = TestSupport::SplitLines(result.out);
  ASSERT_EQ(out.size(), 5u) << result.out;
  // Base's centroid (0, 1, 2/3) shifted by 10 gives 10 11 10.6667, and shifted by −1 gives −1 0
  // −0.333333.
  EXPECT_EQ(out[0], "10 11 10.6667"); // the centroid of the shape as read
  EXPECT_EQ(out[1], "-1 0 -0.333333");
  // With two shapes, each leave-one-out model is one shape without a mode, so generalisation runs
  // only with 0 parameters. Specificity runs with 0 and with 1.
  EXPECT_EQ(out[2], "Starting generalization computation with 0 shape parameters... Finished.");
  EXPECT_EQ(out[3], "Starting specificity computation with 0 shape parameters... Finished.");
  EXPECT_EQ(out[4], "Starting specificity computation with 1 shape parameters... Finished.");

  const std::vector<std::string> report = TestSupport::SplitLines(TestSupport::ReadFile(Path("report.txt")));
  ASSERT_EQ(report.size(), 7u);
  EXPECT_EQ(report[0], "Correspondence evaluation for: " + list);
  EXPECT_EQ(report[1], "");
  EXPECT_EQ(report[2], "Generalization: ");
  // With 0 modes, each left-out shape is 2 from the other: the mean is 2 and the spread 0.
  EXPECT_EQ(report[3], "0 2 0");
  EXPECT_EQ(report[4], "Specificity: ");
  // The mean shape lies 1 from both shapes.
  EXPECT_EQ(report[5], "0 1 0");
  // A random instance along the one mode: never nearer than 0, and 2 at
  // most beyond its farther end for these draws' scale.
  const std::vector<double> random = Numbers(report[6]);
  ASSERT_EQ(random.size(), 3u) << report[6];
  // The first value is the mode count.
  EXPECT_EQ(random[0], 1);
  EXPECT_GT(random[1], 0);
  EXPECT_LT(random[1], 1);
  EXPECT_GT(random[2], 0);
}

TEST_F(MatchgaugeTool, ReportsTheLeaveOneOutErrorsOfAOneModePopulation)
{
  // α = 0, 1, 5: each shape is |α_o − mean of the others| = 3, 1.5, 4.5 from
  // the mean of the others, and one mode reconstructs it exactly.
  const std::string list = WritePopulation({ OneModeShape(0, 1), OneModeShape(1, 2), OneModeShape(5, 3) });
  const auto        result = Run({ list, Path("report.txt"), "-gen" });
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> report = TestSupport::SplitLines(TestSupport::ReadFile(Path("report.txt")));
  ASSERT_EQ(report.size(), 5u);
  // The errors 3, 1.5 and 4.5 have mean 3. Their sample standard deviation, 1.5, divided by √3
  // gives the third value, 0.866025.
  EXPECT_EQ(report[3], "0 3 0.866025");
  const std::vector<double> exact = Numbers(report[4]);
  ASSERT_EQ(exact.size(), 3u);
  // With one mode every shape is reconstructed, so the mean and spread vanish up to rounding;
  // hence the 1e−9 tolerance.
  EXPECT_EQ(exact[0], 1);
  EXPECT_LT(std::abs(exact[1]), 1e-9);
  EXPECT_LT(std::abs(exact[2]), 1e-9);
}

TEST_F(MatchgaugeTool, CoordinatesAreTakenAsStoredWhateverTheElementSpacing)
{
  // The points (3, 4, 5) and (1, 2, 3) are listed out of number order. Applying ElementSpacing 2 3
  // 4 would move their centroid.
  TestSupport::WriteFile(Path("spaced.meta"),
                         MetaHeader("ElementSpacing = 2 3 4\n") + "NPoints = 2\nPoints = \n1 3 4 5 \n0 1 2 3 \n");
  TestSupport::WriteFile(Path("list.txt"), Path("spaced.meta"));
  const auto result = Run({ Path("list.txt"), Path("report.txt") });
  EXPECT_EQ(result.exitCode, 0);
  // With neither -gen nor -spec, only the centroid (2, 3, 4) is printed.
  EXPECT_EQ(result.out, "2 3 4\n");
}

TEST_F(MatchgaugeTool, AMeshWithCarriageReturnsIsReadAsMetaIOReadsIt)
{
  TestSupport::WriteFile(Path("windows.meta"),
                         WithCarriageReturns(MetaHeader() + "NPoints = 2\nPoints = \n0 1 2 3 \n1 3 4 5 \n"));
  TestSupport::WriteFile(Path("list.txt"), Path("windows.meta"));
  const auto result = Run({ Path("list.txt"), Path("report.txt"), "-spec" });
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The first output line is the centroid of (1, 2, 3) and (3, 4, 5).
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "2 3 4");
}

TEST_F(MatchgaugeTool, AMeshThatCannotBeUsedStopsTheComputationsBeforeTheReport)
{
  const std::string header = MetaHeader();
  // Three points numbered 0 to 2; most cases put this reference mesh first.
  const std::string good = header + "NPoints = 3\nPoints = \n0 1 0 0 \n1 0 1 0 \n2 0 0 1 \n";
  struct Case
  {
    const char * name;
    std::string  first; // "" for no file
    std::string  second;
    std::string  unusable; // the mesh reported, "" when the computations run
    std::string  reason;
  };
  // "/" is no mesh text, so it marks the case that makes b.meta a folder.
  const std::string       folderMesh = "/"; // b.meta is made a folder
  const std::string       notMeta = "no header line \"Key = Value\" where one is expected; a Meta mesh is expected, "
                                    "with a text header such as \"ObjectType = Mesh\"";
  // b.meta may have more points than a.meta but not fewer, and its point numbers must be exactly 0
  // to n−1, each once.
  const std::vector<Case> cases = {
    { "missing file", good, "", "b.meta", "no such file" },
    { "a folder", good, folderMesh, "b.meta", "a folder, not a file" },
    { "not a Meta file", good, "points: 3\n", "b.meta", notMeta },
    { "a legacy VTK file", good, "# vtk DataFile Version 4.2\nsurface\nASCII\nDATASET POLYDATA\nPOINTS 0 float\n",
      "b.meta", notMeta },
    { "fewer points than the first", good, header + "NPoints = 2\nPoints = \n0 1 0 0 \n1 0 1 0 \n", "b.meta",
      "2 points, fewer than the 3 of the first mesh \"a.meta\"" },
    { "first mesh without points", header + "NPoints = 0\nPoints = \n", good, "a.meta", "no points" },
    { "points numbered from 1", good, header + "NPoints = 3\nPoints = \n1 1 0 0 \n2 0 1 0 \n3 0 0 1 \n", "b.meta",
      "points numbered 3, outside 0 … 2" },
    { "a negative point number", good, header + "NPoints = 3\nPoints = \n0 1 0 0 \n-1 0 1 0 \n2 0 0 1 \n", "b.meta",
      "points numbered -1, outside 0 … 2" },
    { "a point number twice", good, header + "NPoints = 3\nPoints = \n0 1 0 0 \n2 0 1 0 \n0 0 0 1 \n", "b.meta",
      "two points numbered 0" },
    { "cells announced but missing", good, good.substr(0, good.find("NCellTypes")) + good.substr(good.find("PointDim")),
      "b.meta", "\"CellType = \" expected" },
    { "more points than the first", good, header + "NPoints = 4\nPoints = \n0 1 0 0 \n1 0 1 0 \n2 0 0 1 \n3 1 1 1 \n",
      "", "" },
  };
  for (const Case & c : cases)
  {
    std::filesystem::remove_all(Path("b.meta"));
    TestSupport::WriteFile(Path("a.meta"), c.first);
    if (c.second == folderMesh)
    {
      std::filesystem::create_directory(Path("b.meta"));
    }
    else if (!c.second.empty())
    {
      TestSupport::WriteFile(Path("b.meta"), c.second);
    }
    TestSupport::WriteFile(Path("list.txt"), "a.meta\nb.meta\n");
    for (const char * option : { "-gen", "-spec" })
    {
      // A report from an earlier run, which a failing run must leave as it is.
      TestSupport::WriteFile(Path("report.txt"), "earlier report\n");
      const auto result = RunInFolder({ "list.txt", "report.txt", option });
      // Both meshes are read (and their centroids printed) before anything
      // else, and nothing else is printed: MetaIO has not been given a file
      // it would complain about on standard output.
      const std::vector<std::string> out = TestSupport::SplitLines(result.out);
      // Two progress lines are expected for -spec (0 and 1 parameters), one for -gen, and none
      // when a mesh is refused.
      const std::size_t              computations = c.unusable.empty() ? (option[1] == 's' ? 2 : 1) : 0;
      ASSERT_EQ(out.size(), 2 + computations) << c.name << "\n" << result.out;
      EXPECT_EQ(Numbers(out[0]).size(), 3u) << c.name << "\n" << result.out;
      EXPECT_EQ(Numbers(out[1]).size(), 3u) << c.name << "\n" << result.out;
      if (c.unusable.empty())
      {
        EXPECT_EQ(result.exitCode, 0) << c.name << option << "\n" << result.err;
        continue;
      }
      EXPECT_EQ(result.exitCode, 255) << c.name << option;
      EXPECT_EQ(result.err, "Unable to read mesh \"" + c.unusable + "\"!\n  " + c.reason + "\n") << c.name << option;
      EXPECT_EQ(TestSupport::ReadFile(Path("report.txt")), "earlier report\n") << c.name << option;
    }
    // Without a computation the meshes are only read.
    const auto result = RunInFolder({ "list.txt", "report.txt" });
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(TestSupport::ReadFile(Path("report.txt")), "Correspondence evaluation for: list.txt\n\n") << c.name;
  }
}

TEST_F(MatchgaugeTool, AnEndlessOrSpecialMeshIsRefusedInBoundedMemory)
{
  // A FIFO with no writer, so a reader that opened it would wait for one.
  ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
  for (const std::string & mesh : { std::string("/dev/zero"), Path("pipe") })
  {
    TestSupport::WriteFile(Path("list.txt"), mesh + "\n");
    // Bounded memory and a timeout catch a mesh read that never ends.
    const auto result = RunInBoundedMemory({ Path("list.txt"), Path("report.txt"), "-gen" });
    EXPECT_EQ(result.signal, 0) << mesh;
    EXPECT_EQ(result.exitCode, 255) << mesh;
    // Both special files are refused as not regular files.
    EXPECT_EQ(result.err, "Unable to read mesh \"" + mesh + "\"!\n  not a regular file\n");
    EXPECT_FALSE(TestSupport::FileExists(Path("report.txt"))) << mesh;
  }
}

TEST_F(MatchgaugeTool, AShapeListedTwiceGivesTheSameReportInEveryOrder)
{
  // A and B are 2 apart at every point. Without B, the two copies of A make
  // a model without a mode, which leaves B 2 away at every number of modes;
  // without one A, the others' mean is 1 away and their mode reconstructs it.
  WritePopulation({ OneModeShape(1, 10), OneModeShape(3, -1) });
  // Each order places the two copies of shape0 (A) and the one of shape1 (B) differently.
  for (const std::string order : { "001", "010", "100" })
  {
    std::string list;
    for (const char shape : order)
    {
      list += Path(std::string("shape") + shape + ".meta\n");
    }
    TestSupport::WriteFile(Path("list.txt"), list);
    const auto result = Run({ Path("list.txt"), Path("report.txt"), "-gen" });
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> report = TestSupport::SplitLines(TestSupport::ReadFile(Path("report.txt")));
    ASSERT_EQ(report.size(), 5u) << order;
    // The errors are 2, 1 and 1: the mean is 4/3, and the sample standard deviation 1/√3 divided
    // by √3 gives 1/3.
    EXPECT_EQ(report[3], "0 1.33333 0.333333") << order;
    // The errors are 2, 0 and 0: the mean is 2/3, and the sample standard deviation 2/√3 divided
    // by √3 gives 2/3.
    EXPECT_EQ(report[4], "1 0.666667 0.666667") << order;
  }
}

TEST_F(MatchgaugeTool, TheReportDoesNotDependOnTheKernelsOrThreadsThatTheBlasIsGiven)
{
  // OpenBLAS chooses its kernels for the processor, or as OPENBLAS_CORETYPE
  // says, and would start as many threads as OPENBLAS_NUM_THREADS allows.
  // Neither may change a printed digit of a report.
  const std::string                               list = WritePopulation(MakeSyntheticPopulation({ 40, 300, 3 }));
  // The population is 40 synthetic shapes of 300 points, from seed 3.
  std::vector<std::map<std::string, std::string>> settings = { {},
                                                               { { "OPENBLAS_CORETYPE", "Prescott" } },
                                                               { { "OPENBLAS_NUM_THREADS", "4" } } };
  // Haswell kernels use AVX2 and FMA, so that setting is tried only where the processor has both.
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
  {
    settings.push_back({ { "OPENBLAS_CORETYPE", "Haswell" } });
  }
  std::string first;
  for (const auto & setting : settings)
  {
    TestSupport::ProcessOptions options;
    // Inherited values are removed first, so the empty setting runs with the library's own
    // choices.
    options.unsetEnvironment = { "OPENBLAS_CORETYPE", "OPENBLAS_NUM_THREADS" };
    options.setEnvironment = setting;
    const auto result = Run({ list, Path("report.txt"), "-gen" }, options);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string report = TestSupport::ReadFile(Path("report.txt"));
    if (first.empty())
    {
      // The report has a title, an empty line, a heading and 39 rows: each leave-one-out model has
      // 39 shapes, so it covers 0 to 38 modes.
      ASSERT_EQ(TestSupport::SplitLines(report).size(), 3u + 39u) << report;
      first = report;
    }
    const std::string name = setting.empty() ? "the processor's own choice" : setting.begin()->second;
    // Each report is compared byte for byte with the first run's.
    EXPECT_EQ(report, first) << name;
  }
}

TEST_F(MatchgaugeTool, ListedPathsAreTakenVerbatimAndShownEscaped)
{
  // A list saved with CR LF line ends: each path keeps its carriage return,
  // which a terminal would act on if it were printed raw.
  WritePopulation({ OneModeShape(0, 0), OneModeShape(1, 0) });
  const std::string header = MetaHeader();
  // File names that end in a carriage return let the second case get past opening to the
  // point-count check.
  TestSupport::WriteFile(Path("a.meta\r"), header + "NPoints = 3\nPoints = \n0 1 0 0 \n1 0 1 0 \n2 0 0 1 \n");
  TestSupport::WriteFile(Path("b.meta\r"), header + "NPoints = 2\nPoints = \n0 1 0 0 \n1 0 1 0 \n");
  // This hint follows an error whenever the path ends in a carriage return.
  const std::string windows =
    "  the list has Windows (CR LF) line ends: the carriage return (\\r) is part of the path\n";
  const struct
  {
    std::string list;
    std::string err;
  } cases[] = {
    { "shape0.meta\r\nshape1.meta\r\n", "Unable to read mesh \"shape0.meta\\r\"!\n  no such file\n" + windows +
                                          "Unable to read mesh \"shape1.meta\\r\"!\n  no such file\n" + windows },
    { "a.meta\r\nb.meta\r\n",
      "Unable to read mesh \"b.meta\\r\"!\n  2 points, fewer than the 3 of the first mesh \"a.meta\\r\"\n" + windows },
    // Only a carriage return at the end tells of the list's line ends.
    { "shape0.meta\nsha\tpe1\r.meta\n", "Unable to read mesh \"sha\\tpe1\\r.meta\"!\n  no such file\n" },
  };
  for (const auto & c : cases)
  {
    TestSupport::WriteFile(Path("list.txt"), c.list);
    // In the first case both missing files are reported, so reading goes on past one missing mesh
    // to report the others.
    const auto result = RunInFolder({ "list.txt", "report.txt", "-gen" });
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST(MatchgaugeMeshList, PathsAreShownWithControlCharactersEscaped)
{
  const struct
  {
    std::string path;
    std::string shown;
  } cases[] = {
    { "pop/s000.meta", "pop/s000.meta" },
    { "pop/s000.meta\r", "pop/s000.meta\\r" },
    { "a\tb\nc", "a\\tb\\nc" },
    { std::string("\x1b[31m\0\x7f", 7), "\\x1b[31m\\x00\\x7f" },
    { "a\\r.meta", "a\\r.meta" },                           // the path's own backslash, as it is
    { "f\xc3\xbcnf \"5\".meta", "f\xc3\xbcnf \"5\".meta" }, // UTF-8 and quotes as they are
  };
  for (const auto & c : cases)
  {
    // Carriage return, tab and line feed are shown as \r, \t and \n; other control bytes, NUL and
    // DEL included, as \xHH. Backslashes, quotes and UTF-8 bytes stay as they are. The length-7
    // string keeps its NUL byte.
    EXPECT_EQ(ShownPath(c.path), c.shown);
  }
}

TEST_F(MatchgaugeTool, AReportThatCannotBeCreatedIsRefusedBeforeAnyWork)
{
  const std::string list = WritePopulation({ OneModeShape(0, 0), OneModeShape(1, 0) });
  TestSupport::WriteFile(Path("file"), "");
  std::filesystem::create_directory(Path("folder"));
  // Each target fails to open for writing: a missing folder, a file used as a folder, a folder
  // itself, and the empty path.
  std::vector<std::string> reports = {
    Path("missing") + "/report.txt", // a folder that does not exist
    Path("file") + "/report.txt",    // a file where a folder should be
    Path("folder"),                  // a folder
    Path("folder") + "/",
    "",
  };
  // Permission bits do not stop the superuser.
  if (geteuid() != 0)
  {
    // Permission bits do not stop root, so a folder without write permission and a read-only file
    // are tried only for a non-root user.
    std::filesystem::create_directory(Path("locked"));
    std::filesystem::permissions(Path("locked"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    TestSupport::WriteFile(Path("read-only.txt"), "earlier report\n");
    std::filesystem::permissions(Path("read-only.txt"), std::filesystem::perms::owner_read);
    reports.push_back(Path("locked") + "/report.txt");
    reports.push_back(Path("read-only.txt"));
  }
  for (const std::string & report : reports)
  {
    const auto result = Run({ list, report, "-gen", "-spec" });
    EXPECT_EQ(result.exitCode, 255) << report;
    EXPECT_EQ(result.err, "Unable to write the evaluation results to \"" + report + "\"!\n");
    EXPECT_EQ(result.out, "") << "no mesh read, no computation: " << report;
  }
  // The missing folder is not created.
  EXPECT_FALSE(TestSupport::FileExists(Path("missing")));
  if (geteuid() != 0)
  {
    EXPECT_EQ(TestSupport::ReadFile(Path("read-only.txt")), "earlier report\n");
    // Restores the folder's permissions so the temporary folder can be removed.
    std::filesystem::permissions(Path("locked"), std::filesystem::perms::owner_all);
  }
}

TEST_F(MatchgaugeTool, AReportThatFailsAsItIsWrittenIsAnError)
{
  const std::string list = WritePopulation({ OneModeShape(0, 0), OneModeShape(1, 0) });
  // /dev/full opens, but every write to it fails for lack of space, so the failure shows only
  // while the report is written.
  const auto        result = Run({ list, "/dev/full", "-gen" });
  EXPECT_EQ(result.exitCode, 255);
  EXPECT_EQ(result.err, "Unable to write the evaluation results to \"/dev/full\"!\n");
  EXPECT_NE(result.out.find("Finished."), std::string::npos) << "the report is written last";
}

TEST_F(MatchgaugeTool, AMeshThatMetaIOCannotBeTrustedWithIsRefusedWithItsReason)
{
  // Left to MetaIO, these would allocate gigabytes, loop for ever, or let
  // the converter read three coordinates of a two-dimensional point.
  const struct
  {
    const char * name;
    std::string  text;
    const char * reason;
  } cases[] = {
    { "more binary points than the file holds",
      MetaHeader("BinaryDataByteOrderMSB = False\n", "True") + "NPoints = 134217729\nPoints = \nxyz",
      "fewer points than the header announces" },
    { "a coordinate beyond the float range", MetaHeader() + "NPoints = 1\nPoints = \n0 1 2 3.5e38 \n",
      "unreadable number \"3.5e38\" among the points" },
    { "two dimensions", "ObjectType = Mesh\nNDims = 2\nPointType = MET_FLOAT\nNPoints = 1\nPoints = \n0 1 2 \n",
      "not a mesh in 3 dimensions: NDims = 2" },
  };
  // The binary case announces 134217729 points but holds three bytes. 3.5e38 exceeds the largest
  // float, about 3.4e38. The last file has two dimensions.
  for (const auto & c : cases)
  {
    TestSupport::WriteFile(Path("bad.meta"), c.text);
    TestSupport::WriteFile(Path("list.txt"), Path("bad.meta"));
    TestSupport::ProcessOptions options;
    // Twenty seconds bound a read that would not end.
    options.timeoutSeconds = 20;
    const auto result = Run({ Path("list.txt"), Path("report.txt"), "-gen" }, options);
    EXPECT_EQ(result.signal, 0) << c.name;
    EXPECT_EQ(result.exitCode, 255) << c.name;
    EXPECT_EQ(result.err, "Unable to read mesh \"" + Path("bad.meta") + "\"!\n  " + c.reason + "\n") << c.name;
    // The mesh is refused before any report file is created.
    EXPECT_FALSE(TestSupport::FileExists(Path("report.txt"))) << c.name;
  }
}

TEST_F(MatchgaugeTool, ABinaryCoordinateThatIsNotAFiniteNumberIsRefusedNamingTheMesh)
{
  // The second mesh has a point more than the first, which no computation
  // uses; a value there is refused all the same.
  TestSupport::WriteFile(Path("a.meta"), MetaHeader() + "NPoints = 3\nPoints = \n0 1 0 0 \n1 0 1 0 \n2 0 0 1 \n");
  // a.meta has three points; b.meta, written for each case, has four.
  TestSupport::WriteFile(Path("list.txt"), "a.meta\nb.meta\n");
  const struct
  {
    const char * type;
    std::size_t  coordinate;
    double       value;
    const char * reason;
  } cases[] = {
    { "MET_FLOAT", 0, NAN, "not a finite number \"nan\" among the points: the x coordinate of point 0" },
    { "MET_DOUBLE", 4, INFINITY, "not a finite number \"inf\" among the points: the y coordinate of point 1" },
    { "MET_FLOAT", 11, -INFINITY, "not a finite number \"-inf\" among the points: the z coordinate of point 3" },
    { "MET_DOUBLE", 11, NAN, "not a finite number \"nan\" among the points: the z coordinate of point 3" },
  };
  for (const auto & c : cases)
  {
    // Value i belongs to point i / 3 on axis i % 3: index 4 is the y of point 1, and index 11 is
    // the z of point 3, the point that a.meta lacks.
    std::vector<double> coordinates = { 1, 0, 0, 0, 1, 0, 0, 0, 2, 1, 1, 1 };
    coordinates[c.coordinate] = c.value;
    // The mesh is binary, each point numbered, in float or double as the case says.
    TestSupport::WriteFile(Path("b.meta"), BinaryRealMesh(c.type, coordinates));
    TestSupport::WriteFile(Path("report.txt"), "earlier report\n");
    const auto result = RunInFolder({ "list.txt", "report.txt", "-gen", "-spec" });
    EXPECT_EQ(result.exitCode, 255) << c.reason;
    EXPECT_EQ(result.err, std::string("Unable to read mesh \"b.meta\"!\n  ") + c.reason + "\n") << c.type;
    // The mesh is refused while it is read, before any computation starts.
    EXPECT_EQ(result.out.find("Starting"), std::string::npos) << result.out;
    EXPECT_EQ(TestSupport::ReadFile(Path("report.txt")), "earlier report\n") << c.reason;
  }
}

TEST_F(MatchgaugeTool, AReaderThatLeavesEarlyDoesNotCostTheReport)
{
  const std::string list = WritePopulation({ OneModeShape(1, 10), OneModeShape(3, -1), OneModeShape(0, 2) });
  const auto        normal = RunInFolder({ list, "normal.txt", "-gen", "-spec" });
  ASSERT_EQ(normal.exitCode, 0) << normal.err;
  const std::string expected = TestSupport::ReadFile(Path("normal.txt"));
  // The report up to the specificity heading is compared exactly; the rest is compared only by
  // line count.
  const std::string fixed = expected.substr(0, expected.find("Specificity: ")); // specificity draws at random
  // A FIFO from which a pipe that has lost its reader is built.
  ASSERT_EQ(mkfifo(Path("output").c_str(), 0600), 0);
  // head -1 takes the first line and exits, so later writes meet a closed pipe. PIPESTATUS[0] is
  // bash's record of the program's exit status, not head's.
  const struct
  {
    const char * name;
    std::string  command;
  } cases[] = {
    { "head -1", "\"$0\" \"$@\" | head -1 > first.txt; exit \"${PIPESTATUS[0]}\"" },
    // A pipe whose reader has gone before the first line: the FIFO is
    // opened for reading and writing, then for writing, then the first
    // is closed.
    { "a pipe without reader", "exec 3<>output 4>output 3<&-; exec \"$0\" \"$@\" >&4 4>&-" },
    // No standard output at all: every write fails, with another error.
    { "closed", "exec \"$0\" \"$@\" >&-" },
  };
  for (const auto & c : cases)
  {
    std::filesystem::remove(Path("report.txt"));
    const auto result = RunInShell("/bin/bash", c.command, { list, "report.txt", "-gen", "-spec" });
    // The program is neither killed by SIGPIPE nor failed: losing standard output costs no report.
    EXPECT_EQ(result.signal, 0) << c.name;
    EXPECT_EQ(result.exitCode, 0) << c.name;
    EXPECT_EQ(result.err, "") << c.name;
    if (!TestSupport::FileExists(Path("report.txt")))
    {
      ADD_FAILURE() << "no report: " << c.name;
      continue;
    }
    const std::string report = TestSupport::ReadFile(Path("report.txt"));
    EXPECT_EQ(report.substr(0, fixed.size()), fixed) << c.name;
    // The report has as many lines as the normal one.
    EXPECT_EQ(TestSupport::SplitLines(report).size(), TestSupport::SplitLines(expected).size()) << c.name;
  }
  // In the head -1 case, head saw the first line of the normal output, which is the first
  // centroid.
  EXPECT_EQ(TestSupport::ReadFile(Path("first.txt")), normal.out.substr(0, normal.out.find('\n') + 1));
}
