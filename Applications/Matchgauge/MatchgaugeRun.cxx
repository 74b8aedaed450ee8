#include "MatchgaugeRun.h"

#include "MatchgaugeReport.h"
#include "MatchgaugeShapeList.h"

#include <iostream>

namespace
{

constexpr unsigned int SpecificitySamples = 1000;

// Every mesh must have been read and have at least the points of the first,
// which must have some: the models use points 0 … P − 1 of each.
bool
AllMeshesUsable(const std::vector<MeshFileStatus> & meshes)
{
  bool usable = true;
  for (std::size_t j = 0; j < meshes.size(); ++j)
  {
    const bool tooFewPoints = j == 0 ? meshes[j].points == 0 : meshes[j].points < meshes[0].points;
    if (!meshes[j].read || tooFewPoints)
    {
      std::cerr << "Unable to read mesh \"" << meshes[j].path << "\"!" << std::endl;
      if (!meshes[j].problem.empty())
      {
        std::cerr << "  " << meshes[j].problem << std::endl;
      }
      usable = false;
    }
  }
  return usable;
}

// Runs `compute` for every number of modes below `end`, between the progress
// text of that number and "Finished.".
template <typename TCompute>
void
ForEveryNumberOfModes(const char * name, unsigned int end, std::vector<double> & means, std::vector<double> & errors,
                      TCompute compute)
{
  for (unsigned int modes = 0; modes < end; ++modes)
  {
    std::cout << "Starting " << name << " computation with " << modes << " shape parameters... " << std::flush;
    double error = 0;
    means.push_back(compute(modes, error));
    errors.push_back(error);
    std::cout << "Finished." << std::endl;
  }
}

} // namespace

int
RunMatchgauge(const MatchgaugeArguments & arguments)
{
  const MatchgaugeEvaluator::Pointer evaluator = MatchgaugeEvaluator::New();
  unsigned int                       count = 0;
  std::vector<MeshFileStatus>        meshes;
  if (!readShapes(arguments.meshListFile, evaluator, count, meshes))
  {
    return -1;
  }
  if ((arguments.generalization || arguments.specificity) && !AllMeshesUsable(meshes))
  {
    return -1;
  }

  MatchgaugeResults results;
  if (arguments.generalization)
  {
    ForEveryNumberOfModes("generalization", count < 2 ? 0 : count - 1, results.generalization,
                          results.generalizationError, [&evaluator](unsigned int modes, double & error) {
                            return evaluator->GetGeneralization(modes, error);
                          });
  }
  if (arguments.specificity)
  {
    evaluator->SetDistribution(arguments.gaussian);
    ForEveryNumberOfModes("specificity", count, results.specificity, results.specificityError,
                          [&evaluator](unsigned int modes, double & error) {
                            return evaluator->GetSpecificity(SpecificitySamples, modes, error);
                          });
  }

  if (!WriteMatchgaugeReport(arguments, results))
  {
    std::cerr << "Unable to write the evaluation results to \"" << arguments.outputFile << "\"!" << std::endl;
    return -1;
  }
  return 0;
}
