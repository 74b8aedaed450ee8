/*
 * Sums the Euclidean lengths of points, or of the differences of two shapes' points, over a range,
 * with an AVX path and a two-wide path chosen once per process. Both paths send point k to lane k
 * % 4, form each length as sqrt((x² + y²) + z²) in the same order, and add the lanes in one fixed
 * order, so they round alike. PointSource carries whether a difference is taken; with Difference
 * false, b is never read and may be null.
 */
#include "PointDistances.h"

#include <cmath>
#include <immintrin.h>

namespace shapemodel
{
namespace
{

// The coordinates of point k of a shape, or of the difference of two shapes.
template <bool Difference>
struct PointSource
{
  const double * a;
  const double * b;
  std::size_t    stride;

  double
  Coordinate(std::size_t k, std::size_t axis) const
  {
    const std::size_t index = k + axis * stride;
    return Difference ? a[index] - b[index] : a[index];
  }
};

template <bool Difference>
double
PointLength(const PointSource<Difference> & source, std::size_t k)
{
  const double dx = source.Coordinate(k, 0);
  const double dy = source.Coordinate(k, 1);
  const double dz = source.Coordinate(k, 2);
  return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

// Points before the first multiple of four and after the last one go to
// their lanes one by one.
template <bool Difference>
std::size_t
AddUnalignedPoints(const PointSource<Difference> & source, std::size_t first, std::size_t end, double lanes[4])
{
  std::size_t k = first;
  // Example: first = 6 and end = 19 send points 6 and 7 to lanes 2 and 3 here, points 8…15 through
  // the vector loop, and 16, 17 and 18 to lanes 0, 1 and 2 in AddTailPoints. The multiple of four
  // is a point index, not a memory address; all loads are unaligned.
  for (; k < end && k % 4 != 0; ++k)
  {
    lanes[k % 4] += PointLength(source, k);
  }
  return k;
}

template <bool Difference>
void
AddTailPoints(const PointSource<Difference> & source, std::size_t first, std::size_t end, double lanes[4])
{
  for (std::size_t k = first; k < end; ++k)
  {
    lanes[k % 4] += PointLength(source, k);
  }
}

double
CombineLanes(const double lanes[4])
{
  // One fixed order of additions, shared by both paths.
  return ((lanes[0] + lanes[1]) + lanes[2]) + lanes[3];
}

template <bool Difference>
__m128d
LoadPair(const PointSource<Difference> & source, std::size_t k, std::size_t axis)
{
  const std::size_t index = k + axis * source.stride;
  const __m128d     a = _mm_loadu_pd(source.a + index);
  return Difference ? _mm_sub_pd(a, _mm_loadu_pd(source.b + index)) : a;
}

template <bool Difference>
__m128d
PairLengths(const PointSource<Difference> & source, std::size_t k)
{
  const __m128d dx = LoadPair(source, k, 0);
  const __m128d dy = LoadPair(source, k, 1);
  const __m128d dz = LoadPair(source, k, 2);
  return _mm_sqrt_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), _mm_mul_pd(dz, dz)));
}

template <bool Difference>
double
SumBaseline(const PointSource<Difference> & source, std::size_t first, std::size_t end)
{
  double      lanes[4] = { 0, 0, 0, 0 };
  std::size_t k = AddUnalignedPoints(source, first, end, lanes);
  // Lanes 0 and 1 (points k, k + 1) are carried in low and lanes 2 and 3 (points k + 2, k + 3) in
  // high, matching the single four-wide sum of SumAvx.
  __m128d     low = _mm_loadu_pd(lanes);
  __m128d     high = _mm_loadu_pd(lanes + 2);
  for (; k + 4 <= end; k += 4)
  {
    low = _mm_add_pd(low, PairLengths(source, k));
    high = _mm_add_pd(high, PairLengths(source, k + 2));
  }
  _mm_storeu_pd(lanes, low);
  _mm_storeu_pd(lanes + 2, high);
  AddTailPoints(source, k, end, lanes);
  return CombineLanes(lanes);
}

template <bool Difference>
__attribute__((target("avx"))) __m256d
LoadQuad(const PointSource<Difference> & source, std::size_t k, std::size_t axis)
{
  const std::size_t index = k + axis * source.stride;
  const __m256d     a = _mm256_loadu_pd(source.a + index);
  return Difference ? _mm256_sub_pd(a, _mm256_loadu_pd(source.b + index)) : a;
}

template <bool Difference>
__attribute__((target("avx"))) double
SumAvx(const PointSource<Difference> & source, std::size_t first, std::size_t end)
{
  double      lanes[4] = { 0, 0, 0, 0 };
  std::size_t k = AddUnalignedPoints(source, first, end, lanes);
  __m256d     sum = _mm256_loadu_pd(lanes);
  for (; k + 4 <= end; k += 4)
  {
    const __m256d dx = LoadQuad(source, k, 0);
    const __m256d dy = LoadQuad(source, k, 1);
    const __m256d dz = LoadQuad(source, k, 2);
    const __m256d squares =
      _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)), _mm256_mul_pd(dz, dz));
    sum = _mm256_add_pd(sum, _mm256_sqrt_pd(squares));
  }
  _mm256_storeu_pd(lanes, sum);
  AddTailPoints(source, k, end, lanes);
  return CombineLanes(lanes);
}

bool
ProcessorHasAvx()
{
  // The processor is queried only on the first call; the static is initialised thread-safely.
  static const bool hasAvx = __builtin_cpu_supports("avx");
  return hasAvx;
}

template <bool Difference>
double
Sum(const PointSource<Difference> & source, std::size_t first, std::size_t end)
{
  // On a processor without AVX, the AVX-targeted functions are never executed.
  return ProcessorHasAvx() ? SumAvx(source, first, end) : SumBaseline(source, first, end);
}

} // namespace

double
SumOfPointDistances(const double * a, const double * b, std::size_t first, std::size_t end, std::size_t stride)
{
  return Sum(PointSource<true>{ a, b, stride }, first, end);
}

double
SumOfPointLengths(const double * a, std::size_t first, std::size_t end, std::size_t stride)
{
  return Sum(PointSource<false>{ a, nullptr, stride }, first, end);
}

} // namespace shapemodel
