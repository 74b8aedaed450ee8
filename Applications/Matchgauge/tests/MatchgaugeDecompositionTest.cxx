// The decompositions behind every model: the model of the whole population
// and each leave-one-out model, found from it, checked against vnl's SVD
// (LINPACK) of the model's own matrix, an independent method; a population on which a divide-and-conquer SVD once
// misordered the modes, evaluated in two list orders; and the BLAS that
// computes them, on one thread.

#include "LeaveOneOutDecompositions.h"
#include "MatchgaugeTestMeshes.h"
#include "ShapeBasis.h"
#include "SingularValueDecomposition.h"

#include <cblas.h>

#include "vnl/algo/vnl_svd.h"
#include "vnl/vnl_matrix.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace
{

// 150 shapes of 1,000 points on which the divide-and-conquer SVD of the
// Eigen bundled with ITK returns singular values off by 1e-4 of the largest
// in one leave-one-out model; found by trying seeds.
constexpr unsigned int MisleadingShapes = 150;
constexpr unsigned int MisleadingPoints = 1000;
constexpr unsigned int MisleadingSeed = 30;

// The points of the population as the evaluator collects them.
shapemodel::ShapeSet
ShapesOf(const Population & population)
{
  const auto           points = static_cast<unsigned int>(population[0]->GetNumberOfPoints());
  shapemodel::ShapeSet shapes(points, static_cast<unsigned int>(population.size()));
  for (unsigned int t = 0; t < population.size(); ++t)
  {
    const std::vector<double> coordinates = Coordinates(*population[t]);
    for (unsigned int k = 0; k < points; ++k)
    {
      shapes.SetPoint(t, k, coordinates[3 * k], coordinates[3 * k + 1], coordinates[3 * k + 2]);
    }
  }
  return shapes;
}

// Singular values within a relative 1e-12 of the largest, and, wherever
// the values leave a gap, the first k vectors spanning what the first k of
// vnl's span: the sines of the angles between the two spans are bounded by
// the rounding over the gap. Modes of negligible value are left out of the
// spans: their directions are arbitrary, and the evaluator gives them no
// weight.
void
ExpectSameAsVnl(const Eigen::MatrixXd &                matrix,
                const shapemodel::LeftSingularSystem & system,
                const std::string &                    model)
{
  const vnl_matrix<double> copy(matrix.data(), unsigned(matrix.cols()), unsigned(matrix.rows()));
  vnl_svd<double>          vnl(copy.transpose());
  const Eigen::Index       count = std::min(matrix.rows(), matrix.cols());
  ASSERT_EQ(system.values.size(), count) << model;
  ASSERT_EQ(system.vectors.rows(), matrix.rows()) << model;
  ASSERT_EQ(system.vectors.cols(), count) << model;

  const double    largest = vnl.W(0);
  Eigen::MatrixXd vnlVectors(matrix.rows(), count);
  for (Eigen::Index j = 0; j < count; ++j)
  {
    ASSERT_NEAR(system.values(j), vnl.W(unsigned(j)), 1e-12 * largest) << model << ", value " << j;
    for (Eigen::Index i = 0; i < matrix.rows(); ++i)
    {
      vnlVectors(i, j) = vnl.U(unsigned(i), unsigned(j));
    }
  }
  // With M = Vᵀ·U, the squared sines of the angles between the first k
  // columns of each sum to k − ‖M(0:k, 0:k)‖².
  const Eigen::MatrixXd cosines = vnlVectors.transpose() * system.vectors;
  double                squares = 0;
  for (Eigen::Index k = 1; k <= count; ++k)
  {
    squares += cosines.row(k - 1).head(k).squaredNorm() + cosines.col(k - 1).head(k - 1).squaredNorm();
    const double gap = k < count ? vnl.W(unsigned(k - 1)) - vnl.W(unsigned(k)) : largest;
    if (gap > 1e-8 * largest && vnl.W(unsigned(k - 1)) > shapemodel::NegligibleModeRatio * largest)
    {
      const double bound = std::max(1e-11 * largest / gap, 1e-6);
      EXPECT_LE(std::sqrt(std::abs(double(k) - squares)), bound) << model << ", first " << k << " modes";
    }
  }
}

// The model of the whole population, as the specificity decomposes it, and
// every leave-one-out model, as the generalization finds it from the
// population's decomposition, against vnl's decomposition of its matrix.
void
ExpectEveryModelSameAsVnl(const Population & population, const std::string & name)
{
  const shapemodel::ShapeBasis basis(ShapesOf(population));
  ExpectSameAsVnl(basis.R(), shapemodel::DecomposeLeft(basis.R()), name + ", whole population");
  const shapemodel::LeaveOneOutDecompositions decompositions(basis.R());
  shapemodel::LeftSingularSystem              model;
  for (Eigen::Index o = 0; o < basis.R().cols(); ++o)
  {
    decompositions.Decompose(o, model);
    model.vectors = decompositions.Basis() * model.vectors;
    ExpectSameAsVnl(basis.CentredWithout(o), model, name + ", without shape " + std::to_string(o));
  }
}

// Shapes that each move a coordinate of their own by the same amount: the
// population's singular values are all equal.
Population
EqualModesPopulation(unsigned int shapes)
{
  Population population;
  for (unsigned int t = 0; t < shapes; ++t)
  {
    std::vector<double> coordinates(3 * ((shapes + 2) / 3), 0.0);
    coordinates[t] = 1;
    population.push_back(MakeMesh(coordinates));
  }
  return population;
}

// The report's lines for the generalization of the population as listed.
std::vector<std::string>
GeneralizationLines(const Population & population)
{
  const MatchgaugeEvaluator::Pointer evaluator = EvaluatorFor(population);
  std::vector<std::string>           lines;
  for (unsigned int modes = 0; modes + 2 <= population.size(); ++modes)
  {
    double       standardError;
    const double mean = evaluator->GetGeneralization(modes, standardError);
    lines.push_back(std::to_string(modes) + " " + Printed(mean) + " " + Printed(standardError));
  }
  return lines;
}

} // namespace

