#ifndef MatchgaugeArguments_h
#define MatchgaugeArguments_h

#include <iosfwd>
#include <string>
#include <vector>

// The command line: MeshListFile OutputFile, then any of -gen, -spec and
// -uniform in any order; other words there are ignored, with a warning.
struct MatchgaugeArguments
{
  std::string              meshListFile;
  std::string              outputFile;
  bool                     generalization = false;
  bool                     specificity = false;
  bool                     gaussian = true;
  std::vector<std::string> ignored; // the other words, in order
};

// false when fewer than two arguments follow the program name.
bool
ParseMatchgaugeArguments(int argc, const char * const * argv, MatchgaugeArguments & arguments);

void
PrintMatchgaugeUsage(std::ostream & out, const char * programName);

// Names every ignored argument, and says when nothing is to be evaluated:
// the run goes on, but a mistyped option would otherwise pass unseen.
void
PrintMatchgaugeWarnings(std::ostream & err, const MatchgaugeArguments & arguments);

#endif
