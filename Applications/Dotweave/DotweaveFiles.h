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
// "/" and the folder as given.
std::string FullPath(const std::string & folder);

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

// Replaces the file's content with text. Returns an empty string on
// success, otherwise why the file could not be written.
std::string ReplaceFileContent(const std::string & path, const std::string & text);

// The whole content of the file at path, read in one buffer of its size
// (particle files and meshes are megabytes); false when it cannot be opened
// or read. A folder, which opens as a stream and reads as empty, is no file.
bool ReadWholeFile(const std::string & path, std::string & text);

} // namespace DotweaveFiles

#endif
