#ifndef MatchgaugeComparison_h
#define MatchgaugeComparison_h

#include <string>

// Whether two results print alike in the report: the same six significant
// digits, or both within `noise` of zero (rounding noise prints as arbitrary
// digits whatever the algorithm).
bool
PrintAlike(double a, double b, double noise);

#endif
