#ifndef SingularValueDecomposition_h
#define SingularValueDecomposition_h

#include "itk_eigen.h"
#include ITK_EIGEN(Core)

namespace shapemodel
{

// Decompositions by LAPACK's divide-and-conquer SVD (dgesdd) of the
// single-threaded OpenBLAS, whose singular values are accurate to rounding
// relative to the largest however the values are spread. (Those of the
// Eigen bundled with ITK are not: on some matrices with many nearly equal
// small values it returns values off by 1e-4 of the largest, and modes then
// come out of order.) Each throws std::runtime_error when LAPACK reports a
// failure.

// The singular values of a matrix, largest first, and its left singular
// vectors, column j belonging to value j; min(rows, columns) of each.
struct LeftSingularSystem
{
  Eigen::VectorXd values;
  Eigen::MatrixXd vectors;
};

LeftSingularSystem
DecomposeLeft(Eigen::MatrixXd matrix);

// The complete decomposition A = U·diag(values)·Vᵀ of an m × n matrix:
// U m × m and V n × n, both orthogonal.
struct CompleteSingularSystem
{
  Eigen::VectorXd values;
  Eigen::MatrixXd left;
  Eigen::MatrixXd right;
};

CompleteSingularSystem
DecomposeCompletely(Eigen::MatrixXd matrix);

} // namespace shapemodel

#endif
