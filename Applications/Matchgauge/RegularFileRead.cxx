#include "RegularFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

class OpenFile
{
public:
  explicit OpenFile(int descriptor)
    : m_Descriptor(descriptor)
  {}
  ~OpenFile() { close(m_Descriptor); }
  OpenFile(const OpenFile &) = delete;
  OpenFile & operator=(const OpenFile &) = delete;

private:
  int m_Descriptor;
};

} // namespace

std::string
ReadRegularFile(const std::string & path, std::string & bytes)
{
  // Without blocking: a named pipe would otherwise wait here for a writer.
  const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0)
  {
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : "the file cannot be opened";
  }
  const OpenFile file(descriptor);
  struct stat    status
  {};
  if (fstat(descriptor, &status) != 0)
  {
    return "the file cannot be read";
  }
  if (S_ISDIR(status.st_mode))
  {
    return "a folder, not a file";
  }
  if (!S_ISREG(status.st_mode))
  {
    return "not a regular file";
  }
  // A byte more than the size is asked for, to tell a file that holds more
  // than its size says: one that grows, or a special file posing as a
  // regular one of size 0, such as those under /proc.
  const auto size = static_cast<std::size_t>(status.st_size);
  bytes.resize(size + 1);
  std::size_t done = 0;
  while (done < bytes.size())
  {
    const ssize_t count = read(descriptor, &bytes[done], bytes.size() - done);
    if (count < 0 && errno == EINTR)
    {
      continue;
    }
    if (count < 0)
    {
      return "the file cannot be read";
    }
    if (count == 0)
    {
      break; // the end: at the size, or before it when the file has shrunk
    }
    done += static_cast<std::size_t>(count);
  }
  if (done > size)
  {
    return "the file holds more than its size";
  }
  bytes.resize(done);
  return "";
}
