/*
 * Builds a window for the given --csvFile value, shows it, and hands ownership to the caller.
 */
#include "WizardWindowTest.h"

namespace WizardTest
{

std::unique_ptr<Quarrystat_Wizard> OpenWindow(const std::string & infile)
{
  auto window = std::make_unique<Quarrystat_Wizard>(infile, nullptr, Qt::WindowFlags());
  window->show();
  return window;
}

} // namespace WizardTest