TEST(MatchgaugeDecomposition, EveryModelIsDecomposedAsAccuratelyAsByAnIndependentMethod)
{
  const Population some = RandomPopulation(10, { 20 }, 9);
  struct Case
  {
    const char * name;
    Population   population;
  };
  const Case cases[] = {
    { "the misleading population", ManyModePopulation(MisleadingShapes, MisleadingPoints, MisleadingSeed) },
    { "torus-like shapes", SyntheticShapes(40, 300, 3) },
    { "fewer coordinates than shapes", RandomPopulation(20, { 4 }, 5) },
    { "two shapes", RandomPopulation(2, { 50 }, 7) },
    { "three shapes", RandomPopulation(3, { 50 }, 8) },
    { "shapes listed twice", Listed(some, "ABCADEBFGHIA") },
    { "copies of one shape", Listed(some, "AAAAA") },
    { "equal modes", EqualModesPopulation(12) },
  };
  for (const Case & c : cases)
  {
    ExpectEveryModelSameAsVnl(c.population, c.name);
  }
}

TEST(MatchgaugeDecomposition, GeneralizationOfTheMisleadingPopulationDoesNotDependOnTheListOrder)
{
  // Two populations, each centred as it is stored, as two lists of the same
  // files would be.
  const Population shapes = ManyModePopulation(MisleadingShapes, MisleadingPoints, MisleadingSeed);
  Population       reversed = ManyModePopulation(MisleadingShapes, MisleadingPoints, MisleadingSeed);
  std::reverse(reversed.begin(), reversed.end());
  EXPECT_EQ(GeneralizationLines(reversed), GeneralizationLines(shapes));
}

TEST(MatchgaugeDecomposition, TheBlasComputesOnOneThread)
{
  // The threaded OpenBLAS would split sums by the number of processors.
  EXPECT_EQ(openblas_get_parallel(), 0) << "a threaded build of OpenBLAS is linked";
}
