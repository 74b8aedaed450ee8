#ifndef MatchgaugeRun_h
#define MatchgaugeRun_h

#include "MatchgaugeArguments.h"

// The evaluation tool's work: reads the meshes of the list, computes what
// the arguments ask for while printing progress on standard output, then
// writes the report. Returns the exit status: 0, or −1 when the list cannot
// be opened, a mesh needed for a computation is unusable, or the report
// cannot be written (each with a message on standard error). Exceptions
// pass through.
int
RunMatchgauge(const MatchgaugeArguments & arguments);

#endif
