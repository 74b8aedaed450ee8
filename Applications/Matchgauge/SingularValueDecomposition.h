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

// Computed by LAPACK's divide-and-conquer decomposition (dgesdd) of the
// single-threaded OpenBLAS, which is accurate to rounding relative to the
// largest value however the values are spread. (That of the Eigen bundled
// with ITK is not: on some matrices with many nearly equal small values it
// returns values off by 1e-4 of the largest, and modes then come out of
// order.) Throws std::runtime_error when LAPACK reports a failure.
LeftSingularSystem
DecomposeLeft(Eigen::MatrixXd matrix);

// The same into `system`, whose storage is kept when it has the size: for
// many decompositions of one size. `matrix` is destroyed.
void
DecomposeLeftInPlace(Eigen::MatrixXd & matrix, LeftSingularSystem & system);

Eigen::VectorXd
SingularValues(Eigen::MatrixXd matrix);

} // namespace shapemodel

#endif
