#ifndef DotweaveCLP_h
#define DotweaveCLP_h

// The command line of Dotweave: one variable per parameter of its module
// description, the table that ties them to the command-line frame, and the
// hand-over of the values to the pipeline object.

#include <string>
#include <vector>

#include "ModuleCommandLine.h"

class DotweaveParameters;

struct DotweaveOptions
{
  std::string GroupeProjectInputFile;
  std::string GroupeProjectOutputDirectory;
  int         columMeshFile = 0;
  double      SmoothingValue = 0;
  float       sx = 0;
  float       sy = 0;
  float       sz = 0;
  double      StartingRegularization = 0;
  double      EndingRegularization = 0;
  int         OptimizationIterations = 0;
  int         CheckpointingInterval = 0;
  bool        RelativeWeightingState = false;
  float       RelativeWeighting = 0;
  bool        AdaptivityStrengthState = false;
  float       AdaptivityStrength = 0;
  bool        ProcrustesIntervalState = false;
  int         ProcrustesInterval = 0;
  bool        ProcrustesScalingState = false;
  int         ProcrustesScaling = 0;
  int         HorizontalGridPara = 0;
  int         VerticalGridPara = 0;
};

namespace DotweaveCLP
{

ModuleCommandLine::ModuleTexts Texts();

// The parameters in the order of the module description; each one writes
// into its variable of options.
std::vector<ModuleCommandLine::Parameter> Table(DotweaveOptions & options);

// Calls every setter of the pipeline object with its option's value.
void HandOver(const DotweaveOptions & options, DotweaveParameters & computation);

} // namespace DotweaveCLP

#endif
