// Quarrystat_Wizard: parses the command line, then opens the window.

#include <QApplication>

#include "ModuleCommandLine.h"
#include "Quarrystat_WizardEntry.h"

int main(int argc, char * argv[])
{
  // The command line is settled before the application exists, so --xml,
  // --help, --version and parse errors need no display, and no toolkit
  // option is taken away before the parser sees it.
  Quarrystat_WizardEntry::Values    values;
  ModuleCommandLine::StandardValues standard;
  const int status = ModuleCommandLine::Parse(argc, argv, Quarrystat_WizardEntry::Texts(),
                                              Quarrystat_WizardEntry::Table(values), standard);
  if (status != ModuleCommandLine::Continue)
    return status;

  QApplication app(argc, argv);
  return Quarrystat_WizardEntry::RunWindow(values.infile);
}
