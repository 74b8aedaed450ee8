// The shared reader against what it stands for: every number is compared
// with what an input stream reads from the same text.

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TextReading.h"

namespace
{

const char * const Words[] = {
  "",
  " ",
  "0",
  "-0",
  "+5",
  "-5",
  "007",
  "00.50",
  "1.5",
  ".5",
  "5.",
  ".",
  "-",
  "+",
  "e5",
  "E3",
  "1e",
  "1e+",
  "1e5",
  "1E-2",
  "1.e2",
  "-.5e-1",
  "1e5x",
  "1e5e3",
  "1.2.3",
  "1.5e.3",
  "+-1",
  "--1",
  "0x10",
  "inf",
  "nan",
  "-inf",
  "INF",
  "1,5",
  "12abc",
  "abc",
  " 1",
  "1 ",
  "\t7",
  "3.5\r",
  "\xd9\xa3",
  // Beyond float, at its largest (rounding down to it), and underflowing.
  "1e39",
  "3.5e38",
  "3.4028235e38",
  "-3.4028235e38",
  "1e-50",
  "1e-46",
  // Rounding that only an exact conversion gets right: halfway cases, long
  // mantissas, the smallest subnormals and the largest finite values.
  "1.00000005960464477539062500",
  "1.00000005960464477539062501",
  "7.038531e-26",
  "2.2250738585072011e-308",
  "0.1000000000000000055511151231257827021181583404541015625",
  "123456789012345678901234567890",
  "1.4e-45",
  "7e-46",
  "7.1e-46",
  "3.40282356779733661637539395458142568448e38",
  "1.7976931348623158e308",
  "1.7976931348623159e308",
  // Beyond double, and underflowing.
  "1e309",
  "-1e309",
  "1e-400",
  "4.9e-324",
  // At and beyond the 64-bit integers.
  "9223372036854775807",
  "9223372036854775808",
  "-9223372036854775808",
  "-9223372036854775809",
  "18446744073709551615",
  "18446744073709551616",
  "-1",
  "+18446744073709551615",
  "0000000000000000000000000000001",
};

// What a stream reads from text: whether it succeeds, the value, and
// whether it took the whole text.
template <typename T>
struct StreamRead
{
  bool ok = false;
  T    value = 0;
  bool whole = false;
};

template <typename T>
StreamRead<T> ReadWithStream(const std::string & text)
{
  std::istringstream stream(text);
  StreamRead<T>      read;
  stream >> read.value;
  read.ok = !stream.fail();
  read.whole = read.ok && stream.peek() == std::char_traits<char>::eof();
  return read;
}

// A word: neither empty nor led by white space, which a stream skips.
bool IsWord(const std::string & text)
{
  return !text.empty() && !std::isspace(static_cast<unsigned char>(text[0]));
}

template <typename T>
bool SameValue(T a, T b)
{
  return a == b && std::signbit(static_cast<double>(a)) == std::signbit(static_cast<double>(b));
}

template <typename T>
void ExpectWholeWordsAsAStream(bool (*read)(std::string_view, T &), const char * type)
{
  for (const std::string word : Words)
  {
    const StreamRead<T> stream = ReadWithStream<T>(word);
    T                   value = 0;
    const bool          ok = read(word, value);
    EXPECT_EQ(ok, stream.whole && IsWord(word)) << type << " \"" << word << "\"";
    if (ok)
    {
      EXPECT_TRUE(SameValue(value, stream.value)) << type << " \"" << word << "\": " << value;
    }
  }
}

} // namespace

TEST(TextReading, WholeWordsReadAsAStreamReadsThem)
{
  ExpectWholeWordsAsAStream<long long>(&TextReading::ReadInteger, "long long");
  ExpectWholeWordsAsAStream<float>(&TextReading::ReadFloat, "float");
  ExpectWholeWordsAsAStream<double>(&TextReading::ReadDouble, "double");
}

TEST(TextReading, UnsignedWordsRefuseTheMinusSignThatAStreamWrapsAround)
{
  for (const std::string word : Words)
  {
    const StreamRead<unsigned long long> stream = ReadWithStream<unsigned long long>(word);
    unsigned long long                   value = 0;
    const bool                           ok = TextReading::ReadUnsignedInteger(word, value);
    EXPECT_EQ(ok, stream.whole && IsWord(word) && word[0] != '-') << "\"" << word << "\"";
    if (ok)
    {
      EXPECT_EQ(value, stream.value) << "\"" << word << "\"";
    }
  }
  unsigned long long value = 0;
  EXPECT_TRUE(TextReading::ReadUnsignedInteger("18446744073709551615", value));
  EXPECT_EQ(value, 18446744073709551615ULL);
}

