#ifndef ShapeBasis_h
#define ShapeBasis_h

#include "ShapeSet.h"

#include "itk_eigen.h"
#include ITK_EIGEN(Core)
#include ITK_EIGEN(QR)

namespace shapemodel
{

// Deviations of the shapes from their mean, factored as Q·R: Q has
// orthonormal columns (Rows() × r) and R is r × Shapes(), with r the smaller
// of the two sizes. Every model of the population (of all shapes or of all
// but one) lives in the span of Q, so it can be decomposed in the small
// coordinates R at full accuracy without touching the large matrix again.
//
// Only the sources of the two models and the tests of their decompositions
// include this header: it brings in Eigen, which the evaluator's header
// keeps out of ITK's translation units.
class ShapeBasis
{
public:
  // Factorises in the shapes' own memory; `deviations`, when given, receives
  // a copy of the centred shapes first.
  explicit ShapeBasis(ShapeSet shapes, Eigen::MatrixXd * deviations = nullptr);

  const Eigen::MatrixXd &
  R() const
  {
    return m_R;
  }

  // Q·small, for a matrix of r rows.
  Eigen::MatrixXd
  Expand(const Eigen::MatrixXd & small) const;

  // The small coordinates of the model that leaves shape `leftOut` out: the
  // columns of R but that one, less their mean μ. (The evaluator finds the
  // model's decomposition without this matrix; it is the model's
  // definition, to check that decomposition against.)
  Eigen::MatrixXd
  CentredWithout(Eigen::Index leftOut) const;

  // The left-out shape's deviation from μ.
  Eigen::VectorXd
  DeviationWithout(Eigen::Index leftOut) const;

private:
  Eigen::VectorXd
  MeanWithout(Eigen::Index leftOut) const;

  ShapeSet                                          m_Shapes;
  Eigen::Map<Eigen::MatrixXd>                       m_Centred;
  Eigen::HouseholderQR<Eigen::Ref<Eigen::MatrixXd>> m_QR;
  Eigen::MatrixXd                                   m_R;
  Eigen::VectorXd                                   m_ColumnSum; // of R
};

// Modes whose singular value is at most this fraction of the population's
// largest carry only rounding noise: their direction is arbitrary, so they
// get no weight. A model's own largest value is no yardstick: a model of
// copies of one shape has nothing but noise.
constexpr double NegligibleModeRatio = 1e-10;

bool
IsNegligibleMode(double singularValue, double populationLargestSingularValue);

} // namespace shapemodel

#endif
