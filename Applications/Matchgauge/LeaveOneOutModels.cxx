#include "LeaveOneOutModels.h"

#include "PointDistances.h"
#include "ShapeBasis.h"
#include "SingularValueDecomposition.h"

#include <algorithm>

namespace shapemodel
{

// In the basis Q of the population, with R its coordinates, the model without
// shape o is built from B = R without column o, minus the mean μ of those
// columns; the left-out shape's deviation from μ is h = R e_o − μ. With
// B = Ub·W·Vbᵀ, the modes of the model are Q·Ub and the shape's coefficients
// are Ubᵀ·h, so its reconstruction residual after m modes is Q·z with
// z = h − Σ_{s<m} (ub_s·h) ub_s.
struct LeaveOneOutModels::Models
{
  struct Fold
  {
    Eigen::VectorXd deviation;    // h
    Eigen::MatrixXd modes;        // the columns of Ub that carry variance
    Eigen::VectorXd coefficients; // Ubᵀ·h for those columns
  };

  Eigen::MatrixXd   q;
  Eigen::Index      points;
  std::vector<Fold> folds;

  explicit Models(ShapeSet shapes)
    : points(shapes.Points())
  {
    const ShapeBasis   basis(std::move(shapes));
    const Eigen::Index count = basis.R().cols();
    const double       scale = basis.LargestSingularValue();
    q = basis.Q();
    folds.reserve(count);
    for (Eigen::Index o = 0; o < count; ++o)
    {
      Fold                     fold;
      const LeftSingularSystem model = DecomposeLeft(basis.CentredWithout(o, fold.deviation));
      Eigen::Index             used = 0;
      while (used < model.values.size() && !IsNegligibleMode(model.values(used), scale))
      {
        ++used;
      }
      fold.modes = model.vectors.leftCols(used);
      fold.coefficients = fold.modes.transpose() * fold.deviation;
      folds.push_back(std::move(fold));
    }
  }

  // z for one left-out shape and a number of modes.
  Eigen::VectorXd
  Residual(unsigned int leftOut, unsigned int modes) const
  {
    const Fold &       fold = folds[leftOut];
    const Eigen::Index used = std::min<Eigen::Index>(modes, fold.modes.cols());
    return fold.deviation - fold.modes.leftCols(used) * fold.coefficients.head(used);
  }

  // Mean point length of Q·z for every column z of `residuals`. The points
  // are taken in blocks small enough for Q·z to stay in the cache.
  std::vector<double>
  MeanPointLengths(const Eigen::MatrixXd & residuals) const
  {
    constexpr Eigen::Index blockPoints = 256;
    const Eigen::Index     n = residuals.cols();
    std::vector<double>    sums(n, 0.0);
    Eigen::MatrixXd        block(3 * blockPoints, n);
    for (Eigen::Index first = 0; first < points; first += blockPoints)
    {
      const Eigen::Index size = std::min<Eigen::Index>(blockPoints, points - first);
      for (Eigen::Index axis = 0; axis < 3; ++axis)
      {
        block.middleRows(axis * size, size).noalias() = q.middleRows(axis * points + first, size) * residuals;
      }
      for (Eigen::Index column = 0; column < n; ++column)
      {
        sums[column] += SumOfPointLengths(block.col(column).data(), 0, std::size_t(size), std::size_t(size));
      }
    }
    for (double & sum : sums)
    {
      sum /= points;
    }
    return sums;
  }
};

LeaveOneOutModels::LeaveOneOutModels(ShapeSet shapes)
  : m_Models(std::make_unique<Models>(std::move(shapes)))
{}

LeaveOneOutModels::~LeaveOneOutModels() = default;

unsigned int
LeaveOneOutModels::Shapes() const
{
  return unsigned(m_Models->folds.size());
}

double
LeaveOneOutModels::ReconstructionError(unsigned int leftOut, unsigned int modes) const
{
  return m_Models->MeanPointLengths(m_Models->Residual(leftOut, modes)).front();
}

std::vector<double>
LeaveOneOutModels::ReconstructionErrors(unsigned int modes) const
{
  Eigen::MatrixXd residuals(m_Models->q.cols(), Shapes());
  for (unsigned int o = 0; o < Shapes(); ++o)
  {
    residuals.col(o) = m_Models->Residual(o, modes);
  }
  return m_Models->MeanPointLengths(residuals);
}

} // namespace shapemodel
