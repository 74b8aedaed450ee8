// Generalization: known answers, and the fast leave-one-out models against
// the straightforward decomposition for every left-out shape and number of
// modes.

#include "MatchgaugeComparison.h"
#include "MatchgaugeTestMeshes.h"
#include "ReferenceMatchgauge.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// Shapes of coordinates within ±10: differences below this are rounding.
constexpr double Noise = 1e-5;

void
ExpectSameAsReference(const Population & shapes)
{
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(shapes);
  const auto                         n = static_cast<unsigned int>(shapes.size());
  for (unsigned int modes = 0; modes + 2 <= n; ++modes)
  {
    double       standardError;
    double       expectedError;
    const double mean = evaluator->GetGeneralization(modes, standardError);
    const double expected = Reference::Generalization(shapes, modes, expectedError);
    EXPECT_PRED3(PrintAlike, mean, expected, Noise) << n << " shapes, " << modes << " modes";
    EXPECT_PRED3(PrintAlike, standardError, expectedError, Noise) << n << " shapes, " << modes << " modes";
    for (unsigned int o = 0; o < n; ++o)
    {
      EXPECT_PRED3(PrintAlike, evaluator->ComputeGeneralizationError(o, modes),
                   Reference::GeneralizationError(shapes, o, modes), Noise)
        << n << " shapes, left out " << o << ", " << modes << " modes";
    }
  }
}

} // namespace

TEST(MatchgaugeGeneralization, OneModePopulationsHaveTheirErrorsInClosedForm)
{
  struct Case
  {
    std::vector<double> alphas;
    double              modeRadius;
    std::vector<double> errors; // with no mode; every further mode reconstructs exactly
  };
  const std::vector<Case> cases = {
    { { 0, 2 }, 1, { 2, 2 } },           // two shapes: their distance
    { { 0, 1, 5 }, 1, { 3, 1.5, 4.5 } }, // |α_o − mean of the others|
    { { 1, 2, -3 }, 2.0 / 3.0, { 1, 2, 3 } },
    { { 4, 4, 4, 4 }, 1, { 0, 0, 0, 0 } }, // the same shape, moved about
    { { -1, 0, 2, 7 }, 0.5, { 2, 4.0 / 3, 0, 10.0 / 3 } },
  };
  for (const Case & c : cases)
  {
    const std::size_t                  n = c.alphas.size();
    const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(OneModePopulation(c.alphas, c.modeRadius));
    double                             mean = 0;
    for (unsigned int o = 0; o < n; ++o)
    {
      EXPECT_NEAR(evaluator->ComputeGeneralizationError(o, 0), c.errors[o], 1e-12) << o;
      mean += c.errors[o] / n;
    }
    double squares = 0;
    for (const double error : c.errors)
    {
      squares += (error - mean) * (error - mean);
    }
    double standardError = -1;
    EXPECT_NEAR(evaluator->GetGeneralization(0, standardError), mean, 1e-12);
    EXPECT_NEAR(standardError, std::sqrt(squares / n) / std::sqrt(n - 1.0), 1e-12);
    for (unsigned int modes = 1; modes + 2 <= n; ++modes)
    {
      EXPECT_NEAR(evaluator->GetGeneralization(modes, standardError), 0, 1e-12) << modes;
      EXPECT_NEAR(standardError, 0, 1e-12) << modes;
    }
  }
}

TEST(MatchgaugeGeneralization, ThreeErrorsOfOneTwoAndThree)
{
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(OneModePopulation({ 1, 2, -3 }, 2.0 / 3.0));
  double                             standardError;
  EXPECT_NEAR(evaluator->GetGeneralization(0, standardError), 2, 1e-12);
  EXPECT_NEAR(standardError, std::sqrt(2.0 / 3.0) / std::sqrt(2.0), 1e-12);
}

TEST(MatchgaugeGeneralization, MatchesTheStraightforwardDecomposition)
{
  struct Case
  {
    unsigned int              shapes;
    std::vector<unsigned int> points; // per shape; the last repeats
  };
  const std::vector<Case> cases = {
    { 2, { 5 } }, { 3, { 7 } }, { 5, { 20 } }, { 9, { 40 } }, { 6, { 5, 9, 5, 7, 12, 5 } }, // extra points are ignored
    { 6, { 1 } }, // fewer coordinates than shapes
  };
  for (const Case & c : cases)
  {
    ExpectSameAsReference(RandomPopulation(c.shapes, c.points, c.shapes * 100 + c.points[0]));
  }
}

