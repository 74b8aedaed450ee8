#ifndef PopulationModel_h
#define PopulationModel_h

#include "ShapeSet.h"

#include <memory>
#include <vector>

namespace shapemodel
{

// The principal component model of a whole population, and the search for
// the shape nearest to each of a batch of model instances.
//
// Mode j is the j-th left singular vector of the shapes' deviations from
// their mean, its sign chosen so that its entry of largest magnitude (the
// first one, point by point, on a tie; entries within a relative 1e-12 of
// the largest tie) is positive; the model is then the same whatever routine
// decomposes it.
class PopulationModel
{
public:
  explicit PopulationModel(ShapeSet shapes); // at least one shape
  ~PopulationModel();
  PopulationModel(const PopulationModel &) = delete;
  PopulationModel &
  operator=(const PopulationModel &) = delete;

  unsigned int
  Shapes() const;

  // The square root of singular value j for the modes before the last one;
  // 0 for the last mode and for modes of negligible variance, whose
  // directions are arbitrary.
  double
  ModeScale(unsigned int mode) const;

  // The instances are the mean plus Σ_j coefficients[i·modes + j]·mode_j for
  // i = 0 … samples − 1, with modes at most Shapes() − 1. Returns, for each,
  // the mean point distance to the nearest shape (+∞ when every distance is
  // not a number).
  std::vector<double>
  NearestDistances(const std::vector<double> & coefficients, unsigned int modes, unsigned int samples) const;

private:
  struct Model;
  std::unique_ptr<Model> m_Model;
};

} // namespace shapemodel

#endif
