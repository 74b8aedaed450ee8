#ifndef MatchgaugeReport_h
#define MatchgaugeReport_h

#include "MatchgaugeArguments.h"

#include <string>
#include <vector>

// Mean and standard error for every number of modes, from 0 on.
struct MatchgaugeResults
{
  std::vector<double> generalization;
  std::vector<double> generalizationError;
  std::vector<double> specificity;
  std::vector<double> specificityError;
};

// Whether the report file can be created: its path names no folder, and
// either a file that may be written or a new file in a folder that exists
// and may be written. Creates nothing.
bool
MatchgaugeReportCanBeCreated(const std::string & outputFile);

// Creates (or truncates) the report file and writes the sections that the
// arguments ask for. false when the file cannot be created or written.
bool
WriteMatchgaugeReport(const MatchgaugeArguments & arguments, const MatchgaugeResults & results);

#endif
