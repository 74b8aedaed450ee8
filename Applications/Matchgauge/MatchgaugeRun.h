#ifndef MatchgaugeRun_h
#define MatchgaugeRun_h

#include "MatchgaugeArguments.h"

// The evaluation tool's work: warns of ignored arguments and of a run
// without evaluation, checks that the report can be created, reads the
// meshes of the list, computes what the arguments ask for while printing
// progress on standard output (dropped once standard output can no longer
// be written, as when its reader has left), then writes the report. Returns
// the exit status: 0, or −1 when the report cannot be created or written,
// the list cannot be opened, or a mesh needed for a computation is unusable
// (each with a message on standard error). Exceptions pass through.
int
RunMatchgauge(const MatchgaugeArguments & arguments);

#endif
