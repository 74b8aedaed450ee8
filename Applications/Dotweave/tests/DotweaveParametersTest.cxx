/*
 * Tests Dotweave's number-to-text helpers, the checks in DotweaveParameters and the wiring from
 * the command line to DotweaveComputation. Doubles must print as a default-formatted ostream
 * would, with six significant digits and exponent form for very small or large values, while
 * integers print whole. SetEnforcedSpace must keep the stored value of any axis whose new value is
 * not zero or more. CheckOptions must refuse bad spacings, grid products and output directories,
 * with a message on standard error only. A full argv is parsed by ModuleCommandLine::Parse with
 * DotweaveCLP's table and handed over, and every getter is checked.
 */
#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "DotweaveCLP.h"
#include "DotweaveComputation.h"
#include "DotweaveTestSupport.h"

// Six significant digits, as in the default stream format: 1234567 rounds to 1.23457e+06, while
// 123456 still fits and stays fixed. 1e-05 switches to exponent form because its exponent is below
// -4, but 0.0001 stays fixed. The float inputs such as 0.3f are widened to double, yet they still
// print as 0.3 at six digits.
TEST(DotweaveNumberText, DoublesTakeTheStreamDefaultFormat)
{
  const struct
  {
    double       value;
    const char * text;
  } cases[] = {
    { 20, "20" },
    { 0.01, "0.01" },
    { 0.00001, "1e-05" },
    { 1234567, "1.23457e+06" },
    { 2.0 / 3.0, "0.666667" },
    { 10.0, "10" },
    { 0.03, "0.03" },
    { -0.5, "-0.5" },
    { 0.0001, "0.0001" },
    { 123456, "123456" },
    { 1e6, "1e+06" },
    { -0.0, "-0" },
    { 0.3f, "0.3" },
    { 1.0f / 0.3f, "3.33333" },
    { std::numeric_limits<double>::infinity(), "inf" },
  };
  // The expected text doubles as the failure label, which shows which case failed.
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveTestAccess::Convert_Double_To_CharArray(c.value), c.text) << c.text;
}

// Unlike doubles, integers are not cut to six significant digits: 1234567 keeps all seven.
TEST(DotweaveNumberText, IntegersAreWrittenExactly)
{
  const struct
  {
    // The values are held as long long, so INT_MAX goes in without any narrowing.
    long long    value;
    const char * text;
  } cases[] = { { 200, "200" }, { 1000000, "1000000" },   { 1234567, "1234567" }, { -7, "-7" },
                { 0, "0" },     { INT_MAX, "2147483647" } };
  for (const auto & c : cases)
    EXPECT_EQ(DotweaveTestAccess::Convert_Int_To_CharArray(c.value), c.text) << c.text;
}

TEST(DotweaveParameters, EnforcedSpaceStoresOnlyValuesOfZeroOrMore)
{
  DotweaveParameters p;
  EXPECT_EQ(p.GetEnforcedSpaceX(), 0.5f); // the option's default before any setter

  p.SetEnforcedSpace(0.25f, 0.75f, 1.0f);
  // -1 fails the zero-or-more rule, so X keeps 0.25, while Y and Z take their new values. Zero
  // itself is accepted.
  p.SetEnforcedSpace(-1.0f, 0.5f, 0.0f);
  EXPECT_EQ(p.GetEnforcedSpaceX(), 0.25f);
  EXPECT_EQ(p.GetEnforcedSpaceY(), 0.5f);
  EXPECT_EQ(p.GetEnforcedSpaceZ(), 0.0f);

  // NaN fails every comparison, so X again keeps 0.25. -0.0 compares equal to zero and is stored,
  // and EXPECT_EQ treats it as equal to 0.0f.
  p.SetEnforcedSpace(std::nanf(""), -0.0f, 2.0f);
  EXPECT_EQ(p.GetEnforcedSpaceX(), 0.25f);
  EXPECT_EQ(p.GetEnforcedSpaceY(), 0.0f);
  EXPECT_EQ(p.GetEnforcedSpaceZ(), 2.0f);
}

