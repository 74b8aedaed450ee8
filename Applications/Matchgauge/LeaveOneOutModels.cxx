#include "LeaveOneOutModels.h"

#include "PointDistances.h"
#include "ShapeBasis.h"
#include "SingularValueDecomposition.h"

#include <cblas.h>

#include <algorithm>

namespace shapemodel
{
namespace
{

// In the basis Q of the population, with R its coordinates, the model without
// shape o is built from B = R without column o, minus the mean μ of those
// columns; the left-out shape's deviation from μ is h = R e_o − μ. With
// B = Ub·W·Vbᵀ, the modes of the model are Q·Ub and the shape's coefficients
// are c = Ubᵀ·h, so its reconstruction residual after m modes is Q·z_m with
// z_m = h − Σ_{s<m} c_s ub_s.
//
// Sets z_m for m = 0 … count − 1 in the columns of `residuals`, given the
// modes that carry variance. Each is summed from the last mode up, onto the
// part of h that no mode reconstructs: the terms are orthogonal, so a small
// residual keeps its relative accuracy instead of being the difference of
// two large vectors.
void
ComputeResiduals(const Eigen::Ref<const Eigen::MatrixXd> & modes,
                 const Eigen::VectorXd &                   h,
                 Eigen::Index                              count,
                 Eigen::MatrixXd &                         residuals)
{
  const Eigen::VectorXd coefficients = modes.transpose() * h;
  Eigen::VectorXd       running = h - modes * coefficients;
  residuals.resize(h.size(), count);
  for (Eigen::Index m = count - 1; m >= 0; --m)
  {
    if (m < modes.cols())
    {
      running += coefficients(m) * modes.col(m);
    }
    residuals.col(m) = running;
  }
}

// The mean point length of Q·z for every column z of the residuals, Q's rows
// being every x of the points, then every y, then every z.
class PointLengthMeans
{
public:
  PointLengthMeans(Eigen::MatrixXd q, Eigen::Index points, Eigen::Index columns)
    : m_Q(std::move(q))
    , m_Points(points)
    // Points are taken in blocks whose lengths stay in the cache.
    , m_BlockPoints(std::clamp<Eigen::Index>(BlockValues / (3 * columns) / 4 * 4, 16, 1024))
    , m_Block(3 * m_BlockPoints, columns)
  {}

  void
  Compute(const Eigen::MatrixXd & residuals, double * means)
  {
    const Eigen::Index columns = residuals.cols();
    std::fill(means, means + columns, 0.0);
    for (Eigen::Index first = 0; first < m_Points; first += m_BlockPoints)
    {
      const Eigen::Index size = std::min(m_BlockPoints, m_Points - first);
      for (Eigen::Index axis = 0; axis < 3; ++axis)
      {
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, blasint(size), blasint(columns),
                    blasint(residuals.rows()), 1.0, m_Q.data() + axis * m_Points + first, blasint(m_Q.rows()),
                    residuals.data(), blasint(residuals.rows()), 0.0, m_Block.data() + axis * size,
                    blasint(m_Block.rows()));
      }
      for (Eigen::Index column = 0; column < columns; ++column)
      {
        means[column] += SumOfPointLengths(m_Block.col(column).data(), 0, std::size_t(size), std::size_t(size));
      }
    }
    for (Eigen::Index column = 0; column < columns; ++column)
    {
      means[column] /= double(m_Points);
    }
  }

private:
  static constexpr Eigen::Index BlockValues = 32768; // 256 KiB

  const Eigen::MatrixXd m_Q;
  const Eigen::Index    m_Points;
  const Eigen::Index    m_BlockPoints;
  Eigen::MatrixXd       m_Block;
};

} // namespace

LeaveOneOutModels::LeaveOneOutModels(ShapeSet shapes)
  : m_Shapes(shapes.Shapes())
  , m_Errors(std::size_t(m_Shapes) * m_Shapes)
{
  const Eigen::Index points = shapes.Points();
  const ShapeBasis   basis(std::move(shapes));
  const double       scale = basis.LargestSingularValue();
  PointLengthMeans   lengths(basis.Q(), points, m_Shapes);
  // One left-out shape's model at a time, in storage kept from one to the
  // next: fresh memory would be faulted in for every shape.
  Eigen::MatrixXd    others;
  Eigen::VectorXd    deviation;
  LeftSingularSystem model;
  Eigen::MatrixXd    residuals;
  for (Eigen::Index o = 0; o < m_Shapes; ++o)
  {
    basis.CentredWithout(o, others, deviation);
    DecomposeLeftInPlace(others, model);
    Eigen::Index used = 0;
    while (used < model.values.size() && !IsNegligibleMode(model.values(used), scale))
    {
      ++used;
    }
    ComputeResiduals(model.vectors.leftCols(used), deviation, m_Shapes, residuals);
    lengths.Compute(residuals, m_Errors.data() + std::size_t(o) * m_Shapes);
  }
}

double
LeaveOneOutModels::ReconstructionError(unsigned int leftOut, unsigned int modes) const
{
  return m_Errors[std::size_t(leftOut) * m_Shapes + modes];
}

std::vector<double>
LeaveOneOutModels::ReconstructionErrors(unsigned int modes) const
{
  std::vector<double> errors(m_Shapes);
  for (unsigned int o = 0; o < m_Shapes; ++o)
  {
    errors[o] = ReconstructionError(o, modes);
  }
  return errors;
}

} // namespace shapemodel
