// Stand-in for the viewer Slicer3. It records how it was started: the
// program path it was given (argv[0]) and then each argument, one per line,
// in the file named by SLICER3_STANDIN_LOG. It opens no window and ends at
// once.

#include <iostream>
#include <string>

#include "StandinRecord.h"

int main(int argc, char * argv[])
{
  const std::string log = WizardStandin::Environment("SLICER3_STANDIN_LOG");
  if (log.empty())
    return 0;
  if (!WizardStandin::RecordLines(log, argc, argv))
  {
    std::cerr << "Slicer3: cannot record the start in " << log << "\n";
    return 1;
  }
  return 0;
}
