// Runs one outside program as a child process and waits for it. The child
// gets an argument vector, never a shell command line, so no text of the
// subject table or of the options can change what is run.

#include "DotweaveParameters.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <utility>

#include <vtksys/Process.h>

#include "DotweaveFiles.h"

namespace
{

// Longest wait for the child's output before the progress line is renewed.
constexpr double WaitSlice = 0.05;

// Failure messages go to standard error and, identically, to standard output,
// where a module host that shows only one of them still sees them.
void ReportOnBothStreams(const std::string & message)
{
  std::cerr << message << std::flush;
  std::cout << message << std::flush;
}

} // namespace

void DotweaveParameters::Run(std::vector<std::string> args, bool TimeOn)
{
  Execute(std::move(args), TimeOn);
}

bool DotweaveParameters::Execute(std::vector<std::string> args, bool TimeOn)
{
  if (args.empty())
  {
    ReportOnBothStreams("Error: Could not run an empty command\n");
    RecordFailure();
    return false;
  }
  const std::string & programName = args.front();

  const std::time_t startTime = std::time(nullptr);

  std::vector<const char *> argv;
  argv.reserve(args.size() + 1);
  for (const std::string & argument : args)
    argv.push_back(argument.c_str());
  argv.push_back(nullptr);

  vtksysProcess * process = vtksysProcess_New();
  if (!process)
  {
    ReportOnBothStreams("Error: Could not run " + programName + ":\nout of memory\n");
    RecordFailure();
    return false;
  }
  vtksysProcess_SetCommand(process, argv.data());
  vtksysProcess_SetOption(process, vtksysProcess_Option_HideWindow, 1);
  vtksysProcess_Execute(process);

  // Read until both output pipes are closed, so that a child that writes
  // much never blocks on a full pipe. Each wait sleeps until output comes
  // or the slice runs out: no busy loop.
  char * data = nullptr;
  int    length = 0;
  double timeout = WaitSlice;
  while (vtksysProcess_WaitForData(process, &data, &length, &timeout) != vtksysProcess_Pipe_None)
  {
    // The child's output is dropped.
    if (TimeOn)
    {
      std::cout << "(processing since " << std::difftime(std::time(nullptr), startTime)
                << " seconds) \r" << std::flush;
    }
    timeout = WaitSlice;
  }
  vtksysProcess_WaitForExit(process, nullptr);

  std::ostringstream message;
  switch (vtksysProcess_GetState(process))
  {
    case vtksysProcess_State_Error:
    {
      // "No such file or directory" alone reads like a missing data file.
      const std::string why = vtksysProcess_GetErrorString(process);
      if (why == std::strerror(ENOENT) && DotweaveFiles::IsMissingFromSearchPath(programName))
        message << "Error: " << programName
                << " was not found on the executable search path (PATH)\n";
      else
        message << "Error: Could not run " << programName << ":\n" << why << "\n";
      break;
    }
    case vtksysProcess_State_Exception:
      message << "Error: " << programName
              << " terminated with an exception: " << vtksysProcess_GetExceptionString(process)
              << "\n";
      break;
    case vtksysProcess_State_Exited:
      if (vtksysProcess_GetExitValue(process) != 0)
        message << "Error: " << programName << " exited with code "
                << vtksysProcess_GetExitValue(process) << "\n";
      break;
    case vtksysProcess_State_Disowned:
      break;
    default:
      message << "Unexpected ending state after running " << programName << "\n";
      break;
  }
  vtksysProcess_Delete(process);

  if (message.str().empty())
    return true;
  ReportOnBothStreams(message.str());
  RecordFailure();
  return false;
}
