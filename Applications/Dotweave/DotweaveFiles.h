#ifndef DotweaveFiles_h
#define DotweaveFiles_h

// File and path helpers shared by the pipeline steps.

#include <string>
#include <vector>

namespace DotweaveFiles
{

// A path as it goes into an argument vector: a relative path that begins
// with "-" gets "./" in front, so that no program takes it for an option.
std::string ArgumentPath(const std::string & path);

// The folder as given when it is absolute, otherwise the working directory,
// "/" and the folder as given; an empty text when the folder is relative
// and the working directory cannot be determined (it has been removed, or
// its path is longer than the system returns), with why in problem.
std::string FullPath(const std::string & folder, std::string & problem);
std::string FullPath(const std::string & folder);

// Makes the folder and every missing folder above it; a folder that exists
// already is fine. Returns an empty string on success, otherwise why the
// first folder that could not be made was not made: permission denied on
// the parent, not "No such file or directory" of the folder below it.
std::string MakeFolder(const std::string & path);

// What tells one state of a file from another: a file written, replaced or
// moved since has another stamp (the change time is the kernel's own, which
// no program can set back).
struct FileStamp
{
  unsigned long long device = 0, inode = 0;
  long long          size = 0, modified = 0, changed = 0; // times in nanoseconds

  bool operator==(const FileStamp & other) const;
};

// The stamp of the file at path; false when it cannot be examined.
bool StampOf(const std::string & path, FileStamp & stamp);

// Names of the regular files in folder (that folder only, its name taken
// literally) that begin with prefix and end with suffix, in natural order.
std::vector<std::string> ListFiles(const std::string & folder, const std::string & prefix,
                                   const std::string & suffix);

// Name order with runs of digits compared as numbers: "corresp.2" comes
// before "corresp.10". Names equal as numbers fall back to byte order.
bool NaturalLess(const std::string & a, const std::string & b);

// The text of path up to and including its last slash or backslash.
std::string DirectoryPart(const std::string & path);

// Moves the file at path to a new hidden name in its folder that no other
// file has (reserved with mkstemp) and returns that name; returns an empty
// string, with why in problem, when the file cannot be moved.
std::string MoveToUniqueName(const std::string & path, std::string & problem);

// Why the file at path cannot be read as a mesh: "does not exist", "is a
// folder", "is not a regular file" or the reason it cannot be opened for
// reading; an empty string when it can.
std::string UnreadableFileProblem(const std::string & path);

// Whether a program started by this bare name cannot be found: no folder of
// the executable search path (PATH, as the process start reads it) holds an
// entry of that name. False for a name with a slash, which is not looked up,
// and when a folder cannot be searched, as the program may lie there.
bool IsMissingFromSearchPath(const std::string & name);

// Replaces the file's content with text. Returns an empty string on
// success, otherwise why the file could not be written.
std::string ReplaceFileContent(const std::string & path, const std::string & text);

} // namespace DotweaveFiles

#endif
