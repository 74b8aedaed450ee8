// The table file's bytes without a window: the comma check, the split into
// lines at line feeds only and into cells at every comma, comment lines,
// rows of empty cells, and the line that the writer makes.

#include <gtest/gtest.h>

#include "SubjectTableText.h"

using namespace SubjectTableText;

TEST(SubjectTableText, CommaCheckAcceptsOneCountAfterTheFirstLineWithCommas)
{
  const struct
  {
    const char * bytes;
    int          commas;
    int          lines;
  } cases[] = {
    { "a,b,c\n1,2,3\n", 2, 2 },
    { "a,b,c\n1,2,3", 2, 2 }, // no line feed after the last line
    { "", 0, 0 },
    { "a,b\n1,2,3\n", 0, 2 },        // two counts
    { "a,b\n1,2\nx\n", 0, 3 },       // a line without commas after the header
    { "a\nb\n", 0, 2 },              // one column cannot be loaded
    { "title\n\na,b\n1,2\n", 1, 4 }, // lines without commas before the first
    { "a,b\n\n   \n1,2\n\n", 1, 5 }, // empty and blank-only lines are counted, not checked
    { "a,b\r\n1,2\r\n", 1, 2 },      // a carriage return is an ordinary character
    { "a,b\r\n\r\n1,2\r\n", 0, 3 },  // ... so a line of one has no comma
    { "a,b\n\t\n", 0, 2 },           // a tab is not a blank
    { "a,b\n1,2,3\n4,5\n", 0, 3 },   // once refused, it stays refused
  };
  for (const auto & c : cases)
  {
    const CommaCheck check = CheckCommas(QByteArray(c.bytes));
    EXPECT_EQ(check.commas, c.commas) << c.bytes;
    EXPECT_EQ(check.lines, c.lines) << c.bytes;
  }
}

TEST(SubjectTableText, LinesEndAtLineFeedsOnlyAndCellsKeepEveryByte)
{
  EXPECT_EQ(SplitLines("a\r\nb\n\nc"), (QByteArrayList{ "a\r", "b", "", "c" }));
  EXPECT_EQ(SplitLines("a\n\n"), (QByteArrayList{ "a", "" }));
  EXPECT_TRUE(SplitLines("").isEmpty());

  EXPECT_EQ(SplitCells(" a ,,b,"), (QStringList{ " a ", "", "b", "" }));
  EXPECT_EQ(SplitCells(""), QStringList{ "" });
  // Latin-1: every byte is one character, those above 127 included.
  EXPECT_EQ(SplitCells("caf\xe9,\xff\r"),
            (QStringList{ QString::fromUtf8("caf\u00e9"), QString::fromUtf8("\u00ff\r") }));
}

TEST(SubjectTableText, AJoinedLineSplitsBackIntoTheSameFields)
{
  const QByteArrayList fields[] = {
    { "name", " mesh ", "", "gr\xe9" },
    { "", "" },
    { "only" },
  };
  for (const QByteArrayList & f : fields)
  {
    const QByteArray line = JoinLine(f);
    ASSERT_TRUE(line.endsWith('\n'));
    const QByteArrayList lines = SplitLines(line);
    ASSERT_EQ(lines.size(), 1);
    QStringList expected;
    for (const QByteArray & field : f)
      expected.append(QString::fromLatin1(field));
    EXPECT_EQ(SplitCells(lines[0]), expected);
  }
  EXPECT_EQ(JoinLine({}), QByteArray()); // no columns, no line

  for (const char * text : { "a,b", "a\nb", "," })
    EXPECT_FALSE(FitsOneField(text)) << text;
  for (const char * text : { "", " a b ", "x\ry", "#1" })
    EXPECT_TRUE(FitsOneField(text)) << text;

  // Only a "#" in the first place makes a comment line.
  EXPECT_TRUE(IsComment("#"));
  EXPECT_TRUE(IsComment("#a,b"));
  for (const char * line : { "", " #a,b", "a#,b", "a,#b", "\xef\xbb\xbf#" })
    EXPECT_FALSE(IsComment(line)) << line;

  // A row of empty cells is commas alone; an empty line is no row.
  for (const char * line : { ",", ",,," })
    EXPECT_TRUE(IsEmptyRow(line)) << line;
  for (const char * line : { "", " ", ", ", "x,,", ",,x", ",\r" })
    EXPECT_FALSE(IsEmptyRow(line)) << line;
}
