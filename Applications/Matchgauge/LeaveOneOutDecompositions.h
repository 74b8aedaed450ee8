#ifndef LeaveOneOutDecompositions_h
#define LeaveOneOutDecompositions_h

#include "SingularValueDecomposition.h"

#include <memory>

namespace shapemodel
{

// The singular value decompositions of the models that leave one shape of a
// population out, each found from the decomposition of the whole population
// in O(n²) instead of O(n³).
//
// With X = U·S·Vᵀ the population's deviations from their mean (n columns),
// the model without shape o is X without column o, centred again. Its Gram
// matrix is X·Xᵀ less a rank-one term, so in the basis U it is D·P·D: D the
// diagonal of the population's singular values, with one more pole at 0,
// and P the projection away from a vector z made of row o of V. Its
// singular values are the roots of the secular equation Σ z_j²/(d_j² − σ²)
// = 0, one between each two poles, which LAPACK's dlasd4 finds in the form
// that keeps small values accurate; the singular vectors then follow, with z
// recomputed from the roots (Löwner) so that they are orthogonal to
// rounding. Poles of negligible weight, and poles that nearly coincide, are
// set aside first: their singular values are the poles themselves.
class LeaveOneOutDecompositions
{
public:
  // `deviations`: r × n with r ≤ n, the shapes' deviations from their mean in
  // an orthonormal basis, one column per shape; at least two shapes.
  explicit LeaveOneOutDecompositions(const Eigen::MatrixXd & deviations);
  ~LeaveOneOutDecompositions();
  LeaveOneOutDecompositions(const LeaveOneOutDecompositions &) = delete;
  LeaveOneOutDecompositions &
  operator=(const LeaveOneOutDecompositions &) = delete;

  // U (r × r), the basis in which the models' singular vectors are given.
  const Eigen::MatrixXd &
  Basis() const
  {
    return m_U;
  }

  // The population's singular values, largest first.
  const Eigen::VectorXd &
  PopulationValues() const
  {
    return m_S;
  }

  // The model without shape `leftOut`: its min(r, n − 1) singular values,
  // largest first, and its left singular vectors in the basis U. Storage of
  // `model` is kept when it has the size, and so is a workspace of its own
  // between calls. Throws std::runtime_error when the
  // secular equation cannot be solved.
  void
  Decompose(Eigen::Index leftOut, LeftSingularSystem & model) const;

private:
  struct Workspace;

  std::unique_ptr<Workspace> m_Workspace;
  Eigen::MatrixXd            m_U;
  Eigen::VectorXd            m_S;
  Eigen::MatrixXd            m_CentredV; // V (n × n, complete) less the mean of each column
  Eigen::Index               m_Poles;    // the singular values that are not rounding
};

} // namespace shapemodel

#endif
