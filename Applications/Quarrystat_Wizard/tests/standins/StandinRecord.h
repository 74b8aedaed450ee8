#ifndef StandinRecord_h
#define StandinRecord_h

// Writes what a stand-in was called with, one text per line, so that blanks
// and empty arguments show. The lines go to a temporary name first and are
// renamed into place, so that a test that polls for the record of a
// detached stand-in never reads half of it.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace WizardStandin
{

inline bool RecordLines(const std::string & path, int count, char * const * lines)
{
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < count; ++i)
      out << lines[i] << '\n';
    if (!out.flush())
      return false;
  }
  return std::rename(partial.c_str(), path.c_str()) == 0;
}

// The value of an environment variable, or empty text when it is unset.
inline std::string Environment(const char * name)
{
  const char * value = std::getenv(name);
  return value ? value : "";
}

} // namespace WizardStandin

#endif
