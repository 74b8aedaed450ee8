/*
 * Centres the shapes in their own storage and factors the deviations by Householder QR, keeping R
 * and the sums of its columns so that any leave-one-out model can be formed from r small
 * coordinates. Member order matters in the constructor: m_Centred maps m_Shapes after the shapes
 * are moved in, m_QR factors that map in place and overwrites it, and m_R and m_ColumnSum are read
 * from the factored storage. Expand takes small coordinates back through Q, and the Without
 * methods drop one column of R and recentre the rest on their own mean.
 */
#include "ShapeBasis.h"

#include <algorithm>

namespace shapemodel
{
namespace
{

Eigen::Map<Eigen::MatrixXd>
CentredInPlace(ShapeSet & shapes, Eigen::MatrixXd * deviations)
{
  Eigen::Map<Eigen::MatrixXd> centred(shapes.Data(), Eigen::Index(shapes.Rows()), shapes.Shapes());
  // Measured from the first shape before the mean is taken: copies of one
  // shape then deviate by exactly nothing, where the rounding of a mean of
  // their coordinates would leave noise.
  const Eigen::VectorXd first = centred.col(0);
  // Subtracting one of the columns first also turns a column equal to it into exact zeros. For
  // three copies of one shape every column becomes zero, so the mean is zero and nothing is left.
  centred.colwise() -= first;
  const Eigen::VectorXd mean = centred.rowwise().mean();
  centred.colwise() -= mean;
  // The copy has to be taken here, because m_QR then factors this same memory in place and
  // overwrites it.
  if (deviations)
  {
    *deviations = centred;
  }
  // The map points into the buffer of the ShapeSet passed in, so it is valid only because that is
  // m_Shapes itself, already moved into place.
  return centred;
}

} // namespace

// R has min(rows, shapes) rows. With 100 points (300 rows) and 10 shapes it is 10 × 10; with 2
// points (6 rows) and 10 shapes it is 6 × 10.
ShapeBasis::ShapeBasis(ShapeSet shapes, Eigen::MatrixXd * deviations)
  : m_Shapes(std::move(shapes))
  , m_Centred(CentredInPlace(m_Shapes, deviations))
  , m_QR(m_Centred)
  , m_R(m_QR.matrixQR().topRows(std::min(m_Centred.rows(), m_Centred.cols())).triangularView<Eigen::Upper>())
  , m_ColumnSum(m_R.rowwise().sum())
{}

Eigen::MatrixXd
ShapeBasis::Expand(const Eigen::MatrixXd & small) const
{
  Eigen::MatrixXd expanded = Eigen::MatrixXd::Zero(m_Centred.rows(), small.cols());
  // The rows below small's are left at zero, so applying the full Householder Q gives the same
  // result as the thin Q times small; small may have at most Rows() rows.
  expanded.topRows(small.rows()) = small;
  expanded.applyOnTheLeft(m_QR.householderQ());
  return expanded;
}

Eigen::MatrixXd
ShapeBasis::CentredWithout(Eigen::Index leftOut) const
{
  const Eigen::Index count = m_R.cols();
  Eigen::MatrixXd    others(m_R.rows(), count - 1);
  // Joins the columns before and after leftOut, which must lie in 0 … count − 1.
  others << m_R.leftCols(leftOut), m_R.rightCols(count - 1 - leftOut);
  others.colwise() -= MeanWithout(leftOut);
  return others;
}

Eigen::VectorXd
ShapeBasis::DeviationWithout(Eigen::Index leftOut) const
{
  return m_R.col(leftOut) - MeanWithout(leftOut);
}

Eigen::VectorXd
ShapeBasis::MeanWithout(Eigen::Index leftOut) const
{
  // Takes the mean of the remaining columns from the precomputed sum. For 4 columns with sum s,
  // dropping column c gives (s − c) / 3. This needs at least two shapes.
  return (m_ColumnSum - m_R.col(leftOut)) / double(m_R.cols() - 1);
}

bool
IsNegligibleMode(double singularValue, double populationLargestSingularValue)
{
  // The test is inclusive. With a largest value of 5, any value up to 5e-10 counts as negligible;
  // with a largest value of 0, every zero value does.
  return singularValue <= NegligibleModeRatio * populationLargestSingularValue;
}

} // namespace shapemodel
