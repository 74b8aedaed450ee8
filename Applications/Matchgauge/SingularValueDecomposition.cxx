#include "SingularValueDecomposition.h"

// LAPACK's complex types as std::complex, not C's _Complex.
#define LAPACK_COMPLEX_CPP
#include <lapacke.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace shapemodel
{
namespace
{

// dgesvd on `matrix`, which it overwrites with the left singular vectors
// when `withVectors` (they fill its first columns).
Eigen::VectorXd
Decompose(Eigen::MatrixXd & matrix, bool withVectors)
{
  const auto          rows = static_cast<lapack_int>(matrix.rows());
  const auto          columns = static_cast<lapack_int>(matrix.cols());
  const lapack_int    count = std::min(rows, columns);
  Eigen::VectorXd     values(count);
  std::vector<double> superdiagonal(std::max<lapack_int>(count - 1, 1));
  double              unused = 0;
  const lapack_int    info =
    LAPACKE_dgesvd(LAPACK_COL_MAJOR, withVectors ? 'O' : 'N', 'N', rows, columns, matrix.data(),
                   std::max<lapack_int>(rows, 1), values.data(), &unused, 1, &unused, 1, superdiagonal.data());
  if (info != 0)
  {
    throw std::runtime_error("The singular value decomposition of the shapes failed (LAPACK dgesvd, info " +
                             std::to_string(info) + ").");
  }
  return values;
}

} // namespace

LeftSingularSystem
DecomposeLeft(Eigen::MatrixXd matrix)
{
  LeftSingularSystem system;
  system.values = Decompose(matrix, true);
  system.vectors = matrix.leftCols(system.values.size());
  return system;
}

Eigen::VectorXd
SingularValues(Eigen::MatrixXd matrix)
{
  return Decompose(matrix, false);
}

} // namespace shapemodel
