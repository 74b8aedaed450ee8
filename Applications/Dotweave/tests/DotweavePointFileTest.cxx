/*
 * Tests that DotweavePointFile writes and reads numbers exactly as standard C++ streams do.
 * AppendPoint output is compared against ostringstream text for fixed edge values and for 20000
 * random ones. The parser string_to_double, reached through DotweaveTestAccess, is compared
 * against istringstream reads, including the sign of zero. AppendValues is checked for how it
 * splits text into fields across lines.
 */
#include <cmath>
#include <limits>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "DotweavePointFile.h"
#include "DotweaveTestSupport.h"

namespace
{

std::string StreamText(double value)
{
  std::ostringstream text;
  text << value;
  return text.str();
}

double StreamValue(const std::string & field)
{
  std::istringstream stream(field);
  double             value = 0;
  stream >> value;
  // Any failed or out-of-range read counts as 0, so "1e400" gives 0 rather than the largest double
  // the stream stores on overflow.
  return stream.fail() || stream.bad() ? 0 : value;
}

} // namespace

TEST(DotweavePointFile, PointLinesWriteNumbersAsAStreamDoes)
{
  std::vector<double>                    values = { 0,
                                                    -0.0,
                                                    1.5,
                                                    -2,
                                                    0.000012,
                                                    1e-05,
                                                    1234567,
                                                    999999.5,
                                                    999999.4,
                                                    123456,
                                                    0.0001,
                                                    0.00009999995,
                                                    1.0f / 3,
                                                    2.0 / 3,
                                                    1e300,
                                                    -1e-300,
                                                    5e-324,
                                                    std::numeric_limits<double>::infinity(),
                                                    -std::numeric_limits<double>::infinity() };
  std::mt19937                           random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int>     exponent(-12, 12);
  for (int i = 0; i < 20000; ++i)
  {
    // A mantissa in [-10, 10) scaled by 10^-12 to 10^12 reaches both the fixed and the scientific
    // form of the stream's default six-digit output.
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    // Rounding every other value through float adds values whose binary tails print differently
    // from nearby decimals.
    values.push_back(i % 2 ? value : static_cast<float>(value)); // meshes hold floats
  }
  // The 19 fixed and 20000 random values make 20019, exactly 6673 triples, so none is left over.
  for (std::size_t i = 0; i + 2 < values.size(); i += 3)
  {
    std::string line;
    DotweavePointFile::AppendPoint(line, values[i], values[i + 1], values[i + 2]);
    ASSERT_EQ(line, StreamText(values[i]) + " " + StreamText(values[i + 1]) + " " +
                      StreamText(values[i + 2]) + "\n");
  }
  std::string line;
  DotweavePointFile::AppendPoint(line, 1.5, -2, 0.000012);
  // 0.000012 has a decimal exponent below -4, so the default format switches to scientific and
  // prints "1.2e-05".
  EXPECT_EQ(line, "1.5 -2 1.2e-05\n");
}

TEST(DotweavePointFile, FieldsReadAsAStreamReadsThem)
{
  const char * const fields[] = {
    "",      " ",     "1",     "+1",     "-1.5",   ".5",      "5.",    ".",        "-",
    "+",     "e5",    "1e",    "1e+",    "1e5",    "1E-2x",   "1.2.3", "0x10",     "inf",
    "nan",   "-inf",  "1e400", "-1e400", "1e-400", "\t7",     "007",   "1,5",      "abc",
    "3.5\r", "12abc", "--1",   "+-1",    "1e5e3",  "1.5e.3",  "3.5e2", "0.000012", "-0",
    "00.50", "1e-5",  "1.e2",  "e",      "E3",     "-.5e-1x", "1.5 ",  "\v\f1",    "٣",
  };
  // Each field is copied into a std::string, so the stream and the parser see the same bytes,
  // including the trailing blanks and control characters.
  for (const std::string field : fields)
  {
    const double expected = StreamValue(field);
    const double value = DotweaveTestAccess::string_to_double(field);
    // The sign is compared as well because -0 == 0 holds, so "-0" must still yield negative zero.
    EXPECT_TRUE(value == expected && std::signbit(value) == std::signbit(expected))
      << "\"" << field << "\": " << value << " instead of " << expected;
  }
}

TEST(DotweavePointFile, ValuesAreTakenFieldByFieldAcrossLines)
{
  const struct
  {
    const char *        text;
    std::vector<double> values;
  } cases[] = {
    { "1.5 2.5 3.5\n", { 1.5, 2.5, 3.5 } },
    { "1.5 2.5 3.5 \n", { 1.5, 2.5, 3.5 } }, // a blank at the end adds no field
    { " 1 2\n", { 0, 1, 2 } },               // a leading blank ends an empty field
    { "1  2\n", { 1, 0, 2 } },
    { " \n", { 0 } },
    { "1 2\n3 4 5 6\n", { 1, 2, 3, 4, 5, 6 } },
    { "3.5e2 3.5, abc\n", { 350, 3.5, 0 } },
    { "1,2,3 4 5", { 1, 4, 5 } }, // no line feed at the end
    { "1 2 3\r\n", { 1, 2, 3 } },
    { "\n\n1 2 3\n\n", { 1, 2, 3 } },
    { "1\t2 3\n", { 1, 3 } }, // a tab does not end a field
  };
  for (const auto & c : cases)
  {
    std::vector<double> values;
    // AppendValues only appends, so each case starts from an empty vector.
    DotweavePointFile::AppendValues(c.text, values);
    EXPECT_EQ(values, c.values) << "\"" << c.text << "\"";
  }
}
