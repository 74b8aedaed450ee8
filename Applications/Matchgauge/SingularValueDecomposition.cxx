#include "SingularValueDecomposition.h"

#include <lapack.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace shapemodel
{
namespace
{

// dgesdd of `matrix`, which it destroys, into `values` and, when `left` is
// given, the thin left vectors. The workspace is kept between calls: a run
// makes many decompositions of one size, and fresh memory would be cleared
// and faulted in every time.
void
Decompose(Eigen::MatrixXd & matrix, Eigen::VectorXd & values, Eigen::MatrixXd * left)
{
  thread_local Eigen::MatrixXd         right;
  thread_local std::vector<double>     work;
  thread_local std::vector<lapack_int> integerWork;

  lapack_int       rows = static_cast<lapack_int>(matrix.rows());
  lapack_int       columns = static_cast<lapack_int>(matrix.cols());
  const lapack_int count = std::min(rows, columns);
  lapack_int       leading = std::max<lapack_int>(rows, 1);
  values.resize(count);
  double     unused = 0;
  double *   leftData = &unused;
  double *   rightData = &unused;
  lapack_int leftLeading = 1;
  lapack_int rightLeading = 1;
  if (left)
  {
    left->resize(rows, count);
    right.resize(count, columns);
    leftData = left->data();
    rightData = right.data();
    leftLeading = leading;
    rightLeading = std::max<lapack_int>(count, 1);
  }
  const char job[2] = { left ? 'S' : 'N', '\0' };
  integerWork.resize(std::max(integerWork.size(), 8 * std::size_t(std::max<lapack_int>(count, 1))));

  double     workSize = 0;
  lapack_int workLength = -1;
  lapack_int info = 0;
  LAPACK_dgesdd(job, &rows, &columns, matrix.data(), &leading, values.data(), leftData, &leftLeading, rightData,
                &rightLeading, &workSize, &workLength, integerWork.data(), &info);
  if (info == 0)
  {
    work.resize(std::max(work.size(), static_cast<std::size_t>(std::max(workSize, 1.0))));
    workLength = static_cast<lapack_int>(work.size());
    LAPACK_dgesdd(job, &rows, &columns, matrix.data(), &leading, values.data(), leftData, &leftLeading, rightData,
                  &rightLeading, work.data(), &workLength, integerWork.data(), &info);
  }
  if (info != 0)
  {
    throw std::runtime_error("The singular value decomposition of the shapes failed (LAPACK dgesdd, info " +
                             std::to_string(info) + ").");
  }
}

} // namespace

LeftSingularSystem
DecomposeLeft(Eigen::MatrixXd matrix)
{
  LeftSingularSystem system;
  DecomposeLeftInPlace(matrix, system);
  return system;
}

void
DecomposeLeftInPlace(Eigen::MatrixXd & matrix, LeftSingularSystem & system)
{
  Decompose(matrix, system.values, &system.vectors);
}

Eigen::VectorXd
SingularValues(Eigen::MatrixXd matrix)
{
  Eigen::VectorXd values;
  Decompose(matrix, values, nullptr);
  return values;
}

} // namespace shapemodel
