// The evaluator object: creation, inputs and their centring, the point
// distance, the range checks and the random numbers.

#include "MatchgaugeTestMeshes.h"
#include "ReferenceMatchgauge.h"

#include "itkOutputWindow.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <regex>

namespace
{

// The description of an exception from the evaluator, or "" when there is
// none; its file and location are checked on the way.
std::string
ErrorOf(const std::function<void()> & action)
{
  // Only itk::ExceptionObject is caught; an exception of any other type leaves this helper and
  // fails the test that called it.
  try
  {
    action();
  }
  catch (const itk::ExceptionObject & error)
  {
    // These checks run only when an exception was caught. They require that it was raised in the
    // evaluator's own template implementation, not only somewhere beneath it.
    EXPECT_NE(std::string(error.GetFile()).find("itkMatchgauge.hxx"), std::string::npos);
    EXPECT_NE(std::string(error.GetLocation()).find("itk::Matchgauge<"), std::string::npos);
    return error.GetDescription();
  }
  // A normal return gives the empty string, which the range-check cases below treat as "accepted".
  return "";
}

// Builds the full description an evaluator error must have, for comparison with what ErrorOf
// returns.
std::string
ErrorText(const MatchgaugeEvaluator * evaluator, const std::string & message)
{
  std::ostringstream text;
  // The address is streamed the same way the description embeds it, so the expected text only
  // matches the very evaluator that raised the error.
  text << "itk::ERROR: Matchgauge(" << evaluator << "): " << message;
  return text.str();
}

// Both texts are compared character for character with the descriptions, so they must match the
// evaluator's messages exactly.
const std::string      InvalidInput = "Invalid input id for correspondence evalution.";
const std::string      InvalidModes = "Invalid number of shape parameters for generalization computation.";
// Counts near this value catch range checks that add to the mode count first: MostModes + 2, for
// example, wraps around to 1 and would pass a check for 3 shapes.
constexpr unsigned int MostModes = std::numeric_limits<unsigned int>::max();

} // namespace

TEST(MatchgaugeEvaluator, IsAnItkObjectNamedMatchgauge)
{
  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  EXPECT_STREQ(evaluator->GetNameOfClass(), "Matchgauge");
  // The smart pointer `evaluator` holds the only reference to a new object.
  EXPECT_EQ(evaluator->GetReferenceCount(), 1);
  EXPECT_EQ(evaluator->GetNumberOfInputs(), 0u);

  // CreateAnother must give a distinct object of the evaluator's own type, not a base object.
  const itk::LightObject::Pointer another = evaluator->CreateAnother();
  ASSERT_NE(dynamic_cast<MatchgaugeEvaluator *>(another.GetPointer()), nullptr);
  EXPECT_NE(another.GetPointer(), evaluator.GetPointer());
}

TEST(MatchgaugeEvaluator, StoringAMeshPrintsItsCentroidAndMovesItToTheOrigin)
{
  // Five points whose mean is (1, 2, 3). For x: (0 + 2 + 1 + 1 + 1) / 5 = 1; for z: (3 + 3 + 3 +
  // 3.5 + 2.5) / 5 = 3.
  const MeshPointer            mesh = MakeMesh({ 0, 2, 3, 2, 2, 3, 1, 0, 3, 1, 4, 3.5, 1, 2, 2.5 });
  MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  evaluator->SetNumberOfInputs(1);
  {
    const CapturedStandardOutput out;
    evaluator->SetInput(0, mesh);
    EXPECT_EQ(out.Text(), "1 2 3\n");
  }
  // Each point minus (1, 2, 3): (0, 2, 3) becomes (-1, 0, 0). The caller's own mesh is moved in
  // place.
  const std::vector<double> expected = { -1, 0, 0, 1, 0, 0, 0, -2, 0, 0, 2, 0.5, 0, 0, -0.5 };
  const std::vector<double> moved = Coordinates(*mesh);
  ASSERT_EQ(moved.size(), expected.size());
  for (std::size_t i = 0; i < moved.size(); ++i)
  {
    EXPECT_NEAR(moved[i], expected[i], 1e-14) << i;
  }

  const CapturedStandardOutput out;
  evaluator->SetInput(0, mesh);
  // A second store of the centred mesh prints a centroid of zero up to rounding. The numbers are
  // parsed, so their printed format is not fixed.
  const std::vector<double> again = Numbers(out.Text());
  ASSERT_EQ(again.size(), 3u) << out.Text();
  for (const double coordinate : again)
  {
    EXPECT_LT(std::abs(coordinate), 1e-14) << out.Text();
  }
}

