/*
 * Tests how DotweaveComputation::ReadFile turns a comma-separated subject table into mesh paths
 * (Data) and base names (Data2), and how CheckMeshFiles then reports meshes that cannot be read.
 * The helpers write the table into a temporary folder and run ReadFile with std::cout and
 * std::cerr captured. They then read the private lists through DotweaveTestAccess, and each test
 * compares the result against a table of cases. Across the cases, the first line is taken as the
 * header even when it is empty. A base name is the file name after the last slash with its last
 * four characters cut. Warnings leave the status at 0, while refusals show as a status of 1 or as
 * a recorded failure.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "DotweaveComputation.h"
#include "DotweaveTestSupport.h"
#include "TestSupport.h"

namespace
{

using Lines = std::vector<std::string>;

// Everything one ReadFile call leaves behind, so that a case can check all of it with one line per
// field.
struct ReadResult
{
  // Starts at -1, so a result that was never filled is not mistaken for the success value 0.
  int         status = -1;
  Lines       meshPaths, baseNames;
  std::string out, err;
  bool        failureRecorded = false;
};

ReadResult ReadTable(const std::string & path, int column)
{
  DotweaveComputation p;
  p.SetColumnMeshFile(column);
  // Seeds a nonzero point count so that the check after the read shows ReadFile resets it to 0,
  // whatever the table holds.
  DotweaveTestAccess::nbPoints(p) = 7;
  ReadResult r;
  {
    CapturedConsole console;
    r.status = p.ReadFile(path);
    r.out = console.Out();
    r.err = console.Err();
  }
  EXPECT_EQ(DotweaveTestAccess::nbPoints(p), 0) << path;
  r.meshPaths = DotweaveTestAccess::Data(p);
  r.baseNames = DotweaveTestAccess::Data2(p);
  r.failureRecorded = p.HasFailures();
  return r;
}

// Every case gets its own temporary folder, so tables of different cases never share a file.
ReadResult ReadContent(const std::string & content, int column)
{
  TestSupport::TemporaryDirectory folder("dotweave-table");
  TestSupport::WriteFile(folder / "table.csv", content);
  return ReadTable(folder / "table.csv", column);
}

} // namespace

TEST(DotweaveTableReader, SubjectsComeFromTheMeshColumnOfEveryRowButTheFirst)
{
  // Each case pairs a table and a mesh column with the exact lists expected, which shows the
  // parsing rules by example: the base name of "/a/case01.meta" is "case01." because only four
  // characters are cut, and with CR line ends the CR stays in the last cell, so "/a/case01.vtk\r"
  // gives "case01.".
  const struct
  {
    const char * name;
    std::string  content;
    int          column;
    Lines        meshPaths, baseNames;
  } cases[] = {
    { "header only", "mesh,group\n", 0, {}, {} },
    { "empty file", "", 0, {}, {} },
    { "plain rows, last line without line feed",
      "mesh,group\n/data/case01.vtk,1\ncase02.vtk,2",
      0,
      { "/data/case01.vtk", "case02.vtk" },
      { "case01", "case02" } },
    { "second column",
      "group,mesh\n1,/d/a.vtk\n2,/d/b.vtk\n",
      1,
      { "/d/a.vtk", "/d/b.vtk" },
      { "a", "b" } },
    { "# rows are subjects",
      "#header\n#/x/s1.vtk\n# s2.vtk\n",
      0,
      { "#/x/s1.vtk", "# s2.vtk" },
      { "s1", "# s2" } },
    { "empty lines are skipped",
      "mesh\n\n/a/s1.vtk\n\n\n/a/s2.vtk\n\n",
      0,
      { "/a/s1.vtk", "/a/s2.vtk" },
      { "s1", "s2" } },
    { "empty first line: the real header becomes a subject",
      "\nmesh\n/a/s1.vtk\n",
      0,
      { "mesh", "/a/s1.vtk" },
      { "", "s1" } },
    { "CR line ends keep the CR in the last cell",
      "g,mesh\r\n1,/a/case01.vtk\r\n",
      1,
      { "/a/case01.vtk\r" },
      { "case01." } },
    { "CR line ends, mesh column not last",
      "mesh,g\r\n/a/case01.vtk,1\r\n",
      0,
      { "/a/case01.vtk" },
      { "case01" } },
    { "trailing comma, earlier column", "a,b,c\n/x/a.vtk,/x/b.vtk,\n", 1, { "/x/b.vtk" }, { "b" } },
    { "two commas enclose an empty cell", "a,b,c\n1,,/x/c.vtk\n", 2, { "/x/c.vtk" }, { "c" } },
    { "cells are not trimmed", "a,b\n1, /x/c d.vtk \n", 1, { " /x/c d.vtk " }, { "c d." } },
    { "four-letter extension keeps its dot",
      "m\n/a/case01.meta\n",
      0,
      { "/a/case01.meta" },
      { "case01." } },
  };
  // Every case here is a success: status 0, nothing printed, and no failure recorded.
  for (const auto & c : cases)
  {
    const ReadResult r = ReadContent(c.content, c.column);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.meshPaths, c.meshPaths) << c.name;
    EXPECT_EQ(r.baseNames, c.baseNames) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_FALSE(r.failureRecorded) << c.name;
  }
}

TEST(DotweaveTableReader, RowsWithoutTheMeshColumnAreNamedAndATableOfNoSubjectIsRefused)
{
  const struct
  {
    const char * name;
    std::string  content;
    int          column;
    Lines        meshPaths;
    Lines        skippedLines; // each named on standard error
    int          status;
  } cases[] = {
    { "short row", "g,mesh\n1\n2,/a/s2.vtk\n", 1, { "/a/s2.vtk" }, { "2" }, 0 },
    { "trailing comma is followed by no cell", "a,b,c\n/x/a.vtk,/x/b.vtk,\n\n", 2, {}, { "2" }, 1 },
    { "negative column", "m\n/a/s1.vtk\n/a/s2.vtk\n", -1, {}, { "2", "3" }, 1 },
    { "column beyond every row", "m,n\n/a/s1.vtk,/a/s2.vtk\n", 5, {}, { "2" }, 1 },
    // Rows that name no usable mesh give no subject either.
    { "no usable base name", "m\n/a/ab\n", 0, {}, {}, 1 },
    // A header alone, or with empty lines, is a table of no subjects.
    { "header and empty lines", "m,n\n\n\n", 5, {}, {}, 0 },
  };
  for (const auto & c : cases)
  {
    const ReadResult r = ReadContent(c.content, c.column);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.meshPaths, c.meshPaths) << c.name;
    Lines skipped;
    for (const std::string & message : TestSupport::SplitLines(r.err))
      if (message.find("no cell in the mesh column " + std::to_string(c.column)) !=
          std::string::npos)
        skipped.push_back(message.substr(14, message.find(" ", 14) - 14)); // "Warning: line N"
    EXPECT_EQ(skipped, c.skippedLines) << c.name << "\n" << r.err;
    // The "no row of" error must appear exactly when the status is nonzero. A table with data rows
    // but no subject gets it, while a header with only empty lines has no data row and reads with
    // status 0.
    EXPECT_EQ(r.err.find("Error: no row of ") != std::string::npos, c.status != 0) << c.name << "\n"
                                                                                   << r.err;
  }
}

TEST(DotweaveTableReader, ATableThatCannotBeReadIsReportedWithItsPathAndWhy)
{
  // The five paths each fail to open for a different operating-system reason, and the expected
  // text after the path is the system's own message for that reason.
  TestSupport::TemporaryDirectory folder("dotweave-table");
  // The user nobody (still of root's group) may pass through the folder.
  std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_exec);
  TestSupport::WriteFile(folder / "locked.csv", "mesh\n/a/s1.vtk\n");
  // With no permission bits, opening this file fails once root rights are dropped below.
  std::filesystem::permissions(folder / "locked.csv", std::filesystem::perms::none);
  // A path that cannot even be examined must not end in an exception.
  std::filesystem::create_symlink("loop.csv", folder / "loop.csv");
  const struct
  {
    std::string path;
    std::string why;
  } cases[] = {
    { folder / "missing.csv", "No such file or directory" },
    { folder.Path(), "Is a directory" },
    { folder / "locked.csv", "Permission denied" },
    { folder / "loop.csv", "Too many levels of symbolic links" },
    { folder / std::string(300, 'n'), "File name too long" },
  };
  // Taken after the files are made, so that root, which could otherwise open the locked file, gets
  // "Permission denied" too.
  WithoutRootRights rights;
  for (const auto & c : cases)
  {
    const ReadResult r = ReadTable(c.path, 0);
    EXPECT_EQ(r.status, 1) << c.path;
    // A file that cannot be opened is announced on standard output as well as named with its
    // reason on standard error.
    EXPECT_EQ(r.out, "problem with the input file\n") << c.path;
    EXPECT_EQ(r.err, "Error: cannot read the subject table " + c.path + ": " + c.why + "\n");
    EXPECT_TRUE(r.meshPaths.empty()) << c.path;
  }
}

TEST(DotweaveTableReader, SubjectsWhoseMeshCannotBeReadAreNamedWithTheirLine)
{
  TestSupport::TemporaryDirectory folder("dotweave-table");
  const std::string               data = DOTWEAVE_TEST_DATA;
  std::filesystem::create_directory(folder / "folder.vtk");
  TestSupport::WriteFile(folder / "table.csv",
                         "g,mesh\n"
                         "1," +
                           data + "/kiwi.vtk\n" + "2," + folder / "missing.vtk" + "\n" +
                           "3,\n" // no mesh column: skipped, not checked
                           "4," +
                           folder / "folder.vtk" + "\n" + "5," + data + "/apple.vtk\r\n");
  DotweaveComputation p;
  p.SetColumnMeshFile(1);
  {
    // Captures the warning about the row without a mesh cell, so that only CheckMeshFiles'
    // messages reach the console checked below.
    CapturedConsole readerMessages; // the row without a mesh cell, named by the reader
    ASSERT_EQ(p.ReadFile(folder / "table.csv"), 0);
  }
  std::string err;
  {
    CapturedConsole console;
    p.CheckMeshFiles();
    EXPECT_EQ(console.Out(), "");
    err = console.Err();
  }
  const std::string of = " of " + folder / "table.csv" + ": the mesh file ";
  // The CR kept at the end of the apple path is printed as the two characters backslash and r, and
  // the file with that name does not exist.
  EXPECT_EQ(err, "Warning: line 3" + of + folder / "missing.vtk" + " does not exist\n" +
                   "Warning: line 5" + of + folder / "folder.vtk" + " is a folder\n" +
                   "Warning: line 6" + of + data + "/apple.vtk\\r does not exist\n");
  // Only a warning: the run goes on with every subject.
  EXPECT_FALSE(p.HasFailures());
  // Four rows have a mesh cell; the unreadable meshes stay in the list.
  EXPECT_EQ(DotweaveTestAccess::Data(p).size(), 4u);
}

TEST(DotweaveTableReader, RowsWithoutAUsableBaseNameAreSkippedAndNamed)
{
  // A base name is unusable when the file name is four characters or shorter, since nothing is
  // left after the cut. Quotes, backslashes and NUL bytes count only inside the cut base name:
  // "x.vtk\"" loses the quote with its last four characters and gives "x.".
  const ReadResult r = ReadContent("g,mesh\n"
                                   "1,/a/s1.vtk\n"
                                   "2,/a/ab\n"        // line 3: shorter than ".vtk"
                                   "3,/a/\n"          // line 4: empty file name
                                   "4,/a/s\"q.vtk\n"  // line 5: quote in the base name
                                   "5,/a\"b/s5.vtk\n" // quote in the folder only: fine
                                   "6,/a/x.vtk\"\n"   // quote cut off with the extension
                                   "7,m/x\\y.vtk\n"   // line 8: backslash in the base name
                                   "8,m\\n/s8.vtk\n"  // backslash in the folder only: fine
                                     + std::string("9,/a/s\0x.vtk\n", 13) + // line 10: a NUL
                                     "10,/a/s10.vtk\n",
                                   1);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.meshPaths,
            (Lines{ "/a/s1.vtk", "/a\"b/s5.vtk", "/a/x.vtk\"", "m\\n/s8.vtk", "/a/s10.vtk" }));
  EXPECT_EQ(r.baseNames, (Lines{ "s1", "s5", "x.", "s8", "s10" }));
  const Lines messages = TestSupport::SplitLines(r.err);
  ASSERT_EQ(messages.size(), 5u) << r.err;
  EXPECT_EQ(messages[0].rfind("Warning: line 3 of ", 0), 0u) << messages[0];
  EXPECT_EQ(messages[1].rfind("Warning: line 4 of ", 0), 0u) << messages[1];
  const struct
  {
    const char * start;
    const char * path;
    const char * why;
  } errors[] = {
    { "Error: line 5 of ", "/a/s\"q.vtk", "contains a double quote" },
    { "Error: line 8 of ", "m/x\\y.vtk", "contains a backslash" },
    { "Error: line 10 of ", "/a/s\\0x.vtk", "contains a NUL byte" },
  };
  // Each refused character gives an error that starts with its line, and that names the path with
  // the NUL written as backslash and 0, the reason, and the skipped row.
  for (std::size_t i = 0; i < 3; ++i)
    for (const char * piece : { errors[i].path, errors[i].why, "; row skipped" })
    {
      EXPECT_EQ(messages[2 + i].rfind(errors[i].start, 0), 0u) << messages[2 + i];
      EXPECT_NE(messages[2 + i].find(piece), std::string::npos) << piece << "\n" << messages[2 + i];
    }
  // The refused rows are errors: the run goes on but ends in failure.
  EXPECT_TRUE(r.failureRecorded);
}

TEST(DotweaveTableReader, SubjectsSharingABaseNameAreRefused)
{
  const ReadResult r = ReadContent("mesh\n/a/case01.vtk\n/b/case02.vtk\n/c/case01.vtk\n", 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  const Lines messages = TestSupport::SplitLines(r.err);
  ASSERT_EQ(messages.size(), 1u) << r.err;
  for (const char * piece :
       { "Error: ", "lines 2 and 4", "\"case01\"", "/a/case01.vtk", "/c/case01.vtk" })
    EXPECT_NE(messages[0].find(piece), std::string::npos) << piece << "\n" << messages[0];
}
