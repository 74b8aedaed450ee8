/*
 * Ties the Dotweave command line to the pipeline in two steps. Table gives the command-line frame
 * one Parameter per option, each holding a pointer into the DotweaveOptions that main owns, and
 * after a successful parse HandOver copies every field into the pipeline object through its
 * setters. The options struct must therefore live until HandOver has run, and main calls HandOver
 * before CheckOptions, so the checks see the values taken from the command line.
 */
#include "DotweaveCLP.h"

#include "DotweaveParameters.h"
#include "ModuleDescription.h"

namespace DotweaveCLP
{

// Texts for the frame, with the XML module description taken from GetXMLModuleDescription and the
// rest fixed here.
ModuleCommandLine::ModuleTexts Texts()
{
  ModuleCommandLine::ModuleTexts texts;
  texts.xmlDescription = GetXMLModuleDescription();
  texts.description = "Particle Correspondence";
  texts.contributor = "Maelle Tissot";
  texts.acknowledgements =
    "This work was funded by a grant for open tools in computational anatomy.";
  texts.version = "1.0";
  return texts;
}

std::vector<ModuleCommandLine::Parameter> Table(DotweaveOptions & o)
{
  using ModuleCommandLine::Option;
  using ModuleCommandLine::Positional;
  // The two positionals take places 1 and 2. For every option the first text is its parameter name
  // and the second the flag typed on the command line, and several differ, as SmoothingValue and
  // "smoothing". Defaults are given as text, as "0.03" for SmoothingValue. Each Parameter keeps
  // the address of its field in o, so the table is only usable while that DotweaveOptions lives.
  return {
    Positional("GroupeProjectInputFile", 1, &o.GroupeProjectInputFile, "None", "Input file"),
    Positional("GroupeProjectOutputDirectory", 2, &o.GroupeProjectOutputDirectory, "None",
               "Output Directory"),
    Option("columMeshFile", "columMeshFile", &o.columMeshFile, "0", "zero indexed"),
    Option("SmoothingValue", "smoothing", &o.SmoothingValue, "0.03"),
    Option("sx", "sx", &o.sx, "0.5", "enforced spacing in x"),
    Option("sy", "sy", &o.sy, "0.5", "enforced spacing in y"),
    Option("sz", "sz", &o.sz, "0.5", "enforced spacing in z"),
    Option("StartingRegularization", "startRegularization", &o.StartingRegularization, "10.0"),
    Option("EndingRegularization", "endRegularization", &o.EndingRegularization, "0.01"),
    Option("OptimizationIterations", "optimizationIt", &o.OptimizationIterations, "200"),
    Option("CheckpointingInterval", "checkpointInter", &o.CheckpointingInterval, "20"),
    Option("RelativeWeightingState", "RelativeWeightState", &o.RelativeWeightingState, "0"),
    Option("RelativeWeighting", "RelativeWeight", &o.RelativeWeighting, "1.0", "value alpha"),
    Option("AdaptivityStrengthState", "AdaptivityStrengthState", &o.AdaptivityStrengthState, "0"),
    Option("AdaptivityStrength", "AdaptivityStrength", &o.AdaptivityStrength, "1.0"),
    Option("ProcrustesIntervalState", "ProcrustesIntState", &o.ProcrustesIntervalState, "0"),
    Option("ProcrustesInterval", "ProcrustesInt", &o.ProcrustesInterval, "50"),
    Option("ProcrustesScalingState", "ProcrustesScalState", &o.ProcrustesScalingState, "0"),
    Option("ProcrustesScaling", "ProcrustesScal", &o.ProcrustesScaling, "1"),
    Option("HorizontalGridPara", "HorizontalGridPara", &o.HorizontalGridPara, "5"),
    Option("VerticalGridPara", "VerticalGridPara", &o.VerticalGridPara, "5"),
  };
}

// Only copies: no value is checked or changed here, each setter is called once, and sx, sy and sz
// go in as one SetEnforcedSpace call. The target is the DotweaveParameters base that
// DotweaveComputation inherits, so main passes its pipeline object directly.
void HandOver(const DotweaveOptions & o, DotweaveParameters & computation)
{
  computation.SetColumnMeshFile(o.columMeshFile);
  computation.SetParameterFile(o.GroupeProjectInputFile);
  computation.SetOutputDirectory(o.GroupeProjectOutputDirectory);
  computation.SetSmooting(o.SmoothingValue);
  computation.SetEnforcedSpace(o.sx, o.sy, o.sz);
  computation.SetEndRegularization(o.EndingRegularization);
  computation.SetStartRegularization(o.StartingRegularization);
  computation.SetOptimizationIteration(o.OptimizationIterations);
  computation.SetCheckpointingInterval(o.CheckpointingInterval);
  computation.SetProcrustesScalingState(o.ProcrustesScalingState);
  computation.SetProcrustesIntervalState(o.ProcrustesIntervalState);
  computation.SetAdaptivityStrengthState(o.AdaptivityStrengthState);
  computation.SetRelativeWeightingState(o.RelativeWeightingState);
  computation.SetProcrustesScaling(o.ProcrustesScaling);
  computation.SetProcrustesInterval(o.ProcrustesInterval);
  computation.SetAdaptivityStrength(o.AdaptivityStrength);
  computation.SetRelativeWeighting(o.RelativeWeighting);
  computation.SetHorizontalGridPara(o.HorizontalGridPara);
  computation.SetVerticalGridPara(o.VerticalGridPara);
}

} // namespace DotweaveCLP
