/*
 * Builds a reproducible population of deformed tori that share one point grid and one
 * triangulation. The modes are drawn first from the seeded generator, then, for each shape, its
 * weights, its translation and its per-point noise, in that order; any change in this order
 * changes the shapes a seed gives. Each point is the torus point at (u, v), moved along the torus
 * normal by the weighted sum of the modes, plus noise of standard deviation 0.05 per coordinate
 * and the shape's translation.
 */
#include "SyntheticPopulation.h"

#include <cmath>
#include <random>
#include <stdexcept>

namespace
{

constexpr double TwoPi = 6.283185307179586;
constexpr double RingRadius = 40;
constexpr double TubeRadius = 15;
constexpr int    Modes = 12;

// The grid: `around` points along the ring, `across` around the tube.
struct Grid
{
  unsigned int around;
  unsigned int across;
};

Grid
GridFor(unsigned int points)
{
  // Takes the largest divisor that is at least 3 and at most √points as the count around the tube.
  // For example, 500 points give across = 20 and around = 25. Fewer than 9 points, a prime, or a
  // count such as 22 leave no such divisor and throw.
  for (unsigned int across = static_cast<unsigned int>(std::sqrt(double(points))); across >= 3; --across)
  {
    if (points % across == 0)
    {
      return { points / across, across };
    }
  }
  throw std::invalid_argument("the point count must be a product of two factors of at least 3");
}

std::vector<std::array<int, 3>>
Triangles(const Grid & grid)
{
  std::vector<std::array<int, 3>> triangles;
  for (unsigned int i = 0; i < grid.around; ++i)
  {
    for (unsigned int j = 0; j < grid.across; ++j)
    {
      // Point (i, j) has index i·across + j. Both neighbours wrap with %, closing the grid around
      // the ring and the tube, and each grid cell gives two triangles, so there are 2·points
      // triangles.
      const int here = int(i * grid.across + j);
      const int along = int(((i + 1) % grid.around) * grid.across + j);
      const int next = int(i * grid.across + (j + 1) % grid.across);
      const int diagonal = int(((i + 1) % grid.around) * grid.across + (j + 1) % grid.across);
      triangles.push_back({ here, along, diagonal });
      triangles.push_back({ here, diagonal, next });
    }
  }
  return triangles;
}

// A smooth deformation: cos(a·u + φ)·cos(b·v + ψ) along the normal, u around
// the ring and v around the tube.
struct Mode
{
  double ringFrequency;
  double tubeFrequency;
  double ringPhase;
  double tubePhase;
  double deviation;
};

} // namespace

std::vector<TriangleSurface>
MakeSyntheticPopulation(const SyntheticPopulationSettings & settings)
{
  const Grid                             grid = GridFor(settings.points);
  std::mt19937_64                        random(settings.seed);
  std::normal_distribution<double>       normal;
  std::uniform_real_distribution<double> angle(0, TwoPi);
  std::uniform_real_distribution<double> shift(-20, 20);

  std::vector<Mode> modes;
  for (int m = 0; m < Modes; ++m)
  {
    // The ring frequency is 0…3 and the tube frequency 0…2, drawn in separate statements so their
    // order is fixed. The deviation starts at 3 and shrinks by a factor of 0.7 per mode.
    const double ringFrequency = double(random() % 4);
    const double tubeFrequency = double(random() % 3);
    modes.push_back({ ringFrequency, tubeFrequency, angle(random), angle(random), 3 * std::pow(0.7, m) });
  }

  const std::vector<std::array<int, 3>> triangles = Triangles(grid);
  std::vector<TriangleSurface>          population;
  for (unsigned int s = 0; s < settings.shapes; ++s)
  {
    std::vector<double> weights;
    for (const Mode & mode : modes)
    {
      weights.push_back(mode.deviation * normal(random));
    }
    const double    translation[3] = { shift(random), shift(random), shift(random) };
    TriangleSurface surface{ {}, triangles };
    for (unsigned int i = 0; i < grid.around; ++i)
    {
      for (unsigned int j = 0; j < grid.across; ++j)
      {
        const double u = TwoPi * i / grid.around;
        const double v = TwoPi * j / grid.across;
        double       offset = 0;
        for (int m = 0; m < Modes; ++m)
        {
          offset += weights[m] * std::cos(modes[m].ringFrequency * u + modes[m].ringPhase) *
                    std::cos(modes[m].tubeFrequency * v + modes[m].tubePhase);
        }
        // The outward unit normal of the torus at (u, v).
        const double normal3[3] = { std::cos(v) * std::cos(u), std::cos(v) * std::sin(u), std::sin(v) };
        const double point[3] = { (RingRadius + TubeRadius * std::cos(v)) * std::cos(u),
                                  (RingRadius + TubeRadius * std::cos(v)) * std::sin(u), TubeRadius * std::sin(v) };
        for (int axis = 0; axis < 3; ++axis)
        {
          surface.coordinates.push_back(point[axis] + offset * normal3[axis] + 0.05 * normal(random) +
                                        translation[axis]);
        }
      }
    }
    population.push_back(std::move(surface));
  }
  return population;
}