TEST(MatchgaugeEvaluator, AMeshWithoutPointsHasACentroidThatIsNotANumber)
{
  MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  evaluator->SetNumberOfInputs(1);
  const MeshPointer            empty = MatchgaugeMeshType::New();
  const CapturedStandardOutput out;
  evaluator->SetInput(0, empty);
  const std::vector<double> centroid = Numbers(out.Text());
  ASSERT_EQ(centroid.size(), 3u) << out.Text();
  for (const double coordinate : centroid)
  {
    // A mesh without points gives a centroid of NaN in each coordinate, not zero and not an error.
    EXPECT_TRUE(std::isnan(coordinate)) << out.Text();
  }
  EXPECT_EQ(empty->GetNumberOfPoints(), 0u);
}

TEST(MatchgaugeEvaluator, ResizingKeepsTheEarlierInputsAndReleasesTheRest)
{
  const Population             shapes = RandomPopulation(3, { 4 }, 1);
  MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(shapes);
  // Two references: one from the population vector and one held by the evaluator.
  EXPECT_EQ(shapes[2]->GetReferenceCount(), 2);

  // Shrinking to two inputs drops the evaluator's reference to the third mesh.
  evaluator->SetNumberOfInputs(2);
  EXPECT_EQ(evaluator->GetNumberOfInputs(), 2u);
  EXPECT_EQ(shapes[2]->GetReferenceCount(), 1);

  // Growing to four inputs keeps inputs 0 and 1 and leaves 2 and 3 unset. A measurement then
  // reports the first unset input.
  evaluator->SetNumberOfInputs(4);
  EXPECT_EQ(shapes[0]->GetReferenceCount(), 2);
  EXPECT_EQ(shapes[1]->GetReferenceCount(), 2);
  double standardError = 0;
  EXPECT_EQ(ErrorOf([&] { evaluator->GetGeneralization(0, standardError); }),
            ErrorText(evaluator, "Input 2 is not set."));

  // Releasing the evaluator releases its references to the meshes it still holds.
  evaluator = nullptr;
  EXPECT_EQ(shapes[0]->GetReferenceCount(), 1);
}

TEST(MatchgaugeEvaluator, SurfaceDistanceIsTheMeanDistanceOverTheFirstPoints)
{
  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  // One point per column, one coordinate per row.
  vnl_matrix<double>                 a(3, 3, 0.0);
  vnl_matrix<double>                 b(3, 3, 0.0);
  b(0, 0) = 3; // point 0: 5 apart
  b(1, 0) = 4;
  b(2, 1) = 2; // point 1: 2 apart
  b(0, 2) = 100;
  // Only the first two columns count: (5 + 2) / 2 = 3.5. Column 2, 100 apart, is never reached.
  EXPECT_DOUBLE_EQ(evaluator->SurfaceDistance(&a, &b, 2), 3.5);
  EXPECT_DOUBLE_EQ(evaluator->SurfaceDistance(&b, &a, 1), 5);
  EXPECT_EQ(evaluator->SurfaceDistance(&b, &b, 3), 0);
  // Zero points gives NaN rather than zero.
  EXPECT_TRUE(std::isnan(evaluator->SurfaceDistance(&a, &b, 0)));
}

