/*
 * Turns each program's Parameter table into TCLAP arguments bound to the program's own variables.
 * ParseArguments answers a leading "--xml" first. It then writes every default, builds one Binding
 * per parameter plus the three standard ones, parses, and copies the parsed values out. The
 * copying only happens when the parse succeeds. TCLAP keeps pointers to the arguments, so the
 * bindings that own them live until the copy is done.
 */
#include "ModuleCommandLine.h"

#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>

#include <tclap/CmdLine.h>

namespace ModuleCommandLine
{
namespace
{

// Uses stream extraction, which stops at the first character that does not fit. For int, "3.5"
// gives 3 and "abc" gives 0.
template <class T>
T ReadDefault(const std::string & text)
{
  T                  value{};
  std::istringstream in(text);
  in >> value;
  return value;
}

// Takes the whole text, spaces included, where a stream would stop at the first space.
template <>
std::string ReadDefault<std::string>(const std::string & text)
{
  return text;
}

// Only these four spellings are true; "yes", "0" and "" all give false.
template <>
bool ReadDefault<bool>(const std::string & text)
{
  return text == "1" || text == "true" || text == "True" || text == "TRUE";
}

// Supplies the type label shown in the usage text. There is no bool case because bool targets go
// to SwitchBinding.
template <class T>
const char * TypeDescription();
template <>
const char * TypeDescription<std::string>()
{
  return "std::string";
}
template <>
const char * TypeDescription<int>()
{
  return "int";
}
template <>
const char * TypeDescription<float>()
{
  return "float";
}
template <>
const char * TypeDescription<double>()
{
  return "double";
}

// Ties one TCLAP argument to the program variable that receives its value.
class Binding
{
public:
  virtual ~Binding() = default;
  // Called only after a successful parse, to write the parsed or default value into the target.
  virtual void CopyOut() = 0;
};

template <class T>
class ValueBinding : public Binding
{
public:
  ValueBinding(const Parameter & p, T * target, const std::string & help, TCLAP::CmdLine & cmd)
    : m_Target(target)
  {
    const T initial = ReadDefault<T>(p.defaultText);
    // A positional parameter becomes a required unlabeled value. It is stored through its ValueArg
    // base.
    if (p.position > 0)
    {
      m_Arg = std::make_unique<TCLAP::UnlabeledValueArg<T>>(p.name, help, true, initial,
                                                            TypeDescription<T>(), cmd);
    }
    else
    {
      // An empty short flag means the argument answers only to "--longName". It is optional, so an
      // absent flag keeps the default.
      m_Arg = std::make_unique<TCLAP::ValueArg<T>>("", p.longName, help, false, initial,
                                                   TypeDescription<T>(), cmd);
    }
  }
  void CopyOut() override { *m_Target = m_Arg->getValue(); }

private:
  T *                                 m_Target;
  std::unique_ptr<TCLAP::ValueArg<T>> m_Arg;
};

class SwitchBinding : public Binding
{
public:
  SwitchBinding(const Parameter & p, bool * target, const std::string & help, TCLAP::CmdLine & cmd)
    : m_Target(target)
    , m_Arg("", p.longName, help, cmd, ReadDefault<bool>(p.defaultText))
  {
  }
  void CopyOut() override { *m_Target = m_Arg.getValue(); }

private:
  bool *           m_Target;
  TCLAP::SwitchArg m_Arg;
};

// The pointer type held in the variant picks the binding: bool* becomes a switch, and int*,
// float*, double* or std::string* becomes a value argument of that type.
std::unique_ptr<Binding> MakeBinding(const Parameter & p, TCLAP::CmdLine & cmd)
{
  const std::string help = HelpText(p);
  return std::visit(
    [&](auto * target) -> std::unique_ptr<Binding> {
      using T = std::remove_pointer_t<decltype(target)>;
      if constexpr (std::is_same_v<T, bool>)
        return std::make_unique<SwitchBinding>(p, target, help, cmd);
      else
        return std::make_unique<ValueBinding<T>>(p, target, help, cmd);
    },
    p.target);
}

// TCLAP reads a single-dash word that holds an "h" (Qt's -stylesheet or
// -platformtheme) as grouped short switches, one of them -h, and prints the
// usage. This help switch answers "-h" and "--help" only, so such a word is
// the parse error that any unknown argument is.
class ExactHelpSwitch : public TCLAP::SwitchArg
{
public:
  explicit ExactHelpSwitch(TCLAP::Visitor * visitor)
    : SwitchArg("h", "help", "Displays usage information and exits.", false, visitor)
  {
  }
  // argMatches accepts only the exact "-h" or "--help". A word such as "-platformtheme" is
  // declined here and ends up unmatched.
  bool processArg(int * i, std::vector<std::string> & args) override
  {
    return argMatches(args[*i]) && SwitchArg::processArg(i, args);
  }
};

// The stock command line with its help switch replaced in place, so that
// the usage lists every argument in the same order.
class ModuleCmdLine : public TCLAP::CmdLine
{
public:
  // The base adds its own help switch. The loop puts m_Help at the same slot of the argument list.
  // m_HelpVisitor is declared before m_Help, so it is built before m_Help takes its address.
  ModuleCmdLine(const std::string & message, const std::string & version)
    : CmdLine(message, ' ', version, true)
    , m_HelpVisitor(this, &_output)
    , m_Help(&m_HelpVisitor)
  {
    for (TCLAP::Arg *& arg : _argList)
      if (arg->getName() == "help")
        arg = &m_Help;
  }

private:
  TCLAP::HelpVisitor m_HelpVisitor;
  ExactHelpSwitch    m_Help;
};

// Example: description "Fits", contributor "A", empty acknowledgements gives "Description:
// Fits\nAuthor(s): A".
std::string FullDescription(const ModuleTexts & texts)
{
  std::string message = "Description: " + texts.description;
  if (!texts.contributor.empty())
    message += "\nAuthor(s): " + texts.contributor;
  if (!texts.acknowledgements.empty())
    message += "\nAcknowledgements: " + texts.acknowledgements;
  return message;
}

// Booleans print as 1 or 0, because no boolalpha is set.
void Echo(const std::vector<Parameter> & parameters, const StandardValues & standard,
          std::ostream & out)
{
  out << "Command Line Arguments" << std::endl;
  for (const Parameter & p : parameters)
  {
    out << "    " << p.name << ": ";
    std::visit([&](auto * target) { out << *target; }, p.target);
    out << std::endl;
  }
  out << "    echoSwitch: " << standard.echoSwitch << std::endl;
  out << "    xmlSwitch: " << standard.xmlSwitch << std::endl;
  out << "    processInformationAddressString: " << standard.processInformationAddressString
      << std::endl;
}

// The standard arguments, described like the program's own parameters.
struct StandardParameters
{
  // The targets point into the caller's StandardValues, so parsing writes there directly.
  explicit StandardParameters(StandardValues & v)
    : echo(Option("echoSwitch", "echo", &v.echoSwitch, "0", "Echo the command line arguments"))
    , xml(Option("xmlSwitch", "xml", &v.xmlSwitch, "0",
                 "Produce xml description of command line arguments"))
    , address(
        Option("processInformationAddressString", "processinformationaddress",
               &v.processInformationAddressString, "0",
               "Address of a structure to store process information (progress, abort, etc.)."))
  {
  }
  Parameter echo, xml, address;
};

} // namespace

Parameter Option(std::string name, std::string longName, Target target, std::string defaultText,
                 std::string description)
{
  return Parameter{ std::move(name), std::move(longName),    0,
                    target,          std::move(defaultText), std::move(description) };
}

Parameter Positional(std::string name, int position, Target target, std::string defaultText,
                     std::string description)
{
  return Parameter{ std::move(name), std::string(),          position,
                    target,          std::move(defaultText), std::move(description) };
}

// The default text is read as the value type and then printed. A float default "0.50" shows as
// "(default: 0.5)", and a bool default "true" shows as "1".
std::string HelpText(const Parameter & p)
{
  std::ostringstream help;
  help << p.description << " (default: ";
  std::visit(
    [&](auto * target) {
      using T = std::remove_pointer_t<decltype(target)>;
      help << ReadDefault<T>(p.defaultText);
    },
    p.target);
  help << ")";
  return help.str();
}

void ApplyDefault(const Parameter & p)
{
  std::visit(
    [&](auto * target) {
      using T = std::remove_pointer_t<decltype(target)>;
      *target = ReadDefault<T>(p.defaultText);
    },
    p.target);
}

namespace
{

int ParseArguments(int argc, char * const * argv, const ModuleTexts & texts,
                   const std::vector<Parameter> & parameters, StandardValues & standard,
                   std::ostream & out, std::ostream & err, bool parserMayExit)
{
  // "--xml" is only recognised as the very first word. It is answered before any variable is
  // touched. Anywhere else it goes to TCLAP as the xmlSwitch option.
  if (argc > 1 && std::strcmp(argv[1], "--xml") == 0)
  {
    out << texts.xmlDescription;
    out.flush();
    return 0;
  }

  // Defaults are written before parsing, so any variable not given on the command line, or left
  // after a failed parse, holds its default.
  for (const Parameter & p : parameters)
    ApplyDefault(p);
  standard = StandardValues();

  try
  {
    const std::string fullDescription = FullDescription(texts);
    ModuleCmdLine     commandLine(fullDescription, texts.version);
    // With false, TCLAP throws ExitException after printing usage, version or an error, instead of
    // ending the process.
    commandLine.setExceptionHandling(parserMayExit);

    std::vector<std::unique_ptr<Binding>> bindings;
    for (const Parameter & p : parameters)
      bindings.push_back(MakeBinding(p, commandLine));
    const StandardParameters standardParameters(standard);
    for (const Parameter * p :
         { &standardParameters.echo, &standardParameters.xml, &standardParameters.address })
      bindings.push_back(MakeBinding(*p, commandLine));

    // Every word goes to the parser as given, the program name included.
    std::vector<std::string> words(argv, argv + argc);
    // TCLAP treats the first word as the program name, so an empty argv still needs one word.
    if (words.empty())
      words.emplace_back();
    commandLine.parse(words);

    for (auto & binding : bindings)
      binding->CopyOut();
  }
  catch (TCLAP::ArgException & e)
  {
    // Reached when exceptions are thrown, including while arguments are set up. The message gives
    // the error and the argument's id.
    err << "error: " << e.error() << " for arg " << e.argId() << std::endl;
    return 1;
  }
  catch (TCLAP::ExitException & e)
  {
    // Only when the parser may not exit: usage or version was printed.
    return e.getExitStatus();
  }

  if (standard.echoSwitch)
    Echo(parameters, standard, out);
  // Continue is -1, which cannot be confused with the exit statuses 0 and 1 returned above.
  return Continue;
}

} // namespace

int Parse(int argc, char * const * argv, const ModuleTexts & texts,
          const std::vector<Parameter> & parameters, StandardValues & standard, std::ostream & out,
          std::ostream & err)
{
  // Lets TCLAP end the process on usage, version and parse errors.
  return ParseArguments(argc, argv, texts, parameters, standard, out, err, true);
}

int ParseWithoutExit(int argc, char * const * argv, const ModuleTexts & texts,
                     const std::vector<Parameter> & parameters, StandardValues & standard,
                     std::ostream & out, std::ostream & err)
{
  // Parse errors, usage and version come back as ExitException statuses instead of ending the
  // process.
  return ParseArguments(argc, argv, texts, parameters, standard, out, err, false);
}

int Parse(int argc, char * const * argv, const ModuleTexts & texts,
          const std::vector<Parameter> & parameters, StandardValues & standard)
{
  return Parse(argc, argv, texts, parameters, standard, std::cout, std::cerr);
}

} // namespace ModuleCommandLine