TEST(DotweaveParameters, CheckOptionsRefusesUnusableSpacingGridAndOutputDirectory)
{
  // An accepted case must print nothing. A refused case must return 1 and write a message
  // containing errorPiece to standard error. 1e-30f passes because 1/1e-30 = 1e30 fits in a float,
  // but 1e-39f is below the smallest normal float, so its reciprocal passes the float maximum of
  // about 3.4e38.
  const struct
  {
    float        sx, sy, sz;
    int          horizontal, vertical;
    const char * output;
    bool         accepted;
    const char * errorPiece;
  } cases[] = {
    { 0.5f, 0.5f, 0.5f, 5, 5, "/tmp/out", true, "" },
    { 2.0f, 1e-30f, 0.1f, 1, 1, "out", true, "" },
    { 0.5f, 0.5f, 0.0f, 5, 5, "out", false, "--sz 0 cannot be used as a spacing" },
    { 1e-39f, 0.5f, 0.5f, 5, 5, "out", false, "--sx 1e-39 cannot be used" }, // 1/x overflows
    { 0.5f, 0.5f, 0.5f, 0, 5, "out", false, "--HorizontalGridPara 0 and --VerticalGridPara 5" },
    { 0.5f, 0.5f, 0.5f, 5, -2, "out", false, "--VerticalGridPara -2" },
    { 0.5f, 0.5f, 0.5f, -1, 5, "out", false, "--HorizontalGridPara -1 and --VerticalGridPara 5" },
    // Only the product counts: two negative values give a usable one; the
    // product of the last is 0 in 32 bits, negative in 64.
    { 0.5f, 0.5f, 0.5f, -2, -3, "out", true, "" },
    { 0.5f, 0.5f, 0.5f, 65536, -65536, "out", false, "--HorizontalGridPara 65536" },
    { 0.5f, 0.5f, 0.5f, 65536, 65536, "out", true, "" }, // 0 in 32 bits, not in 64
    { 0.5f, 0.5f, 0.5f, 5, 5, "", false, "the output directory is empty" },
    { 0.5f, 0.5f, 0.5f, 5, 5, "/tmp/a\"b", false,
      "/tmp/a\"b contains a double quote or a line break" },
    { 0.5f, 0.5f, 0.5f, 5, 5, "a\nb", false, "/a\nb contains a double quote or a line break" },
    { 0.5f, 0.5f, 0.5f, 5, 5, "it's [here] -*?", true, "" },
  };
  // The grid cases turn on the product only. -2·-3 = 6 is accepted, and 65536·-65536 = -2^32 is
  // refused. 65536·65536 = 2^32 is accepted, which holds only if the product is formed in 64 bits,
  // where it does not wrap to 0.
  for (const auto & c : cases)
  {
    // A fresh DotweaveParameters for each case, so no setting carries over from the previous row.
    DotweaveParameters p;
    p.SetOutputDirectory(c.output);
    p.SetEnforcedSpace(c.sx, c.sy, c.sz);
    p.SetHorizontalGridPara(c.horizontal);
    p.SetVerticalGridPara(c.vertical);
    CapturedConsole   console;
    const int         status = p.CheckOptions();
    const std::string label = std::to_string(c.sx) + " " + std::to_string(c.sy) + " " +
                              std::to_string(c.sz) + " " + std::to_string(c.horizontal) + "x" +
                              std::to_string(c.vertical) + " " + c.output;
    // CheckOptions returns 0 to accept and 1 to refuse.
    EXPECT_EQ(status, c.accepted ? 0 : 1) << label;
    // Nothing may reach standard output in either case.
    EXPECT_EQ(console.Out(), "") << label;
    if (c.accepted)
      EXPECT_EQ(console.Err(), "") << label;
    else
      EXPECT_NE(console.Err().find(c.errorPiece), std::string::npos) << label << console.Err();
  }
}

