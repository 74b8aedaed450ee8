#ifndef SyntheticPopulation_h
#define SyntheticPopulation_h

#include "MetaMeshWriter.h"

#include <cstdint>
#include <vector>

// A population of corresponded torus-like surfaces: one grid of points,
// deformed along the surface normal by a dozen smooth modes of decreasing
// variance, with a little noise on every point and a random translation per
// shape. The same settings give the same shapes.
struct SyntheticPopulationSettings
{
  unsigned int  shapes = 10;
  unsigned int  points = 500; // the product of two factors of at least 3
  std::uint64_t seed = 1;
};

// Fails (std::invalid_argument) when the point count is not a product of two
// factors of at least 3.
std::vector<TriangleSurface>
MakeSyntheticPopulation(const SyntheticPopulationSettings & settings);

#endif
