/*
 * Path, folder and file helpers for the pipeline steps, built on std::filesystem and POSIX calls,
 * each standing alone with no shared state. Failures are reported as return values: MakeFolder and
 * ReplaceFileContent return an empty text on success, while FullPath and MoveToUniqueName return
 * an empty text on failure with the reason in problem. ListFiles orders its names with
 * NaturalLess, and StampOf fills a FileStamp whose comparison tells whether a file changed between
 * two looks.
 */
#include "DotweaveFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DotweaveFiles
{

std::string ArgumentPath(const std::string & path)
{
  // A leading "-" is the only case changed: "-mesh.vtk" becomes "./-mesh.vtk", while "/a", "a" and
  // an empty path come back as given.
  return !path.empty() && path[0] == '-' ? "./" + path : path;
}

std::string FullPath(const std::string & folder, std::string & problem)
{
  // Only "/" makes a path absolute here: nothing expands "~", so a folder
  // named "~out" lies in the working directory.
  if (!folder.empty() && folder[0] == '/')
    return folder;
  std::error_code             error;
  // The error_code overload keeps a removed working directory from throwing; the caller gets an
  // empty text and the reason instead.
  const std::filesystem::path workingDirectory = std::filesystem::current_path(error);
  if (error)
  {
    problem = error.message();
    return std::string();
  }
  return workingDirectory.string() + "/" + folder;
}

std::string FullPath(const std::string & folder)
{
  std::string problem;
  return FullPath(folder, problem);
}

std::string MakeFolder(const std::string & path)
{
  // Folder by folder from the top, so that the failure reported is the
  // first one (KWSys passes over it and reports the missing folder below).
  std::error_code error;
  std::filesystem::create_directories(path, error);
  // create_directories reports an existing folder as no error, so only the error code decides
  // success.
  return error ? error.message() : std::string();
}

bool FileStamp::operator==(const FileStamp & other) const
{
  return device == other.device && inode == other.inode && size == other.size &&
         modified == other.modified && changed == other.changed;
}

bool StampOf(const std::string & path, FileStamp & stamp)
{
  struct stat status;
  if (::stat(path.c_str(), &status) != 0)
    return false;
  const auto nanoseconds = [](const timespec & time) {
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
  };
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.modified = nanoseconds(status.st_mtim);
  stamp.changed = nanoseconds(status.st_ctim);
  return true;
}

std::vector<std::string> ListFiles(const std::string & folder, const std::string & prefix,
                                   const std::string & suffix)
{
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code          error;
  // An error opening or stepping through the folder ends the loop and returns the names found so
  // far; a missing folder gives an empty list.
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
  {
    const std::string name = entry->path().filename().string();
    // The length test comes first so the suffix comparison cannot start before the name; it also
    // refuses overlap, as the name "ab" for prefix "ab" and suffix "b".
    if (name.size() < prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    std::error_code typeError;
    if (entry->is_regular_file(typeError))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(), NaturalLess);
  return names;
}

namespace
{

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

} // namespace

bool NaturalLess(const std::string & a, const std::string & b)
{
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size())
  {
    if (IsDigit(a[i]) && IsDigit(b[j]))
    {
      // Compare the runs as numbers: without leading zeros, the shorter run
      // is the smaller number; runs of one length compare digit by digit.
      while (i < a.size() && a[i] == '0')
        ++i;
      while (j < b.size() && b[j] == '0')
        ++j;
      std::size_t endA = i, endB = j;
      while (endA < a.size() && IsDigit(a[endA]))
        ++endA;
      while (endB < b.size() && IsDigit(b[endB]))
        ++endB;
      // Example: "corresp.2" against "corresp.10" meets the runs "2" and "10"; lengths 1 and 2
      // decide, so the first is smaller.
      if (endA - i != endB - j)
        return endA - i < endB - j;
      const int digits = a.compare(i, endA - i, b, j, endB - j);
      if (digits != 0)
        return digits < 0;
      i = endA;
      j = endB;
      continue;
    }
    if (a[i] != b[j])
      return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
    ++i;
    ++j;
  }
  const bool aEnded = i == a.size(), bEnded = j == b.size();
  // When only one name is used up, it is a prefix of the other and comes first, as "run" before
  // "run1".
  if (aEnded != bEnded)
    return aEnded;
  // Names equal as numbers, as "a007" and "a7", reach here; byte order puts "a007" first since '0'
  // is less than '7'.
  return a < b;
}

std::string DirectoryPart(const std::string & path)
{
  const std::string::size_type slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string MoveToUniqueName(const std::string & path, std::string & problem)
{
  // The reserved name lies in the file's own folder, so the move is a rename within that folder.
  std::string name = DirectoryPart(path) + ".dotweave-move-XXXXXX";
  const int   descriptor = ::mkstemp(&name[0]);
  if (descriptor < 0)
  {
    problem = std::strerror(errno);
    return std::string();
  }
  ::close(descriptor);
  // The move replaces the empty file that reserved the name.
  if (std::rename(path.c_str(), name.c_str()) != 0)
  {
    problem = std::strerror(errno);
    std::remove(name.c_str());
    return std::string();
  }
  return name;
}

std::string UnreadableFileProblem(const std::string & path)
{
  struct stat status;
  if (::stat(path.c_str(), &status) != 0)
  {
    if (errno == ENOENT || errno == ENOTDIR)
      return "does not exist";
    return std::string("cannot be examined: ") + std::strerror(errno);
  }
  if (S_ISDIR(status.st_mode))
    return "is a folder";
  if (!S_ISREG(status.st_mode))
    return "is not a regular file";
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0)
    return std::string("cannot be read: ") + std::strerror(errno);
  ::close(descriptor);
  return std::string();
}

bool IsMissingFromSearchPath(const std::string & name)
{
  if (name.find('/') != std::string::npos)
    return false;
  // The process start looks the name up as execvp does: the folders of
  // PATH, an empty one standing for the working directory, or glibc's
  // default folders when PATH is not set.
  const char *           variable = std::getenv("PATH");
  const std::string      folders = variable ? variable : "/bin:/usr/bin";
  std::string::size_type start = 0;
  while (true)
  {
    // Example: PATH "/usr/bin::/bin" gives the folders "/usr/bin", "" (searched as ".") and
    // "/bin", in that order.
    const std::string::size_type colon = folders.find(':', start);
    const std::string            folder =
      folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    struct stat       status;
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    // Any stat failure other than a missing entry, such as permission denied, counts as a possible
    // hit; an entry found need not be executable.
    if (::stat(candidate.c_str(), &status) == 0 || (errno != ENOENT && errno != ENOTDIR))
      return false;
    if (colon == std::string::npos)
      return true;
    start = colon + 1;
  }
}

std::string ReplaceFileContent(const std::string & path, const std::string & text)
{
  // "wb" truncates at once, so a failed write leaves the file short or empty; an empty text
  // empties the file and succeeds.
  std::FILE * file = std::fopen(path.c_str(), "wb");
  if (!file)
    return std::strerror(errno);
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // errno is saved before fclose, which may change it; the reason reported is the close's when the
  // write itself succeeded.
  const int  writeErrno = errno;
  if (std::fclose(file) != 0 || !written)
    return std::strerror(written ? errno : writeErrno);
  return std::string();
}

} // namespace DotweaveFiles