TEST(MatchgaugeGeneralization, MatchesTheStraightforwardDecompositionForSmoothModes)
{
  // Twelve modes of decreasing variance and a little noise: the later modes
  // are small next to the first ones.
  ExpectSameAsReference(SyntheticShapes(16, 60, 3));
}

TEST(MatchgaugeGeneralization, ModesWithoutVarianceReconstructNothing)
{
  // Without shape 2, the model holds two copies of shape 0 and shape 3: one
  // mode. Its second mode has no variance and an arbitrary direction, which
  // must not bring back the left-out shape itself.
  Population shapes = RandomPopulation(4, { 10 }, 12);
  shapes[1] = MakeMesh(Coordinates(*shapes[0]));
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(shapes);
  const double                       oneMode = evaluator->ComputeGeneralizationError(2, 1);
  EXPECT_GT(oneMode, 1);
  EXPECT_DOUBLE_EQ(evaluator->ComputeGeneralizationError(2, 2), oneMode);
  EXPECT_DOUBLE_EQ(evaluator->ComputeGeneralizationError(2, 3), oneMode);
}

TEST(MatchgaugeGeneralization, DuplicateShapesGiveTheSameErrorsInEveryOrder)
{
  // k copies of A and one B, d apart. Without B, the model holds only copies
  // of A: it has no mode, and B is d from it at every number of modes.
  // Without one A, the others' mean is d/k from it and their one mode
  // reconstructs it exactly.
  const Population shapes = RandomPopulation(2, { 12 }, 21);
  for (const std::string order : { "AAB", "ABA", "BAA", "AAAB", "ABAA", "BAAA" })
  {
    const Population                   listed = Listed(shapes, order);
    const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(listed);
    const auto                         n = static_cast<unsigned int>(order.size());
    const std::size_t                  a = order.find('A');
    const std::size_t                  b = order.find('B');
    const double                       d = MeanPointDistance(*listed[a], *listed[b]);
    for (unsigned int modes = 0; modes < n; ++modes)
    {
      double mean = 0;
      for (unsigned int o = 0; o < n; ++o)
      {
        const double expected = o == b ? d : modes == 0 ? d / (n - 1) : 0;
        EXPECT_NEAR(evaluator->ComputeGeneralizationError(o, modes), expected, 1e-12 * d)
          << order << ", left out " << o << ", " << modes << " modes";
        mean += expected / n;
      }
      if (modes + 2 <= n)
      {
        double standardError;
        EXPECT_NEAR(evaluator->GetGeneralization(modes, standardError), mean, 1e-12 * d) << order << ", " << modes;
      }
    }
  }
}

TEST(MatchgaugeGeneralization, IdenticalShapesGiveExactlyNothing)
{
  const Population shapes = RandomPopulation(1, { 12 }, 22);
  for (const std::string order : { "AA", "AAA", "AAAAA" })
  {
    const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(Listed(shapes, order));
    const auto                         n = static_cast<unsigned int>(order.size());
    for (unsigned int modes = 0; modes < n; ++modes)
    {
      for (unsigned int o = 0; o < n; ++o)
      {
        EXPECT_EQ(evaluator->ComputeGeneralizationError(o, modes), 0) << order << ", left out " << o;
      }
      if (modes + 2 <= n)
      {
        double standardError = -1;
        EXPECT_EQ(evaluator->GetGeneralization(modes, standardError), 0) << order << ", " << modes << " modes";
        EXPECT_EQ(standardError, 0) << order << ", " << modes << " modes";
      }
    }
  }
}

TEST(MatchgaugeGeneralization, FollowsChangesOfTheInputs)
{
  const Population             shapes = RandomPopulation(4, { 6 }, 9);
  MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(shapes);
  double                       standardError;
  const double                 before = evaluator->GetGeneralization(1, standardError);

  const Population replacement = RandomPopulation(1, { 6 }, 10);
  {
    const CapturedStandardOutput centroid;
    evaluator->SetInput(2, replacement[0]);
  }
  Population changed = shapes;
  changed[2] = replacement[0];
  const double after = evaluator->GetGeneralization(1, standardError);
  EXPECT_NE(after, before);
  double expectedError;
  EXPECT_PRED3(PrintAlike, after, Reference::Generalization(changed, 1, expectedError), Noise);

  // A mesh changed in place, behind the evaluator's back.
  MatchgaugeMeshType::PointType point;
  shapes[0]->GetPoint(0, &point);
  point[0] += 3;
  shapes[0]->SetPoint(0, point);
  EXPECT_PRED3(PrintAlike, evaluator->GetGeneralization(1, standardError),
               Reference::Generalization(changed, 1, expectedError), Noise);
}
