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

// The secular equation of one left-out model: its poles, what deflation
// makes of them, its roots, and the model's singular values and vectors.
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

  // A pole of no weight is a singular value; of two poles that nearly
  // coincide, a rotation moves the weight onto the upper one and the lower
  // one is a singular value. The pole 0 never coincides with another.
  void
  Deflate()
  {
    active.clear();
    rotations.clear();
    deflated.clear();
    for (Eigen::Index t = 0; t < d.size(); ++t)
    {
      if (std::abs(z(t)) <= Tolerance)
      {
        deflated.push_back(t);
      }
      else if (!active.empty() && d(t) - d(active.back()) <= Tolerance)
      {
        const Eigen::Index from = active.back();
        const double       weight = std::hypot(z(from), z(t));
        rotations.push_back({ from, t, z(t) / weight, z(from) / weight });
        z(t) = weight;
        z(from) = 0;
        deflated.push_back(from);
        active.back() = t;
      }
      else
      {
        active.push_back(t);
      }
    }
    const Eigen::Index k = Eigen::Index(active.size());
    activeD.resize(k);
    activeZ.resize(k);
    for (Eigen::Index i = 0; i < k; ++i)
    {
      activeD(i) = d(active[i]);
      activeZ(i) = z(active[i]);
    }
  }

  // The roots between the active poles, then the weights for which they are
  // exact (Löwner): ẑ_i² ∝ Π_{j<i} (d_i² − σ_j²)/(d_i² − d_j²) ·
  // Π_{j≥i} (d_i² − σ_j²)/(d_i² − d_{j+1}²), every factor positive. Vectors
  // built from those weights are orthogonal to rounding.
  void
  FindRoots(Eigen::Index leftOut)
  {
    const Eigen::Index k = activeD.size();
    roots.resize(std::max<Eigen::Index>(k - 1, 0));
    differences.resize(k, roots.size());
    sums.resize(k, roots.size());
    const lapack_int size = static_cast<lapack_int>(k);
    for (Eigen::Index j = 0; j < roots.size(); ++j)
    {
      const lapack_int index = static_cast<lapack_int>(j + 1);
      lapack_int       info = 0;
      dlasd4_(&size, &index, activeD.data(), activeZ.data(), differences.col(j).data(), &Rho, &roots(j),
              sums.col(j).data(), &info);
      if (info != 0)
      {
        throw std::runtime_error("The decomposition of the model without shape " + std::to_string(leftOut) +
                                 " failed (LAPACK dlasd4, info " + std::to_string(info) + ").");
      }
    }
    for (Eigen::Index i = 0; i < k && k > 1; ++i)
    {
      double product = 1;
      for (Eigen::Index j = 0; j < roots.size(); ++j)
      {
        const Eigen::Index pole = j < i ? j : j + 1;
        product *= differences(i, j) * sums(i, j) / ((activeD(i) - activeD(pole)) * (activeD(i) + activeD(pole)));
      }
      activeZ(i) = std::copysign(std::sqrt(std::abs(product)), activeZ(i));
    }
  }

  // Every singular value with its vector in the basis U (r columns, those of
  // poles 1 … `poles` in reverse order, then those of value 0): the roots,
  // the deflated poles, and, when the pole 0 carries no weight, the model's
  // null direction among the active poles. `scale` is the unit of d.
  void
  CollectModes(Eigen::Index poles, Eigen::Index r, double scale)
  {
    values.clear();
    vectors.resize(r, r + 1);
    poleVector.resize(d.size());
    const Eigen::Index k = activeD.size();
    for (Eigen::Index j = 0; j < roots.size(); ++j)
    {
      poleVector.setZero();
      for (Eigen::Index i = 0; i < k; ++i)
      {
        poleVector(active[i]) = activeD(i) * activeZ(i) / (differences(i, j) * sums(i, j));
      }
      AddPoleVector(roots(j) * scale, poles);
    }
    for (const Eigen::Index t : deflated)
    {
      if (t > 0)
      {
        poleVector.setZero();
        poleVector(t) = 1;
        AddPoleVector(d(t) * scale, poles);
      }
    }
    if (k > 0 && active[0] != 0)
    {
      poleVector.setZero();
      for (Eigen::Index i = 0; i < k; ++i)
      {
        poleVector(active[i]) = activeZ(i) / activeD(i);
      }
      AddPoleVector(0, poles);
    }
    for (Eigen::Index j = poles; j < r; ++j)
    {
      vectors.col(Eigen::Index(values.size())) = Eigen::VectorXd::Unit(r, j);
      values.push_back(0);
    }
  }

  // poleVector, over the poles after the rotations, normalised, taken back
  // to the poles before them and on to the columns of U.
  void
  AddPoleVector(double value, Eigen::Index poles)
  {
    poleVector /= poleVector.norm();
    for (auto rotation = rotations.rbegin(); rotation != rotations.rend(); ++rotation)
    {
      const double from = poleVector(rotation->from);
      const double onto = poleVector(rotation->onto);
      poleVector(rotation->from) = rotation->c * from + rotation->s * onto;
      poleVector(rotation->onto) = -rotation->s * from + rotation->c * onto;
    }
    auto column = vectors.col(Eigen::Index(values.size()));
    column.setZero();
    for (Eigen::Index t = 1; t <= poles; ++t)
    {
      column(poles - t) = poleVector(t);
    }
    values.push_back(value);
  }

  // The first `count` values, largest first, with their vectors: those left
  // out are zeros.
  void
  Largest(Eigen::Index count, LeftSingularSystem & model)
  {
    order.resize(values.size());
    std::iota(order.begin(), order.end(), Eigen::Index(0));
    std::stable_sort(order.begin(), order.end(),
                     [this](Eigen::Index a, Eigen::Index b) { return values[a] > values[b]; });
    model.values.resize(count);
    model.vectors.resize(vectors.rows(), count);
    for (Eigen::Index j = 0; j < count; ++j)
    {
      model.values(j) = values[order[j]];
      model.vectors.col(j) = vectors.col(order[j]);
    }
  }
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
  const Eigen::Index n = m_CentredV.rows();

  // Poles in ascending order: 0 first, for every direction of V that X does
  // not reach, then the singular values. Pole t > 0 is column m_Poles − t.
  w.d.resize(m_Poles + 1);
  w.z.resize(m_Poles + 1);
  w.d(0) = 0;
  w.z(0) = m_CentredV.row(leftOut).tail(n - m_Poles).norm();
  for (Eigen::Index t = 1; t <= m_Poles; ++t)
  {
    w.d(t) = m_S(m_Poles - t) / m_S(0);
    w.z(t) = m_CentredV(leftOut, m_Poles - t);
  }
  w.z /= w.z.norm();

  w.Deflate();
  w.FindRoots(leftOut);
  w.CollectModes(m_Poles, m_U.cols(), m_S(0));
  w.Largest(std::min(m_U.cols(), n - 1), model);
}

} // namespace shapemodel
