#include "Quarrystat_WizardEntry.h"

#include <QApplication>

#include "ModuleDescription.h"
#include "Quarrystat_Wizard.h"

namespace Quarrystat_WizardEntry
{
namespace
{

// Text of the first <element> of the module description, without the white
// space around it. The description is the one source of these texts; none
// of them holds markup or entities.
std::string ElementText(const std::string & xml, const std::string & element)
{
  const std::string open = "<" + element + ">";
  const size_t      begin = xml.find(open);
  if (begin == std::string::npos)
    return std::string();
  const size_t      start = begin + open.size();
  const size_t      end = xml.find("</" + element + ">", start);
  const std::string text = xml.substr(start, end == std::string::npos ? 0 : end - start);
  const char *      blanks = " \t\r\n";
  const size_t      first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

ModuleCommandLine::ModuleTexts Texts()
{
  ModuleCommandLine::ModuleTexts texts;
  texts.xmlDescription = GetXMLModuleDescription();
  texts.description = ElementText(texts.xmlDescription, "description");
  texts.contributor = ElementText(texts.xmlDescription, "contributor");
  texts.version = ElementText(texts.xmlDescription, "version");
  return texts; // no acknowledgements line
}

std::vector<ModuleCommandLine::Parameter> Table(Values & values)
{
  return { ModuleCommandLine::Option("infile", "csvFile", &values.infile, "nofile") };
}

int RunWindow(const std::string & infile)
{
  Quarrystat_Wizard window(infile, nullptr, Qt::WindowFlags());
  window.show();
  return QApplication::exec();
}

} // namespace Quarrystat_WizardEntry
