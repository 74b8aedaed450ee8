#ifndef PointDistances_h
#define PointDistances_h

#include <cstddef>

namespace shapemodel
{

// Sums of Euclidean point lengths over the points [first, end) of shapes
// stored coordinate by coordinate, the y block `stride` values after the x
// block and the z block `stride` after that. Point k is added to lane k % 4
// and the lanes are added last, so the result does not depend on whether the
// processor offers AVX.

// Sum of |a_k - b_k|.
double
SumOfPointDistances(const double * a, const double * b, std::size_t first, std::size_t end, std::size_t stride);

// Sum of |a_k|.
double
SumOfPointLengths(const double * a, std::size_t first, std::size_t end, std::size_t stride);

} // namespace shapemodel

#endif
