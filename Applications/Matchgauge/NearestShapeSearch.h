#ifndef NearestShapeSearch_h
#define NearestShapeSearch_h

#include "itk_eigen.h"
#include ITK_EIGEN(Core)
#include <vector>

namespace shapemodel
{

// Finds, for model instances, the exact mean point distance to the nearest
// shape of the population without measuring every pair in full.
//
// Candidates are visited in the order of their Euclidean distance to the
// instance, which the mode coefficients give at no cost. A candidate is
// dropped as soon as a lower bound of its distance reaches the best distance
// so far. For a block of points b, with e_k the direction of the shape's
// deviation d_k at point k and s the instance's deviation,
//   Σ_{k∈b} |d_k − s_k| ≥ Σ_{k∈b} e_k·(d_k − s_k) = L_b − (Uᵀe)_b·a,
// where L_b is the length of the shape's deviations over the block and a
// holds the instance's coefficients: a few products per block. The bound
// starts as the sum over all blocks and, while the distance is summed block
// by block, the measured blocks replace their bounds.
//
// An internal header: it brings in Eigen.
class NearestShapeSearch
{
public:
  // `shapes`: the deviations of the shapes from the mean, one per column;
  // `modes`: orthonormal modes, one per column; both laid out coordinate by
  // coordinate. Both must outlive the search.
  NearestShapeSearch(const Eigen::MatrixXd & shapes, const Eigen::MatrixXd & modes);

  // For every column of `instances` (deviations from the mean, equal to
  // modes.leftCols(m)·coefficients.col(i)): the smallest sum of point
  // distances to a shape, +∞ when none is a number.
  std::vector<double>
  NearestSums(const Eigen::MatrixXd & instances, const Eigen::MatrixXd & coefficients) const;

private:
  double
  Nearest(const double *                            instance,
          const Eigen::Ref<const Eigen::VectorXd> & order,
          const Eigen::MatrixXd &                   blockBounds) const;

  const Eigen::MatrixXd &      m_Shapes;
  Eigen::Index                 m_Points;
  Eigen::Index                 m_BlockPoints;
  Eigen::Index                 m_Blocks;
  Eigen::MatrixXd              m_ShapeCoefficients; // Uᵀd, one column per shape
  Eigen::VectorXd              m_SquaredLengths;    // |d|² of each shape
  Eigen::MatrixXd              m_BlockLengths;      // L_b: one row per block, one column per shape
  std::vector<Eigen::MatrixXd> m_BlockDirections;   // (Uᵀe)_b for each block: one column per shape
};

} // namespace shapemodel

#endif
