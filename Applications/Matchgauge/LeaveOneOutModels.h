#ifndef LeaveOneOutModels_h
#define LeaveOneOutModels_h

#include "ShapeSet.h"

#include <memory>
#include <vector>

namespace shapemodel
{

// The principal component models that leave one shape of a population out,
// each decomposed once, and the reconstruction of the left-out shape from
// the first modes of its model.
//
// Every model is decomposed in the small basis of the whole population, so a
// reconstruction error costs one pass over the points whatever the number of
// modes. Modes of negligible variance reconstruct nothing.
class LeaveOneOutModels
{
public:
  explicit LeaveOneOutModels(ShapeSet shapes); // at least two shapes
  ~LeaveOneOutModels();
  LeaveOneOutModels(const LeaveOneOutModels &) = delete;
  LeaveOneOutModels &
  operator=(const LeaveOneOutModels &) = delete;

  unsigned int
  Shapes() const;

  // Mean point distance between shape `leftOut` and its reconstruction from
  // the first `modes` modes (at most Shapes() - 1) of the model of the others.
  double
  ReconstructionError(unsigned int leftOut, unsigned int modes) const;

  // The same for every shape, in shape order.
  std::vector<double>
  ReconstructionErrors(unsigned int modes) const;

private:
  struct Models;
  std::unique_ptr<Models> m_Models;
};

} // namespace shapemodel

#endif
