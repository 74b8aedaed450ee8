// Stand-in for the group-statistics program:
//   Quarrystat TABLE [--flag value ...]
// It records its arguments, reads the table and writes a small scene next
// to it, named like the table less its extension, then "_MRMLscene.mrml".
// The environment steers it:
//   QUARRYSTAT_STANDIN_LOG    file that receives the arguments, one per line
//   QUARRYSTAT_STANDIN_FLOOD  megabytes to write on each output stream first
//   QUARRYSTAT_STANDIN_CRASH  when not empty, die of a segmentation fault
//   QUARRYSTAT_STANDIN_EXIT   exit code to end with (default: 0 when the
//                             scene was written, 1 otherwise)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include <sys/resource.h>

#include "StandinRecord.h"

namespace
{

void Flood(int megabytes)
{
  const std::string block(1 << 20, 'x');
  for (int i = 0; i < megabytes; ++i)
  {
    std::fwrite(block.data(), 1, block.size(), stdout);
    std::fwrite(block.data(), 1, block.size(), stderr);
  }
  std::fflush(stdout);
}

bool WriteScene(const std::string & table)
{
  std::ifstream in(table, std::ios::binary);
  std::string   header;
  if (!in || !std::getline(in, header))
  {
    std::cerr << "Quarrystat: cannot read the subject table " << table << "\n";
    return false;
  }
  const std::string scene =
    table.substr(0, table.size() < 4 ? 0 : table.size() - 4) + "_MRMLscene.mrml";
  std::ofstream out(scene, std::ios::binary | std::ios::trunc);
  out << "<MRML version=\"Slicer3\" userTags=\"\">\n"
      << "<!-- statistics of " << table << " -->\n"
      << "</MRML>\n";
  if (!out.flush())
  {
    std::cerr << "Quarrystat: cannot write the scene " << scene << "\n";
    return false;
  }
  std::cout << "Quarrystat: wrote " << scene << "\n";
  return true;
}

} // namespace

int main(int argc, char * argv[])
{
  using WizardStandin::Environment;
  const std::string log = Environment("QUARRYSTAT_STANDIN_LOG");
  if (!log.empty() && !WizardStandin::RecordLines(log, argc - 1, argv + 1))
    std::cerr << "Quarrystat: cannot record the arguments in " << log << "\n";

  if (!Environment("QUARRYSTAT_STANDIN_FLOOD").empty())
    Flood(std::atoi(Environment("QUARRYSTAT_STANDIN_FLOOD").c_str()));

  const bool written = argc > 1 && WriteScene(argv[1]);

  if (!Environment("QUARRYSTAT_STANDIN_CRASH").empty())
  {
    const rlimit noCore{ 0, 0 }; // a crash, but no core file left behind
    setrlimit(RLIMIT_CORE, &noCore);
    std::signal(SIGSEGV, SIG_DFL); // not a sanitizer's report: a real crash
    std::raise(SIGSEGV);
  }
  const std::string exitCode = Environment("QUARRYSTAT_STANDIN_EXIT");
  if (!exitCode.empty())
    return std::atoi(exitCode.c_str());
  return written ? 0 : 1;
}
