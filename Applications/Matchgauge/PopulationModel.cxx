#include "PopulationModel.h"

#include "NearestShapeSearch.h"
#include "ShapeBasis.h"
#include "SingularValueDecomposition.h"

#include <algorithm>
#include <cmath>

namespace shapemodel
{
namespace
{

// Entries within this fraction of a mode's largest magnitude tie with it:
// two entries that differ only by rounding must not let rounding pick the
// sign.
constexpr double SignTieRatio = 1e-12;

// Flips each column whose entry of largest magnitude is negative, the first
// of the tied ones deciding. Entries are taken in point order (x, y, z of
// point 0, then of point 1, …), whatever the storage order.
void
NormaliseSigns(Eigen::MatrixXd & modes, Eigen::Index points)
{
  for (Eigen::Index j = 0; j < modes.cols(); ++j)
  {
    const double tied = (1 - SignTieRatio) * modes.col(j).cwiseAbs().maxCoeff();
    double       deciding = 0;
    for (Eigen::Index k = 0; k < points && deciding == 0; ++k)
    {
      for (Eigen::Index axis = 0; axis < 3 && deciding == 0; ++axis)
      {
        const double entry = modes(axis * points + k, j);
        deciding = std::abs(entry) >= tied ? entry : 0;
      }
    }
    if (deciding < 0)
    {
      modes.col(j) = -modes.col(j);
    }
  }
}

} // namespace

struct PopulationModel::Model
{
  unsigned int       shapes;
  Eigen::Index       points;
  Eigen::MatrixXd    deviations; // set by Decompose
  Eigen::VectorXd    scales;     // set by Decompose
  Eigen::MatrixXd    modes;
  NearestShapeSearch search;

  explicit Model(ShapeSet shapeSet)
    : shapes(shapeSet.Shapes())
    , points(shapeSet.Points())
    , modes(Decompose(std::move(shapeSet)))
    , search(deviations, modes)
  {}

  Eigen::MatrixXd
  Decompose(ShapeSet shapeSet)
  {
    const ShapeBasis         basis(std::move(shapeSet), &deviations);
    const LeftSingularSystem model = DecomposeLeft(basis.R());
    const Eigen::VectorXd &  w = model.values;
    scales = Eigen::VectorXd::Zero(w.size());
    for (Eigen::Index j = 0; j < w.size() && j + 1 < Eigen::Index(shapes); ++j)
    {
      scales(j) = IsNegligibleMode(w(j), w(0)) ? 0.0 : std::sqrt(w(j));
    }
    Eigen::MatrixXd u = basis.Expand(model.vectors);
    NormaliseSigns(u, points);
    return u;
  }
};

PopulationModel::PopulationModel(ShapeSet shapes)
  : m_Model(std::make_unique<Model>(std::move(shapes)))
{}

PopulationModel::~PopulationModel() = default;

unsigned int
PopulationModel::Shapes() const
{
  return m_Model->shapes;
}

double
PopulationModel::ModeScale(unsigned int mode) const
{
  return mode < m_Model->scales.size() ? m_Model->scales(mode) : 0.0;
}

std::vector<double>
PopulationModel::NearestDistances(const std::vector<double> & coefficients,
                                  unsigned int                modes,
                                  unsigned int                samples) const
{
  const Model &      model = *m_Model;
  const Eigen::Index rows = model.modes.rows();
  const Eigen::Index used = std::min<Eigen::Index>(modes, model.modes.cols());
  // Instances are built a batch at a time: one product per batch, in a few
  // megabytes whatever the number of samples.
  const Eigen::Index batch =
    std::clamp<Eigen::Index>((Eigen::Index(1) << 19) / std::max<Eigen::Index>(rows, 1), 8, 256);

  std::vector<double> distances;
  distances.reserve(samples);
  Eigen::MatrixXd instances;
  for (Eigen::Index first = 0; first < samples; first += batch)
  {
    const Eigen::Index                      count = std::min<Eigen::Index>(batch, samples - first);
    const Eigen::Map<const Eigen::MatrixXd> all(coefficients.data() + first * modes, modes, count);
    const Eigen::MatrixXd                   a = all.topRows(used);
    if (used == 0)
    {
      instances.setZero(rows, count);
    }
    else
    {
      instances.noalias() = model.modes.leftCols(used) * a;
    }
    for (const double sum : model.search.NearestSums(instances, a))
    {
      distances.push_back(sum / double(model.points));
    }
  }
  return distances;
}

} // namespace shapemodel
