#ifndef ModuleCommandLine_h
#define ModuleCommandLine_h

// The command-line front end shared by the module programs. Each program
// hands over its module description, its texts and its parameter table; the
// frame answers "--xml", parses the command line with TCLAP into the
// program's own variables and lists them on "--echo".

#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

namespace ModuleCommandLine
{

// The program variable that receives a parameter's value. Its type is the
// parameter's value type: file and directory kinds are texts.
using Target = std::variant<std::string *, int *, float *, double *, bool *>;

struct Parameter
{
  std::string name;         // variable name; labels the value in the echo listing
  std::string longName;     // flag without dashes; empty for a positional value
  int         position = 0; // index of a positional value (1, 2, ...); 0 otherwise
  Target      target;
  std::string defaultText; // text of the description's <default>
  std::string description; // text of <description>, empty when absent
};

// An option written "--longName".
Parameter Option(std::string name, std::string longName, Target target, std::string defaultText,
                 std::string description = std::string());

// A required positional value.
Parameter Positional(std::string name, int position, Target target, std::string defaultText,
                     std::string description = std::string());

struct ModuleTexts
{
  const char * xmlDescription = ""; // printed unchanged for "--xml"
  std::string  description;         // "Description: " line of the help
  std::string  contributor;         // "Author(s): " line, left out when empty
  std::string  acknowledgements;    // "Acknowledgements: " line, left out when empty
  std::string  version;
};

// The three values that every module program has besides its own.
struct StandardValues
{
  bool        echoSwitch = false;
  bool        xmlSwitch = false;
  std::string processInformationAddressString = "0";
};

// What the program should do once the frame has run.
constexpr int Continue = -1;

// Runs the frame on main's arguments. Sets every parameter's variable (its
// default, then the parsed value) and the standard values. Returns Continue
// when the program goes on with its own work, otherwise the exit status
// (0 after "--xml" as first argument, 1 after an error raised while the
// arguments are set up). Parse errors, usage and version output end the
// process inside the parser, as TCLAP does.
int Parse(int argc, char * const * argv, const ModuleTexts & texts,
          const std::vector<Parameter> & parameters, StandardValues & standard, std::ostream & out,
          std::ostream & err);

// Parse for callers that must keep running (fuzzing): the parser reports
// errors, usage and version as usual but returns their exit status instead
// of ending the process.
int ParseWithoutExit(int argc, char * const * argv, const ModuleTexts & texts,
                     const std::vector<Parameter> & parameters, StandardValues & standard,
                     std::ostream & out, std::ostream & err);

// Parse on standard output and standard error.
int Parse(int argc, char * const * argv, const ModuleTexts & texts,
          const std::vector<Parameter> & parameters, StandardValues & standard);

// The help text of a parameter: description + " (default: " + default + ")",
// the default read as the value type and written in stream default format.
std::string HelpText(const Parameter & parameter);

// Sets the parameter's variable to its default.
void ApplyDefault(const Parameter & parameter);

} // namespace ModuleCommandLine

#endif
