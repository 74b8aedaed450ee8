#ifndef StandinLog_h
#define StandinLog_h

// The call log of the stand-ins for Dotweave's outside programs. Each call
// appends one line to the file named by DOTWEAVE_STANDIN_LOG (no log when it
// is unset): the seconds that the call took from the start of its process,
// then every argument between double quotes, separated by one blank. Inside
// the quotes a backslash, a double quote and control characters are written
// as C escapes, so blanks and empty arguments read back exactly.

#include <chrono>
#include <string>
#include <vector>

namespace StandinLog
{

constexpr const char * Variable = "DOTWEAVE_STANDIN_LOG";

struct Call
{
  double                   seconds = 0;
  std::vector<std::string> argv;
};

// Records the call when it goes out of scope, with the time since it was
// made. Created first thing in main.
class Recorder
{
public:
  Recorder(int argc, char ** argv);
  ~Recorder();
  Recorder(const Recorder &) = delete;
  Recorder & operator=(const Recorder &) = delete;

private:
  std::vector<std::string>              m_Argv;
  std::chrono::steady_clock::time_point m_Start;
  double                                m_BeforeMain = 0;
};

std::string       FormatCall(const Call & call);
std::vector<Call> Read(const std::string & logPath); // throws on a malformed line

} // namespace StandinLog

#endif
