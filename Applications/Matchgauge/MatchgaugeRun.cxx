#include "MatchgaugeRun.h"

#include "MatchgaugeReport.h"
#include "MatchgaugeShapeList.h"

#include <csignal>
#include <iostream>

namespace
{

constexpr unsigned int SpecificitySamples = 1000;

// Why mesh j cannot take part in a computation, or an empty text when it
// can: every mesh must have been read and have at least the points of the
// first, which must have some, since the models use points 0 … P − 1 of each.
std::string
WhyUnusable(const std::vector<MeshFileStatus> & meshes, std::size_t j)
{
  if (!meshes[j].problem.empty())
  {
    return meshes[j].problem;
  }
  if (j == 0 && meshes[j].points == 0)
  {
    return "no points";
  }
  if (meshes[j].points < meshes[0].points)
  {
    return std::to_string(meshes[j].points) + " points, fewer than the " + std::to_string(meshes[0].points) +
           " of the first mesh \"" + ShownPath(meshes[0].path) + "\"";
  }
  return "";
}

bool
AllMeshesUsable(const std::vector<MeshFileStatus> & meshes)
{
  bool usable = true;
  for (std::size_t j = 0; j < meshes.size(); ++j)
  {
    const std::string reason = WhyUnusable(meshes, j);
    if (!reason.empty())
    {
      const std::string & path = meshes[j].path;
      std::cerr << "Unable to read mesh \"" << ShownPath(path) << "\"!" << std::endl << "  " << reason << std::endl;
      // The likeliest reason for a mesh that is not found: the list was
      // saved with CR LF line ends, and a path is taken verbatim.
      if (!path.empty() && path.back() == '\r')
      {
        std::cerr << "  the list has Windows (CR LF) line ends: the carriage return (\\r) is part of the path"
                  << std::endl;
      }
      usable = false;
    }
  }
  return usable;
}

int
ReportCannotBeWritten(const std::string & outputFile)
{
  std::cerr << "Unable to write the evaluation results to \"" << outputFile << "\"!" << std::endl;
  return -1;
}

// Runs `compute` for every number of modes below `end`, between the progress
// text of that number and "Finished.".
template <typename TCompute>
void
ForEveryNumberOfModes(const char *          name,
                      unsigned int          end,
                      std::vector<double> & means,
                      std::vector<double> & errors,
                      TCompute              compute)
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
  // The report is the product, and the progress a courtesy: a reader that
  // leaves early (`| head -1`) must not cost the run. A write to a pipe
  // without reader then fails instead of killing the program, and std::cout
  // goes bad and drops the rest of the progress. SIGPIPE stays ignored, lest
  // a later write, such as the flush at exit, kill the program after all.
  std::signal(SIGPIPE, SIG_IGN);
  PrintMatchgaugeWarnings(std::cerr, arguments);
  // The report is written last, but an impossible one is refused first,
  // before minutes of work.
  if (!MatchgaugeReportCanBeCreated(arguments.outputFile))
  {
    return ReportCannotBeWritten(arguments.outputFile);
  }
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
    ForEveryNumberOfModes(
      "generalization", count < 2 ? 0 : count - 1, results.generalization, results.generalizationError,
      [&evaluator](unsigned int modes, double & error) { return evaluator->GetGeneralization(modes, error); });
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
    return ReportCannotBeWritten(arguments.outputFile);
  }
  return 0;
}
