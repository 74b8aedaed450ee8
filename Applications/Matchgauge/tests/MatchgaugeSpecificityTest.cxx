// Specificity: known answers, and the fast nearest-shape search against the
// straightforward one with the same random draws.

#include "MatchgaugeComparison.h"
#include "MatchgaugeTestMeshes.h"
#include "ReferenceMatchgauge.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

constexpr double Noise = 1e-5;

// Every number of modes, both distributions, the same seeds for both.
void
ExpectSameAsReference(const Population & shapes, unsigned int samples)
{
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(shapes);
  const auto                         n = static_cast<unsigned int>(shapes.size());
  for (const bool gaussian : { true, false })
  {
    evaluator->SetDistribution(gaussian);
    for (unsigned int modes = 0; modes + 1 <= n; ++modes)
    {
      const unsigned int seed = 1000 * modes + n + (gaussian ? 1 : 0);
      double             standardError;
      double             expectedError;
      srand(seed);
      const double mean = evaluator->GetSpecificity(samples, modes, standardError);
      const int    nextDraw = rand();
      srand(seed);
      const double expected = Reference::Specificity(shapes, samples, modes, gaussian, expectedError);
      EXPECT_EQ(nextDraw, rand()) << "the same number of draws";
      const std::string where =
        std::to_string(n) + " shapes, " + std::to_string(modes) + " modes, " + (gaussian ? "Gaussian" : "uniform");
      EXPECT_PRED3(PrintAlike, mean, expected, Noise) << where;
      EXPECT_PRED3(PrintAlike, standardError, expectedError, Noise) << where;
    }
  }
}

} // namespace

TEST(MatchgaugeSpecificity, OneShapeIsItsOwnModel)
{
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(RandomPopulation(1, { 10 }, 4));
  double                             standardError = -1;
  EXPECT_EQ(evaluator->GetSpecificity(100, 0, standardError), 0);
  EXPECT_EQ(standardError, 0);
}

TEST(MatchgaugeSpecificity, WithoutModesEverySampleIsTheMeanAndNoNumberIsDrawn)
{
  // The mean shape has α = 2; the nearest shape has α = 1, one unit away at
  // every point.
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(OneModePopulation({ 0, 1, 5 }));
  for (const bool gaussian : { true, false })
  {
    evaluator->SetDistribution(gaussian);
    srand(5);
    double standardError = -1;
    EXPECT_NEAR(evaluator->GetSpecificity(50, 0, standardError), 1, 1e-12);
    EXPECT_NEAR(standardError, 0, 1e-12);
    const int next = rand();
    srand(5);
    EXPECT_EQ(next, rand());
  }
}

TEST(MatchgaugeSpecificity, IdenticalShapesGiveExactlyNothing)
{
  // The model has no mode: every instance is the shape itself, whatever the
  // coefficients drawn.
  const Population shapes = RandomPopulation(1, { 12 }, 23);
  for (const std::string order : { "AA", "AAA", "AAAAA" })
  {
    const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(Listed(shapes, order));
    for (const bool gaussian : { true, false })
    {
      evaluator->SetDistribution(gaussian);
      for (unsigned int modes = 0; modes < order.size(); ++modes)
      {
        double standardError = -1;
        EXPECT_EQ(evaluator->GetSpecificity(50, modes, standardError), 0) << order << ", " << modes << " modes";
        EXPECT_EQ(standardError, 0) << order << ", " << modes << " modes";
      }
    }
  }
}

TEST(MatchgaugeSpecificity, DistancesBeyondABillionAreMeasured)
{
  // The mean lies 2·10⁹ from both shapes: the search for the nearest shape
  // starts from infinity, not from a large number.
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(OneModePopulation({ 0, 4e9 }));
  double                             standardError;
  EXPECT_DOUBLE_EQ(evaluator->GetSpecificity(10, 0, standardError), 2e9);
}

TEST(MatchgaugeSpecificity, NoSamplesGiveNoNumber)
{
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(RandomPopulation(3, { 4 }, 6));
  double                             standardError = 0;
  EXPECT_TRUE(std::isnan(evaluator->GetSpecificity(0, 1, standardError)));
  EXPECT_TRUE(std::isnan(standardError));
}

TEST(MatchgaugeSpecificity, MatchesTheStraightforwardSearchWithTheSameDraws)
{
  struct Case
  {
    unsigned int              shapes;
    std::vector<unsigned int> points;
    unsigned int              samples;
  };
  const std::vector<Case> cases = {
    { 2, { 6 }, 300 },
    { 4, { 9 }, 300 },
    { 7, { 30 }, 200 },
    { 8, { 2100 }, 40 }, // several blocks of points, so that candidates are abandoned part-way
    { 5, { 8, 11, 8, 20, 9 }, 200 },
  };
  for (const Case & c : cases)
  {
    ExpectSameAsReference(RandomPopulation(c.shapes, c.points, 7 * c.shapes + c.points[0]), c.samples);
  }
}

TEST(MatchgaugeSpecificity, MatchesTheStraightforwardSearchForSmoothModes)
{
  ExpectSameAsReference(SyntheticShapes(12, 60, 4), 100);
}

TEST(MatchgaugeSpecificity, AModeWhoseLargestEntriesTieTakesItsSignFromTheFirst)
{
  // One mode: along `axis`, point `plus` moves by α and point `minus` by −α,
  // so that its two largest entries are exact opposites but for rounding.
  // Its sign decides on which side of the mean the instances fall.
  struct Case
  {
    unsigned int        points;
    unsigned int        plus;
    unsigned int        minus;
    unsigned int        axis;
    std::vector<double> alphas;
  };
  const std::vector<Case> cases = {
    { 4, 0, 1, 0, { 0, 1, 5 } },         { 4, 1, 0, 0, { 0, 1, 5 } },      { 6, 2, 5, 1, { 0.3, -1.7, 2.9 } },
    { 9, 7, 3, 2, { 1, 2, 4, 8 } },      { 5, 0, 4, 1, { 3, -0.1, 0.7 } }, { 7, 6, 2, 0, { -2.5, 0.4, 1.1, 9 } },
    { 3, 2, 1, 2, { 0.01, 0.02, 0.5 } }, { 8, 3, 4, 1, { 7, 7.5, -3 } },
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
  {
    const Case &              c = cases[i];
    const std::vector<double> base = Coordinates(*RandomPopulation(1, { c.points }, 40 + i)[0]);
    Population                shapes;
    for (std::size_t t = 0; t < c.alphas.size(); ++t)
    {
      std::vector<double> coordinates = base;
      coordinates[3 * c.plus + c.axis] += c.alphas[t];
      coordinates[3 * c.minus + c.axis] -= c.alphas[t];
      for (double & coordinate : coordinates)
      {
        coordinate += 1.5 * double(t); // moved away again by centring
      }
      shapes.push_back(MakeMesh(coordinates));
    }
    SCOPED_TRACE("case " + std::to_string(i));
    ExpectSameAsReference(shapes, 50);
  }
}

TEST(MatchgaugeSpecificity, UniformAndGaussianCoefficientsDiffer)
{
  const Population                   shapes = RandomPopulation(5, { 12 }, 8);
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(shapes);
  double                             standardError;
  srand(3);
  const double gaussian = evaluator->GetSpecificity(200, 3, standardError);
  evaluator->SetDistribution(false);
  srand(3);
  const double uniform = evaluator->GetSpecificity(200, 3, standardError);
  EXPECT_NE(Printed(gaussian), Printed(uniform));
}
