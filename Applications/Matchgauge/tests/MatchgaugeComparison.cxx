/*
 * Compares the texts from Printed unless both values lie within noise of zero.
 */
#include "MatchgaugeComparison.h"

#include "MatchgaugeTestMeshes.h"

#include <cmath>

bool
PrintAlike(double a, double b, double noise)
{
  return (std::abs(a) < noise && std::abs(b) < noise) || Printed(a) == Printed(b);
}
