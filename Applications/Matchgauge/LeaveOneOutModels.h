#ifndef LeaveOneOutModels_h
#define LeaveOneOutModels_h

#include "ShapeSet.h"

#include <vector>

namespace shapemodel
{

// The reconstruction errors of the principal component models that leave one
// shape of a population out: for each left-out shape and each number of
// modes, the mean point distance between the shape and its reconstruction
// from the first modes of the model of the others.
//
// The errors of every number of modes are computed once, a left-out shape at
// a time, so that no more than one model is held at once: the memory grows
// with the square of the number of shapes, not its cube. Modes of negligible
// variance reconstruct nothing.
class LeaveOneOutModels
{
public:
  explicit LeaveOneOutModels(ShapeSet shapes); // at least two shapes

  unsigned int
  Shapes() const
  {
    return m_Shapes;
  }

  // The error of shape `leftOut` with the first `modes` modes (at most
  // Shapes() - 1) of the model of the others.
  double
  ReconstructionError(unsigned int leftOut, unsigned int modes) const;

  // The same for every shape, in shape order.
  std::vector<double>
  ReconstructionErrors(unsigned int modes) const;

private:
  unsigned int        m_Shapes;
  std::vector<double> m_Errors; // Shapes() × Shapes(), a row per left-out shape
};

} // namespace shapemodel

#endif
