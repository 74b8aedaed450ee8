#include "LeaveOneOutModels.h"

#include "LeaveOneOutDecompositions.h"
#include "PointDistances.h"
#include "ShapeBasis.h"

#include <cblas.h>

#include <algorithm>

namespace shapemodel
{
namespace
{

// In the basis Q of the population, with R its coordinates, the model without
// shape o is built from B = R without column o, minus the mean μ of those
// columns; the left-out shape's deviation from μ is h = R e_o − μ. With the
// population's decomposition R = U·S·Vᵀ and B = U·G·W·Vbᵀ (the columns of G
// being the model's modes in the basis U), the modes of the model are Q·U·G
// and the shape's coefficients are c = Gᵀ·Uᵀ·h, so its reconstruction
// residual after m modes is Q·U·z_m with z_m = Uᵀh − Σ_{s<m} c_s g_s.
//
// Sets z_m for m = 0 … count − 1 in the columns of `residuals`, given the
// modes that carry variance and h in their basis. Each is summed from the
// last mode up, onto the part of h that no mode reconstructs: the terms are
// orthogonal, so a small residual keeps its relative accuracy instead of
// being the difference of two large vectors.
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

// The mean point length of B·z for every column z of the residuals, the
// rows of the orthonormal basis B being every x of the points, then every y,
// then every z.
class PointLengthMeans
{
public:
  PointLengthMeans(Eigen::MatrixXd basis, Eigen::Index points, Eigen::Index columns)
    : m_Basis(std::move(basis))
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
                    blasint(residuals.rows()), 1.0, m_Basis.data() + axis * m_Points + first, blasint(m_Basis.rows()),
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

  const Eigen::MatrixXd m_Basis;
  const Eigen::Index    m_Points;
  const Eigen::Index    m_BlockPoints;
  Eigen::MatrixXd       m_Block;
};

} // namespace

LeaveOneOutModels::LeaveOneOutModels(ShapeSet shapes)
  : m_Shapes(shapes.Shapes())
  , m_Errors(std::size_t(m_Shapes) * m_Shapes)
{
  const Eigen::Index              points = shapes.Points();
  const ShapeBasis                basis(std::move(shapes));
  const LeaveOneOutDecompositions decompositions(basis.R());
  const Eigen::MatrixXd &         u = decompositions.Basis();
  const double                    scale = decompositions.PopulationValues()(0);
  PointLengthMeans                lengths(basis.Expand(u), points, m_Shapes);
  // One left-out shape's model at a time, in storage kept from one to the
  // next: fresh memory would be faulted in for every shape.
  LeftSingularSystem model;
  Eigen::MatrixXd    residuals;
  for (Eigen::Index o = 0; o < m_Shapes; ++o)
  {
    decompositions.Decompose(o, model);
    Eigen::Index used = 0;
    while (used < model.values.size() && !IsNegligibleMode(model.values(used), scale))
    {
      ++used;
    }
    ComputeResiduals(model.vectors.leftCols(used), u.transpose() * basis.DeviationWithout(o), m_Shapes, residuals);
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
