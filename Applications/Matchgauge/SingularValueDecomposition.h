#ifndef SingularValueDecomposition_h
#define SingularValueDecomposition_h

#include "itk_eigen.h"
#include ITK_EIGEN(Core)

namespace shapemodel
{

// The singular values of a matrix, largest first, and its left singular
// vectors, column j belonging to value j; min(rows, columns) of each.
struct LeftSingularSystem
{
  Eigen::VectorXd values;
  Eigen::MatrixXd vectors;
};

// Both computed by LAPACK's bidiagonal QR iteration (dgesvd), which is
// accurate to rounding relative to the largest value however the values are
// spread. The divide-and-conquer decomposition of the Eigen that ITK bundles
// is not: on some matrices with many nearly equal small values it returns
// values off by 1e-4 of the largest, and modes then come out of order.
// Throws std::runtime_error when the iteration does not converge.
LeftSingularSystem
DecomposeLeft(Eigen::MatrixXd matrix);

Eigen::VectorXd
SingularValues(Eigen::MatrixXd matrix);

} // namespace shapemodel

#endif
