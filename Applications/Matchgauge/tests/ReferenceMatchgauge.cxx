/*
 * Computes reference values of two shape-model measures over a population of meshes:
 * generalization, by leaving each shape out, building a model from the rest by an SVD of their
 * deviations from the mean, and measuring how closely the first modes rebuild the left-out shape;
 * and specificity, by drawing random instances from the model of the whole population and
 * averaging each one's mean point distance to its nearest input shape. Both return a mean and,
 * through an out parameter, a standard error. Random draws come from rand(), so results depend on
 * its seed and on the order of calls.
 */
#include "ReferenceMatchgauge.h"

#include "vnl/algo/vnl_svd.h"
#include "vnl/vnl_matrix.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Reference
{
namespace
{

using Matrix = vnl_matrix<double>;

double
Coordinate(const MeshPointer & shape, unsigned int point, unsigned int axis)
{
  MatchgaugeMeshType::PointType p;
  shape->GetPoint(point, &p);
  return p[axis];
}

unsigned int
PointCount(const Population & shapes)
{
  // The count comes from the first shape, so the population must not be empty and every shape
  // needs at least this many points.
  return static_cast<unsigned int>(shapes[0]->GetNumberOfPoints());
}

// 3 × P: the shape's points as columns.
Matrix
ShapeMatrix(const MeshPointer & shape, unsigned int points)
{
  Matrix matrix(3, points);
  for (unsigned int k = 0; k < points; ++k)
  {
    for (unsigned int c = 0; c < 3; ++c)
    {
      matrix(c, k) = Coordinate(shape, k, c);
    }
  }
  return matrix;
}

double
MeanPointDistance(const Matrix & a, const Matrix & b, unsigned int points)
{
  double sum = 0;
  for (unsigned int k = 0; k < points; ++k)
  {
    const double dx = a(0, k) - b(0, k);
    const double dy = a(1, k) - b(1, k);
    const double dz = a(2, k) - b(2, k);
    sum += std::sqrt((dx * dx + dy * dy) + dz * dz);
  }
  // Each point adds its Euclidean distance, so points 3 and 5 apart give 4.
  return sum / points;
}

// The mean (3 × P) of the shapes other than `skipped` and the data matrix
// (3P × count) of their deviations from it, one column per shape.
void
MeanAndDeviations(const Population & shapes, unsigned int skipped, Matrix & mean, Matrix & deviations)
{
  const unsigned int points = PointCount(shapes);
  // A `skipped` equal to the shape count, as Specificity passes, keeps every shape; any smaller
  // index drops one, e.g. 5 shapes with skipped 2 give 4 columns.
  const unsigned int used = static_cast<unsigned int>(shapes.size()) - (skipped < shapes.size() ? 1 : 0);
  mean.set_size(3, points);
  deviations.set_size(3 * points, used);
  for (unsigned int k = 0; k < points; ++k)
  {
    for (unsigned int c = 0; c < 3; ++c)
    {
      double sum = 0;
      for (unsigned int t = 0; t < shapes.size(); ++t)
      {
        if (t != skipped)
        {
          sum += Coordinate(shapes[t], k, c);
        }
      }
      mean(c, k) = sum / used;
      unsigned int column = 0;
      for (unsigned int t = 0; t < shapes.size(); ++t)
      {
        if (t != skipped)
        {
          // Row 3k + c stacks x, y, z of each point, so each column is one shape's flattened
          // deviation; the modes in U share this layout.
          deviations(3 * k + c, column++) = Coordinate(shapes[t], k, c) - mean(c, k);
        }
      }
    }
  }
}

// The first entry within a relative 1e-12 of the column's largest magnitude
// is made positive.
void
NormaliseSigns(Matrix & u)
{
  for (unsigned int j = 0; j < u.cols(); ++j)
  {
    const vnl_vector<double> column = u.get_column(j);
    // The largest entry always reaches this threshold, so the scan stops within the column; an
    // all-zero column stops at entry 0.
    const double             tied = (1 - 1e-12) * column.inf_norm();
    unsigned int             first = 0;
    while (std::abs(column[first]) < tied)
    {
      ++first;
    }
    if (column[first] < 0)
    {
      u.set_column(j, -column);
    }
  }
}

double
MeanAndStandardError(const std::vector<double> & values, double divisorRoot, double & standardError)
{
  double total = 0;
  for (const double value : values)
  {
    total += value;
  }
  const double mean = total / values.size();
  double       squares = 0;
  for (const double value : values)
  {
    squares += (value - mean) * (value - mean);
  }
  // The spread divides by the count, then by divisorRoot: sqrt(n − 1) from Generalization,
  // sqrt(samples) from Specificity.
  standardError = std::sqrt(squares / values.size()) / divisorRoot;
  return mean;
}

} // namespace

double
GeneralizationError(const Population & shapes, unsigned int leftOut, unsigned int modes)
{
  const unsigned int points = PointCount(shapes);
  Matrix             mean;
  Matrix             deviations;
  MeanAndDeviations(shapes, leftOut, mean, deviations);
  // Only the first `modes` columns of U are used, so `modes` may not exceed the number of shapes
  // kept.
  const Matrix u = vnl_svd<double>(deviations, 0).U();

  const Matrix        shape = ShapeMatrix(shapes[leftOut], points);
  std::vector<double> b(modes, 0.0);
  for (unsigned int s = 0; s < modes; ++s)
  {
    for (unsigned int k = 0; k < points; ++k)
    {
      for (unsigned int c = 0; c < 3; ++c)
      {
        // b[s] is the left-out shape's deviation projected onto mode s; adding b[s] times each
        // mode to the mean below rebuilds it.
        b[s] += (shape(c, k) - mean(c, k)) * u(3 * k + c, s);
      }
    }
  }
  Matrix reconstruction = mean;
  for (unsigned int k = 0; k < points; ++k)
  {
    for (unsigned int c = 0; c < 3; ++c)
    {
      for (unsigned int s = 0; s < modes; ++s)
      {
        reconstruction(c, k) += b[s] * u(3 * k + c, s);
      }
    }
  }
  return MeanPointDistance(shape, reconstruction, points);
}

double
Generalization(const Population & shapes, unsigned int modes, double & standardError)
{
  std::vector<double> errors;
  for (unsigned int o = 0; o < shapes.size(); ++o)
  {
    errors.push_back(GeneralizationError(shapes, o, modes));
  }
  return MeanAndStandardError(errors, std::sqrt(shapes.size() - 1.0), standardError);
}

double
Specificity(const Population & shapes, unsigned int samples, unsigned int modes, bool gaussian, double & standardError)
{
  const unsigned int points = PointCount(shapes);
  const unsigned int count = static_cast<unsigned int>(shapes.size());
  Matrix             mean;
  Matrix             deviations;
  MeanAndDeviations(shapes, count, mean, deviations);
  vnl_svd<double> svd(deviations, 0);
  Matrix          u = svd.U();
  NormaliseSigns(u);
  std::vector<double> scales(count, 0.0);
  for (unsigned int j = 0; j + 1 < count; ++j)
  {
    // Each scale is the square root of a singular value; the loop stops at count − 1, so the last
    // scale stays zero.
    scales[j] = std::sqrt(svd.W(j));
  }

  std::vector<Matrix> inputs;
  for (const MeshPointer & shape : shapes)
  {
    inputs.push_back(ShapeMatrix(shape, points));
  }
  std::vector<double> nearest;
  for (unsigned int i = 0; i < samples; ++i)
  {
    std::vector<double> a(modes);
    for (unsigned int j = 0; j < modes; ++j)
    {
      // A uniform draw lies in [−1, 1], so its coefficient spans up to three scales either side of
      // the mean.
      a[j] = gaussian ? scales[j] * GaussianRandomNumber() : scales[j] * (3.0 * UniformRandomNumber());
    }
    Matrix instance = mean;
    for (unsigned int k = 0; k < points; ++k)
    {
      for (unsigned int c = 0; c < 3; ++c)
      {
        for (unsigned int j = 0; j < modes; ++j)
        {
          instance(c, k) += a[j] * u(3 * k + c, j);
        }
      }
    }
    double best = std::numeric_limits<double>::infinity();
    for (const Matrix & input : inputs)
    {
      const double distance = MeanPointDistance(input, instance, points);
      if (distance < best)
      {
        best = distance;
      }
    }
    nearest.push_back(best);
  }
  return MeanAndStandardError(nearest, std::sqrt(double(samples)), standardError);
}

double
UniformRandomNumber()
{
  // rand() divided by 2147483647 is doubled and shifted down by 1, so 0 maps to −1.
  return (static_cast<double>(rand()) / 2147483647) * 2 - 1;
}

double
GaussianRandomNumber()
{
  float x;
  float y;
  float s;
  do
  {
    x = static_cast<float>(UniformRandomNumber());
    y = static_cast<float>(UniformRandomNumber());
    s = x * x + y * y;
  } while (s >= 1.0f);
  // The polar method: for s inside the unit circle, x·sqrt(−2 ln s / s) is a standard normal
  // value; the matching y value is discarded.
  const float f = static_cast<float>(std::sqrt(-2.0 * std::log(double(s)) / double(s)));
  return x * f;
}

} // namespace Reference
