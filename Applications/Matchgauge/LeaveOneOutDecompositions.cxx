#include "LeaveOneOutDecompositions.h"

#include <lapack.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

extern "C"
{
  // LAPACK's root of the secular equation 1/ρ + Σ z_j²/((d_j − σ)(d_j + σ))
  // = 0 between d_i and d_{i+1}; delta_j = d_j − σ and work_j = d_j + σ, both
  // to full relative accuracy. No prototype in lapack.h: it is auxiliary.
  void
  dlasd4_(const lapack_int * n,
          const lapack_int * i,
          const double *     d,
          const double *     z,
          double *           delta,
          const double *     rho,
          double *           sigma,
          double *           work,
          lapack_int *       info);
}

namespace shapemodel
{
namespace
{

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

// Singular values of the population up to this fraction of the largest are
// rounding: they are not poles. Two poles this close (in units of the
// largest) are one, and a weight this small (of a unit vector) is none;
// setting either aside changes the model's matrix by about this fraction of
// its norm, as rounding does.
constexpr double Tolerance = 64 * Epsilon;

// dlasd4 solves 1/ρ + Σ … = 0: with ρ this large the constant is far below
// any term, and the homogeneous equation remains. (Not larger: the 2 × 2
// case squares ρ·z².)
constexpr double Rho = 1e100;

// A Givens rotation that moved the weight of pole `from` onto pole `onto`:
// after it, e_from' = c·e_from − s·e_onto and e_onto' = s·e_from + c·e_onto.
struct Rotation
{
  Eigen::Index from;
  Eigen::Index onto;
  double       c;
  double       s;
};

} // namespace

// The poles of one left-out model and what becomes of them.
struct LeaveOneOutDecompositions::Workspace
{
  Eigen::VectorXd           d;      // poles, ascending, in units of the largest singular value; d(0) = 0
  Eigen::VectorXd           z;      // their weights, a unit vector
  std::vector<Eigen::Index> active; // the poles left after deflation, ascending
  std::vector<Rotation>     rotations;
  std::vector<Eigen::Index> deflated;    // poles that are singular values themselves
  Eigen::VectorXd           activeD;     // d and z of the active poles
  Eigen::VectorXd           activeZ;     // z, then z recomputed from the roots
  Eigen::VectorXd           roots;       // one between each two active poles
  Eigen::MatrixXd           differences; // d_i − σ_j, active pole i, root j
  Eigen::MatrixXd           sums;        // d_i + σ_j
  Eigen::VectorXd           poleVector;  // a singular vector over all poles
  std::vector<double>       values;      // every singular value found
  Eigen::MatrixXd           vectors;     // and its vector in the basis U
  std::vector<Eigen::Index> order;
};

LeaveOneOutDecompositions::LeaveOneOutDecompositions(const Eigen::MatrixXd & deviations)
  : m_Workspace(std::make_unique<Workspace>())
{
  CompleteSingularSystem population = DecomposeCompletely(deviations);
  m_U = std::move(population.left);
  m_S = std::move(population.values);
  m_CentredV = std::move(population.right);
  // The mean is taken off each column so that row o of the result is the
  // left-out shape's unit vector, less the mean, in the basis V: the column
  // along the mean itself then gives nothing, as it should.
  m_CentredV.rowwise() -= m_CentredV.colwise().mean();
  m_Poles = 0;
  while (m_Poles < m_S.size() && m_S(m_Poles) > Tolerance * m_S(0))
  {
    ++m_Poles;
  }
}

LeaveOneOutDecompositions::~LeaveOneOutDecompositions() = default;

void
LeaveOneOutDecompositions::Decompose(Eigen::Index leftOut, LeftSingularSystem & model) const
{
  Workspace &        w = *m_Workspace;
  const Eigen::Index r = m_U.cols();
  const Eigen::Index n = m_CentredV.rows();
  const Eigen::Index count = std::min(r, n - 1);
  const Eigen::Index poles = m_Poles + 1;

  // Poles in ascending order: 0 first, for every direction of V that X does
  // not reach, then the singular values. Pole t > 0 is column m_Poles − t.
  w.d.resize(poles);
  w.z.resize(poles);
  w.d(0) = 0;
  w.z(0) = m_CentredV.row(leftOut).tail(n - m_Poles).norm();
  for (Eigen::Index t = 1; t < poles; ++t)
  {
    w.d(t) = m_S(m_Poles - t) / m_S(0);
    w.z(t) = m_CentredV(leftOut, m_Poles - t);
  }
  w.z /= w.z.norm();

  // Deflation: a pole of no weight is a singular value; of two poles that
  // nearly coincide, a rotation moves the weight onto the upper one and the
  // lower one is a singular value. The pole 0 never coincides with another.
  w.active.clear();
  w.rotations.clear();
  w.deflated.clear();
  for (Eigen::Index t = 0; t < poles; ++t)
  {
    if (std::abs(w.z(t)) <= Tolerance)
    {
      w.deflated.push_back(t);
    }
    else if (!w.active.empty() && w.d(t) - w.d(w.active.back()) <= Tolerance)
    {
      const Eigen::Index from = w.active.back();
      const double       weight = std::hypot(w.z(from), w.z(t));
      w.rotations.push_back({ from, t, w.z(t) / weight, w.z(from) / weight });
      w.z(t) = weight;
      w.z(from) = 0;
      w.deflated.push_back(from);
      w.active.back() = t;
    }
    else
    {
      w.active.push_back(t);
    }
  }

  // The roots, one between each two active poles.
  const Eigen::Index k = Eigen::Index(w.active.size());
  w.activeD.resize(k);
  w.activeZ.resize(k);
  for (Eigen::Index i = 0; i < k; ++i)
  {
    w.activeD(i) = w.d(w.active[i]);
    w.activeZ(i) = w.z(w.active[i]);
  }
  w.roots.resize(std::max<Eigen::Index>(k - 1, 0));
  w.differences.resize(k, k - 1);
  w.sums.resize(k, k - 1);
  const lapack_int size = static_cast<lapack_int>(k);
  for (Eigen::Index j = 0; j + 1 < k; ++j)
  {
    const lapack_int index = static_cast<lapack_int>(j + 1);
    lapack_int       info = 0;
    dlasd4_(&size, &index, w.activeD.data(), w.activeZ.data(), w.differences.col(j).data(), &Rho, &w.roots(j),
            w.sums.col(j).data(), &info);
    if (info != 0)
    {
      throw std::runtime_error("The decomposition of the model without shape " + std::to_string(leftOut) +
                               " failed (LAPACK dlasd4, info " + std::to_string(info) + ").");
    }
  }

  // The weights for which the roots are exact (Löwner):
  // ẑ_i² ∝ Π_{j<i} (d_i² − σ_j²)/(d_i² − d_j²) · Π_{j≥i} (d_i² − σ_j²)/(d_i² − d_{j+1}²),
  // every factor positive. The vectors built from them are orthogonal.
  for (Eigen::Index i = 0; i < k && k > 1; ++i)
  {
    double product = 1;
    for (Eigen::Index j = 0; j + 1 < k; ++j)
    {
      const Eigen::Index pole = j < i ? j : j + 1;
      product *=
        w.differences(i, j) * w.sums(i, j) / ((w.activeD(i) - w.activeD(pole)) * (w.activeD(i) + w.activeD(pole)));
    }
    w.activeZ(i) = std::copysign(std::sqrt(std::abs(product)), w.activeZ(i));
  }

  // Every singular value with its vector in the basis U: the roots, the
  // deflated poles, the directions that X does not reach (value 0), and,
  // when the pole 0 carries no weight, the model's null direction among the
  // active poles.
  w.values.clear();
  w.vectors.resize(r, r + 1);
  const auto addVector = [&w, this](double value) {
    // w.poleVector, over all poles after the rotations, back to the poles
    // before them and on to the columns of U.
    for (auto rotation = w.rotations.rbegin(); rotation != w.rotations.rend(); ++rotation)
    {
      const double from = w.poleVector(rotation->from);
      const double onto = w.poleVector(rotation->onto);
      w.poleVector(rotation->from) = rotation->c * from + rotation->s * onto;
      w.poleVector(rotation->onto) = -rotation->s * from + rotation->c * onto;
    }
    auto column = w.vectors.col(Eigen::Index(w.values.size()));
    column.setZero();
    for (Eigen::Index t = 1; t < Eigen::Index(w.poleVector.size()); ++t)
    {
      column(m_Poles - t) = w.poleVector(t);
    }
    w.values.push_back(value);
  };
  w.poleVector.resize(poles);
  for (Eigen::Index j = 0; j + 1 < k; ++j)
  {
    w.poleVector.setZero();
    for (Eigen::Index i = 0; i < k; ++i)
    {
      w.poleVector(w.active[i]) = w.activeD(i) * w.activeZ(i) / (w.differences(i, j) * w.sums(i, j));
    }
    w.poleVector /= w.poleVector.norm();
    addVector(w.roots(j) * m_S(0));
  }
  for (const Eigen::Index t : w.deflated)
  {
    if (t > 0)
    {
      w.poleVector.setZero();
      w.poleVector(t) = 1;
      addVector(w.d(t) * m_S(0));
    }
  }
  if (k > 0 && w.active[0] != 0)
  {
    w.poleVector.setZero();
    for (Eigen::Index i = 0; i < k; ++i)
    {
      w.poleVector(w.active[i]) = w.activeZ(i) / w.activeD(i);
    }
    w.poleVector /= w.poleVector.norm();
    addVector(0);
  }
  for (Eigen::Index j = m_Poles; j < r; ++j)
  {
    w.vectors.col(Eigen::Index(w.values.size())) = Eigen::VectorXd::Unit(r, j);
    w.values.push_back(0);
  }

  // Largest first; the smallest values beyond the model's count are zeros.
  w.order.resize(w.values.size());
  std::iota(w.order.begin(), w.order.end(), Eigen::Index(0));
  std::stable_sort(w.order.begin(), w.order.end(),
                   [&w](Eigen::Index a, Eigen::Index b) { return w.values[a] > w.values[b]; });
  model.values.resize(count);
  model.vectors.resize(r, count);
  for (Eigen::Index j = 0; j < count; ++j)
  {
    model.values(j) = w.values[w.order[j]];
    model.vectors.col(j) = w.vectors.col(w.order[j]);
  }
}

} // namespace shapemodel
