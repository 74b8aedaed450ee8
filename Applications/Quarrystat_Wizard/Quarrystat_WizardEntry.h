#ifndef Quarrystat_WizardEntry_h
#define Quarrystat_WizardEntry_h

// The wizard's command line and window program, apart from main itself so
// that the tests can run both in-process.

#include <string>
#include <vector>

#include "ModuleCommandLine.h"

namespace Quarrystat_WizardEntry
{

struct Values
{
  std::string infile; // --csvFile: subject table to preload, "nofile" for none
};

// Help texts and version, taken from the module description.
ModuleCommandLine::ModuleTexts Texts();

// The one parameter, bound to values.infile.
std::vector<ModuleCommandLine::Parameter> Table(Values & values);

// Opens the window on the running application, preloading infile unless it
// is "nofile", and runs the event loop; returns the loop's exit status.
int RunWindow(const std::string & infile);

} // namespace Quarrystat_WizardEntry

#endif