TEST(MatchgaugeEvaluator, RangeChecksRaiseErrorsInItsOwnForm)
{
  struct Case
  {
    const char *                                         name;
    unsigned int                                         inputs;
    std::function<void(MatchgaugeEvaluator &, double &)> action;
    std::string                                          message; // "" when accepted
  };
  // For N = 3 shapes, these cases accept input ids up to N - 1, left-out errors with up to N - 1
  // modes, generalization with up to N - 2 modes and specificity with up to N - 1 modes.
  // Specificity of a single shape is accepted, but not of none.
  const std::vector<Case> cases = {
    { "last input", 3,
      [](MatchgaugeEvaluator & e, double &) {
        e.SetInput(2, MakeMesh({ 1, 2, 3 }));
      },
      "" },
    { "input past the end", 3,
      [](MatchgaugeEvaluator & e, double &) {
        e.SetInput(3, MakeMesh({ 1, 2, 3 }));
      },
      InvalidInput },
    { "left-out input past the end", 3, [](MatchgaugeEvaluator & e, double &) { e.ComputeGeneralizationError(3, 0); },
      InvalidInput },
    { "left-out error with N - 1 modes", 3,
      [](MatchgaugeEvaluator & e, double &) { e.ComputeGeneralizationError(2, 2); }, "" },
    { "left-out error with N modes", 3, [](MatchgaugeEvaluator & e, double &) { e.ComputeGeneralizationError(0, 3); },
      InvalidModes },
    { "generalization with N - 2 modes", 3, [](MatchgaugeEvaluator & e, double & se) { e.GetGeneralization(1, se); },
      "" },
    { "generalization with N - 1 modes", 3, [](MatchgaugeEvaluator & e, double & se) { e.GetGeneralization(2, se); },
      InvalidModes },
    { "generalization of one shape", 1, [](MatchgaugeEvaluator & e, double & se) { e.GetGeneralization(0, se); },
      InvalidModes },
    { "specificity with N - 1 modes", 3, [](MatchgaugeEvaluator & e, double & se) { e.GetSpecificity(5, 2, se); }, "" },
    { "specificity with N modes", 3, [](MatchgaugeEvaluator & e, double & se) { e.GetSpecificity(5, 3, se); },
      InvalidModes },
    { "specificity of one shape", 1, [](MatchgaugeEvaluator & e, double & se) { e.GetSpecificity(5, 0, se); }, "" },
    { "specificity of no shapes", 0, [](MatchgaugeEvaluator & e, double & se) { e.GetSpecificity(5, 0, se); },
      InvalidModes },
    // Mode counts next to the largest unsigned value must not wrap around.
    { "left-out error with the most modes", 3,
      [](MatchgaugeEvaluator & e, double &) { e.ComputeGeneralizationError(0, MostModes); }, InvalidModes },
    { "generalization with the most modes but one", 3,
      [](MatchgaugeEvaluator & e, double & se) { e.GetGeneralization(MostModes - 1, se); }, InvalidModes },
    { "generalization with the most modes", 3,
      [](MatchgaugeEvaluator & e, double & se) { e.GetGeneralization(MostModes, se); }, InvalidModes },
    { "specificity with the most modes", 3,
      [](MatchgaugeEvaluator & e, double & se) { e.GetSpecificity(0, MostModes, se); }, InvalidModes },
  };
  for (const Case & c : cases)
  {
    // Each case gets a fresh evaluator, so inputs set by one case cannot affect the next.
    const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(RandomPopulation(c.inputs, { 4 }, 2));
    // Refused calls must return before writing the standard error, so this value must survive
    // them.
    double                             standardError = 42;
    // Absorbs the centroid line that an accepted SetInput prints.
    const CapturedStandardOutput       centroids;
    const std::string                  error = ErrorOf([&] { c.action(*evaluator, standardError); });
    if (c.message.empty())
    {
      EXPECT_EQ(error, "") << c.name;
    }
    else
    {
      EXPECT_EQ(error, ErrorText(evaluator, c.message)) << c.name;
      EXPECT_EQ(standardError, 42) << c.name << ": the standard error is left alone";
    }
  }
}

TEST(MatchgaugeEvaluator, MeasurementsRefusePopulationsWithoutTheFirstShapesPoints)
{
  struct Case
  {
    const char *                     name;
    std::vector<std::vector<double>> shapes; // an empty shape is a mesh without points
    std::string                      message;
  };
  const std::vector<double> shape = { 1, 0, 0, 0, 2, 0, 0, 0, 3 };
  // Input 0 sets the point count. Later shapes with fewer points are refused and named in the
  // message; extra points are accepted.
  const std::vector<Case>   cases = {
      { "first shape without points", { {}, shape, shape }, "Input 0 has no points." },
      { "a shape with fewer points", { shape, shape, { 1, 2, 3 } }, "Input 2 has fewer points than input 0." },
      { "a shape with more points", { shape, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 }, shape }, "" },
  };
  for (const Case & c : cases)
  {
    Population population;
    for (const std::vector<double> & coordinates : c.shapes)
    {
      population.push_back(MakeMesh(coordinates));
    }
    const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(population);
    double                             standardError;
    for (const auto & measure :
         std::vector<std::function<void()>>{ [&] { evaluator->GetGeneralization(0, standardError); },
                                             [&] { evaluator->GetSpecificity(3, 1, standardError); },
                                             [&] { evaluator->ComputeGeneralizationError(1, 1); } })
    {
      // All three measurements must check the inputs in the same way and report the same error.
      EXPECT_EQ(ErrorOf(measure), c.message.empty() ? "" : ErrorText(evaluator, c.message)) << c.name;
    }
  }
}

namespace
{

// Collects debug text in a string instead of displaying it, so the exact message can be matched.
class CapturingOutputWindow : public itk::OutputWindow
{
public:
  ITK_DISALLOW_COPY_AND_MOVE(CapturingOutputWindow);
  using Pointer = itk::SmartPointer<CapturingOutputWindow>;
  itkNewMacro(CapturingOutputWindow);

