// The command-line module frame on arbitrary argument words: the input is
// split at zero bytes into the words that follow the program name, and
// parsed with a real module's parameter table.

#include <sstream>
#include <string>
#include <vector>

#include "DotweaveCLP.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
  std::vector<std::string> words{ "Dotweave" };
  std::string              word;
  for (size_t i = 0; i < size; ++i)
  {
    if (data[i] == 0)
    {
      words.push_back(word);
      word.clear();
    }
    else
    {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (size > 0)
    words.push_back(word);

  std::vector<char *> argv;
  for (std::string & w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);

  FuzzSupport::SilentConsole        silent;
  DotweaveOptions                   options;
  ModuleCommandLine::StandardValues standard;
  std::ostringstream                out, err;
  ModuleCommandLine::ParseWithoutExit(static_cast<int>(words.size()), argv.data(),
                                      DotweaveCLP::Texts(), DotweaveCLP::Table(options), standard,
                                      out, err);
  return 0;
}
