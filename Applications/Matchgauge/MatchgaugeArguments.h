#ifndef MatchgaugeArguments_h
#define MatchgaugeArguments_h

#include <iosfwd>
#include <string>

// The command line: MeshListFile OutputFile, then any of -gen, -spec and
// -uniform in any order; other words there are ignored.
struct MatchgaugeArguments
{
  std::string meshListFile;
  std::string outputFile;
  bool        generalization = false;
  bool        specificity = false;
  bool        gaussian = true;
};

// false when fewer than two arguments follow the program name.
bool
ParseMatchgaugeArguments(int argc, const char * const * argv, MatchgaugeArguments & arguments);

void
PrintMatchgaugeUsage(std::ostream & out, const char * programName);

#endif
