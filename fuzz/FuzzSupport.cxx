#include "FuzzSupport.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include <unistd.h>

namespace FuzzSupport
{
SilentConsole::SilentConsole()
  : m_Out(std::cout.rdbuf(nullptr))
  , m_Err(std::cerr.rdbuf(nullptr))
{}

SilentConsole::~SilentConsole()
{
  std::cout.rdbuf(m_Out);
  std::cout.clear();
  std::cerr.rdbuf(m_Err);
  std::cerr.clear();
}

const std::string & ScratchFile(const uint8_t * data, size_t size, const std::string & suffix)
{
  static std::map<std::string, std::string> paths;
  std::string &                             path = paths[suffix];
  if (path.empty())
    path = "/tmp/suite-fuzz-" + std::to_string(getpid()) + suffix;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  return path;
}

const std::string & ScratchFolder()
{
  static const std::string path = [] {
    const std::string folder = "/tmp/suite-fuzz-" + std::to_string(getpid()) + "-folder";
    std::filesystem::create_directories(folder);
    return folder;
  }();
  return path;
}

TwoParts SplitAtZero(const uint8_t * data, size_t size)
{
  const void * zero = size > 0 ? std::memchr(data, 0, size) : nullptr;
  if (!zero)
    return { data, size, data + size, 0 };
  const size_t at = static_cast<size_t>(static_cast<const uint8_t *>(zero) - data);
  return { data, at, data + at + 1, size - at - 1 };
}

} // namespace FuzzSupport
