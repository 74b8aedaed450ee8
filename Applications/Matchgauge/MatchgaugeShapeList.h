#ifndef MatchgaugeShapeList_h
#define MatchgaugeShapeList_h

#include "MatchgaugeTypes.h"

#include <string>
#include <vector>

// How one mesh file of the list was read.
struct MeshFileStatus
{
  std::string  path;
  unsigned int points;  // the points that did arrive
  std::string  problem; // why it was not read; empty when it was
};

// Reads the mesh list (one path per line; empty lines and lines starting
// with "#" skipped) and hands every mesh, in list order, to the evaluator,
// which centres it and prints its centroid. A mesh that cannot be read
// enters as the points that arrived, possibly none; `meshes` tells which.
// false, with a message and its reason on standard error, when the list
// cannot be read.
bool
readShapes(const std::string &           meshListFile,
           MatchgaugeEvaluator::Pointer  evaluator,
           unsigned int &                count,
           std::vector<MeshFileStatus> & meshes);

// One mesh file as the tool reads it: checked, then read by MetaIO, with
// its coordinates as stored. A mesh that cannot be read is the points that
// arrived, possibly none; `problem` tells why, and is empty when it was read.
MatchgaugeMeshType::Pointer
ReadMeshFile(const std::string & path, std::string & problem);

// A path of the list as a message shows it: a control character, which a
// terminal would act on (a carriage return sends the cursor back over the
// message), is written as an escape (\r, \t, \n, or \x and two hexadecimal
// digits). Every other byte, a backslash and UTF-8 names among them, is shown
// as it is, so that a path without control characters reads as before.
std::string
ShownPath(const std::string & path);

// The mesh paths of a list file, which is a regular file or a pipe (read to
// its end). Returns why the list cannot be read, or an empty text when it
// was.
std::string
ReadMeshList(const std::string & meshListFile, std::vector<std::string> & paths);

#endif