  void
  DisplayDebugText(const char * text) override
  {
    // Appends, so several messages are kept in order.
    captured += text;
  }
  std::string captured;

protected:
  // Protected, so objects are made only through New and are owned by smart pointers.
  CapturingOutputWindow() = default;
};

} // namespace

TEST(MatchgaugeEvaluator, NumberOfInputsIsReportedAsDebugTextWhenAskedFor)
{
  const CapturingOutputWindow::Pointer window = CapturingOutputWindow::New();
  // This replaces the process-wide output window; it is reset at the end so later tests don't
  // write here.
  itk::OutputWindow::SetInstance(window);
  // The global flag is saved here and restored at the end.
  const bool warnings = itk::Object::GetGlobalWarningDisplay();

  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(RandomPopulation(2, { 1 }, 3));
  evaluator->GetNumberOfInputs();
  EXPECT_EQ(window->captured, "") << "debug flag off";

  evaluator->DebugOn();
  // Debug text needs both the object's debug flag and the global warning display, so nothing is
  // written yet.
  itk::Object::SetGlobalWarningDisplay(false);
  evaluator->GetNumberOfInputs();
  EXPECT_EQ(window->captured, "") << "warning display off";

  itk::Object::SetGlobalWarningDisplay(true);
  EXPECT_EQ(evaluator->GetNumberOfInputs(), 2u);
  std::ostringstream address;
  address << evaluator.GetPointer();
  // The getter is defined in the header, so the reported file is itkMatchgauge.h. The object's
  // address must match exactly.
  EXPECT_TRUE(std::regex_match(window->captured,
                               std::regex("Debug: In /.*/Applications/Matchgauge/itkMatchgauge\\.h, line [0-9]+\n"
                                          "Matchgauge \\(" +
                                          address.str() + "\\): returning NumberOfInputs of 2\n\n")))
    << window->captured;

  itk::Object::SetGlobalWarningDisplay(warnings);
  itk::OutputWindow::SetInstance(nullptr);
}

TEST(MatchgaugeRandomNumbers, FollowTheGeneratorOfTheStandardLibrary)
{
  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  // Re-seeding makes the evaluator's first draw the same value as `first`, so the comparison can
  // be exact.
  srand(11);
  const int first = rand();
  srand(11);
  // The draw divided by the constant, doubled and shifted by one: a draw of 0 must give exactly
  // -1.
  EXPECT_EQ(evaluator->GenerateUniformRandomNumber(), first / 2147483647.0 * 2 - 1);

  // The same draws, in the same order, as the straightforward generator.
  for (const unsigned int seed : { 1u, 2u, 77u })
  {
    srand(seed);
    std::vector<double> drawn;
    for (int i = 0; i < 500; ++i)
    {
      // Every third draw, starting with the first, is uniform; the others are Gaussian.
      drawn.push_back(i % 3 ? evaluator->GenerateGaussianRandomNumber() : evaluator->GenerateUniformRandomNumber());
    }
    srand(seed);
    for (int i = 0; i < 500; ++i)
    {
      // One extra or missing call to rand would shift every later draw, so the loop stops at the
      // first mismatch.
      ASSERT_EQ(drawn[i], i % 3 ? Reference::GaussianRandomNumber() : Reference::UniformRandomNumber()) << i;
    }
  }
}

TEST(MatchgaugeRandomNumbers, HaveTheirDistributions)
{
  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  // The fixed seed makes this test deterministic. The tolerances leave room against the spread of
  // 20000 draws: the standard deviation of the Gaussian mean is about 0.007, and that of the
  // uniform mean on [-1, 1] about 0.004.
  srand(5);
  const int count = 20000;
  double    sum = 0;
  double    squares = 0;
  double    uniformSum = 0;
  for (int i = 0; i < count; ++i)
  {
    const double g = evaluator->GenerateGaussianRandomNumber();
    sum += g;
    squares += g * g;
    const double u = evaluator->GenerateUniformRandomNumber();
    ASSERT_GE(u, -1.0);
    ASSERT_LE(u, 1.0);
    uniformSum += u;
  }
  EXPECT_NEAR(sum / count, 0, 0.03);
  // g² has variance 2, so the standard deviation of its mean is about sqrt(2 / 20000) = 0.01, five
  // times less than the tolerance.
  EXPECT_NEAR(squares / count, 1, 0.05);
  EXPECT_NEAR(uniformSum / count, 0, 0.02);
}
