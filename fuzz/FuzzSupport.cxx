/*
 * Implements the fuzz helpers. SilentConsole swaps the console buffers out and restores them. A
 * function-local ScratchArea singleton makes a folder for this process under the temporary
 * directory on first use. ScratchFile keeps one path per suffix and ScratchFolder one folder
 * inside it. RemoveCaseFiles deletes files between cases but keeps folders, and the area's
 * destructor removes everything at exit.
 */
#include "FuzzSupport.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace FuzzSupport
{
// rdbuf returns the previous buffer, which is kept for the destructor. With no buffer, every write
// fails and is dropped.
SilentConsole::SilentConsole()
  : m_Out(std::cout.rdbuf(nullptr))
  , m_Err(std::cerr.rdbuf(nullptr))
{
}

SilentConsole::~SilentConsole()
{
  std::cout.rdbuf(m_Out);
  // Writes made while the buffer was null set badbit; without clear() the stream would stay silent
  // after restoring.
  std::cout.clear();
  std::cerr.rdbuf(m_Err);
  std::cerr.clear();
}

namespace
{

// The folder of this process that holds all its scratch files and folders,
// made on first use and removed with everything in it at exit.
class ScratchArea
{
public:
  static ScratchArea & Get()
  {
    static ScratchArea area;
    return area;
  }

  ~ScratchArea()
  {
    std::error_code ignored;
    if (!m_Root.empty())
      std::filesystem::remove_all(m_Root, ignored);
  }

  std::string PathOf(const std::string & name)
  {
    if (m_Root.empty())
    {
      // The process id in the name keeps parallel fuzzing processes from sharing files.
      m_Root = std::filesystem::temp_directory_path() / ("suite-fuzz-" + std::to_string(getpid()));
      std::filesystem::create_directories(m_Root);
    }
    return (m_Root / name).string();
  }

  void RemoveFiles()
  {
    if (m_Root.empty())
      return;
    // Paths are collected first and removed afterwards, so the iteration never sees entries vanish
    // under it.
    std::vector<std::filesystem::path> files;
    std::error_code                    ignored;
    for (std::filesystem::recursive_directory_iterator it(m_Root, ignored), end; it != end;
         it.increment(ignored))
      if (!it->is_directory(ignored) || it->is_symlink(ignored))
        files.push_back(it->path());
    for (const auto & file : files)
      std::filesystem::remove(file, ignored);
  }

private:
  ScratchArea() = default;

  std::filesystem::path m_Root;
};

} // namespace

const std::string & ScratchFile(const uint8_t * data, size_t size, const std::string & suffix)
{
  // Map entries keep their address, so the returned reference stays valid across later calls.
  static std::map<std::string, std::string> paths;
  std::string &                             path = paths[suffix];
  if (path.empty())
    path = ScratchArea::Get().PathOf("input" + suffix);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
  return path;
}

const std::string & ScratchFolder()
{
  static const std::string path = [] {
    const std::string folder = ScratchArea::Get().PathOf("folder");
    std::filesystem::create_directories(folder);
    return folder;
  }();
  return path;
}

void RemoveCaseFiles()
{
  ScratchArea::Get().RemoveFiles();
}

// "ab\0cd" (size 5) has its zero at 2, giving "ab" (2) and "cd" (3 on, 2). Without a zero, the
// second part starts at the end with size 0.
TwoParts SplitAtZero(const uint8_t * data, size_t size)
{
  const void * zero = size > 0 ? std::memchr(data, 0, size) : nullptr;
  if (!zero)
    return { data, size, data + size, 0 };
  const size_t at = static_cast<size_t>(static_cast<const uint8_t *>(zero) - data);
  return { data, at, data + at + 1, size - at - 1 };
}

} // namespace FuzzSupport