TEST(TextReading, TheStartOfATextReadsAsAStreamReadsIt)
{
  for (const std::string text : Words)
  {
    const StreamRead<double> stream = ReadWithStream<double>(text);
    double                   value = 0;
    const bool               ok = TextReading::ReadLeadingDouble(text, value);
    EXPECT_EQ(ok, stream.ok) << "\"" << text << "\"";
    if (ok)
    {
      EXPECT_TRUE(SameValue(value, stream.value)) << "\"" << text << "\": " << value;
    }
  }
  // The characters that the stream collected, not the longest number that
  // strtod would find: "1e5e3" gives 1e5, "1e" nothing at all.
  double value = 0;
  EXPECT_TRUE(TextReading::ReadLeadingDouble("\v\f 1e5e3", value));
  EXPECT_EQ(value, 1e5);
  EXPECT_FALSE(TextReading::ReadLeadingDouble("1e", value));
}

TEST(TextReading, WholeFilesAreReadOnlyFromRegularFilesAndUpToTheirSize)
{
  TestSupport::TemporaryDirectory folder("text-reading");
  const std::string               bytes("line\n\0binary\r\n", 14);
  TestSupport::WriteFile(folder / "file", bytes);
  TestSupport::WriteFile(folder / "empty", "");
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);

  std::string text = "earlier content";
  EXPECT_EQ(TextReading::ReadRegularFile(folder / "file", text), "");
  EXPECT_EQ(text, bytes);
  EXPECT_EQ(TextReading::ReadRegularFile(folder / "empty", text), "");
  EXPECT_EQ(text, "");

  // A FIFO without a writer is refused at once, not waited for; /dev/zero
  // would never end; a file under /proc says it is empty and is not.
  const struct
  {
    std::string  path;
    const char * problem;
  } refused[] = {
    { folder / "missing", "no such file" },
    { folder / "file/below", "no such file" },
    { folder.Path(), "a folder, not a file" },
    { folder / "fifo", "not a regular file" },
    { "/dev/zero", "not a regular file" },
    { "/proc/self/status", "the file holds more than its size" },
  };
  for (const auto & r : refused)
    EXPECT_EQ(TextReading::ReadRegularFile(r.path, text), r.problem) << r.path;
}

TEST(TextReading, PipesAreReadToTheirEndWithinTheLimitsAndRegularFilesWhole)
{
  TestSupport::TemporaryDirectory folder("text-reading-pipe");
  const std::string               fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::size_t longestLine = 4, longestText = 10;

  // Written in pieces, with pauses between them; a refusal comes only with
  // the last piece, so that no piece is written after the reader has gone.
  const struct
  {
    std::vector<std::string> pieces;
    const char *             problem;
  } streams[] = {
    { {}, "" },
    { { "abcd\nefgh\n" }, "" }, // at both limits
    { { "ab", "cd\n", "", "e" }, "" },
    { { "abcde" }, "line 1 is longer than 4 bytes" },
    { { "ab\nabcd\nab", "cde" }, "line 3 is longer than 4 bytes" },
    { { "abc\nabc\n", "abc\n" }, "the stream holds more than 10 bytes" },
  };
  for (const auto & s : streams)
  {
    std::thread writer([&] {
      const int descriptor = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
      for (const std::string & piece : s.pieces)
      {
        EXPECT_EQ(write(descriptor, piece.data(), piece.size()),
                  static_cast<ssize_t>(piece.size()));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      close(descriptor);
    });
    std::string text;
    EXPECT_EQ(TextReading::ReadRegularFileOrPipe(fifo, text, longestLine, longestText), s.problem);
    writer.join();
    std::string whole;
    for (const std::string & piece : s.pieces)
      whole += piece;
    if (*s.problem == '\0')
    {
      EXPECT_EQ(text, whole);
    }
  }

  // A regular file has its size for a bound, not these limits.
  const std::string bytes = "a long line\nand more than ten bytes";
  TestSupport::WriteFile(folder / "file", bytes);
  std::string text;
  EXPECT_EQ(TextReading::ReadRegularFileOrPipe(folder / "file", text, longestLine, longestText),
            "");
  EXPECT_EQ(text, bytes);
  const struct
  {
    std::string  path;
    const char * problem;
  } refused[] = {
    { folder / "missing", "no such file" },
    { folder.Path(), "a folder, not a file" },
    { "/dev/zero", "neither a regular file nor a pipe" },
    { "/proc/self/status", "the file holds more than its size" },
  };
  for (const auto & r : refused)
    EXPECT_EQ(TextReading::ReadRegularFileOrPipe(r.path, text, longestLine, longestText), r.problem)
      << r.path;
}
