/*
 * Turns the command line into MatchgaugeArguments, prints the usage text, and warns of unknown
 * words or of a run with nothing to evaluate; the parser fills the ignored list that the warnings
 * then read.
 */
#include "MatchgaugeArguments.h"

#include <ostream>

bool
ParseMatchgaugeArguments(int argc, const char * const * argv, MatchgaugeArguments & arguments)
{
  // argv[0] is the program name, so fewer than three entries leave out a file name.
  if (argc < 3)
  {
    return false;
  }
  arguments.meshListFile = argv[1];
  arguments.outputFile = argv[2];
  // Options after the two files are taken in any order, and a repeated option acts as one; every
  // unknown word is kept in the order given.
  for (int i = 3; i < argc; ++i)
  {
    const std::string option = argv[i];
    if (option == "-gen")
    {
      arguments.generalization = true;
    }
    else if (option == "-spec")
    {
      arguments.specificity = true;
    }
    else if (option == "-uniform")
    {
      arguments.gaussian = false;
    }
    else
    {
      arguments.ignored.push_back(option);
    }
  }
  return true;
}

void
PrintMatchgaugeUsage(std::ostream & out, const char * programName)
{
  out << "Usage: " << programName << " MeshListFile OutputFile [-gen] [-spec] [-uniform]" << std::endl
      << std::endl
      << "MeshListFile: List of shapes in the population" << std::endl
      << "OutputFile: Where to store the evaluation results" << std::endl
      << "-gen: Compute generalization" << std::endl
      << "-spec: Compute specificity" << std::endl
      << "-uniform: Use uniform distribution for random numbers (default is Gaussian)" << std::endl
      << std::endl;
}

void
PrintMatchgaugeWarnings(std::ostream & err, const MatchgaugeArguments & arguments)
{
  for (const std::string & argument : arguments.ignored)
  {
    err << "Warning: argument \"" << argument << "\" is not known and is ignored" << std::endl;
  }
  if (!arguments.generalization && !arguments.specificity)
  {
    err << "Warning: neither -gen nor -spec is given, so the report holds no evaluation" << std::endl;
  }
}
