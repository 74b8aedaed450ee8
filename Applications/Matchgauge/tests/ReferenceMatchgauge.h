#ifndef ReferenceMatchgauge_h
#define ReferenceMatchgauge_h

// The evaluator's measurements done the straightforward way, to check the
// fast ones against: a full vnl_svd for every left-out shape and every
// number of modes, every instance built on its own and compared with every
// shape. Modes get the same signs as in the evaluator (entry of largest
// magnitude positive, the first of the entries within a relative 1e-12 of it
// on a tie) and the nearest-shape search starts at +infinity. Only points
// 0 … P − 1 count, P from the first shape. Slow: for small populations. The
// shapes are taken as they are (already centred).

#include "MatchgaugeTestMeshes.h"

namespace Reference
{

double
GeneralizationError(const Population & shapes, unsigned int leftOut, unsigned int modes);

double
Generalization(const Population & shapes, unsigned int modes, double & standardError);

// Draws its coefficients from rand() in the evaluator's order.
double
Specificity(const Population & shapes, unsigned int samples, unsigned int modes, bool gaussian, double & standardError);

double
UniformRandomNumber();

double
GaussianRandomNumber();

} // namespace Reference

#endif
