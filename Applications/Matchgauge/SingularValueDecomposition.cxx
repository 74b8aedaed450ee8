/*
 * Wraps LAPACK's dgesdd for Eigen's column-major matrices. Decompose sizes the outputs for thin
 * ('S') or complete ('A') vectors, asks LAPACK for the size of the workspace, and then runs the
 * decomposition. The public functions take their matrix by value because dgesdd destroys it.
 * DecomposeCompletely turns the returned Vᵀ back into V.
 */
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

// dgesdd of `matrix`, which it destroys: the thin singular vectors (job 'S')
// or the complete ones ('A'), `transposedRight` receiving Vᵀ.
Eigen::VectorXd
Decompose(Eigen::MatrixXd & matrix, char job, Eigen::MatrixXd & left, Eigen::MatrixXd & transposedRight)
{
  lapack_int       rows = static_cast<lapack_int>(matrix.rows());
  lapack_int       columns = static_cast<lapack_int>(matrix.cols());
  const lapack_int count = std::min(rows, columns);
  left.resize(rows, job == 'A' ? rows : count);
  transposedRight.resize(job == 'A' ? columns : count, columns);
  // LAPACK requires every leading dimension to be at least 1, even for an empty matrix; left has
  // the same row count as the matrix, so it shares this one.
  lapack_int      leading = std::max<lapack_int>(rows, 1);
  lapack_int      rightLeading = std::max<lapack_int>(static_cast<lapack_int>(transposedRight.rows()), 1);
  Eigen::VectorXd values(count);
  const char      jobText[2] = { job, '\0' };

  // dgesdd needs 8·min(m, n) integers of workspace.
  std::vector<lapack_int> integerWork(8 * std::size_t(std::max<lapack_int>(count, 1)));
  std::vector<double>     work(1);
  lapack_int              workLength = -1; // first a query of the workspace's size
  lapack_int              info = 0;
  // The first pass, with a length of −1, only writes the optimal workspace size to work[0]. The
  // second pass decomposes. A failed query ends the loop before the second pass.
  for (int call = 0; call < 2 && info == 0; ++call)
  {
    LAPACK_dgesdd(jobText, &rows, &columns, matrix.data(), &leading, values.data(), left.data(), &leading,
                  transposedRight.data(), &rightLeading, work.data(), &workLength, integerWork.data(), &info);
    // The size comes back as a double in work[0]. At least one element is kept.
    work.resize(std::max<std::size_t>(static_cast<std::size_t>(work[0]), 1));
    workLength = static_cast<lapack_int>(work.size());
  }
  if (info != 0)
  {
    // For dgesdd a negative info names an illegal argument and a positive one means the
    // decomposition did not converge.
    throw std::runtime_error("The singular value decomposition of the shapes failed (LAPACK dgesdd, info " +
                             std::to_string(info) + ").");
  }
  return values;
}

} // namespace

LeftSingularSystem
DecomposeLeft(Eigen::MatrixXd matrix)
{
  LeftSingularSystem system;
  Eigen::MatrixXd    transposedRight;
  system.values = Decompose(matrix, 'S', system.vectors, transposedRight);
  return system;
}

CompleteSingularSystem
DecomposeCompletely(Eigen::MatrixXd matrix)
{
  CompleteSingularSystem system;
  Eigen::MatrixXd        transposedRight;
  system.values = Decompose(matrix, 'A', system.left, transposedRight);
  system.right = transposedRight.transpose();
  return system;
}

} // namespace shapemodel
