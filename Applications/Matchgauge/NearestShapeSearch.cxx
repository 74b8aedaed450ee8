/*
 * Finds, for each instance, the exact smallest sum of point distances to any shape by branch and
 * bound. The constructor precomputes, for each shape, its mode coefficients and squared length,
 * and for each block of points its deviation length and projected unit directions. NearestSums
 * turns these into a ranking and per-block lower bounds with a few matrix products. Nearest then
 * visits shapes in ranked order and measures them block by block until a bound reaches the best
 * sum.
 */
#include "NearestShapeSearch.h"

#include "PointDistances.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace shapemodel
{
namespace
{

// A bound within rounding of the best sum could still hide an equal sum; it
// only prunes with a margin far above the rounding of the sums.
bool
CannotBeat(double lowerBound, double best)
{
  // Example: with best = 100 a candidate is dropped only once its bound reaches about
  // 100.0000000001; a bound of exactly 100 is still measured.
  return lowerBound * (1 - 1e-12) >= best;
}

// The directions of a shape's deviations, point by point (0 where a point
// does not deviate).
Eigen::VectorXd
UnitDirections(const Eigen::Ref<const Eigen::VectorXd> & shape, Eigen::Index points)
{
  // Point k has x at k, y at k + points and z at k + 2·points. A zero-length deviation gets scale
  // 0 instead of a division by zero, so it adds nothing to the bound.
  Eigen::VectorXd directions = shape;
  double *        d = directions.data();
  for (Eigen::Index k = 0; k < points; ++k)
  {
    const double length =
      std::sqrt(d[k] * d[k] + d[k + points] * d[k + points] + d[k + 2 * points] * d[k + 2 * points]);
    const double scale = length > 0 ? 1 / length : 0;
    for (Eigen::Index axis = 0; axis < 3; ++axis)
    {
      d[k + axis * points] *= scale;
    }
  }
  return directions;
}

} // namespace

NearestShapeSearch::NearestShapeSearch(const Eigen::MatrixXd & shapes, const Eigen::MatrixXd & modes)
  : m_Shapes(shapes)
  , m_Points(shapes.rows() / 3)
{
  // A handful of blocks: enough to abandon a candidate early, few enough for
  // the bounds to stay cheap next to the distances.
  m_Blocks = std::clamp<Eigen::Index>(m_Points / 512, 1, 8);
  // Ceiling division, so the blocks cover every point and only the last is shorter. For example,
  // 3000 points give 5 blocks of 600, and 5000 points clamp to 8 blocks of 625.
  m_BlockPoints = (m_Points + m_Blocks - 1) / m_Blocks;

  m_ShapeCoefficients = modes.transpose() * shapes;
  m_SquaredLengths = shapes.colwise().squaredNorm().transpose();

  m_BlockLengths.resize(m_Blocks, shapes.cols());
  m_BlockDirections.assign(m_Blocks, Eigen::MatrixXd::Zero(modes.cols(), shapes.cols()));
  for (Eigen::Index t = 0; t < shapes.cols(); ++t)
  {
    const Eigen::VectorXd directions = UnitDirections(shapes.col(t), m_Points);
    for (Eigen::Index b = 0; b < m_Blocks; ++b)
    {
      const Eigen::Index first = b * m_BlockPoints;
      const Eigen::Index size = std::min(m_BlockPoints, m_Points - first);
      m_BlockLengths(b, t) = SumOfPointLengths(shapes.col(t).data(), first, first + size, m_Points);
      for (Eigen::Index axis = 0; axis < 3; ++axis)
      {
        m_BlockDirections[b].col(t).noalias() += modes.middleRows(axis * m_Points + first, size).transpose() *
                                                 directions.segment(axis * m_Points + first, size);
      }
    }
  }
}

std::vector<double>
NearestShapeSearch::NearestSums(const Eigen::MatrixXd & instances, const Eigen::MatrixXd & coefficients) const
{
  const Eigen::Index modes = coefficients.rows();
  const Eigen::Index count = instances.cols();

  // |d − s|² = |d|² − 2 (Uᵀd)·a + |a|²; the last term is the same for all shapes.
  const Eigen::MatrixXd order =
    (-2 * m_ShapeCoefficients.topRows(modes).transpose() * coefficients).colwise() + m_SquaredLengths;
  std::vector<Eigen::MatrixXd> bounds(m_Blocks);
  for (Eigen::Index b = 0; b < m_Blocks; ++b)
  {
    // Computes L_b − (Uᵀe)_b·a for every shape and instance. Negative values are raised to 0,
    // since a block's sum of distances cannot be negative, which tightens the bound without
    // breaking it.
    bounds[b] =
      ((-m_BlockDirections[b].topRows(modes).transpose() * coefficients).colwise() + m_BlockLengths.row(b).transpose())
        .cwiseMax(0.0);
  }

  std::vector<double> nearest(count);
  Eigen::MatrixXd     blockBounds(m_Blocks, m_Shapes.cols());
  for (Eigen::Index i = 0; i < count; ++i)
  {
    for (Eigen::Index b = 0; b < m_Blocks; ++b)
    {
      // Column t now holds shape t's bound for each block, the layout whose sums and tails Nearest
      // takes.
      blockBounds.row(b) = bounds[b].col(i).transpose();
    }
    nearest[i] = Nearest(instances.col(i).data(), order.col(i), blockBounds);
  }
  return nearest;
}

double
NearestShapeSearch::Nearest(const double *                            instance,
                            const Eigen::Ref<const Eigen::VectorXd> & order,
                            const Eigen::MatrixXd &                   blockBounds) const
{
  std::vector<Eigen::Index> candidates(m_Shapes.cols());
  std::iota(candidates.begin(), candidates.end(), 0);
  std::sort(candidates.begin(), candidates.end(), [&order](Eigen::Index a, Eigen::Index b) {
    return order(a) < order(b) || (order(a) == order(b) && a < b);
  });

  double best = std::numeric_limits<double>::infinity();
  for (const Eigen::Index t : candidates)
  {
    if (CannotBeat(blockBounds.col(t).sum(), best))
    {
      continue;
    }
    const double * shape = m_Shapes.col(t).data();
    double         sum = 0;
    bool           beaten = false;
    for (Eigen::Index b = 0; b < m_Blocks && !beaten; ++b)
    {
      const Eigen::Index first = b * m_BlockPoints;
      sum += SumOfPointDistances(shape, instance, first, std::min(first + m_BlockPoints, m_Points), m_Points);
      const Eigen::Index remaining = m_Blocks - 1 - b;
      // The exact partial sum plus the bounds of the unmeasured blocks is still a lower bound.
      // After the last block no bound is left, so the full sum is compared with best instead.
      beaten = remaining > 0 && CannotBeat(sum + blockBounds.col(t).tail(remaining).sum(), best);
    }
    // A NaN sum never compares less, so best stays +∞ when no shape gives a number.
    if (!beaten && sum < best)
    {
      best = sum;
    }
  }
  return best;
}

} // namespace shapemodel
