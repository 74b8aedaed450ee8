#ifndef TestSupport_h
#define TestSupport_h

// Helpers shared by the suite's tests: running a program as a child process
// with its output captured, scratch folders, and whole-file reads and writes.

#include <map>
#include <string>
#include <vector>

namespace TestSupport
{

struct ProcessResult
{
  int         exitCode = -1; // exit status when the child exited normally
  int         signal = 0;    // terminating signal, 0 when it exited normally
  std::string out;           // everything written on standard output
  std::string err;           // everything written on standard error
};

struct ProcessOptions
{
  std::string                        workingDirectory; // empty: the current one
  std::map<std::string, std::string> setEnvironment;   // added or replaced
  std::vector<std::string>           unsetEnvironment;
  std::string                        input; // written to standard input
  double                             timeoutSeconds = 120;
};

// Runs argv[0] (a path, or a name looked up on PATH) with the given arguments.
ProcessResult Run(const std::vector<std::string> & argv, const ProcessOptions & options = {});

// PATH with the given folders in front of the current one.
std::string PathWith(const std::vector<std::string> & folders);

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes out of scope.
class TemporaryDirectory
{
public:
  explicit TemporaryDirectory(const std::string & prefix = "suite-test");
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory &) = delete;
  TemporaryDirectory & operator=(const TemporaryDirectory &) = delete;

  const std::string & Path() const { return m_Path; }
  std::string         operator/(const std::string & name) const { return m_Path + "/" + name; }

private:
  std::string m_Path;
};

std::string              ReadFile(const std::string & path); // throws when it cannot be read
void                     WriteFile(const std::string & path, const std::string & bytes);
bool                     FileExists(const std::string & path);
std::vector<std::string> SplitLines(const std::string & text); // at '\n', last empty piece dropped

// The text with every run of white space made one blank: TCLAP wraps its
// usage at a width that depends on the program's path.
std::string SqueezeWhiteSpace(const std::string & text);

} // namespace TestSupport

#endif