TEST(DotweaveCommandLine, EveryOptionReachesItsSetter)
{
  // Paths are not cut to any fixed length.
  const std::string                 longFolder = "/" + std::string(600, 'd') + "/out dir";
  // Two positional arguments (table and output directory), then every option with a value distinct
  // from its default. The four state options are switches with no value, so each value option
  // after one is read as its own option.
  const char *                      argv[] = { "Dotweave",
                                               "table.csv",
                                               longFolder.c_str(),
                                               "--columMeshFile",
                                               "3",
                                               "--smoothing",
                                               "0.25",
                                               "--sx",
                                               "0.1",
                                               "--sy",
                                               "0.2",
                                               "--sz",
                                               "0.3",
                                               "--startRegularization",
                                               "11",
                                               "--endRegularization",
                                               "0.5",
                                               "--optimizationIt",
                                               "1000000",
                                               "--checkpointInter",
                                               "7",
                                               "--RelativeWeightState",
                                               "--RelativeWeight",
                                               "2.5",
                                               "--AdaptivityStrength",
                                               "3.5",
                                               "--ProcrustesIntState",
                                               "--ProcrustesInt",
                                               "9",
                                               "--ProcrustesScal",
                                               "4",
                                               "--HorizontalGridPara",
                                               "6",
                                               "--VerticalGridPara",
                                               "8" };
  DotweaveOptions                   options;
  ModuleCommandLine::StandardValues standard;
  std::ostringstream                out, err;
  // The argument count comes from the array, and the const_cast only fits the array to Parse's
  // char * const * parameter. ASSERT stops the test if parsing does not return Continue, and the
  // parser's error text is shown.
  ASSERT_EQ(ModuleCommandLine::Parse(sizeof(argv) / sizeof(argv[0]),
                                     const_cast<char * const *>(argv), DotweaveCLP::Texts(),
                                     DotweaveCLP::Table(options), standard, out, err),
            ModuleCommandLine::Continue)
    << err.str();

  DotweaveComputation c;
  // HandOver carries the parsed options into the computation. Every getter below must give back
  // exactly the value from argv.
  DotweaveCLP::HandOver(options, c);
  EXPECT_EQ(c.GetParameterFile(), "table.csv");
  // The 600-character folder comes back whole.
  EXPECT_EQ(c.GetOutputDirectory(), longFolder);
  EXPECT_EQ(c.GetColumnMeshFile(), 3);
  EXPECT_DOUBLE_EQ(c.GetSmoomting(), 0.25);
  EXPECT_FLOAT_EQ(c.GetEnforcedSpaceX(), 0.1f);
  EXPECT_FLOAT_EQ(c.GetEnforcedSpaceY(), 0.2f);
  EXPECT_FLOAT_EQ(c.GetEnforcedSpaceZ(), 0.3f);
  EXPECT_DOUBLE_EQ(c.GetStartRegularization(), 11);
  EXPECT_DOUBLE_EQ(c.GetEndRegularization(), 0.5);
  EXPECT_EQ(c.GetOptimizationIteration(), 1000000);
  EXPECT_EQ(c.GetCheckpointingInterval(), 7);
  EXPECT_TRUE(c.GetRelativeWeightingState());
  EXPECT_FLOAT_EQ(c.GetRelativeWeighting(), 2.5f);
  // Giving an AdaptivityStrength value does not set its state switch, and a ProcrustesScal value
  // does not set ProcrustesScalState. Each state follows its own switch only.
  EXPECT_FALSE(c.GetAdaptivityStrengthState());
  EXPECT_FLOAT_EQ(c.GetAdaptivityStrength(), 3.5f);
  EXPECT_TRUE(c.GetProcrustesIntervalState());
  EXPECT_EQ(c.GetProcrustesInterval(), 9);
  EXPECT_FALSE(c.GetProcrustesScalingState());
  EXPECT_EQ(c.GetProcrustesScaling(), 4);
  EXPECT_EQ(c.GetHorizontalGridPara(), 6);
  EXPECT_EQ(c.GetVerticalGridPara(), 8);

  // The other two switches, on their own: none of the four is wired to another.
  const char * switches[] = { "Dotweave", "t", "o", "--AdaptivityStrengthState",
                              "--ProcrustesScalState" };
  // The same options object is parsed again with only the other two switches. RelativeWeightState
  // and ProcrustesIntState, set by the first parse, must now read false, so no switch state from
  // the earlier parse may carry over.
  ASSERT_EQ(ModuleCommandLine::Parse(5, const_cast<char * const *>(switches), DotweaveCLP::Texts(),
                                     DotweaveCLP::Table(options), standard, out, err),
            ModuleCommandLine::Continue);
  DotweaveComputation d;
  DotweaveCLP::HandOver(options, d);
  EXPECT_FALSE(d.GetRelativeWeightingState());
  EXPECT_TRUE(d.GetAdaptivityStrengthState());
  EXPECT_FALSE(d.GetProcrustesIntervalState());
  EXPECT_TRUE(d.GetProcrustesScalingState());
}
