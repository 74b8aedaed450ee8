// A module program with one parameter of every kind, built for the frame's
// tests. After the frame it prints its values as "name=value" lines.

#include <iostream>

#include "FrameTestModule.h"
#include "ModuleDescription.h"

namespace FrameTestModule
{

// Gathers the texts that the frame prints for help and version. The XML comes from
// GetXMLModuleDescription, which the tests require to equal the module's XML file, and "2.5" is
// what --version prints.
ModuleCommandLine::ModuleTexts Texts()
{
  ModuleCommandLine::ModuleTexts texts;
  texts.xmlDescription = GetXMLModuleDescription();
  texts.description = "Module used to test the command-line frame";
  texts.contributor = "Frame Team";
  texts.acknowledgements = "Thanks to the test suite";
  texts.version = "2.5";
  return texts;
}

// Each entry keeps the address of one member of v, so v must outlive the parse that fills it. The
// first argument is the name --echo prints, the second the flag, and defaults are text converted
// during the parse.
std::vector<ModuleCommandLine::Parameter> Table(Values & v)
{
  using namespace ModuleCommandLine;
  return {
    Positional("inputFile", 1, &v.inputFile, "None", "Input file"),
    Option("folder", "folder", &v.folder, "here"),
    Option("count", "count", &v.count, "7", "how many"),
    Option("ratio", "ratio", &v.ratio, "0.5", "a float"),
    Option("weight", "weight", &v.weight, "10.0"),
    Option("flagState", "flag", &v.flagState, "0", "a switch"),
  };
}

} // namespace FrameTestModule

#ifndef FRAME_TEST_MODULE_NO_MAIN
int main(int argc, char * argv[])
{
  FrameTestModule::Values           values;
  ModuleCommandLine::StandardValues standard;
  const int status = ModuleCommandLine::Parse(argc, argv, FrameTestModule::Texts(),
                                              FrameTestModule::Table(values), standard);
  // Any other status (0 after help or version, 1 after an error) ends the program before the work
  // line.
  if (status != ModuleCommandLine::Continue)
    return status;
  std::cout << "work: " << values.inputFile << "|" << values.folder << "|" << values.count << "|"
            << values.ratio << "|" << values.weight << "|" << values.flagState << std::endl;
  return 0;
}
#endif
