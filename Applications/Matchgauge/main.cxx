/*
 * Parses the arguments, printing the usage and returning −1 when they do not parse. Otherwise it
 * runs the evaluation and returns its result, or reports an ITK or standard exception on standard
 * error and returns −1.
 */
#include "MatchgaugeArguments.h"
#include "MatchgaugeRun.h"

#include "itkMacro.h"

#include <iostream>

int
main(int argc, char * argv[])
{
  MatchgaugeArguments arguments;
  if (!ParseMatchgaugeArguments(argc, argv, arguments))
  {
    PrintMatchgaugeUsage(std::cout, argc > 0 ? argv[0] : "Matchgauge");
    return -1;
  }
  try
  {
    return RunMatchgauge(arguments);
  }
  catch (const itk::ExceptionObject & error)
  {
    std::cerr << error.GetDescription() << std::endl;
  }
  catch (const std::exception & error)
  {
    std::cerr << error.what() << std::endl;
  }
  return -1;
}
